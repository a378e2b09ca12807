#pragma once

#include <QString>

class ProcessRunner;

enum class ServiceResult
{
    Done,
    Failed,
    NotAvailable, // this computer has no such service (or no way to reach it)
};

// Keeps the computer's clock in step with a time server (the main window's time commands and
// the clock-change guard).
class TimeService
{
public:
    virtual ~TimeService() = default;
    virtual ServiceResult syncWithNtpServer(const QString &host) = 0;
    virtual ServiceResult syncWithDomain() = 0;
    virtual bool isNtpTimeSyncConfigured() = 0;
    virtual ServiceResult setTimeSyncEnabled(bool enabled) = 0;
    virtual ServiceResult restartTimeService() = 0;
};

// The public time server the station synchronises with unless its settings name another
// ([Sistem] NtpServer).
inline constexpr const char *DefaultNtpServer = "pool.ntp.org";

// A host name fit for a time server setting: letters, digits, "." and "-", at most 253 characters.
bool IsValidNtpHost(const QString &host);

// systemd's timedatectl where present; otherwise every operation reports NotAvailable.
// The time server goes into a drop-in file of systemd-timesyncd, which needs the right to write
// the system's configuration; without it the server stays the system's own and the result is Failed.
class LinuxTimeService final : public TimeService
{
public:
    explicit LinuxTimeService(ProcessRunner &runner, QString timesyncdDropInFolder =
                                                         QStringLiteral("/etc/systemd/timesyncd.conf.d"));

    ServiceResult syncWithNtpServer(const QString &host) override;
    ServiceResult syncWithDomain() override;
    bool isNtpTimeSyncConfigured() override;
    ServiceResult setTimeSyncEnabled(bool enabled) override;
    ServiceResult restartTimeService() override;

private:
    ServiceResult timedatectl(const QStringList &arguments, QString *output = nullptr);

    ProcessRunner &m_runner;
    QString m_dropInFolder;
};

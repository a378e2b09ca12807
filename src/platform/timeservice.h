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

// systemd's timedatectl where present; otherwise every operation reports NotAvailable.
// The server name of systemd-timesyncd is the system's own configuration: it is not rewritten.
class LinuxTimeService final : public TimeService
{
public:
    explicit LinuxTimeService(ProcessRunner &runner);

    ServiceResult syncWithNtpServer(const QString &host) override;
    ServiceResult syncWithDomain() override;
    bool isNtpTimeSyncConfigured() override;
    ServiceResult setTimeSyncEnabled(bool enabled) override;
    ServiceResult restartTimeService() override;

private:
    ServiceResult timedatectl(const QStringList &arguments, QString *output = nullptr);

    ProcessRunner &m_runner;
};

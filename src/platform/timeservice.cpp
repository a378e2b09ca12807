/*
 * Points the computer's clock at an NTP server by running timedatectl and writing a drop-in file
 * for systemd-timesyncd. The private `timedatectl()` turns a missing program or an exit code into
 * a ServiceResult, which the public operations pass on or refine. Setting a server has a fixed
 * order: check the name, write the file, restart the daemon, then switch synchronisation on.
 */
#include "timeservice.h"

#include "processrunner.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

bool IsValidNtpHost(const QString &host)
{
    // One leading letter or digit plus at most 252 more characters makes the limit of 253; an
    // empty name or one starting with "-" does not match.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9.-]{0,252}$"));
    return pattern.match(host).hasMatch();
}

LinuxTimeService::LinuxTimeService(ProcessRunner &runner, QString timesyncdDropInFolder)
    : m_runner(runner), m_dropInFolder(std::move(timesyncdDropInFolder))
{}

ServiceResult LinuxTimeService::timedatectl(const QStringList &arguments, QString *output)
{
    const QString program = m_runner.findProgram(QStringLiteral("timedatectl"));
    if (program.isEmpty())
        return ServiceResult::NotAvailable;
    const ProcessOutput out = m_runner.run(program, arguments, QStringLiteral("/"));
    if (output)
        *output = out.output;
    if (!out.started)
        return ServiceResult::NotAvailable;
    return out.exitCode == 0 ? ServiceResult::Done : ServiceResult::Failed;
}

ServiceResult LinuxTimeService::syncWithNtpServer(const QString &host)
{
    // The host name goes into a system configuration file: nothing but a plain host name does.
    if (!IsValidNtpHost(host))
        return ServiceResult::Failed;
    // Asked before anything is written, so a computer without timedatectl gets no drop-in file.
    if (m_runner.findProgram(QStringLiteral("timedatectl")).isEmpty())
        return ServiceResult::NotAvailable;
    bool serverSet = false;
    if (QDir().mkpath(m_dropInFolder)) {
        QSaveFile file(QDir(m_dropInFolder).filePath(QStringLiteral("tovrelt.conf")));
        const QByteArray text =
            "# Written by Tovrelt3: the station's time server.\n[Time]\nNTP=" + host.toLatin1() + "\n";
        // QSaveFile writes to a temporary file and replaces the old one at commit, so a step that
        // fails leaves the previous setting whole.
        serverSet = file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush() &&
                    file.commit();
    }
    if (serverSet) {
        // timesyncd reads its configuration when it starts.
        const QString systemctl = m_runner.findProgram(QStringLiteral("systemctl"));
        if (!systemctl.isEmpty())
            m_runner.run(systemctl, {QStringLiteral("try-restart"), QStringLiteral("systemd-timesyncd")},
                         QStringLiteral("/"));
    }
    // Runs even when the file could not be written: synchronisation is still switched on, but Done
    // then becomes Failed so the caller learns that `host` was not set.
    const ServiceResult on = timedatectl({QStringLiteral("set-ntp"), QStringLiteral("true")});
    return on == ServiceResult::Done && !serverSet ? ServiceResult::Failed : on;
}

ServiceResult LinuxTimeService::syncWithDomain()
{
    // Domain time is a Windows service; there is nothing to switch to here.
    return ServiceResult::NotAvailable;
}

bool LinuxTimeService::isNtpTimeSyncConfigured()
{
    QString output;
    if (timedatectl({QStringLiteral("show"), QStringLiteral("--property=NTP"), QStringLiteral("--value")},
                    &output) != ServiceResult::Done)
        return false;
    return output.trimmed() == QLatin1String("yes");
}

ServiceResult LinuxTimeService::setTimeSyncEnabled(bool enabled)
{
    return timedatectl(
        {QStringLiteral("set-ntp"), enabled ? QStringLiteral("true") : QStringLiteral("false")});
}

ServiceResult LinuxTimeService::restartTimeService()
{
    // False can mean switched off or no timedatectl at all; the `show` call tells them apart.
    // Synchronisation that is off stays off and counts as Done.
    if (!isNtpTimeSyncConfigured())
        return timedatectl({QStringLiteral("show")}) == ServiceResult::NotAvailable
                   ? ServiceResult::NotAvailable
                   : ServiceResult::Done;
    const ServiceResult off = timedatectl({QStringLiteral("set-ntp"), QStringLiteral("false")});
    if (off != ServiceResult::Done)
        return off;
    return timedatectl({QStringLiteral("set-ntp"), QStringLiteral("true")});
}

#include "timeservice.h"

#include "processrunner.h"

LinuxTimeService::LinuxTimeService(ProcessRunner &runner) : m_runner(runner) {}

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
    Q_UNUSED(host)
    return timedatectl({QStringLiteral("set-ntp"), QStringLiteral("true")});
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
    if (!isNtpTimeSyncConfigured())
        return timedatectl({QStringLiteral("show")}) == ServiceResult::NotAvailable
                   ? ServiceResult::NotAvailable
                   : ServiceResult::Done;
    const ServiceResult off = timedatectl({QStringLiteral("set-ntp"), QStringLiteral("false")});
    if (off != ServiceResult::Done)
        return off;
    return timedatectl({QStringLiteral("set-ntp"), QStringLiteral("true")});
}

#pragma once

#include <QString>
#include <QStringList>

class ProcessRunner;

// A helper program outside the system (remote support, device manager, network settings):
// started when its configured program exists, otherwise the caller shows a notification.
class ExternalTool
{
public:
    enum class Result
    {
        Started,
        NotPresent,
        Failed,
    };

    ExternalTool(ProcessRunner &runner, QString program, QStringList arguments = {});
    Result start() const;
    bool isPresent() const;

private:
    ProcessRunner &m_runner;
    QString m_program;
    QStringList m_arguments;
};

// The desktop's network settings program, unless the station's settings name another
// ([Sistem] AgProgrami).
inline constexpr const char *DefaultNetworkSettingsProgram = "nm-connection-editor";

// Opens the network connections settings: the configured program (or the default one) when it is
// installed, shown normally; NotPresent otherwise, for the caller's notification.
ExternalTool::Result OpenNetworkConnections(ProcessRunner &runner, const QString &program = {});

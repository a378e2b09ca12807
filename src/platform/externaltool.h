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

/*
 * Looks a program up through the ProcessRunner before launching it detached, so a missing program
 * and a failed launch come back as different results. The runner is held by reference and must
 * outlive the tool.
 */
#include "externaltool.h"

#include "processrunner.h"

ExternalTool::ExternalTool(ProcessRunner &runner, QString program, QStringList arguments)
    : m_runner(runner), m_program(std::move(program)), m_arguments(std::move(arguments))
{}

bool ExternalTool::isPresent() const
{
    return !m_program.trimmed().isEmpty() && !m_runner.findProgram(m_program).isEmpty();
}

ExternalTool::Result ExternalTool::start() const
{
    if (!isPresent())
        return Result::NotPresent;
    return m_runner.startDetached(m_runner.findProgram(m_program), m_arguments) ? Result::Started
                                                                                : Result::Failed;
}

ExternalTool::Result OpenNetworkConnections(ProcessRunner &runner, const QString &program)
{
    // A name of spaces alone also selects the default.
    const QString chosen =
        program.trimmed().isEmpty() ? QString::fromLatin1(DefaultNetworkSettingsProgram) : program.trimmed();
    return ExternalTool(runner, chosen).start();
}

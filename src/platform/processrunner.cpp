/*
 * Runs programs through QProcess, either waiting for their output or leaving them detached, and
 * resolves program names to paths. A blank name is turned away before any process is made. The
 * folder helper works on the ProcessRunner interface, so it behaves the same with a replacement
 * runner.
 */
#include "processrunner.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

ProcessOutput QtProcessRunner::run(const QString &program, const QStringList &arguments,
                                   const QString &workingFolder, int timeoutMs)
{
    ProcessOutput out;
    if (program.trimmed().isEmpty())
        return out;
    QProcess process;
    // One merged channel keeps the two streams in the order they were written, and a single
    // readAll() gets both.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The child reads from this program's own standard input.
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted())
        return out;
    out.started = true;
    if (!process.waitForFinished(timeoutMs)) {
        // A program that never ends must not hold the caller for ever.
        process.kill();
        // kill() does not wait for the end, so a short second wait lets the process finish.
        process.waitForFinished(1000);
    }
    // Output written before a timeout is kept.
    out.output = QString::fromLocal8Bit(process.readAll());
    // A killed or crashed program has no exit code of its own and reports -1, with `started` still
    // true.
    out.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return out;
}

bool QtProcessRunner::startDetached(const QString &program, const QStringList &arguments,
                                    const QString &workingFolder)
{
    if (program.trimmed().isEmpty())
        return false;
    return QProcess::startDetached(program, arguments, workingFolder);
}

QString QtProcessRunner::findProgram(const QString &program) const
{
    // A name with a slash is taken as a path, relative ones against the current folder, and PATH
    // is not searched.
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

QString RunCommandInFolder(ProcessRunner &runner, const QString &program, const QStringList &arguments,
                           const QString &folder,
                           const std::function<void(const QString &message)> &notifyEmpty)
{
    if (program.trimmed().isEmpty()) {
        if (notifyEmpty)
            notifyEmpty(QStringLiteral("BOŞ BIRAKMA"));
        return {};
    }
    return runner.run(program.trimmed(), arguments, folder).output;
}

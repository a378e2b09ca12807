#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// What a finished program left behind.
struct ProcessOutput
{
    bool started = false;
    int exitCode = -1;
    QString output; // standard output and error, in order
};

// Starts external programs with an argument list (never a shell command line) and without
// elevation. Tests replace it to see which programs would run.
class ProcessRunner
{
public:
    virtual ~ProcessRunner() = default;
    // Runs the program to its end in `workingFolder` and returns its output; a program that
    // cannot be started gives started == false and an empty output.
    virtual ProcessOutput run(const QString &program, const QStringList &arguments,
                              const QString &workingFolder = {}, int timeoutMs = 30000) = 0;
    // Starts the program and returns at once.
    virtual bool startDetached(const QString &program, const QStringList &arguments,
                               const QString &workingFolder = {}) = 0;
    // The full path of a program found in PATH (or the path itself when it names a file), else empty.
    virtual QString findProgram(const QString &program) const = 0;
};

class QtProcessRunner final : public ProcessRunner
{
public:
    ProcessOutput run(const QString &program, const QStringList &arguments, const QString &workingFolder = {},
                      int timeoutMs = 30000) override;
    bool startDetached(const QString &program, const QStringList &arguments,
                       const QString &workingFolder = {}) override;
    QString findProgram(const QString &program) const override;
};

// Runs a program with its arguments (no shell) in `folder` to its end and gives its output,
// standard output and error in order; a program that cannot be started gives an empty text. An
// empty program name starts nothing and calls `notifyEmpty` with "BOŞ BIRAKMA".
QString RunCommandInFolder(ProcessRunner &runner, const QString &program, const QStringList &arguments,
                           const QString &folder,
                           const std::function<void(const QString &message)> &notifyEmpty = {});

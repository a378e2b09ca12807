/*
 * Finds the program's name and its data folder, and builds file paths below that folder.
 */
#include "apppaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

bool isWritableFolder(const QString &path)
{
    if (!QFileInfo(path).isDir())
        return false;
    // Creating a real file also detects a read-only disk, which permission bits alone may not
    // show; the probe is removed on destruction.
    QTemporaryFile probe(path + QStringLiteral("/.writable-XXXXXX"));
    return probe.open();
}

} // namespace

QString GetProgramName(const QString &programFilePath)
{
    QString name = QFileInfo(programFilePath).fileName();
    // "Scale.EXE" becomes "Scale"; a name without the ending stays whole.
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

AppPaths AppPaths::resolve()
{
    AppPaths p;
    p.ProgramDir = QCoreApplication::applicationDirPath();
    p.ExeName = GetProgramName(QCoreApplication::applicationFilePath());
    // The variable wins over both other choices, and its folder is created if needed without a
    // write test.
    const QString home = qEnvironmentVariable("TOVRELT_HOME");
    if (!home.isEmpty()) {
        QDir().mkpath(home);
        p.FileRegD = QDir(home).absolutePath();
    } else if (isWritableFolder(p.ProgramDir)) {
        p.FileRegD = p.ProgramDir;
    } else {
        p.FileRegD = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QDir().mkpath(p.FileRegD);
    }
    return p;
}

QString AppPaths::file(const QString &relative) const
{
    return FileRegD + QLatin1Char('/') + relative;
}

QString AppPaths::beside(const QString &extension) const
{
    return FileRegD + QLatin1Char('/') + ExeName + QLatin1Char('.') + extension;
}

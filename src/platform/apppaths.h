#pragma once

#include <QString>

// Where the program keeps its files: `FileRegD` (the program folder, or the folder named by
// TOVRELT_HOME, or a per-user folder when the program folder is read-only) and `ExeName`.
struct AppPaths
{
    QString FileRegD;
    QString ExeName;
    // Folder of the program file itself: shipped files (language files) are found here.
    QString ProgramDir;

    // Resolves the folders of the running program.
    static AppPaths resolve();
    // A path below FileRegD, e.g. file("Log/x.log").
    QString file(const QString &relative) const;
    // <FileRegD>/<ExeName>.<extension>
    QString beside(const QString &extension) const;
};

// The program file's name without a ".exe" ending, whatever its letter case.
QString GetProgramName(const QString &programFilePath);

#pragma once

#include "languagetable.h"

#include <QByteArray>
#include <QString>

struct AppPaths;

// Reads the language files `Lng/<Xx>.lng2` (UTF-8 lines "number,text") into the language table.
// The number written in a line is not used: lines are counted from the last heading, so the
// files are edited by position, as the separate language editor does.
class LanguageFile
{
public:
    // What loading a language at start (or after a switch) came to.
    struct Result
    {
        QString dilName; // the language in effect: the chosen one, or "TR" when its file is missing
        QString path;    // the file read; empty when none was found
        bool loaded = false;
    };

    // Applies the slot rules to the bytes of a file; returns the number of slots stored.
    static int parse(const QByteArray &bytes, LanguageTable &table);
    // Reads and parses one file; false (table untouched) when it cannot be read.
    static bool load(const QString &path, LanguageTable &table);

    // The language's file, matched without regard to letter case, first in <fileRegD>/Lng, then
    // in <programDir>/Lng where the build installs the shipped files; empty when there is none.
    static QString locate(const QString &fileRegD, const QString &programDir, const QString &dilName);
    static QString locate(const AppPaths &paths, const QString &dilName);

    // Loads `dilName`, falling back to "TR" when its file is missing. When the Turkish file is
    // missing too, nothing is read: the table keeps its texts and `loaded` is false (never waits).
    static Result loadLanguage(const QString &fileRegD, const QString &programDir, const QString &dilName,
                               LanguageTable &table);
    static Result loadLanguage(const AppPaths &paths, const QString &dilName, LanguageTable &table);
};

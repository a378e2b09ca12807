#pragma once

#include <QString>
#include <QStringList>

// The six languages the grid texts come in, in the columns of their resource file.
enum class GridTextLanguage
{
    TR,
    AZ,
    EN,
    RU,
    FA,
    AR,
};

// The built-in texts of every data grid (menus, filter row, find panel, footers, empty grid) in
// one interface language. They are process-wide, as on the desktop grids: the language set last
// holds for every grid until another window sets it again.
class GridTexts
{
public:
    // The identifiers of the texts, in their order of setting.
    static const QStringList &identifiers();
    // The text of an identifier in a language; empty for an unknown identifier.
    static QString text(GridTextLanguage language, const QString &identifier);

    // The language chosen for an interface language code: "FA", "AR", "RU", "EN" and "AZ" (any
    // letter case) select their own, anything else (empty, "TR", unknown) Turkish.
    static GridTextLanguage languageFor(const QString &dilName);

    static void set(GridTextLanguage language);
    static GridTextLanguage current();
};

// The text of an identifier in the language set last.
QString GridText(const QString &identifier);

void SetGridTextsTR();
void SetGridTextsAZ();
void SetGridTextsEN();
void SetGridTextsRU();
void SetGridTextsFA();
void SetGridTextsAR();
// What each list and report window calls while it is being created: the procedure of `dilName`.
void SetGridTextsFor(const QString &dilName);

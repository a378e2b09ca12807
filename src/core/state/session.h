#pragma once

#include "languagetable.h"

#include <QString>
#include <QStringList>

// What the running program knows beyond its settings: the language table, the logged-in user
// and which windows have been opened. Owned by the composition root, handed to the windows.
struct Session
{
    static constexpr int kTemplateLines = 41; // PRsatir_G / PRsatir_C [0..40]

    LanguageTable StrDil;
    quint8 StaffKul = 0; // 3 manager, 0 operator
    bool Pass = false;   // result of the last modal dialog
    QString LoggedUserName;
    bool EntryDialogOpen = false;
    bool C1Bool = false;
    bool TartiSetup = false;
    bool Olmasin = false;
    QStringList PRsatir_G = QStringList(kTemplateLines);
    QStringList PRsatir_C = QStringList(kTemplateLines);
    QString SystemLanguageName; // the system's language name, read once at start
    bool TimeChangeSeen = false;
    // Collapse the navigation bar before a window opens (general settings; this run only).
    bool MenuKapat = false;

    QString dil(int slot) const { return StrDil.at(slot); }
    // Slots joined by blanks, as the composite captions are built.
    QString dil(std::initializer_list<int> slotNumbers) const { return StrDil.join(slotNumbers); }
};

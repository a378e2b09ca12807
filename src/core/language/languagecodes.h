#pragma once

#include <QString>
#include <QStringList>

// The interface languages: codes as stored in [Prog] Dil ("TR", "EN", "AZ", "RU", "AR", "FA").
QStringList LanguageCodes();

// True for the languages written right to left: "AR" and "FA", in any letter case.
bool IsRightToLeftLanguage(const QString &dilName);

// The file name the language menu looks for ("Tr.lng2", "En.lng2", ...): the code with only its
// first letter upper-cased. The loader matches it without regard to case.
QString LanguageFileName(const QString &dilName);

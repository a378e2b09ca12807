#pragma once

#include <QString>
#include <QStringList>

// The hint balloon texts of the command buttons, keyed by a short command key ("S", "K",
// "HELP", ...) in the six interface languages.
struct ButtonHintText
{
    QString title;
    QStringList notes; // note lines; a leading empty line leaves a gap under the title
};

// What the table holds for a key and a language.
struct ButtonHintLookup
{
    bool knownKey = false;      // the key (any letter case) is in the table
    bool knownLanguage = false; // the language (any letter case) is one of the six
    ButtonHintText text;        // set when both are known
};

ButtonHintLookup LookupButtonHint(const QString &key, const QString &dilName);

// Every key of the table, upper case.
QStringList ButtonHintKeys();

#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>

// A resource of texts in the six interface languages, one identifier a line:
//   identifier ¦ TR ¦ AZ ¦ EN ¦ RU ¦ FA ¦ AR
// ("\r\n" inside a text breaks its line; lines starting with "#" are comments).
struct LanguageColumns
{
    static constexpr int Count = 6;
    QStringList identifiers; // in the order of the file
    QHash<QString, std::array<QString, Count>> texts;

    // Reads the resource; a missing one is an empty table.
    static LanguageColumns read(const QString &path);
    // The column of an interface language code (any letter case): "AZ", "EN", "RU", "FA" and "AR"
    // their own, anything else (empty, "TR", unknown) Turkish.
    static int columnOf(const QString &dilName);
};

#pragma once

#include <QList>
#include <QString>
#include <optional>

// A dotted version number such as "1.0.2.10", held as its numbers so that 1.0.10 comes after
// 1.0.9. Missing trailing parts count as 0 (1.0 equals 1.0.0.0).
class VersionNumber
{
public:
    // Digits and dots only, no empty part; surrounding blanks are ignored. An empty text reads as
    // "0.0.0.0", as the version file's first line may be empty.
    static std::optional<VersionNumber> parse(const QString &text);

    // Negative, 0 or positive as this version is older than, equal to or newer than `other`.
    int compare(const VersionNumber &other) const;
    bool operator==(const VersionNumber &other) const { return compare(other) == 0; }
    bool operator<(const VersionNumber &other) const { return compare(other) < 0; }

    QString toString() const;

private:
    QList<qulonglong> m_parts;
};

/*
 * Turns a resource of separated lines into a table from identifier to six texts, and maps a
 * language code to its column there.
 */
#include "languagecolumns.h"

#include <QFile>

LanguageColumns LanguageColumns::read(const QString &path)
{
    LanguageColumns result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    const QString all = QString::fromUtf8(file.readAll());
    const QString separator = QStringLiteral(" \u00a6 ");
    for (const QString &line : all.split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList parts = line.split(separator);
        // A full line splits into seven parts, the identifier and six texts; a line with any other
        // count is skipped whole.
        if (parts.size() != Count + 1)
            continue;
        std::array<QString, Count> texts;
        for (int i = 0; i < Count; ++i)
            texts[i] = QString(parts[i + 1]).replace(QStringLiteral("\\r\\n"), QStringLiteral("\r\n"));
        result.identifiers << parts[0];
        result.texts.insert(parts[0], texts);
    }
    return result;
}

int LanguageColumns::columnOf(const QString &dilName)
{
    static const QStringList order{QStringLiteral("TR"), QStringLiteral("AZ"), QStringLiteral("EN"),
                                   QStringLiteral("RU"), QStringLiteral("FA"), QStringLiteral("AR")};
    // indexOf gives -1 for an unknown code, which max lifts to 0, the Turkish column.
    return std::max<int>(0, int(order.indexOf(dilName.trimmed().toUpper())));
}

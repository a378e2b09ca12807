/*
 * Lists the interface language codes and derives the writing direction and the language file name
 * from a code.
 */
#include "languagecodes.h"

QStringList LanguageCodes()
{
    return {QStringLiteral("TR"), QStringLiteral("EN"), QStringLiteral("AZ"),
            QStringLiteral("RU"), QStringLiteral("AR"), QStringLiteral("FA")};
}

bool IsRightToLeftLanguage(const QString &dilName)
{
    const QString code = dilName.toUpper();
    return code == QLatin1String("FA") || code == QLatin1String("AR");
}

QString LanguageFileName(const QString &dilName)
{
    const QString code = dilName.toLower();
    if (code.isEmpty())
        return QStringLiteral(".lng2");
    // Lower-casing first makes "TR", "tr" and "tR" all give "Tr.lng2".
    return code.left(1).toUpper() + code.mid(1) + QStringLiteral(".lng2");
}

/*
 * Keeps one process-wide language and hands out the grid texts in it. A window sets the language,
 * by code or through a fixed setter; GridText then reads it on each call and looks the identifier
 * up in a table loaded once from a resource. A text already fetched does not change when the
 * language does.
 */
#include "gridtexts.h"

#include "languagecolumns.h"

#include <atomic>

namespace {

const LanguageColumns &table()
{
    // Read on the first call; C++ runs this initialisation only once, even with several threads.
    static const LanguageColumns t = LanguageColumns::read(QStringLiteral(":/language/gridtexts.txt"));
    return t;
}

std::atomic<int> currentLanguage{int(GridTextLanguage::TR)};

} // namespace

const QStringList &GridTexts::identifiers()
{
    return table().identifiers;
}

QString GridTexts::text(GridTextLanguage language, const QString &identifier)
{
    const auto it = table().texts.constFind(identifier);
    // The enum value is the column index, so GridTextLanguage has to keep the column order of
    // LanguageColumns: FA is 4, AR is 5.
    return it == table().texts.cend() ? QString() : (*it)[int(language)];
}

GridTextLanguage GridTexts::languageFor(const QString &dilName)
{
    const QString code = dilName.toUpper();
    if (code == QLatin1String("FA"))
        return GridTextLanguage::FA;
    if (code == QLatin1String("AR"))
        return GridTextLanguage::AR;
    if (code == QLatin1String("RU"))
        return GridTextLanguage::RU;
    if (code == QLatin1String("EN"))
        return GridTextLanguage::EN;
    if (code == QLatin1String("AZ"))
        return GridTextLanguage::AZ;
    return GridTextLanguage::TR;
}

void GridTexts::set(GridTextLanguage language)
{
    currentLanguage = int(language);
}

GridTextLanguage GridTexts::current()
{
    return GridTextLanguage(currentLanguage.load());
}

QString GridText(const QString &identifier)
{
    return GridTexts::text(GridTexts::current(), identifier);
}

void SetGridTextsTR()
{
    GridTexts::set(GridTextLanguage::TR);
}
void SetGridTextsAZ()
{
    GridTexts::set(GridTextLanguage::AZ);
}
void SetGridTextsEN()
{
    GridTexts::set(GridTextLanguage::EN);
}
void SetGridTextsRU()
{
    GridTexts::set(GridTextLanguage::RU);
}
void SetGridTextsFA()
{
    GridTexts::set(GridTextLanguage::FA);
}
void SetGridTextsAR()
{
    GridTexts::set(GridTextLanguage::AR);
}

void SetGridTextsFor(const QString &dilName)
{
    GridTexts::set(GridTexts::languageFor(dilName));
}

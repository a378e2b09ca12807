#include "gridtexts.h"

#include <QFile>
#include <QHash>
#include <array>
#include <atomic>

namespace {

constexpr int LanguageCount = 6;

struct GridTextTable
{
    QStringList identifiers;
    QHash<QString, std::array<QString, LanguageCount>> texts;
};

const GridTextTable &table()
{
    static const GridTextTable t = [] {
        GridTextTable result;
        QFile file(QStringLiteral(":/language/gridtexts.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return result;
        const QString all = QString::fromUtf8(file.readAll());
        const QString separator = QStringLiteral(" \u00a6 ");
        for (const QString &line : all.split(u'\n')) {
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            const QStringList parts = line.split(separator);
            if (parts.size() != LanguageCount + 1)
                continue;
            std::array<QString, LanguageCount> texts;
            for (int i = 0; i < LanguageCount; ++i)
                texts[i] = QString(parts[i + 1]).replace(QStringLiteral("\\r\\n"), QStringLiteral("\r\n"));
            result.identifiers << parts[0];
            result.texts.insert(parts[0], texts);
        }
        return result;
    }();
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

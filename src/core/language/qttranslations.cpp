/*
 * Keeps at most one Qt translator installed and replaces it when the language changes, so the old
 * one is gone before the new one is tried.
 */
#include "qttranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

QtTranslations::QtTranslations(QString folder)
    : m_folder(folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : std::move(folder))
{}

QtTranslations::~QtTranslations()
{
    removeInstalled();
}

QString QtTranslations::qtLanguageFor(const QString &dilName)
{
    const QString code = dilName.trimmed().toLower();
    if (code == QLatin1String("az"))
        return QStringLiteral("tr");
    return code;
}

void QtTranslations::removeInstalled()
{
    if (m_installed)
        QCoreApplication::removeTranslator(m_installed.get());
    m_installed.reset();
    m_language.clear();
}

bool QtTranslations::apply(const QString &dilName)
{
    const QString language = qtLanguageFor(dilName);
    // An English choice has no translator, so it does not stop here and passes the steps below
    // again, with nothing to remove.
    if (m_installed && language == m_language)
        return true;
    removeInstalled();
    if (language.isEmpty())
        return false;
    // Qt's texts are English already (its English file holds no texts).
    if (language == QLatin1String("en")) {
        m_language = language;
        return true;
    }
    // qtbase holds the standard dialogs and buttons, print support included.
    auto translator = std::make_unique<QTranslator>();
    // On failure the local translator is destroyed and the members stay cleared, so the next call
    // tries again and Qt shows English.
    if (!translator->load(QStringLiteral("qtbase_") + language, m_folder) ||
        !QCoreApplication::installTranslator(translator.get()))
        return false;
    m_installed = std::move(translator);
    m_language = language;
    return true;
}

#pragma once

#include <QString>
#include <memory>

class QTranslator;

// Qt's own texts (message-box buttons, file dialogs, page setup, print preview) in the program's
// language, from the translation files the system's Qt packages ship. Only one language is
// installed at a time: switching removes the previous one.
class QtTranslations final
{
public:
    // `folder` holds the qtbase_<xx>.qm files; empty means Qt's own translations folder.
    explicit QtTranslations(QString folder = {});
    ~QtTranslations();
    QtTranslations(const QtTranslations &) = delete;
    QtTranslations &operator=(const QtTranslations &) = delete;

    // The Qt language of a program language code: Azerbaijani has no Qt files and reads Turkish.
    static QString qtLanguageFor(const QString &dilName);

    // Installs the translations of `dilName` in the application; returns whether Qt now speaks it
    // (English needs no file). Without a file Qt speaks its built-in English.
    bool apply(const QString &dilName);
    // The language whose files are installed now (empty when none).
    QString installedLanguage() const { return m_language; }

private:
    void removeInstalled();

    QString m_folder;
    QString m_language;
    std::unique_ptr<QTranslator> m_installed;
};

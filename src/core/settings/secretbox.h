#pragma once

#include <QString>
#include <optional>

// Keeps the MySQL and IP camera passwords of the settings file unreadable without this
// installation's key file (libsodium secretbox). The stored form is "sb1:" followed by base64 of
// nonce and sealed text; a plain value written before protection existed is taken unchanged.
class SecretBox
{
public:
    explicit SecretBox(QString keyFilePath);

    // <FileRegD>/Data/tovrelt.key
    static QString keyFileIn(const QString &fileRegD);
    const QString &keyFilePath() const { return m_keyFilePath; }

    // The stored form of `plain`; an empty password stays empty. The key file is made (mode 0600)
    // on first need; nullopt when it can be neither read nor made.
    std::optional<QString> protect(const QString &plain) const;
    // The plain password. A value without the prefix is a legacy plain password and is returned
    // as it is; nullopt when a protected value cannot be opened (no key, other key, damaged text).
    std::optional<QString> unprotect(const QString &stored) const;

    static bool isProtected(const QString &stored);

private:
    bool loadKey(unsigned char *key, bool create) const;

    QString m_keyFilePath;
};

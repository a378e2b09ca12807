#pragma once

#include "inifile.h"
#include "secretbox.h"
#include "settingkeys.h"

#include <QString>

// Stores settings keys as windows and saves change them, each save one rewrite of the file read
// anew. Protected passwords are sealed with the installation's key and never written in plain text.
class SettingsWriter
{
public:
    SettingsWriter(IniFile file, SecretBox secrets);

    const IniFile &file() const { return m_file; }
    const SecretBox &secrets() const { return m_secrets; }

    // The key's line as it is stored; empty when a password can be neither sealed nor hashed.
    std::optional<IniValue> entry(const SettingKey &key, const QVariant &value) const;

    // False when the file could not be written, or a password not sealed: the file is then left as
    // it was.
    bool write(const SettingKey &key, const QVariant &value) const;
    // Several keys in one rewrite of the file.
    bool write(const QList<SettingChange> &changes) const;

private:
    IniFile m_file;
    SecretBox m_secrets;
};

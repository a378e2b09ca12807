/*
 * Turns setting changes into file lines and hands them to the file as one batch. Both writes go
 * through entry, which seals protected values, and the list is complete before m_file.write is
 * called, so a failed seal leaves the file untouched.
 */
#include "settingswriter.h"

SettingsWriter::SettingsWriter(IniFile file, SecretBox secrets)
    : m_file(std::move(file)), m_secrets(std::move(secrets))
{}

std::optional<IniValue> SettingsWriter::entry(const SettingKey &key, const QVariant &value) const
{
    if (key.secret != SettingSecret::Protected)
        return settingEntry(key, value);
    // Normalised before sealing, because the key's limits cannot be applied to the sealed text.
    const std::optional<QString> sealed = m_secrets.protect(key.normalized(value).toString());
    if (!sealed)
        return std::nullopt;
    return IniValue{key.sectionName(), key.keyName(), *sealed};
}

bool SettingsWriter::write(const SettingKey &key, const QVariant &value) const
{
    return write(QList<SettingChange>{{&key, value}});
}

bool SettingsWriter::write(const QList<SettingChange> &changes) const
{
    QList<IniValue> entries;
    for (const SettingChange &change : changes) {
        const std::optional<IniValue> e = entry(*change.key, change.value);
        if (!e)
            return false;
        entries.append(*e);
    }
    return m_file.write(entries);
}

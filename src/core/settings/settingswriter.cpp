#include "settingswriter.h"

#include "stationsettings.h"

SettingsWriter::SettingsWriter(IniFile file, SecretBox secrets)
    : m_file(std::move(file)), m_secrets(std::move(secrets))
{}

bool SettingsWriter::writeString(const QString &section, const QString &key, const QString &value) const
{
    return m_file.writeString(section, key, value);
}

bool SettingsWriter::writeInteger(const QString &section, const QString &key, qint64 value) const
{
    return m_file.writeInteger(section, key, value);
}

bool SettingsWriter::writeBool(const QString &section, const QString &key, bool value) const
{
    return m_file.writeBool(section, key, value);
}

bool SettingsWriter::writeFloat(const QString &section, const QString &key, double value) const
{
    return m_file.writeFloat(section, key, value);
}

bool SettingsWriter::write(const QList<IniValue> &values) const
{
    return m_file.write(values);
}

bool SettingsWriter::writeGFisNo(qint32 value) const
{
    return m_file.writeInteger(QStringLiteral("Tarti"), QStringLiteral("GFisNo"), value);
}

bool SettingsWriter::writeCFisNo(qint32 value) const
{
    return m_file.writeInteger(QStringLiteral("Tarti"), QStringLiteral("CFisNo"), value);
}

bool SettingsWriter::writeGIrno(qint32 value) const
{
    return m_file.writeInteger(QStringLiteral("Tarti"), QStringLiteral("GIrno"), value);
}

bool SettingsWriter::writeCIrno(qint32 value) const
{
    return m_file.writeInteger(QStringLiteral("Tarti"), QStringLiteral("CIrno"), value);
}

bool SettingsWriter::writeBackupDay(const QString &day) const
{
    return m_file.writeString(QStringLiteral("Kontrol"), QStringLiteral("Gun"), truncateText(day, 14));
}

bool SettingsWriter::writeLanguage(const QString &dilName) const
{
    return m_file.writeString(QStringLiteral("Prog"), QStringLiteral("Dil"), dilName);
}

bool SettingsWriter::writeSeciliYazici(const QString &printerName) const
{
    return m_file.writeString(QStringLiteral("Kontrol"), QStringLiteral("SeciliYazici"), printerName);
}

std::optional<QString> SettingsWriter::protectedPassword(const QString &plain) const
{
    return m_secrets.protect(plain);
}

bool SettingsWriter::writePassword(const QString &section, const QString &key, const QString &plain) const
{
    const std::optional<QString> stored = m_secrets.protect(plain);
    return stored && m_file.writeString(section, key, *stored);
}

bool SettingsWriter::writeMySqlPassword(const QString &plain) const
{
    return writePassword(QStringLiteral("MySql"), QStringLiteral("Password"), plain);
}

bool SettingsWriter::writeCameraPassword(const QString &plain) const
{
    return writePassword(QStringLiteral("Kontrol"), QStringLiteral("Kamera_Pass"), plain);
}

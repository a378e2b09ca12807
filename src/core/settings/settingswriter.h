#pragma once

#include "inifile.h"
#include "secretbox.h"

#include <QString>

// The keys that windows and saves store as they change them, each written in place at once with
// the file read anew. Passwords are written in their protected form and never in plain text.
class SettingsWriter
{
public:
    SettingsWriter(IniFile file, SecretBox secrets);

    const IniFile &file() const { return m_file; }
    const SecretBox &secrets() const { return m_secrets; }

    // Each returns false when the file could not be written (it is then left as it was).
    bool writeString(const QString &section, const QString &key, const QString &value) const;
    bool writeInteger(const QString &section, const QString &key, qint64 value) const;
    bool writeBool(const QString &section, const QString &key, bool value) const;
    bool writeFloat(const QString &section, const QString &key, double value) const;
    // Several keys in one rewrite of the file.
    bool write(const QList<IniValue> &values) const;

    // Ticket and waybill counters in [Tarti].
    bool writeGFisNo(qint32 value) const;
    bool writeCFisNo(qint32 value) const;
    bool writeGIrno(qint32 value) const;
    bool writeCIrno(qint32 value) const;

    // [Kontrol] Gun: the date of the last day start (at most 14 characters).
    bool writeBackupDay(const QString &day) const;
    // [Prog] Dil: the language code.
    bool writeLanguage(const QString &dilName) const;
    // [Kontrol] SeciliYazici: the ticket printer chosen by the printer setup command.
    bool writeSeciliYazici(const QString &printerName) const;

    // [MySql] Password and [Kontrol] Kamera_Pass, protected. False also when the key file can be
    // neither read nor made; the stored value is then left as it was.
    bool writeMySqlPassword(const QString &plain) const;
    bool writeCameraPassword(const QString &plain) const;
    // The protected form of a password for a caller that writes it with other keys in one save.
    std::optional<QString> protectedPassword(const QString &plain) const;

private:
    bool writePassword(const QString &section, const QString &key, const QString &plain) const;

    IniFile m_file;
    SecretBox m_secrets;
};

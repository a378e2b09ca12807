/*
 * Turns setting descriptions into values and back into lines of the settings file. readSetting
 * takes a value from a parsed document, falling back on the key's defaults; settingEntry goes the
 * other way, normalizing a value and giving its stored text. writeSettings gathers all entries
 * before it touches the file, so a batch is stored whole or not at all. The key list is a shared
 * table built on first use, and findSettingKey searches it by program name.
 */
#include "settingkeys.h"

#include "controlcharnames.h"

#include "passwordhash.h"
#include "stationsettings.h"

namespace {

// Numbers typed as text: what is not a number in the range is 0.
qint64 integerOf(const QVariant &value)
{
    // A value that is not text, such as one from a spin box, is converted directly and may exceed
    // the int range; the callers deal with that.
    if (value.typeId() != QMetaType::QString)
        return value.toLongLong();
    bool ok = false;
    // toInt accepts only a whole decimal number within int, so " 42 " gives 42 while "12.5" and
    // "3000000000" give 0.
    const int n = value.toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

QVariant SettingKey::defaultValue() const
{
    switch (type) {
    case SettingType::Text:
        return QString::fromUtf8(textDefault);
    case SettingType::Boolean:
        return numberDefault != 0;
    case SettingType::Integer:
        return int(numberDefault);
    case SettingType::Byte:
        // The double goes through int first, because converting a negative double straight to an
        // unsigned type is undefined. A default of -1 becomes 255, the same value readByte gives
        // for a missing key.
        return int(quint8(int(numberDefault) & 0xFF));
    case SettingType::Float:
        return numberDefault;
    }
    return {};
}

qsizetype SettingKey::limitFor(const QString &value) const
{
    // The limit depends on the text itself: Commport keeps 10 characters of a name such as "Com1",
    // but 64 of a device path.
    if (devicePathMaxChars > 0 && isDevicePath(value))
        return devicePathMaxChars;
    return maxChars;
}

QVariant SettingKey::normalized(const QVariant &value) const
{
    switch (type) {
    case SettingType::Text: {
        const QString text = value.toString();
        if (controlNames) {
            // This must come before the cut: Seri_Bas keeps 2 characters, so "<STX>" would
            // otherwise be shortened to "<S". A recognised name is replaced by its spelling in the
            // names table.
            if (const std::optional<int> code = ControlCharNames::codeOf(text))
                return ControlCharNames::names().at(*code);
        }
        const qsizetype limit = limitFor(text);
        return limit > 0 ? truncateText(text, limit) : text;
    }
    case SettingType::Boolean:
        // For text, QVariant takes an empty string, "0" and "false" as false and anything else as
        // true.
        return value.toBool();
    case SettingType::Integer: {
        const qint64 n = integerOf(value);
        // Out-of-range numbers become 0 instead of wrapping or stopping at the nearest limit.
        return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max() ? int(n) : 0;
    }
    case SettingType::Byte:
        // Bytes wrap instead: 300 gives 44 and -1 gives 255. The result is held as an int so that
        // toString later writes digits.
        return int(quint8(integerOf(value) & 0xFF));
    case SettingType::Float: {
        bool ok = false;
        // Text is read with "." as the decimal separator whatever the system locale, so "1,5"
        // gives 0.
        const double d = value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok)
                                                              : value.toDouble(&ok);
        return ok ? d : 0.0;
    }
    }
    return {};
}

const QList<const SettingKey *> &allSettingKeys()
{
    using namespace SettingKeys;
    // The pointers refer to inline constants that live as long as the program, so callers may keep
    // them. A key left out of this table cannot be found by findSettingKey.
    static const QList<const SettingKey *> keys = {
        &PRaporLpt,    &LptDevice,     &Commport,       &CommportBand,    &CommportParity, &CommportBit,
        &SPageHeader,  &SPageFooter,   &SPageFooterSol, &SPageFooterSag,  &SayfaDik,       &Page_T,
        &Page_B,       &Page_L,        &Page_R,         &Page_H,          &Page_F,         &Page_Bool,
        &GFisNo,       &CFisNo,        &GIrno,          &CIrno,           &FisGMax,        &FisCMax,
        &Fis_CR_Resim, &Fis_CR_Ust,    &Fis_CR_Sol,     &Fis_GR_Resim,    &Fis_GR_Ust,     &Fis_GR_Sol,
        &Fis_C_Resim,  &Fis_G_Resim,   &FisAra,         &FisSol_G1,       &FisSol_C1,      &FisFont1,
        &FisFont2,     &FisUst,        &FisUst1,        &FisUst2,         &FisUst3,        &FisUst4,
        &FirmaAdi,     &BasitRapor,    &RaporYazdir,    &C_IrGor,         &G_IrGor,        &Rkantarci,
        &RFID_Var,     &RFID_NetVar,   &DilName,        &SAPStr,          &SAPStr_ara,     &SAPDosya,
        &SeciliYazici, &SeciliYaziciR, &Yazici_G,       &Yazici_C,        &PortRFID,       &YeniAc,
        &WebKonu,      &TSistem,       &PanelMin,       &ElGir,           &Yukleme,        &GKayit,
        &SubeVar,      &DingSay,       &EkraniKapla,    &RaPrint,         &RaCikTarih,     &ZLite,
        &OtoAks,       &OtoKapat,      &AksMin,         &lisankon,        &BackupDay,      &KameraOto,
        &KameraPort,   &KameraNo,      &KameraVar,      &Ip_Kamera,       &ArkaResim,      &Kamera_Ip1,
        &Kamera_Ip2,   &Kamera_Ip3,    &Kamera_Ip4,     &Kamera_IpPort,   &Kamera_Login,   &Kamera_Pass,
        &KantarNo,     &SAP_Gonder,    &MySql_Gonder,   &Yedekleme,       &TonliSayi,      &BagKontrol,
        &Seri_Bas,     &Seri_Son,      &Seri_E1,        &Seri_kg_Kontrol, &GeriSayim,      &MyHostName,
        &MyUserNeme,   &MyPassword,    &MyDBName,       &MyPort,          &MyTabloAdi,     &tbl_UrunAdi,
        &tbl_Plaka,    &tbl_FisNo,     &tbl_Firma,      &tbl_Miktar,      &tbl_IlkTartim,  &tbl_SonTartim,
        &tbl_SoforAdi, &tbl_Irno,      &tbl_KanAdi,     &tbl_Adres,       &tbl_KTarih,     &tbl_KSaat,
        &tbl_GSaat,    &tbl_GelYeri,   &tbl_KantarNo,   &tbl_GirTarih,    &tbl_GirfisNo,   &GunResim,
        &Musteri_N1,   &Musteri_N2,    &Musteri_N3,     &Musteri_N4,      &Musteri_N5,     &Musteri_N6,
        &Musteri_N7,   &Urun_N1,       &Urun_N2,        &Urun_N3,         &Urun_N4,        &Urun_N5,
        &SAP_1,        &SAP_2,         &SAP_3,          &SAP_4,           &SAP_5,          &SAP_6,
        &SAP_7,        &SAP_8,         &SAP_9,          &SAP_10,          &SAP_11,         &SAP_12,
        &SAP_13,       &SAP_14,        &KameraName,     &AygitProgrami,   &MasterSifre1,   &MasterSifre2,
        &WebSunucu,    &Guncelleyici,  &UzakProgram,    &UzakSayfa,
    };
    // The updater's signing key and the RFID server's address.
    static const QList<const SettingKey *> all =
        keys + QList<const SettingKey *>{&GuncelleyiciAnahtar, &RFID_Adres};
    return all;
}

const SettingKey *findSettingKey(QStringView name)
{
    // The comparison is case-sensitive, unlike the look-up of sections and keys in the document.
    for (const SettingKey *key : allSettingKeys()) {
        if (name == QLatin1String(key->name))
            return key;
    }
    return nullptr;
}

QVariant readSetting(const IniDocument &ini, const SettingKey &key)
{
    const QString section = key.sectionName();
    const QString name = key.keyName();
    switch (key.type) {
    case SettingType::Text: {
        // The default passes through the same limit as a stored text. Password keys have no limit
        // and no control names, so their stored form comes back uncut.
        return key.normalized(ini.readString(section, name, QString::fromUtf8(key.textDefault)));
    }
    case SettingType::Boolean:
        return ini.readBool(section, name, key.numberDefault != 0);
    case SettingType::Integer: {
        int def = int(key.numberDefault);
        // The older value only replaces the default, so the key's own entry still wins. For
        // FisFont1, a [Tarti] FisFont of 11 is used while [Fis] FisFont1 is missing; with both
        // missing the result is 9.
        if (key.olderKey)
            def = ini.readInteger(QStringLiteral("Tarti"), QLatin1String(key.olderKey), def);
        return ini.readInteger(section, name, def);
    }
    case SettingType::Byte:
        return int(ini.readByte(section, name, int(key.numberDefault)));
    case SettingType::Float:
        return ini.readFloat(section, name, key.numberDefault);
    }
    return {};
}

std::optional<IniValue> settingEntry(const SettingKey &key, const QVariant &value)
{
    IniValue entry{key.sectionName(), key.keyName(), {}};
    const QVariant v = key.normalized(value);
    switch (key.secret) {
    case SettingSecret::Protected:
        // Refusing here keeps a password that should be sealed from being written as typed. One
        // such key in a batch makes writeSettings fail as a whole.
        return std::nullopt;
    case SettingSecret::Hashed:
        entry.value = PasswordHash::hash(v.toString());
        // An empty text is how hash reports failure, and storing it would erase the previous hash.
        if (entry.value.isEmpty())
            return std::nullopt;
        return entry;
    case SettingSecret::None:
        break;
    }
    switch (key.type) {
    case SettingType::Boolean:
        entry.value = IniFile::boolText(v.toBool());
        break;
    case SettingType::Float:
        entry.value = IniFile::floatText(v.toDouble());
        break;
    case SettingType::Text:
    case SettingType::Integer:
    case SettingType::Byte:
        // normalized has already made numbers an int, so toString gives plain decimal digits.
        entry.value = v.toString();
        break;
    }
    return entry;
}

bool writeSettings(const IniFile &file, const QList<SettingChange> &changes, QString *error)
{
    QList<IniValue> entries;
    for (const SettingChange &change : changes) {
        const std::optional<IniValue> entry = settingEntry(*change.key, change.value);
        // Returns before the file is touched, and leaves `error` as it was; only a failed file
        // write fills it.
        if (!entry)
            return false;
        entries.append(*entry);
    }
    return file.write(entries, error);
}

bool writeSetting(const IniFile &file, const SettingKey &key, const QVariant &value)
{
    // The change holds the address of `key`, which is enough because the list is used up within
    // this call.
    return writeSettings(file, {{&key, value}});
}

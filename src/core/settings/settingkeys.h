#pragma once

#include "inifile.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// How a value is stored in the settings file.
enum class SettingType
{
    Text,
    Boolean, // "1" / "0"
    Integer, // decimal text
    Byte,    // decimal text; the low 8 bits are kept when read
    Float,   // "." decimal separator
};

// Passwords never stand in the file as typed.
enum class SettingSecret
{
    None,
    Protected, // sealed with the installation's key, opened again when loaded
    Hashed,    // a salted hash that can only be checked
};

// One key of the settings file: its program name (the field that holds it, and the object name of
// a control bound to it), where it lives, its type, its default and the limits of its value.
struct SettingKey
{
    const char *name;
    const char *section;
    const char *key;
    SettingType type;
    const char *textDefault = "";   // Text keys, UTF-8
    double numberDefault = 0;       // other keys; a Byte default of -1 reads as 255
    int maxChars = 0;               // Text keys: characters kept, 0 for no limit
    int devicePathMaxChars = 0;     // a port key holding a device path may be this long instead
    const char *olderKey = nullptr; // an older [Tarti] key whose value is the default
    SettingSecret secret = SettingSecret::None;
    bool controlNames = false; // a frame string: a control name ("<STX>") is kept whole

    QString programName() const { return QLatin1String(name); }
    QString sectionName() const { return QLatin1String(section); }
    QString keyName() const { return QLatin1String(key); }
    QVariant defaultValue() const;
    // The longest text kept for `value`, or 0 for no limit.
    qsizetype limitFor(const QString &value) const;
    // `value` as the key holds it: texts cut to their limit, bytes to 8 bits, numbers of other
    // text to 0.
    QVariant normalized(const QVariant &value) const;
};

// One key and the value to store under it.
struct SettingChange
{
    const SettingKey *key;
    QVariant value;
};

namespace SettingKeys {

constexpr SettingKey text(const char *name, const char *section, const char *key, const char *def,
                          int maxChars = 0)
{
    return {name, section, key, SettingType::Text, def, 0, maxChars};
}
constexpr SettingKey boolean(const char *name, const char *section, const char *key, bool def)
{
    return {name, section, key, SettingType::Boolean, "", def ? 1.0 : 0.0};
}
constexpr SettingKey integer(const char *name, const char *section, const char *key, int def)
{
    return {name, section, key, SettingType::Integer, "", double(def)};
}
constexpr SettingKey byte(const char *name, const char *section, const char *key, int def)
{
    return {name, section, key, SettingType::Byte, "", double(def)};
}
constexpr SettingKey real(const char *name, const char *section, const char *key, double def)
{
    return {name, section, key, SettingType::Float, "", def};
}
// A [Fis] key whose default is the value of an older [Tarti] key, itself with a default.
constexpr SettingKey withOlder(const char *name, const char *key, const char *olderKey, int olderDefault)
{
    return {name, "Fis", key, SettingType::Integer, "", double(olderDefault), 0, 0, olderKey};
}
constexpr SettingKey password(const char *name, const char *section, const char *key, SettingSecret secret)
{
    return {name, section, key, SettingType::Text, "", 0, 0, 0, nullptr, secret};
}

// Keys read at start, in the order they are read.
inline constexpr SettingKey PRaporLpt = boolean("PRaporLpt", "Fisformat", "Lpt1", false);
inline constexpr SettingKey LptDevice = text("LptDevice", "Fisformat", "LptDevice", "/dev/usb/lp0");
inline constexpr SettingKey Commport{"Commport", "Ayar", "Port", SettingType::Text, "Com1", 0, 10, 64};
inline constexpr SettingKey CommportBand = text("CommportBand", "Ayar", "PortBand", "9600", 10);
inline constexpr SettingKey CommportParity = text("CommportParity", "Ayar", "PortParity", "NONE", 10);
inline constexpr SettingKey CommportBit = text("CommportBit", "Ayar", "PortBit", "8 Bit", 10);
inline constexpr SettingKey SPageHeader = text("SPageHeader", "Ayar", "PageHeader", "SEVK RAPORU");
inline constexpr SettingKey SPageFooter = text("SPageFooter", "Ayar", "PageFooter", "TOVREL");
inline constexpr SettingKey SPageFooterSol =
    text("SPageFooterSol", "RaporAyar", "PageFooterSol", "Tovrelt Kantar Sistemleri");
inline constexpr SettingKey SPageFooterSag =
    text("SPageFooterSag", "RaporAyar", "PageFooterSag", "www.tovrelt.com");
inline constexpr SettingKey SayfaDik = boolean("SayfaDik", "RaporAyar", "Page_Dik", true);
inline constexpr SettingKey Page_T = real("Page_T", "Ayar", "Page_T", 12230.0);
inline constexpr SettingKey Page_B = real("Page_B", "Ayar", "Page_B", 12230.0);
inline constexpr SettingKey Page_L = real("Page_L", "Ayar", "Page_L", 12230.0);
inline constexpr SettingKey Page_R = real("Page_R", "Ayar", "Page_R", 12230.0);
inline constexpr SettingKey Page_H = real("Page_H", "Ayar", "Page_H", 1.1);
inline constexpr SettingKey Page_F = real("Page_F", "Ayar", "Page_F", 1230.0);
inline constexpr SettingKey Page_Bool = boolean("Page_Bool", "Ayar", "Page_Bool", true);
inline constexpr SettingKey GFisNo = integer("GFisNo", "Tarti", "GFisNo", 1);
inline constexpr SettingKey CFisNo = integer("CFisNo", "Tarti", "CFisNo", 1);
inline constexpr SettingKey GIrno = integer("GIrno", "Tarti", "GIrno", 1);
inline constexpr SettingKey CIrno = integer("CIrno", "Tarti", "CIrno", 1);
inline constexpr SettingKey FisGMax = integer("FisGMax", "Fis", "FisGMax", 800);
inline constexpr SettingKey FisCMax = integer("FisCMax", "Fis", "FisCMax", 800);
inline constexpr SettingKey Fis_CR_Resim = text("Fis_CR_Resim", "Fis", "Fis_CR_Resim", "");
inline constexpr SettingKey Fis_CR_Ust = integer("Fis_CR_Ust", "Fis", "Fis_CR_Ust", 103);
inline constexpr SettingKey Fis_CR_Sol = integer("Fis_CR_Sol", "Fis", "Fis_CR_Sol", 400);
inline constexpr SettingKey Fis_GR_Resim = text("Fis_GR_Resim", "Fis", "Fis_GR_Resim", "");
inline constexpr SettingKey Fis_GR_Ust = integer("Fis_GR_Ust", "Fis", "Fis_GR_Ust", 103);
inline constexpr SettingKey Fis_GR_Sol = integer("Fis_GR_Sol", "Fis", "Fis_GR_Sol", 400);
inline constexpr SettingKey Fis_C_Resim = boolean("Fis_C_Resim", "Fis", "Fis_C_Resim", false);
inline constexpr SettingKey Fis_G_Resim = boolean("Fis_G_Resim", "Fis", "Fis_G_Resim", false);
inline constexpr SettingKey FisAra = withOlder("FisAra", "FisAra", "FisAra", 13);
inline constexpr SettingKey FisSol_G1 = withOlder("FisSol_G1", "FisSol_G1", "FisSol", 40);
inline constexpr SettingKey FisSol_C1 = withOlder("FisSol_C1", "FisSol_C1", "FisSol", 40);
inline constexpr SettingKey FisFont1 = withOlder("FisFont1", "FisFont1", "FisFont", 9);
inline constexpr SettingKey FisFont2 = integer("FisFont2", "Fis", "FisFont2", 12);
inline constexpr SettingKey FisUst = withOlder("FisUst", "FisUst", "FisUst", 25);
inline constexpr SettingKey FisUst1 = withOlder("FisUst1", "FisUst1", "FisUst1", 100);
inline constexpr SettingKey FisUst2 = withOlder("FisUst2", "FisUst2", "FisUst2", 200);
inline constexpr SettingKey FisUst3 = withOlder("FisUst3", "FisUst3", "FisUst3", 300);
inline constexpr SettingKey FisUst4 = withOlder("FisUst4", "FisUst4", "FisUst4", 400);
inline constexpr SettingKey FirmaAdi = text("FirmaAdi", "Fis", "FirmaAdi", "TAŞ OCAKLARI");
inline constexpr SettingKey BasitRapor = boolean("BasitRapor", "Ayar", "BasitRapor", true);
inline constexpr SettingKey RaporYazdir = boolean("RaporYazdir", "Ayar", "RaporYazdir", true);
inline constexpr SettingKey C_IrGor = boolean("C_IrGor", "Kontrol", "C_IrGor", true);
inline constexpr SettingKey G_IrGor = boolean("G_IrGor", "Kontrol", "G_IrGor", true);
inline constexpr SettingKey Rkantarci = boolean("Rkantarci", "Ayar", "Rkantarci", true);
inline constexpr SettingKey RFID_Var = boolean("RFID_Var", "Kontrol", "RFID_Var", false);
inline constexpr SettingKey RFID_NetVar = boolean("RFID_NetVar", "Kontrol", "RFID_NetVar", false);
inline constexpr SettingKey DilName = text("DilName", "Prog", "Dil", "TR");
inline constexpr SettingKey SAPStr = text("SAPStr", "SAP", "SAPStr", "");
inline constexpr SettingKey SAPStr_ara = text("SAPStr_ara", "SAP", "Ara", "$", 2);
inline constexpr SettingKey SAPDosya = text("SAPDosya", "SAP", "Dosya", "");
inline constexpr SettingKey SeciliYazici = text("SeciliYazici", "Kontrol", "SeciliYazici", "");
inline constexpr SettingKey SeciliYaziciR = text("SeciliYaziciR", "Kontrol", "SeciliYaziciR", "");
inline constexpr SettingKey Yazici_G = byte("Yazici_G", "Kontrol", "Yazici_G", 1);
inline constexpr SettingKey Yazici_C = byte("Yazici_C", "Kontrol", "Yazici_C", 1);
inline constexpr SettingKey PortRFID = text("PortRFID", "Kontrol", "PortRFID", "Com5", 10);
inline constexpr SettingKey YeniAc = boolean("YeniAc", "Tarti", "YeniAc", true);
inline constexpr SettingKey WebKonu = integer("WebKonu", "Web", "Konu", 0);
inline constexpr SettingKey TSistem = boolean("TSistem", "Sistem", "Trati", false);
inline constexpr SettingKey PanelMin = boolean("PanelMin", "Sistem", "PanelMin", true);
inline constexpr SettingKey ElGir = boolean("ElGir", "Sistem", "ElGir", false);
inline constexpr SettingKey Yukleme = boolean("Yukleme", "Sistem", "Yukleme", true);
inline constexpr SettingKey GKayit = boolean("GKayit", "Sistem", "GKayit", true);
inline constexpr SettingKey SubeVar = boolean("SubeVar", "Sistem", "SubeVar", false);
inline constexpr SettingKey DingSay = integer("DingSay", "Sistem", "Dingil", 2);
inline constexpr SettingKey EkraniKapla = boolean("EkraniKapla", "Kontrol", "EktanKapla", false);
inline constexpr SettingKey RaPrint = boolean("RaPrint", "Kontrol", "RaPrint", true);
inline constexpr SettingKey RaCikTarih = boolean("RaCikTarih", "Kontrol", "RaCikTarih", true);
inline constexpr SettingKey ZLite = boolean("ZLite", "Kontrol", "VeriTabaniGenel", true);
inline constexpr SettingKey OtoAks = boolean("OtoAks", "Sistem", "OtoAks", false);
inline constexpr SettingKey OtoKapat = boolean("OtoKapat", "Sistem", "OtoKapat", false);
inline constexpr SettingKey AksMin = integer("AksMin", "Sistem", "AksMin", 50);
inline constexpr SettingKey lisankon = boolean("lisankon", "Sistem", "lisankon", false);
inline constexpr SettingKey BackupDay = text("BackupDay", "Kontrol", "Gun", "7", 14);
inline constexpr SettingKey KameraOto = boolean("KameraOto", "Ayar", "KameraOto", false);
inline constexpr SettingKey KameraPort = text("KameraPort", "Ayar", "Kamera", "");
inline constexpr SettingKey KameraNo = byte("KameraNo", "Ayar", "KameraNo", -1);
inline constexpr SettingKey KameraVar = boolean("KameraVar", "Kontrol", "KameraVar", false);
inline constexpr SettingKey Ip_Kamera = boolean("Ip_Kamera", "Kontrol", "Ip_Kamera", false);
inline constexpr SettingKey ArkaResim = boolean("ArkaResim", "Kontrol", "ArkaResim", true);
inline constexpr SettingKey Kamera_Ip1 = byte("Kamera_Ip1", "Kontrol", "Kamera_Ip1", 192);
inline constexpr SettingKey Kamera_Ip2 = byte("Kamera_Ip2", "Kontrol", "Kamera_Ip2", 168);
inline constexpr SettingKey Kamera_Ip3 = byte("Kamera_Ip3", "Kontrol", "Kamera_Ip3", 0);
inline constexpr SettingKey Kamera_Ip4 = byte("Kamera_Ip4", "Kontrol", "Kamera_Ip4", 50);
inline constexpr SettingKey Kamera_IpPort = integer("Kamera_IpPort", "Kontrol", "Kamera_IpPort", 65000);
// The address the RFID server listens on; empty for every address of the computer.
inline constexpr SettingKey RFID_Adres = text("RFID_Adres", "Kontrol", "RFID_Adres", "", 64);
inline constexpr SettingKey Kamera_Login = text("Kamera_Login", "Kontrol", "Kamera_Login", "");
inline constexpr SettingKey Kamera_Pass =
    password("Kamera_Pass", "Kontrol", "Kamera_Pass", SettingSecret::Protected);
inline constexpr SettingKey KantarNo = text("KantarNo", "Kontrol", "KantarNo", "1", 10);
inline constexpr SettingKey SAP_Gonder = boolean("SAP_Gonder", "Kontrol", "SAP_Gonder", false);
inline constexpr SettingKey MySql_Gonder = boolean("MySql_Gonder", "Kontrol", "MySql_Gonder", false);
inline constexpr SettingKey Yedekleme = boolean("Yedekleme", "Sistem", "Yedekleme", false);
inline constexpr SettingKey TonliSayi = boolean("TonliSayi", "Kontrol", "TonliSayi", false);
inline constexpr SettingKey BagKontrol = boolean("BagKontrol", "Kontrol", "BagKontrol", false);
inline constexpr SettingKey Seri_Bas{"Seri_Bas", "Seri", "V1",    SettingType::Text,   "",  0,
                                     2,          0,      nullptr, SettingSecret::None, true};
inline constexpr SettingKey Seri_Son{"Seri_Son", "Seri", "V2",    SettingType::Text,   "",  0,
                                     2,          0,      nullptr, SettingSecret::None, true};
inline constexpr SettingKey Seri_E1 = boolean("Seri_E1", "Seri", "E1", false);
inline constexpr SettingKey Seri_kg_Kontrol = boolean("Seri_kg_Kontrol", "Seri", "Seri_kg_Kontrol", false);
inline constexpr SettingKey GeriSayim = byte("GeriSayim", "Seri", "GeriSayim", 7);
inline constexpr SettingKey MyHostName = text("MyHostName", "MySql", "HostName", "localhost");
inline constexpr SettingKey MyUserNeme = text("MyUserNeme", "MySql", "UserNeme", "root");
inline constexpr SettingKey MyPassword =
    password("MyPassword", "MySql", "Password", SettingSecret::Protected);
inline constexpr SettingKey MyDBName = text("MyDBName", "MySql", "DBName", "tovrelt3");
inline constexpr SettingKey MyPort = text("MyPort", "MySql", "Port", "3307");
inline constexpr SettingKey MyTabloAdi = text("MyTabloAdi", "MySql", "TabloAdi", "cindexdata");
inline constexpr SettingKey tbl_UrunAdi = text("tbl_UrunAdi", "MySql", "tbl_UrunAdi", "Cins");
inline constexpr SettingKey tbl_Plaka = text("tbl_Plaka", "MySql", "tbl_Plaka", "Plaka");
inline constexpr SettingKey tbl_FisNo = text("tbl_FisNo", "MySql", "tbl_FisNo", "Fisno");
inline constexpr SettingKey tbl_Firma = text("tbl_Firma", "MySql", "tbl_Firma", "Mu");
inline constexpr SettingKey tbl_Miktar = text("tbl_Miktar", "MySql", "tbl_Miktar", "NetKg");
inline constexpr SettingKey tbl_IlkTartim = text("tbl_IlkTartim", "MySql", "tbl_IlkTartim", "IlkKg");
inline constexpr SettingKey tbl_SonTartim = text("tbl_SonTartim", "MySql", "tbl_SonTartim", "SonKg");
inline constexpr SettingKey tbl_SoforAdi = text("tbl_SoforAdi", "MySql", "tbl_SoforAdi", "SAd");
inline constexpr SettingKey tbl_Irno = text("tbl_Irno", "MySql", "tbl_Irno", "Irno");
inline constexpr SettingKey tbl_KanAdi = text("tbl_KanAdi", "MySql", "tbl_KanAdi", "KAd");
inline constexpr SettingKey tbl_Adres = text("tbl_Adres", "MySql", "tbl_Adres", "CYer");
inline constexpr SettingKey tbl_KTarih = text("tbl_KTarih", "MySql", "tbl_KTarih", "CTarih");
inline constexpr SettingKey tbl_KSaat = text("tbl_KSaat", "MySql", "tbl_KSaat", "CSaat");
inline constexpr SettingKey tbl_GSaat = text("tbl_GSaat", "MySql", "tbl_GSaat", "GSaat");
inline constexpr SettingKey tbl_GelYeri = text("tbl_GelYeri", "MySql", "tbl_GelYeri", "GeYer");
inline constexpr SettingKey tbl_KantarNo = text("tbl_KantarNo", "MySql", "tbl_KantarNo", "KantarNo");
inline constexpr SettingKey tbl_GirTarih = text("tbl_GirTarih", "MySql", "tbl_GirTarih", "GTarih");
inline constexpr SettingKey tbl_GirfisNo = text("tbl_GirfisNo", "MySql", "tbl_GirfisNo", "GFisno");

// Keys that their own windows and operations read and write where they use them.
inline constexpr SettingKey GunResim = text("GunResim", "Prog", "GunResim", "D", 4);
inline constexpr SettingKey Musteri_N1 = text("Musteri_N1", "Ayar", "Musteri_N1", "1");
inline constexpr SettingKey Musteri_N2 = text("Musteri_N2", "Ayar", "Musteri_N2", "2");
inline constexpr SettingKey Musteri_N3 = text("Musteri_N3", "Ayar", "Musteri_N3", "3");
inline constexpr SettingKey Musteri_N4 = text("Musteri_N4", "Ayar", "Musteri_N4", "4");
inline constexpr SettingKey Musteri_N5 = text("Musteri_N5", "Ayar", "Musteri_N5", "5");
inline constexpr SettingKey Musteri_N6 = text("Musteri_N6", "Ayar", "Musteri_N6", "6");
inline constexpr SettingKey Musteri_N7 = text("Musteri_N7", "Ayar", "Musteri_N7", "7");
inline constexpr SettingKey Urun_N1 = text("Urun_N1", "Ayar", "Urun_N1", "1");
inline constexpr SettingKey Urun_N2 = text("Urun_N2", "Ayar", "Urun_N2", "2");
inline constexpr SettingKey Urun_N3 = text("Urun_N3", "Ayar", "Urun_N3", "3");
inline constexpr SettingKey Urun_N4 = text("Urun_N4", "Ayar", "Urun_N4", "4");
inline constexpr SettingKey Urun_N5 = text("Urun_N5", "Ayar", "Urun_N5", "5");
inline constexpr SettingKey SAP_1 = integer("SAP_1", "SAP", "SAP_1", 0);
inline constexpr SettingKey SAP_2 = integer("SAP_2", "SAP", "SAP_2", 0);
inline constexpr SettingKey SAP_3 = integer("SAP_3", "SAP", "SAP_3", 0);
inline constexpr SettingKey SAP_4 = integer("SAP_4", "SAP", "SAP_4", 0);
inline constexpr SettingKey SAP_5 = integer("SAP_5", "SAP", "SAP_5", 0);
inline constexpr SettingKey SAP_6 = integer("SAP_6", "SAP", "SAP_6", 0);
inline constexpr SettingKey SAP_7 = integer("SAP_7", "SAP", "SAP_7", 0);
inline constexpr SettingKey SAP_8 = integer("SAP_8", "SAP", "SAP_8", 0);
inline constexpr SettingKey SAP_9 = integer("SAP_9", "SAP", "SAP_9", 0);
inline constexpr SettingKey SAP_10 = integer("SAP_10", "SAP", "SAP_10", 0);
inline constexpr SettingKey SAP_11 = integer("SAP_11", "SAP", "SAP_11", 0);
inline constexpr SettingKey SAP_12 = integer("SAP_12", "SAP", "SAP_12", 0);
inline constexpr SettingKey SAP_13 = integer("SAP_13", "SAP", "SAP_13", 0);
inline constexpr SettingKey SAP_14 = integer("SAP_14", "SAP", "SAP_14", 0);
inline constexpr SettingKey KameraName = text("KameraName", "Ayar", "KameraName", "");
// The program the station uses as its device manager.
inline constexpr SettingKey AygitProgrami = text("AygitProgrami", "Sistem", "AygitProgrami", "");
// The two master passwords; with no stored hash the long-standing master words hold.
inline constexpr SettingKey MasterSifre1 =
    password("MasterSifre1", "Kontrol", "MasterSifre1", SettingSecret::Hashed);
inline constexpr SettingKey MasterSifre2 =
    password("MasterSifre2", "Kontrol", "MasterSifre2", SettingSecret::Hashed);
// The maker's web server (version file, updater, picture of the day): an https address; none
// until the station is given one, so that nothing is fetched from an address nobody chose.
inline constexpr SettingKey WebSunucu = text("WebSunucu", "Web", "Sunucu", "");
// The updater program started when a newer version exists; none by default, so that updates are
// installed with the station's package tools.
inline constexpr SettingKey Guncelleyici = text("Guncelleyici", "Web", "Guncelleyici", "");
// The public key (Ed25519, 64 hexadecimal digits or base64) that the updater's signature must
// check against; none by default, and without one no updater is started.
inline constexpr SettingKey GuncelleyiciAnahtar =
    text("GuncelleyiciAnahtar", "Web", "GuncelleyiciAnahtar", "");
// The remote-support tool started from the general settings, and the page it is downloaded from
// when the station does not have it.
inline constexpr SettingKey UzakProgram = text("UzakProgram", "Sistem", "UzakDestekProgrami", "anydesk");
inline constexpr SettingKey UzakSayfa =
    text("UzakSayfa", "Web", "UzakDestek", "https://anydesk.com/download");

} // namespace SettingKeys

// Every key above, in file order.
const QList<const SettingKey *> &allSettingKeys();
// The key whose program name is `name`, or null.
const SettingKey *findSettingKey(QStringView name);

// The key's value in `ini` with its default, older key and limit. A protected password comes back
// as it is stored.
QVariant readSetting(const IniDocument &ini, const SettingKey &key);

// The key's line as it is stored: booleans "1"/"0", numbers in decimal, texts cut to their limit,
// a hashed password hashed. Empty for a protected password (SettingsWriter seals those) and when a
// hash cannot be made.
std::optional<IniValue> settingEntry(const SettingKey &key, const QVariant &value);
// Writes the keys in one rewrite of the file; nothing is written when one of them cannot be stored.
// `error`, when given, receives why the file could not be written.
bool writeSettings(const IniFile &file, const QList<SettingChange> &changes, QString *error = nullptr);
bool writeSetting(const IniFile &file, const SettingKey &key, const QVariant &value);

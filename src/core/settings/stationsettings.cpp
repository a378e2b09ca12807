#include "stationsettings.h"

#include "controlcharnames.h"

#include "inifile.h"
#include "secretbox.h"

namespace {

const QString Fisformat = QStringLiteral("Fisformat");
const QString Ayar = QStringLiteral("Ayar");
const QString RaporAyar = QStringLiteral("RaporAyar");
const QString Tarti = QStringLiteral("Tarti");
const QString Fis = QStringLiteral("Fis");
const QString Kontrol = QStringLiteral("Kontrol");
const QString Prog = QStringLiteral("Prog");
const QString SAP = QStringLiteral("SAP");
const QString Web = QStringLiteral("Web");
const QString Sistem = QStringLiteral("Sistem");
const QString Seri = QStringLiteral("Seri");
const QString MySql = QStringLiteral("MySql");

// Reads one key into a field, keeping the field's own default.
class Reader
{
public:
    explicit Reader(const IniDocument &ini) : m_ini(ini) {}

    void text(const QString &section, const char *key, QString &field) const
    {
        field = m_ini.readString(section, QLatin1String(key), field);
    }
    void text(const QString &section, const char *key, QString &field, qsizetype maxChars) const
    {
        field = truncateText(m_ini.readString(section, QLatin1String(key), field), maxChars);
    }
    void boolean(const QString &section, const char *key, bool &field) const
    {
        field = m_ini.readBool(section, QLatin1String(key), field);
    }
    void integer(const QString &section, const char *key, int &field) const
    {
        field = m_ini.readInteger(section, QLatin1String(key), field);
    }
    void byte(const QString &section, const char *key, quint8 &field, int def) const
    {
        field = m_ini.readByte(section, QLatin1String(key), def);
    }
    void real(const QString &section, const char *key, double &field) const
    {
        field = m_ini.readFloat(section, QLatin1String(key), field);
    }
    // A [Fis] key whose default is the older [Tarti] key, itself with a default.
    void fisWithFallback(const char *key, const char *olderKey, int olderDefault, int &field) const
    {
        const int older = m_ini.readInteger(Tarti, QLatin1String(olderKey), olderDefault);
        field = m_ini.readInteger(Fis, QLatin1String(key), older);
    }

private:
    const IniDocument &m_ini;
};

QString openPassword(const IniDocument &ini, const QString &section, const char *key,
                     const SecretBox &secrets, QStringList &notes)
{
    const QString stored = ini.readString(section, QLatin1String(key), QString());
    if (const std::optional<QString> plain = secrets.unprotect(stored))
        return *plain;
    notes.append(
        QStringLiteral("[%1] %2: the stored password could not be opened").arg(section, QLatin1String(key)));
    return {};
}

} // namespace

QString truncateText(const QString &text, qsizetype maxChars)
{
    // Counted in characters, so a letter outside the basic plane is never cut in half.
    qsizetype units = 0;
    for (qsizetype chars = 0; chars < maxChars && units < text.size(); ++chars)
        units += (text.at(units).isHighSurrogate() && units + 1 < text.size()) ? 2 : 1;
    return text.left(units);
}

bool isDevicePath(const QString &port)
{
    return port.startsWith(QLatin1Char('/')) || port.startsWith(QLatin1String("tty"));
}

qsizetype commportLimit(const QString &port)
{
    return isDevicePath(port) ? 64 : 10;
}

StationSettings loadStationSettings(const IniFile &file, const SecretBox &secrets)
{
    return loadStationSettings(file.read(), secrets);
}

StationSettings loadStationSettings(const IniDocument &ini, const SecretBox &secrets)
{
    StationSettings s;
    const Reader r(ini);
    IdentitySettings &id = s.identity;
    DatabaseSettings &db = s.database;
    ScalePortSettings &port = s.scalePort;
    TicketCounters &cnt = s.counters;
    TicketPrintSettings &tp = s.ticketPrint;
    ReportSettings &rep = s.reports;
    StationBehaviour &st = s.behaviour;
    DeviceSettings &dev = s.devices;
    SapSettings &sap = s.sap;

    r.boolean(Fisformat, "Lpt1", tp.PRaporLpt);
    r.text(Fisformat, "LptDevice", tp.LptDevice);
    port.Commport = ini.readString(Ayar, QStringLiteral("Port"), port.Commport);
    port.Commport = truncateText(port.Commport, commportLimit(port.Commport));
    r.text(Ayar, "PortBand", port.CommportBand, 10);
    r.text(Ayar, "PortParity", port.CommportParity, 10);
    r.text(Ayar, "PortBit", port.CommportBit, 10);
    r.text(Ayar, "PageHeader", rep.SPageHeader);
    r.text(Ayar, "PageFooter", rep.SPageFooter);
    r.text(RaporAyar, "PageFooterSol", rep.SPageFooterSol);
    r.text(RaporAyar, "PageFooterSag", rep.SPageFooterSag);
    r.boolean(RaporAyar, "Page_Dik", rep.SayfaDik);
    r.real(Ayar, "Page_T", rep.Page_T);
    r.real(Ayar, "Page_B", rep.Page_B);
    r.real(Ayar, "Page_L", rep.Page_L);
    r.real(Ayar, "Page_R", rep.Page_R);
    r.real(Ayar, "Page_H", rep.Page_H);
    r.real(Ayar, "Page_F", rep.Page_F);
    r.boolean(Ayar, "Page_Bool", rep.Page_Bool);
    r.integer(Tarti, "GFisNo", cnt.GFisNo);
    r.integer(Tarti, "CFisNo", cnt.CFisNo);
    r.integer(Tarti, "GIrno", cnt.GIrno);
    r.integer(Tarti, "CIrno", cnt.CIrno);
    r.integer(Fis, "FisGMax", tp.FisGMax);
    r.integer(Fis, "FisCMax", tp.FisCMax);
    r.text(Fis, "Fis_CR_Resim", tp.Fis_CR_Resim);
    r.integer(Fis, "Fis_CR_Ust", tp.Fis_CR_Ust);
    r.integer(Fis, "Fis_CR_Sol", tp.Fis_CR_Sol);
    r.text(Fis, "Fis_GR_Resim", tp.Fis_GR_Resim);
    r.integer(Fis, "Fis_GR_Ust", tp.Fis_GR_Ust);
    r.integer(Fis, "Fis_GR_Sol", tp.Fis_GR_Sol);
    r.boolean(Fis, "Fis_C_Resim", tp.Fis_C_Resim);
    r.boolean(Fis, "Fis_G_Resim", tp.Fis_G_Resim);
    r.fisWithFallback("FisAra", "FisAra", 13, tp.FisAra);
    r.fisWithFallback("FisSol_G1", "FisSol", 40, tp.FisSol_G1);
    r.fisWithFallback("FisSol_C1", "FisSol", 40, tp.FisSol_C1);
    r.fisWithFallback("FisFont1", "FisFont", 9, tp.FisFont1);
    r.integer(Fis, "FisFont2", tp.FisFont2);
    r.fisWithFallback("FisUst", "FisUst", 25, tp.FisUst);
    r.fisWithFallback("FisUst1", "FisUst1", 100, tp.FisUst1);
    r.fisWithFallback("FisUst2", "FisUst2", 200, tp.FisUst2);
    r.fisWithFallback("FisUst3", "FisUst3", 300, tp.FisUst3);
    r.fisWithFallback("FisUst4", "FisUst4", 400, tp.FisUst4);
    r.text(Fis, "FirmaAdi", id.FirmaAdi);
    r.boolean(Ayar, "BasitRapor", rep.BasitRapor);
    r.boolean(Ayar, "RaporYazdir", rep.RaporYazdir);
    r.boolean(Kontrol, "C_IrGor", rep.C_IrGor);
    r.boolean(Kontrol, "G_IrGor", rep.G_IrGor);
    r.boolean(Ayar, "Rkantarci", rep.Rkantarci);
    r.boolean(Kontrol, "RFID_Var", dev.RFID_Var);
    r.boolean(Kontrol, "RFID_NetVar", dev.RFID_NetVar);
    r.text(Prog, "Dil", s.language.DilName);
    r.text(SAP, "SAPStr", sap.SAPStr);
    r.text(SAP, "Ara", sap.SAPStr_ara, 2);
    r.text(SAP, "Dosya", sap.SAPDosya);
    r.text(Kontrol, "SeciliYazici", tp.SeciliYazici);
    r.text(Kontrol, "SeciliYaziciR", tp.SeciliYaziciR);
    r.byte(Kontrol, "Yazici_G", tp.Yazici_G, 1);
    r.byte(Kontrol, "Yazici_C", tp.Yazici_C, 1);
    r.text(Kontrol, "PortRFID", dev.PortRFID, 10);
    r.boolean(Tarti, "YeniAc", st.YeniAc);
    r.integer(Web, "Konu", st.WebKonu);
    r.boolean(Sistem, "Trati", st.TSistem);
    r.boolean(Sistem, "PanelMin", st.PanelMin);
    r.boolean(Sistem, "ElGir", st.ElGir);
    r.boolean(Sistem, "Yukleme", st.Yukleme);
    r.boolean(Sistem, "GKayit", st.GKayit);
    r.boolean(Sistem, "SubeVar", st.SubeVar);
    r.integer(Sistem, "Dingil", st.DingSay);
    r.boolean(Kontrol, "EktanKapla", st.EkraniKapla);
    r.boolean(Kontrol, "RaPrint", rep.RaPrint);
    r.boolean(Kontrol, "RaCikTarih", rep.RaCikTarih);
    r.boolean(Kontrol, "C_IrGor", rep.C_IrGor);
    r.boolean(Kontrol, "G_IrGor", rep.G_IrGor);
    r.boolean(Kontrol, "VeriTabaniGenel", db.ZLite);
    r.boolean(Sistem, "OtoAks", st.OtoAks);
    r.boolean(Sistem, "OtoKapat", st.OtoKapat);
    r.integer(Sistem, "AksMin", st.AksMin);
    r.boolean(Sistem, "lisankon", st.lisankon);
    r.text(Kontrol, "Gun", s.BackupDay, 14);
    r.boolean(Ayar, "KameraOto", dev.KameraOto);
    r.text(Ayar, "Kamera", dev.KameraPort);
    r.byte(Ayar, "KameraNo", dev.KameraNo, -1);
    r.boolean(Kontrol, "KameraVar", dev.KameraVar);
    r.boolean(Kontrol, "Ip_Kamera", dev.Ip_Kamera);
    r.boolean(Kontrol, "ArkaResim", st.ArkaResim);
    r.byte(Kontrol, "Kamera_Ip1", dev.Kamera_Ip1, 192);
    r.byte(Kontrol, "Kamera_Ip2", dev.Kamera_Ip2, 168);
    r.byte(Kontrol, "Kamera_Ip3", dev.Kamera_Ip3, 0);
    r.byte(Kontrol, "Kamera_Ip4", dev.Kamera_Ip4, 50);
    r.integer(Kontrol, "Kamera_IpPort", dev.Kamera_IpPort);
    r.text(Kontrol, "Kamera_Login", dev.Kamera_Login);
    dev.Kamera_Pass = openPassword(ini, Kontrol, "Kamera_Pass", secrets, s.loadNotes);
    r.text(Kontrol, "KantarNo", id.KantarNo, 10);
    r.boolean(Kontrol, "SAP_Gonder", sap.SAP_Gonder);
    r.boolean(Kontrol, "MySql_Gonder", db.MySql_Gonder);
    // The MySQL copy starts off after every start, until it is switched on in its window.
    db.MySql_Gonder = false;
    r.boolean(Sistem, "Yedekleme", st.Yedekleme);
    r.boolean(Kontrol, "TonliSayi", st.TonliSayi);
    r.boolean(Kontrol, "BagKontrol", st.BagKontrol);
    r.text(Seri, "V1", port.Seri_Bas);
    r.text(Seri, "V2", port.Seri_Son);
    port.Seri_Bas = ControlCharNames::storedMarker(port.Seri_Bas);
    port.Seri_Son = ControlCharNames::storedMarker(port.Seri_Son);
    r.boolean(Seri, "E1", port.Seri_E1);
    r.boolean(Seri, "Seri_kg_Kontrol", port.Seri_kg_Kontrol);
    r.byte(Seri, "GeriSayim", port.GeriSayim, 7);
    r.text(MySql, "HostName", db.MyHostName);
    r.text(MySql, "UserNeme", db.MyUserNeme);
    db.MyPassword = openPassword(ini, MySql, "Password", secrets, s.loadNotes);
    r.text(MySql, "DBName", db.MyDBName);
    r.text(MySql, "Port", db.MyPort);
    r.text(MySql, "TabloAdi", db.MyTabloAdi);
    r.text(MySql, "tbl_UrunAdi", db.tbl_UrunAdi);
    r.text(MySql, "tbl_Plaka", db.tbl_Plaka);
    r.text(MySql, "tbl_FisNo", db.tbl_FisNo);
    r.text(MySql, "tbl_Firma", db.tbl_Firma);
    r.text(MySql, "tbl_Miktar", db.tbl_Miktar);
    r.text(MySql, "tbl_IlkTartim", db.tbl_IlkTartim);
    r.text(MySql, "tbl_SonTartim", db.tbl_SonTartim);
    r.text(MySql, "tbl_SoforAdi", db.tbl_SoforAdi);
    r.text(MySql, "tbl_Irno", db.tbl_Irno);
    r.text(MySql, "tbl_KanAdi", db.tbl_KanAdi);
    r.text(MySql, "tbl_Adres", db.tbl_Adres);
    r.text(MySql, "tbl_KTarih", db.tbl_KTarih);
    r.text(MySql, "tbl_KSaat", db.tbl_KSaat);
    r.text(MySql, "tbl_GSaat", db.tbl_GSaat);
    r.text(MySql, "tbl_GelYeri", db.tbl_GelYeri);
    r.text(MySql, "tbl_KantarNo", db.tbl_KantarNo);
    r.text(MySql, "tbl_GirTarih", db.tbl_GirTarih);
    r.text(MySql, "tbl_GirfisNo", db.tbl_GirfisNo);
    return s;
}

#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

class IniDocument;
class IniFile;
class SecretBox;
struct SettingKey;

// Station identity shown on tickets and sent with every record.
struct IdentitySettings
{
    QString KantarNo = QStringLiteral("1"); // at most `KantarNoWidth` characters
    // Every saved weighing row holds the station number in a column of two characters.
    static constexpr int KantarNoWidth = 2;
    QString FirmaAdi = QStringLiteral("TAŞ OCAKLARI");
};

struct LanguageSettings
{
    QString DilName = QStringLiteral("TR");
};

// Which database is used, and the MySQL copy of the exit weighings with its table and columns.
struct DatabaseSettings
{
    bool ZLite = true; // true: SQLite, false: Microsoft SQL Server
    bool MySql_Gonder = false;
    QString MyHostName = QStringLiteral("localhost");
    QString MyUserNeme = QStringLiteral("root");
    QString MyPassword; // plain in memory, protected in the file
    QString MyDBName = QStringLiteral("tovrelt3");
    QString MyPort = QStringLiteral("3307");
    QString MyTabloAdi = QStringLiteral("cindexdata");
    QString tbl_UrunAdi = QStringLiteral("Cins");
    QString tbl_Plaka = QStringLiteral("Plaka");
    QString tbl_FisNo = QStringLiteral("Fisno");
    QString tbl_Firma = QStringLiteral("Mu");
    QString tbl_Miktar = QStringLiteral("NetKg");
    QString tbl_IlkTartim = QStringLiteral("IlkKg");
    QString tbl_SonTartim = QStringLiteral("SonKg");
    QString tbl_SoforAdi = QStringLiteral("SAd");
    QString tbl_Irno = QStringLiteral("Irno");
    QString tbl_KanAdi = QStringLiteral("KAd");
    QString tbl_Adres = QStringLiteral("CYer");
    QString tbl_KTarih = QStringLiteral("CTarih");
    QString tbl_KSaat = QStringLiteral("CSaat");
    QString tbl_GSaat = QStringLiteral("GSaat");
    QString tbl_GelYeri = QStringLiteral("GeYer");
    QString tbl_KantarNo = QStringLiteral("KantarNo");
    QString tbl_GirTarih = QStringLiteral("GTarih");
    QString tbl_GirfisNo = QStringLiteral("GFisno");
};

// The scale indicator's serial port and frame.
struct ScalePortSettings
{
    QString Commport = QStringLiteral("Com1"); // at most 10, or 64 for a device path
    QString CommportBand = QStringLiteral("9600");
    QString CommportParity = QStringLiteral("NONE");
    QString CommportBit = QStringLiteral("8 Bit");
    QString Seri_Bas;     // frame start string: at most 2 characters, or a control name ("<STX>")
    QString Seri_Son;     // frame stop string, the same
    quint8 GeriSayim = 7; // frame length
    bool Seri_E1 = false;
    bool Seri_kg_Kontrol = false;
};

// Last ticket and waybill numbers used.
struct TicketCounters
{
    qint32 GFisNo = 1;
    qint32 CFisNo = 1;
    qint32 GIrno = 1;
    qint32 CIrno = 1;
};

// Ticket printer, copies and the layout of printed tickets.
struct TicketPrintSettings
{
    bool PRaporLpt = false; // raw printing to the printer port
    QString LptDevice = QStringLiteral("/dev/usb/lp0");
    QString SeciliYazici;
    QString SeciliYaziciR;
    quint8 Yazici_G = 1;
    quint8 Yazici_C = 1;
    int FisGMax = 800;
    int FisCMax = 800;
    int FisAra = 13;
    int FisSol_G1 = 40;
    int FisSol_C1 = 40;
    int FisFont1 = 9;
    int FisFont2 = 12;
    int FisUst = 25;
    int FisUst1 = 100;
    int FisUst2 = 200;
    int FisUst3 = 300;
    int FisUst4 = 400;
    QString Fis_GR_Resim;
    QString Fis_CR_Resim;
    int Fis_GR_Ust = 103;
    int Fis_GR_Sol = 400;
    int Fis_CR_Ust = 103;
    int Fis_CR_Sol = 400;
    bool Fis_G_Resim = false;
    bool Fis_C_Resim = false;
};

// Page and content choices of the reports.
struct ReportSettings
{
    QString SPageHeader = QStringLiteral("SEVK RAPORU");
    QString SPageFooter = QStringLiteral("TOVREL");
    QString SPageFooterSol = QStringLiteral("Tovrelt Kantar Sistemleri");
    QString SPageFooterSag = QStringLiteral("www.tovrelt.com");
    bool SayfaDik = true;
    bool Page_Bool = true;
    double Page_T = 12230.0;
    double Page_B = 12230.0;
    double Page_L = 12230.0;
    double Page_R = 12230.0;
    double Page_H = 1.1;
    double Page_F = 1230.0;
    bool BasitRapor = true;
    bool RaporYazdir = true;
    bool RaPrint = true;
    bool Rkantarci = true;
    bool RaCikTarih = true;
    bool C_IrGor = true;
    bool G_IrGor = true;
};

// How the station works: loading or unloading, manual entry, screen and backup choices.
struct StationBehaviour
{
    bool Yukleme = true;
    bool GKayit = true;
    bool ElGir = false;
    bool SubeVar = false;
    bool PanelMin = true;
    bool TonliSayi = false;
    bool BagKontrol = false;
    bool TSistem = false;
    bool OtoAks = false;
    bool OtoKapat = false;
    int DingSay = 2;
    int AksMin = 50;
    bool EkraniKapla = false;
    bool ArkaResim = true;
    int WebKonu = 0;
    bool lisankon = false;
    bool Yedekleme = false;
    bool YeniAc = true; // new installation: no user added yet
};

// Cameras and the RFID reader.
struct DeviceSettings
{
    bool KameraVar = false;
    bool Ip_Kamera = false;
    bool KameraOto = false;
    quint8 KameraNo = 255;
    QString KameraPort;
    quint8 Kamera_Ip1 = 192;
    quint8 Kamera_Ip2 = 168;
    quint8 Kamera_Ip3 = 0;
    quint8 Kamera_Ip4 = 50;
    int Kamera_IpPort = 65000;
    QString Kamera_Login;
    QString Kamera_Pass; // plain in memory, protected in the file
    bool RFID_Var = false;
    bool RFID_NetVar = false;
    QString PortRFID = QStringLiteral("Com5"); // at most 10
    QString RFID_Adres;                        // the server's listening address; empty: every address
};

// The SAP hand-over file.
struct SapSettings
{
    bool SAP_Gonder = false;
    QString SAPStr;
    QString SAPStr_ara = QStringLiteral("$"); // at most 2
    QString SAPDosya;
};

// Every setting read at start, grouped as the windows use them. A default-constructed value holds
// the defaults of a missing settings file.
struct StationSettings
{
    IdentitySettings identity;
    LanguageSettings language;
    DatabaseSettings database;
    ScalePortSettings scalePort;
    TicketCounters counters;
    TicketPrintSettings ticketPrint;
    ReportSettings reports;
    StationBehaviour behaviour;
    DeviceSettings devices;
    SapSettings sap;
    QString BackupDay = QStringLiteral("7"); // [Kontrol] Gun: date of the last day start, at most 14

    // Problems met while loading that the caller may log (never a password).
    QStringList loadNotes;
};

// Reads every start-up key with its type, default, length limit and older fallback key. The MySQL
// copy is always off after loading. Protected passwords are opened with `secrets`; one that cannot
// be opened loads as empty and is named in `loadNotes`.
StationSettings loadStationSettings(const IniDocument &ini, const SecretBox &secrets);
StationSettings loadStationSettings(const IniFile &file, const SecretBox &secrets);

// The field that holds `key`, as the key's type; invalid for a key no field holds.
QVariant stationSettingValue(const StationSettings &settings, const SettingKey &key);
// Sets the field that holds `key` to `value` with the key's limits; false for a key no field holds.
bool setStationSettingValue(StationSettings &settings, const SettingKey &key, const QVariant &value);

// Length limits of the limited texts.
QString truncateText(const QString &text, qsizetype maxChars);
// 64 for a device path ("/dev/ttyUSB0", "ttyS0"), 10 for a port name such as "Com1".
qsizetype commportLimit(const QString &port);
bool isDevicePath(const QString &port);

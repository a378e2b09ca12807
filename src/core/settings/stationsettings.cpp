/*
 * Maps setting keys to fields of StationSettings through one table, kFields, which loading,
 * reading and setting by key share. Loading starts from the defaults, walks the table, opens
 * protected values and reads the rest, then applies two corrections that must come after the walk.
 * The by-key functions find the row with fieldOf and reach the field through its typed pointer.
 * Small helpers at the end of the namespace and after it handle the limits of text and port names.
 */
#include "stationsettings.h"

#include "inifile.h"
#include "secretbox.h"
#include "settingkeys.h"

#include <variant>

namespace {

using FieldRef = std::variant<QString *, bool *, int *, quint8 *, double *>;

// One setting held in a field of StationSettings.
struct Field
{
    // A reference, not a copy: fieldOf recognises a key by its address, so the row must refer to
    // the very object callers pass.
    const SettingKey &key;
    // Gives the field's address inside whichever StationSettings is passed, so one static table
    // serves every instance. A lambda converts to this plain function pointer only while it
    // captures nothing.
    FieldRef (*ref)(StationSettings &);
};

// Takes the path and the key name separately because fields sit at different depths: DilName is
// language.DilName, while BackupDay lies directly in StationSettings. The address picks the
// FieldRef alternative by its exact type, so a field of a type not listed there does not compile.
// The qint32 counters fit because qint32 is int.
#define TOVRELT_FIELD(path, name)                                                                            \
    Field                                                                                                    \
    {                                                                                                        \
        SettingKeys::name, [](StationSettings &s) -> FieldRef { return &s.path; }                            \
    }

// Every setting loaded at start, in the order it is read.
const Field kFields[] = {
    TOVRELT_FIELD(ticketPrint.PRaporLpt, PRaporLpt),
    TOVRELT_FIELD(ticketPrint.LptDevice, LptDevice),
    TOVRELT_FIELD(scalePort.Commport, Commport),
    TOVRELT_FIELD(scalePort.CommportBand, CommportBand),
    TOVRELT_FIELD(scalePort.CommportParity, CommportParity),
    TOVRELT_FIELD(scalePort.CommportBit, CommportBit),
    TOVRELT_FIELD(reports.SPageHeader, SPageHeader),
    TOVRELT_FIELD(reports.SPageFooter, SPageFooter),
    TOVRELT_FIELD(reports.SPageFooterSol, SPageFooterSol),
    TOVRELT_FIELD(reports.SPageFooterSag, SPageFooterSag),
    TOVRELT_FIELD(reports.SayfaDik, SayfaDik),
    TOVRELT_FIELD(reports.Page_T, Page_T),
    TOVRELT_FIELD(reports.Page_B, Page_B),
    TOVRELT_FIELD(reports.Page_L, Page_L),
    TOVRELT_FIELD(reports.Page_R, Page_R),
    TOVRELT_FIELD(reports.Page_H, Page_H),
    TOVRELT_FIELD(reports.Page_F, Page_F),
    TOVRELT_FIELD(reports.Page_Bool, Page_Bool),
    TOVRELT_FIELD(counters.GFisNo, GFisNo),
    TOVRELT_FIELD(counters.CFisNo, CFisNo),
    TOVRELT_FIELD(counters.GIrno, GIrno),
    TOVRELT_FIELD(counters.CIrno, CIrno),
    TOVRELT_FIELD(ticketPrint.FisGMax, FisGMax),
    TOVRELT_FIELD(ticketPrint.FisCMax, FisCMax),
    TOVRELT_FIELD(ticketPrint.Fis_CR_Resim, Fis_CR_Resim),
    TOVRELT_FIELD(ticketPrint.Fis_CR_Ust, Fis_CR_Ust),
    TOVRELT_FIELD(ticketPrint.Fis_CR_Sol, Fis_CR_Sol),
    TOVRELT_FIELD(ticketPrint.Fis_GR_Resim, Fis_GR_Resim),
    TOVRELT_FIELD(ticketPrint.Fis_GR_Ust, Fis_GR_Ust),
    TOVRELT_FIELD(ticketPrint.Fis_GR_Sol, Fis_GR_Sol),
    TOVRELT_FIELD(ticketPrint.Fis_C_Resim, Fis_C_Resim),
    TOVRELT_FIELD(ticketPrint.Fis_G_Resim, Fis_G_Resim),
    TOVRELT_FIELD(ticketPrint.FisAra, FisAra),
    TOVRELT_FIELD(ticketPrint.FisSol_G1, FisSol_G1),
    TOVRELT_FIELD(ticketPrint.FisSol_C1, FisSol_C1),
    TOVRELT_FIELD(ticketPrint.FisFont1, FisFont1),
    TOVRELT_FIELD(ticketPrint.FisFont2, FisFont2),
    TOVRELT_FIELD(ticketPrint.FisUst, FisUst),
    TOVRELT_FIELD(ticketPrint.FisUst1, FisUst1),
    TOVRELT_FIELD(ticketPrint.FisUst2, FisUst2),
    TOVRELT_FIELD(ticketPrint.FisUst3, FisUst3),
    TOVRELT_FIELD(ticketPrint.FisUst4, FisUst4),
    TOVRELT_FIELD(identity.FirmaAdi, FirmaAdi),
    TOVRELT_FIELD(reports.BasitRapor, BasitRapor),
    TOVRELT_FIELD(reports.RaporYazdir, RaporYazdir),
    TOVRELT_FIELD(reports.C_IrGor, C_IrGor),
    TOVRELT_FIELD(reports.G_IrGor, G_IrGor),
    TOVRELT_FIELD(reports.Rkantarci, Rkantarci),
    TOVRELT_FIELD(devices.RFID_Var, RFID_Var),
    TOVRELT_FIELD(devices.RFID_NetVar, RFID_NetVar),
    TOVRELT_FIELD(language.DilName, DilName),
    TOVRELT_FIELD(sap.SAPStr, SAPStr),
    TOVRELT_FIELD(sap.SAPStr_ara, SAPStr_ara),
    TOVRELT_FIELD(sap.SAPDosya, SAPDosya),
    TOVRELT_FIELD(ticketPrint.SeciliYazici, SeciliYazici),
    TOVRELT_FIELD(ticketPrint.SeciliYaziciR, SeciliYaziciR),
    TOVRELT_FIELD(ticketPrint.Yazici_G, Yazici_G),
    TOVRELT_FIELD(ticketPrint.Yazici_C, Yazici_C),
    TOVRELT_FIELD(devices.PortRFID, PortRFID),
    TOVRELT_FIELD(behaviour.YeniAc, YeniAc),
    TOVRELT_FIELD(behaviour.WebKonu, WebKonu),
    TOVRELT_FIELD(behaviour.TSistem, TSistem),
    TOVRELT_FIELD(behaviour.PanelMin, PanelMin),
    TOVRELT_FIELD(behaviour.ElGir, ElGir),
    TOVRELT_FIELD(behaviour.Yukleme, Yukleme),
    TOVRELT_FIELD(behaviour.GKayit, GKayit),
    TOVRELT_FIELD(behaviour.SubeVar, SubeVar),
    TOVRELT_FIELD(behaviour.DingSay, DingSay),
    TOVRELT_FIELD(behaviour.EkraniKapla, EkraniKapla),
    TOVRELT_FIELD(reports.RaPrint, RaPrint),
    TOVRELT_FIELD(reports.RaCikTarih, RaCikTarih),
    TOVRELT_FIELD(database.ZLite, ZLite),
    TOVRELT_FIELD(behaviour.OtoAks, OtoAks),
    TOVRELT_FIELD(behaviour.OtoKapat, OtoKapat),
    TOVRELT_FIELD(behaviour.AksMin, AksMin),
    TOVRELT_FIELD(behaviour.lisankon, lisankon),
    TOVRELT_FIELD(BackupDay, BackupDay),
    TOVRELT_FIELD(devices.KameraOto, KameraOto),
    TOVRELT_FIELD(devices.KameraPort, KameraPort),
    TOVRELT_FIELD(devices.KameraNo, KameraNo),
    TOVRELT_FIELD(devices.KameraVar, KameraVar),
    TOVRELT_FIELD(devices.Ip_Kamera, Ip_Kamera),
    TOVRELT_FIELD(behaviour.ArkaResim, ArkaResim),
    TOVRELT_FIELD(devices.Kamera_Ip1, Kamera_Ip1),
    TOVRELT_FIELD(devices.Kamera_Ip2, Kamera_Ip2),
    TOVRELT_FIELD(devices.Kamera_Ip3, Kamera_Ip3),
    TOVRELT_FIELD(devices.Kamera_Ip4, Kamera_Ip4),
    TOVRELT_FIELD(devices.Kamera_IpPort, Kamera_IpPort),
    TOVRELT_FIELD(devices.RFID_Adres, RFID_Adres),
    TOVRELT_FIELD(devices.Kamera_Login, Kamera_Login),
    TOVRELT_FIELD(devices.Kamera_Pass, Kamera_Pass),
    TOVRELT_FIELD(identity.KantarNo, KantarNo),
    TOVRELT_FIELD(sap.SAP_Gonder, SAP_Gonder),
    TOVRELT_FIELD(database.MySql_Gonder, MySql_Gonder),
    TOVRELT_FIELD(behaviour.Yedekleme, Yedekleme),
    TOVRELT_FIELD(behaviour.TonliSayi, TonliSayi),
    TOVRELT_FIELD(behaviour.BagKontrol, BagKontrol),
    TOVRELT_FIELD(scalePort.Seri_Bas, Seri_Bas),
    TOVRELT_FIELD(scalePort.Seri_Son, Seri_Son),
    TOVRELT_FIELD(scalePort.Seri_E1, Seri_E1),
    TOVRELT_FIELD(scalePort.Seri_kg_Kontrol, Seri_kg_Kontrol),
    TOVRELT_FIELD(scalePort.GeriSayim, GeriSayim),
    TOVRELT_FIELD(database.MyHostName, MyHostName),
    TOVRELT_FIELD(database.MyUserNeme, MyUserNeme),
    TOVRELT_FIELD(database.MyPassword, MyPassword),
    TOVRELT_FIELD(database.MyDBName, MyDBName),
    TOVRELT_FIELD(database.MyPort, MyPort),
    TOVRELT_FIELD(database.MyTabloAdi, MyTabloAdi),
    TOVRELT_FIELD(database.tbl_UrunAdi, tbl_UrunAdi),
    TOVRELT_FIELD(database.tbl_Plaka, tbl_Plaka),
    TOVRELT_FIELD(database.tbl_FisNo, tbl_FisNo),
    TOVRELT_FIELD(database.tbl_Firma, tbl_Firma),
    TOVRELT_FIELD(database.tbl_Miktar, tbl_Miktar),
    TOVRELT_FIELD(database.tbl_IlkTartim, tbl_IlkTartim),
    TOVRELT_FIELD(database.tbl_SonTartim, tbl_SonTartim),
    TOVRELT_FIELD(database.tbl_SoforAdi, tbl_SoforAdi),
    TOVRELT_FIELD(database.tbl_Irno, tbl_Irno),
    TOVRELT_FIELD(database.tbl_KanAdi, tbl_KanAdi),
    TOVRELT_FIELD(database.tbl_Adres, tbl_Adres),
    TOVRELT_FIELD(database.tbl_KTarih, tbl_KTarih),
    TOVRELT_FIELD(database.tbl_KSaat, tbl_KSaat),
    TOVRELT_FIELD(database.tbl_GSaat, tbl_GSaat),
    TOVRELT_FIELD(database.tbl_GelYeri, tbl_GelYeri),
    TOVRELT_FIELD(database.tbl_KantarNo, tbl_KantarNo),
    TOVRELT_FIELD(database.tbl_GirTarih, tbl_GirTarih),
    TOVRELT_FIELD(database.tbl_GirfisNo, tbl_GirfisNo),
};

#undef TOVRELT_FIELD

// Linear search by address. A copy of a key with the same section and name is not found, and
// nullptr tells the caller that no field holds the key.
const Field *fieldOf(const SettingKey &key)
{
    for (const Field &f : kFields) {
        if (&f.key == &key)
            return &f;
    }
    return nullptr;
}

// Stores a value already normalised for its key into the field.
void assign(const FieldRef &ref, const QVariant &v)
{
    std::visit(
        [&v](auto *field) {
            using T = std::remove_pointer_t<decltype(field)>;
            if constexpr (std::is_same_v<T, QString>)
                *field = v.toString();
            else if constexpr (std::is_same_v<T, bool>)
                *field = v.toBool();
            else if constexpr (std::is_same_v<T, int>)
                *field = v.toInt();
            else if constexpr (std::is_same_v<T, quint8>)
                *field = static_cast<quint8>(v.toInt() & 0xFF);
            else
                *field = v.toDouble();
        },
        ref);
}

// Returns the plain text of a protected setting. On failure it returns an empty text and adds a
// note, so one unreadable password does not stop the remaining settings from loading.
QString openPassword(const IniDocument &ini, const SettingKey &key, const SecretBox &secrets,
                     QStringList &notes)
{
    // A missing entry comes back as the empty fallback and still goes through unprotect, which
    // alone decides whether that counts as a failure.
    const QString stored = ini.readString(key.sectionName(), key.keyName(), QString());
    if (const std::optional<QString> plain = secrets.unprotect(stored))
        return *plain;
    // Names only the section and key; the stored text stays out of the notes because the caller
    // may log them.
    notes.append(QStringLiteral("[%1] %2: the stored password could not be opened")
                     .arg(key.sectionName(), key.keyName()));
    return {};
}

} // namespace

QString truncateText(const QString &text, qsizetype maxChars)
{
    // Counted in characters, so a letter outside the basic plane is never cut in half.
    qsizetype units = 0;
    // Example: "a😀b" has 4 UTF-16 units. With maxChars 2, "a" adds 1 and the emoji 2, so units is
    // 3 and the emoji is kept whole. A high surrogate at the very end counts as one unit, which
    // keeps units within the text. A maxChars of zero or less gives an empty text.
    for (qsizetype chars = 0; chars < maxChars && units < text.size(); ++chars)
        units += (text.at(units).isHighSurrogate() && units + 1 < text.size()) ? 2 : 1;
    return text.left(units);
}

bool isDevicePath(const QString &port)
{
    // The match is case-sensitive: "ttyS0" and "/dev/ttyUSB0" are device paths, "Com1" and "TTYS0"
    // are not.
    return port.startsWith(QLatin1Char('/')) || port.startsWith(QLatin1String("tty"));
}

qsizetype commportLimit(const QString &port)
{
    // "/dev/ttyUSB0" alone has 12 characters and would be cut by the limit of 10.
    return isDevicePath(port) ? 64 : 10;
}

StationSettings loadStationSettings(const IniFile &file, const SecretBox &secrets)
{
    // The file is read once, so all fields come from the same state of it.
    return loadStationSettings(file.read(), secrets);
}

StationSettings loadStationSettings(const IniDocument &ini, const SecretBox &secrets)
{
    StationSettings s;
    for (const Field &f : kFields) {
        // Protected entries hold sealed text, so they are opened instead of being read as ordinary
        // values. The result is not normalised again here; SettingsWriter::entry does that before
        // sealing.
        if (f.key.secret == SettingSecret::Protected)
            assign(f.ref(s), openPassword(ini, f.key, secrets, s.loadNotes));
        else
            assign(f.ref(s), readSetting(ini, f.key));
    }
    // A longer station number would refuse every save after its ticket number was used: refused
    // here, once.
    IdentitySettings &id = s.identity;
    // Has to follow the loop, which sets KantarNo from the file. "12" passes, "123" is replaced;
    // an empty number also passes.
    if (id.KantarNo.size() > IdentitySettings::KantarNoWidth) {
        // Built before the reset below, since it quotes the refused number. The arg call applies
        // only to the last literal, so a "%1" inside the number is left as it is. The "1" in the
        // text is written out and must match the default of IdentitySettings.
        s.loadNotes << QStringLiteral("[Kontrol] KantarNo \"") + id.KantarNo +
                           QStringLiteral("\" en fazla %1 karakter olabilir; \"1\" kullanılıyor.")
                               .arg(IdentitySettings::KantarNoWidth);
        id.KantarNo = IdentitySettings().KantarNo;
    }
    // The MySQL copy starts off after every start, until it is switched on in its window.
    s.database.MySql_Gonder = false;
    return s;
}

QVariant stationSettingValue(const StationSettings &settings, const SettingKey &key)
{
    const Field *f = fieldOf(key);
    if (!f)
        return {};
    // The field is only read here.
    const FieldRef ref = f->ref(const_cast<StationSettings &>(settings));
    return std::visit(
        [](auto *field) -> QVariant {
            using T = std::remove_pointer_t<decltype(field)>;
            // Widened to int so that callers get an ordinary number instead of a variant holding
            // an unsigned char.
            if constexpr (std::is_same_v<T, quint8>)
                return int(*field);
            else
                return QVariant::fromValue(*field);
        },
        ref);
}

// Changes only the settings in memory; storing the value in the file is a separate step through
// SettingsWriter.
bool setStationSettingValue(StationSettings &settings, const SettingKey &key, const QVariant &value)
{
    const Field *f = fieldOf(key);
    if (!f)
        return false;
    // assign checks no limits itself, so the value is normalised first. The result is true even
    // when normalising altered the value; a caller that needs the value actually kept reads it
    // back with stationSettingValue.
    assign(f->ref(settings), key.normalized(value));
    return true;
}

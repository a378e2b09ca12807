/*
 * Maps the edits of the MySQL settings window to settings fields and file keys through one fixed
 * table, and moves values between the three. Typed values travel as a plain string list whose
 * position is the row number in that table, so reading, checking and saving all depend on the same
 * row order. Saving runs check, file write, field update and callback in that order, and the first
 * step that fails ends it. The settings and the writer are held by reference and must outlive the
 * object.
 */
#include "mysqlcopysettings.h"

#include "mirrortable.h"
#include "settingkeys.h"
#include "settingsrules.h"
#include "settingswriter.h"
#include "stationsettings.h"

namespace {
using D = DatabaseSettings;
} // namespace

const std::array<MySqlCopySettings::Row, MySqlCopySettings::kRows> &MySqlCopySettings::rows()
{
    // The order is part of the rules: check() treats the table-name row (5) and everything after
    // it as MySQL identifiers, so server, account and port rows must stay above it. The number of
    // entries must equal kRows; a missing one would leave null pointers that values() and save()
    // use.
    static const std::array<Row, kRows> table{{
        {"Edit_HostName", &SettingKeys::MyHostName, &D::MyHostName},
        {"Edit_UserNeme", &SettingKeys::MyUserNeme, &D::MyUserNeme},
        {"Edit_Password", &SettingKeys::MyPassword, &D::MyPassword},
        {"Edit_DBName", &SettingKeys::MyDBName, &D::MyDBName},
        {"Edit_port", &SettingKeys::MyPort, &D::MyPort},
        {"Edit_TabloAdi", &SettingKeys::MyTabloAdi, &D::MyTabloAdi},
        {"Edit_UrunAdi", &SettingKeys::tbl_UrunAdi, &D::tbl_UrunAdi},
        {"Edit_Plaka", &SettingKeys::tbl_Plaka, &D::tbl_Plaka},
        {"Edit_FisNo", &SettingKeys::tbl_FisNo, &D::tbl_FisNo},
        {"Edit_Firma", &SettingKeys::tbl_Firma, &D::tbl_Firma},
        {"Edit_Miktar", &SettingKeys::tbl_Miktar, &D::tbl_Miktar},
        {"Edit_IlkTartim", &SettingKeys::tbl_IlkTartim, &D::tbl_IlkTartim},
        {"Edit_SonTartim", &SettingKeys::tbl_SonTartim, &D::tbl_SonTartim},
        {"Edit_SoforAdi", &SettingKeys::tbl_SoforAdi, &D::tbl_SoforAdi},
        {"Edit_Irno", &SettingKeys::tbl_Irno, &D::tbl_Irno},
        {"Edit_KanAdi", &SettingKeys::tbl_KanAdi, &D::tbl_KanAdi},
        {"Edit_Adres", &SettingKeys::tbl_Adres, &D::tbl_Adres},
        {"Edit_KTarih", &SettingKeys::tbl_KTarih, &D::tbl_KTarih},
        {"Edit_KSaat", &SettingKeys::tbl_KSaat, &D::tbl_KSaat},
        {"Edit_GSaat", &SettingKeys::tbl_GSaat, &D::tbl_GSaat},
        {"Edit_GelYeri", &SettingKeys::tbl_GelYeri, &D::tbl_GelYeri},
        {"Edit_KantarNo", &SettingKeys::tbl_KantarNo, &D::tbl_KantarNo},
        {"Edit_GirTarih", &SettingKeys::tbl_GirTarih, &D::tbl_GirTarih},
        {"Edit_GirfisNo", &SettingKeys::tbl_GirfisNo, &D::tbl_GirfisNo},
    }};
    return table;
}

int MySqlCopySettings::rowOf(const QString &edit)
{
    // Linear search by exact, case-sensitive name; an unknown control gives -1.
    for (int i = 0; i < kRows; ++i) {
        if (edit == QLatin1String(rows()[i].edit))
            return i;
    }
    return -1;
}

MySqlCopySettings::MySqlCopySettings(DatabaseSettings &settings, const SettingsWriter &writer)
    : m_settings(settings), m_writer(writer)
{}

QStringList MySqlCopySettings::values() const
{
    QStringList out;
    for (const Row &row : rows())
        out.append(m_settings.*row.field);
    return out;
}

MySqlCopySettings::Refusal MySqlCopySettings::check(const QStringList &typed)
{
    Refusal refusal;
    const int port = rowOf(QStringLiteral("Edit_port"));
    const int table = rowOf(QStringLiteral("Edit_TabloAdi"));
    // Stops at the first refused row, so the message belongs to the topmost bad edit. Rows 0 to 3
    // (host, user, password, database) have no rule here. A list shorter than kRows reads as empty
    // texts, which both rules refuse.
    for (int i = 0; i < kRows; ++i) {
        const QString value = typed.value(i);
        QString why;
        if (i == port)
            why = SettingsRules::port(value);
        else if (i >= table)
            why = SettingsRules::identifier(value);
        if (!why.isEmpty()) {
            refusal.row = i;
            refusal.message = why;
            return refusal;
        }
    }
    return refusal;
}

bool MySqlCopySettings::save(const QStringList &typed, Refusal *refusal)
{
    const Refusal r = check(typed);
    // Filled on success too, with row -1, so a caller's earlier refusal does not linger.
    if (refusal)
        *refusal = r;
    if (r.refused())
        return false;
    QList<SettingChange> changes;
    for (int i = 0; i < kRows; ++i)
        changes.append({rows()[i].key, typed.value(i)});
    // One rewrite of the file; the password is sealed by the writer, never stored as typed.
    if (!m_writer.write(changes))
        return false;
    // The fields change only after the file was written, so memory and file cannot part when the
    // write fails. The callback comes last because it may rely on the new fields.
    for (int i = 0; i < kRows; ++i)
        m_settings.*rows()[i].field = typed.value(i);
    if (m_onSaved)
        m_onSaved();
    return true;
}

DbResult MySqlCopySettings::test(MirrorTable &mirror)
{
    // Closing first makes open() connect anew instead of keeping a connection made with earlier
    // settings.
    mirror.close();
    return mirror.open();
}

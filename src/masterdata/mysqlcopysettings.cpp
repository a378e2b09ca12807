#include "mysqlcopysettings.h"

#include "mirrortable.h"
#include "settingsrules.h"
#include "settingswriter.h"
#include "stationsettings.h"

namespace {
using D = DatabaseSettings;
} // namespace

const std::array<MySqlCopySettings::Row, MySqlCopySettings::kRows> &MySqlCopySettings::rows()
{
    static const std::array<Row, kRows> table{{
        {"Edit_HostName", "HostName", &D::MyHostName},
        {"Edit_UserNeme", "UserNeme", &D::MyUserNeme},
        {"Edit_Password", "Password", &D::MyPassword},
        {"Edit_DBName", "DBName", &D::MyDBName},
        {"Edit_port", "Port", &D::MyPort},
        {"Edit_TabloAdi", "TabloAdi", &D::MyTabloAdi},
        {"Edit_UrunAdi", "tbl_UrunAdi", &D::tbl_UrunAdi},
        {"Edit_Plaka", "tbl_Plaka", &D::tbl_Plaka},
        {"Edit_FisNo", "tbl_FisNo", &D::tbl_FisNo},
        {"Edit_Firma", "tbl_Firma", &D::tbl_Firma},
        {"Edit_Miktar", "tbl_Miktar", &D::tbl_Miktar},
        {"Edit_IlkTartim", "tbl_IlkTartim", &D::tbl_IlkTartim},
        {"Edit_SonTartim", "tbl_SonTartim", &D::tbl_SonTartim},
        {"Edit_SoforAdi", "tbl_SoforAdi", &D::tbl_SoforAdi},
        {"Edit_Irno", "tbl_Irno", &D::tbl_Irno},
        {"Edit_KanAdi", "tbl_KanAdi", &D::tbl_KanAdi},
        {"Edit_Adres", "tbl_Adres", &D::tbl_Adres},
        {"Edit_KTarih", "tbl_KTarih", &D::tbl_KTarih},
        {"Edit_KSaat", "tbl_KSaat", &D::tbl_KSaat},
        {"Edit_GSaat", "tbl_GSaat", &D::tbl_GSaat},
        {"Edit_GelYeri", "tbl_GelYeri", &D::tbl_GelYeri},
        {"Edit_KantarNo", "tbl_KantarNo", &D::tbl_KantarNo},
        {"Edit_GirTarih", "tbl_GirTarih", &D::tbl_GirTarih},
        {"Edit_GirfisNo", "tbl_GirfisNo", &D::tbl_GirfisNo},
    }};
    return table;
}

int MySqlCopySettings::rowOf(const QString &edit)
{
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
    if (refusal)
        *refusal = r;
    if (r.refused())
        return false;
    const QString section = QStringLiteral("MySql");
    QList<IniValue> entries;
    for (int i = 0; i < kRows; ++i) {
        const Row &row = rows()[i];
        QString value = typed.value(i);
        if (row.field == &D::MyPassword) {
            const std::optional<QString> sealed = m_writer.protectedPassword(value);
            if (!sealed)
                return false;
            value = *sealed;
        }
        entries.append({section, QLatin1String(row.key), value});
    }
    if (!m_writer.write(entries))
        return false;
    for (int i = 0; i < kRows; ++i)
        m_settings.*rows()[i].field = typed.value(i);
    if (m_onSaved)
        m_onSaved();
    return true;
}

DbResult MySqlCopySettings::test(MirrorTable &mirror)
{
    mirror.close();
    return mirror.open();
}

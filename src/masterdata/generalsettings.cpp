#include "generalsettings.h"

#include "settingsrules.h"
#include "settingswriter.h"
#include "stationsettings.h"
#include "texthelpers.h"

namespace GeneralSettings {

std::optional<Refusal> check(const QHash<QString, QString> &typed, const StationSettings &current)
{
    const auto refused = [&](const char *control, const QString &why) -> std::optional<Refusal> {
        if (why.isEmpty() || !typed.contains(QLatin1String(control)))
            return std::nullopt;
        return Refusal{QLatin1String(control), why};
    };
    const auto text = [&](const char *control) { return typed.value(QLatin1String(control)); };
    const TicketCounters &c = current.counters;
    for (const auto &r : {
             refused("Edit1", SettingsRules::stationNumber(text("Edit1"))),
             refused("Edit3", SettingsRules::counter(text("Edit3"), c.GIrno)),
             refused("Edit4", SettingsRules::counter(text("Edit4"), c.GFisNo)),
             refused("Edit5", SettingsRules::counter(text("Edit5"), c.CIrno)),
             refused("Edit6", SettingsRules::counter(text("Edit6"), c.CFisNo)),
             refused("Edit2", SettingsRules::octet(text("Edit2"))),
             refused("Edit7", SettingsRules::octet(text("Edit7"))),
             refused("Edit8", SettingsRules::octet(text("Edit8"))),
             refused("Edit9", SettingsRules::octet(text("Edit9"))),
             refused("Edit10", SettingsRules::port(text("Edit10"))),
         }) {
        if (r)
            return r;
    }
    return std::nullopt;
}

PlateReading plateReadingOf(const StationSettings &settings)
{
    const DeviceSettings &d = settings.devices;
    if (d.RFID_Var)
        return PlateReading::Rfid;
    if (d.KameraVar)
        return PlateReading::Camera;
    if (d.Ip_Kamera)
        return PlateReading::IpCamera;
    return PlateReading::None;
}

QList<SettingChange> plateReadingChanges(PlateReading choice)
{
    return {
        {&SettingKeys::RFID_Var, choice == PlateReading::Rfid},
        {&SettingKeys::KameraVar, choice == PlateReading::Camera},
        {&SettingKeys::Ip_Kamera, choice == PlateReading::IpCamera},
    };
}

int rfidPortIndex(const QString &portRfid)
{
    for (int i = 0; i < 4; ++i) {
        if (portRfid == rfidPortName(i))
            return i;
    }
    return 4;
}

QString rfidPortName(int index)
{
    return QStringLiteral("Com%1").arg(qBound(0, index, 4) + 1);
}

double marginForEditor(double stored)
{
    return stored > 100 ? stored / 1000.0 : stored;
}

bool store(const QList<SettingChange> &changes, const SettingsWriter &writer, StationSettings &settings)
{
    if (!writer.write(changes))
        return false;
    const bool zLite = settings.database.ZLite;
    for (const SettingChange &change : changes)
        setStationSettingValue(settings, *change.key, change.value);
    // The database of this run stays until the next start.
    settings.database.ZLite = zLite;
    return true;
}

QString errorLogPath(const QString &fileRegD, const QString &exeName, const QDate &day)
{
    return fileRegD + QStringLiteral("/Log/") + exeName + QStringLiteral("_Error_") +
           day.toString(QStringLiteral("yy_MM")) + QStringLiteral(".log");
}

QString exportFileName(const QString &chosen)
{
    QString name = chosen;
    if (!name.contains(QStringLiteral(".txt"), Qt::CaseInsensitive))
        name += QStringLiteral(".txt");
    return IsValidFileName(name.section(QLatin1Char('/'), -1)) ? name : QString();
}

} // namespace GeneralSettings

/*
 * Holds the decisions behind a settings window as plain functions over typed texts and stored
 * settings. Typed texts are keyed by control name, which also links a refusal or a lowered counter
 * back to its box. check() comes first; loweredCounters() then yields the entries that
 * loweringQuestion() and counterNumberStored() work on. store() makes the change last, file first
 * and memory second, so the two do not part when the write fails.
 */
#include "generalsettings.h"

#include "issuednumbers.h"
#include "settingsrules.h"
#include "settingswriter.h"
#include "stationsettings.h"
#include "texthelpers.h"

namespace GeneralSettings {

std::optional<Refusal> check(const QHash<QString, QString> &typed)
{
    // An empty `why` means the rule accepted the text. The rules also run on the empty text of a
    // control that is not in `typed`, so the contains() test is what keeps such a control from
    // being refused.
    const auto refused = [&](const char *control, const QString &why) -> std::optional<Refusal> {
        if (why.isEmpty() || !typed.contains(QLatin1String(control)))
            return std::nullopt;
        return Refusal{QLatin1String(control), why};
    };
    const auto text = [&](const char *control) { return typed.value(QLatin1String(control)); };
    // The whole list is evaluated before the loop starts; its order decides which refusal is
    // reported when several boxes are wrong.
    for (const auto &r : {
             refused("Edit1", SettingsRules::stationNumber(text("Edit1"))),
             refused("Edit3", SettingsRules::counter(text("Edit3"))),
             refused("Edit4", SettingsRules::counter(text("Edit4"))),
             refused("Edit5", SettingsRules::counter(text("Edit5"))),
             refused("Edit6", SettingsRules::counter(text("Edit6"))),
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

QList<LoweredCounter> loweredCounters(const QHash<QString, QString> &typed, const StationSettings &current)
{
    const TicketCounters &c = current.counters;
    const struct
    {
        const char *control;
        const char *name;
        qint64 issued;
    } counters[] = {
        {"Edit3", "Giriş İrsaliye No", c.GIrno},
        {"Edit4", "Giriş Fiş No", c.GFisNo},
        {"Edit5", "Çıkış İrsaliye No", c.CIrno},
        {"Edit6", "Çıkış Fiş No", c.CFisNo},
    };
    QList<LoweredCounter> lowered;
    for (const auto &counter : counters) {
        const QString control = QLatin1String(counter.control);
        bool ok = false;
        const qint64 to = typed.value(control).trimmed().toLongLong(&ok);
        // Text that is no number is passed over, as is a missing control, whose value would not
        // convert either. With 150 issued, typing 150 is no lowering, while 149 is.
        if (ok && typed.contains(control) && to < counter.issued)
            lowered.append({control, QString::fromUtf8(counter.name), counter.issued, to});
    }
    return lowered;
}

QString loweringQuestion(const QList<LoweredCounter> &lowered)
{
    // An empty list would still give the heading and the question, so call this with at least one
    // counter.
    QStringList lines{QStringLiteral("DİKKAT...! Sayaç geri alınacak:")};
    for (const LoweredCounter &c : lowered)
        lines << QStringLiteral("%1 : %2  =>  %3").arg(c.name).arg(c.from).arg(c.to);
    lines << QStringLiteral("Verilmiş numaralar yeniden verilecek. Emin misiniz?");
    return lines.join(QLatin1Char('\n'));
}

std::optional<bool> counterNumberStored(Database &db, const StationSettings &settings,
                                        const LoweredCounter &counter)
{
    using IssuedNumbers::Counter;
    // The last branch takes any other control name, not just Edit5, so a new counter needs its own
    // test here.
    const Counter which = counter.control == QLatin1String("Edit4")   ? Counter::EntryTicket
                          : counter.control == QLatin1String("Edit6") ? Counter::ExitTicket
                          : counter.control == QLatin1String("Edit3") ? Counter::EntryWaybill
                                                                      : Counter::ExitWaybill;
    const QString station = settings.identity.KantarNo;
    const QueryTag tag{QStringLiteral("ZQuery1"), QStringLiteral("Query1"), station};
    // A counter set back to 120 is checked for 121, the number issued next.
    return IssuedNumbers::taken(db, tag, which, counter.to + 1, station, settings.reports.C_IrGor);
}

QString counterStoredRefusal(const LoweredCounter &counter)
{
    return QStringLiteral("SAYAÇ GERI ALINAMAZ: %1 numaralı kayıt var").arg(counter.to + 1);
}

PlateReading plateReadingOf(const StationSettings &settings)
{
    const DeviceSettings &d = settings.devices;
    // Should several flags be set, the first in this order wins: RFID, then camera, then IP
    // camera.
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
    // All three flags are written for any choice, so the device chosen before is switched off in
    // the same save. None sets the three to false.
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
    // The index is held within 0 to 4 before 1 is added: 2 gives "Com3", 9 gives "Com5" and -1
    // gives "Com1".
    return QStringLiteral("Com%1").arg(qBound(0, index, 4) + 1);
}

double marginForEditor(double stored)
{
    // The limit itself is not converted: 100 stays 100, while 20000 becomes 20.
    return stored > 100 ? stored / 1000.0 : stored;
}

bool store(const QList<SettingChange> &changes, const SettingsWriter &writer, StationSettings &settings)
{
    // The file goes first: if it cannot be written, the running settings stay as they were.
    if (!writer.write(changes))
        return false;
    // Kept aside because the loop may overwrite it when the database kind is among the changes.
    // The file then holds the new kind while this run goes on with the old one.
    const bool zLite = settings.database.ZLite;
    for (const SettingChange &change : changes)
        setStationSettingValue(settings, *change.key, change.value);
    // The database of this run stays until the next start.
    settings.database.ZLite = zLite;
    return true;
}

QString errorLogPath(const QString &fileRegD, const QString &exeName, const QDate &day)
{
    // The day of the month is not used, so dates in one month share a file: 5 March 2024 gives
    // "_Error_24_03.log".
    return fileRegD + QStringLiteral("/Log/") + exeName + QStringLiteral("_Error_") +
           day.toString(QStringLiteral("yy_MM")) + QStringLiteral(".log");
}

QString exportFileName(const QString &chosen)
{
    QString name = chosen;
    // ".txt" is looked for anywhere in the text, whatever its case: "LIST.TXT" stays, "list"
    // becomes "list.txt".
    if (!name.contains(QStringLiteral(".txt"), Qt::CaseInsensitive))
        name += QStringLiteral(".txt");
    // Just the part after the last '/' is judged, as the folders before it contain separators; the
    // full path is returned.
    return IsValidFileName(name.section(QLatin1Char('/'), -1)) ? name : QString();
}

} // namespace GeneralSettings

#pragma once

#include "settingkeys.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class Database;
class SettingsWriter;
struct StationSettings;

// The rules of the general settings window that need no widgets: the refusals of typed values,
// the plate-reading choice, the RFID port, the margins and the store of a save.
namespace GeneralSettings {

struct Refusal
{
    QString control; // the control that holds the refused text
    QString message;
};

// Checks the typed texts of the station number (Edit1), the four counters (Edit3 to Edit6), the
// camera address (Edit2, Edit7, Edit8, Edit9) and the network port (Edit10), in this order.
// A control missing from `typed` is not checked (the window leaves out the devices not chosen).
std::optional<Refusal> check(const QHash<QString, QString> &typed);

// A ticket or waybill counter typed lower than the number it issued last. The next save issues
// `to` + 1, so numbers given out before are given out again: the window asks first.
struct LoweredCounter
{
    QString control; // Edit3 (entry waybill), Edit4 (entry ticket), Edit5 (exit waybill), Edit6 (exit ticket)
    QString name;    // "Giriş Fiş No", ...
    qint64 from = 0;
    qint64 to = 0;
};
// The counters of `typed` (well-formed, as check() passed them) that go below `current`.
QList<LoweredCounter> loweredCounters(const QHash<QString, QString> &typed, const StationSettings &current);
// The question before lowering, whose default answer is No.
QString loweringQuestion(const QList<LoweredCounter> &lowered);
// Whether a stored record of this station carries the number the next save issues after the
// counter is set back (`to` + 1); a refusal names that number. Nullopt when the records could not
// be read (logged).
std::optional<bool> counterNumberStored(Database &db, const StationSettings &settings,
                                        const LoweredCounter &counter);
QString counterStoredRefusal(const LoweredCounter &counter);

// The plate-reading device: RFID gate, local camera, IP camera or none.
enum class PlateReading
{
    Rfid,
    Camera,
    IpCamera,
    None,
};
PlateReading plateReadingOf(const StationSettings &settings);
// The three device flags stored for a choice (RFID_Var, KameraVar, Ip_Kamera).
QList<SettingChange> plateReadingChanges(PlateReading choice);

// "Com1" .. "Com4" give 0 .. 3; anything else (also empty) gives 4, shown and stored as "Com5".
int rfidPortIndex(const QString &portRfid);
QString rfidPortName(int index);

// A stored margin as the editors show it, in millimetres (a value above 100 is in thousandths).
double marginForEditor(double stored);

// Writes `changes` in one rewrite of the settings file and then sets the fields that hold them,
// except the database kind, which takes effect at the next start. False (fields unchanged) when the
// file could not be written.
bool store(const QList<SettingChange> &changes, const SettingsWriter &writer, StationSettings &settings);

// The error log of a month: <FileRegD>/Log/<ExeName>_Error_<YY>_<MM>.log.
QString errorLogPath(const QString &fileRegD, const QString &exeName, const QDate &day);
// The name of an export as chosen: ".txt" appended when it holds none; empty when the file-name
// part is not a valid name.
QString exportFileName(const QString &chosen);

} // namespace GeneralSettings

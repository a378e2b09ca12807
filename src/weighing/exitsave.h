#pragma once

#include "inifile.h"
#include "mirrorsender.h"
#include "saveoutcome.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class Database;
class ErrorLog;
struct StationSettings;

// What the exit window gives to its save. The three weights are those of `NetWeight::compute`,
// the numbers the window shows.
struct ExitInput
{
    QString plateText;       // `ComboBox_Plaka`; the save normalises it
    QString driver;          // `SoferBox`
    QString officer;         // `MemurBox`; when blank the logged-in user is the exit officer
    QString userName;        // the logged-in user (main window status panel 3)
    QString waybill;         // `SiraNoBox`; replaced by the new number when `C_IrGor`
    QString origin;          // `GelYer`
    QString dispatchAddress; // `SevkAdresBox`
    QString customer;        // `Edit_MAd`
    QString product;         // `MalCinsiBox`
    QString entryTicket;     // `GFisLabel` ("G..." of the entry)
    // The key of the entry weighed out (`G1IndexData.Id`); none for a fixed-tare vehicle. Without
    // it the entry is the plate's row with `entryTicket`.
    std::optional<int> entryId;
    QString entryTime;           // `G_S_Edit`
    QDate entryDate;             // `DateTimePicker1`
    double firstWeight = 0;      // `IlkTart`
    double secondWeight = 0;     // `SonTart`
    double netWeight = 0;        // `NetTart`, signed
    bool storeFixedTare = false; // `MABox3` ticked (offered in unloading mode only)
};

struct ExitResult
{
    SaveOutcome outcome = SaveOutcome::Failed;
    QString plate;                  // normalised
    qint32 ticketNo = 0;            // the new `CFisNo` (0 when none was issued); `FisLabel` shows it
    QString ticket;                 // "C" + ticket number, as stored in `CIndexData.Fisno`
    QString waybill;                // the waybill stored (the new `CIrno` when `C_IrGor`)
    QString officer;                // the exit officer stored (`MemurBox` shows it)
    bool vehicleRowDeleted = false; // `VehicleRowDeleted`: reload the plate list
    bool stockRowCreated = false;   // the product had no stock row; one was made
    QString message;                // what to show for a failure
    MirrorResult mirror;            // the MySQL copy: queued with the local save

    // `KayitIslem`'s true: the dispatch record, the removal from the vehicles inside, the tare and
    // the stock movement are stored together.
    bool saved() const { return outcome == SaveOutcome::Saved; }
};

// The exit weighing save (`TC1Dlg.KayitIslem`): issues the exit ticket number, then in one
// transaction writes the dispatch record, removes the vehicle from the vehicles inside, stores the
// fixed tare, moves the product's stock with its movement row and queues the record's MySQL copy,
// which is sent after the save has returned.
class ExitSave
{
public:
    // Asks the operator whether a net below zero is stored (the text names both weights); true
    // = store it. Without an answer nothing is stored.
    using ConfirmNegativeNet = std::function<bool(const QString &question)>;

    // `settings` supplies the counters (advanced here), `GKayit`, `Yukleme`, `C_IrGor`, `KantarNo`
    // and the MySQL copy; `settingsFile` receives the counters; `copies` may be null (no copy).
    ExitSave(Database &db, StationSettings &settings, IniFile settingsFile, MirrorSender *copies,
             const ErrorLog *log, ConfirmNegativeNet confirmNegativeNet = {});

    ExitResult KayitIslem(const ExitInput &input);

    // What the operator is told when saving is switched off (`GKayit`).
    static const QString DisabledMessage;
    // The question for a net below zero (a loading exit lighter than the entry, an unloading
    // exit heavier), with the weights as the window shows them.
    static QString negativeNetQuestion(const ExitInput &input, bool groupThousands);

private:
    ExitResult fail(ExitResult result, const QString &step, const QString &message);

    Database &m_db;
    StationSettings &m_settings;
    IniFile m_settingsFile;
    MirrorSender *m_copies = nullptr;
    const ErrorLog *m_log = nullptr;
    ConfirmNegativeNet m_confirmNegativeNet;
};

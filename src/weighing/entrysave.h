#pragma once

#include "inifile.h"
#include "mirrorsender.h"
#include "saveoutcome.h"

#include <QString>
#include <functional>
#include <optional>

class Database;
class ErrorLog;
struct StationSettings;

// What the entry window gives to its save, read once when the save is asked for.
struct EntryInput
{
    QString plateText;            // `ComboBox_Plaka` as typed; the save normalises it
    QString driver;               // `SoferBox`
    QString officer;              // `MemurBox`
    QString waybill;              // `SiraNoBox`; replaced by the new number when `G_IrGor`
    QString origin;               // `GelenComboBox`
    QString customer;             // `Edit_MAd`
    QString product;              // `MalCinsiBox`
    std::optional<double> weight; // the last valid reading, signed; empty when none is shown
    bool storeFixedTare = false;  // `MABox3` ticked (offered in loading mode only)
};

struct EntryResult
{
    SaveOutcome outcome = SaveOutcome::Failed;
    QString plate;       // normalised
    qint32 ticketNo = 0; // the new `GFisNo` (0 when none was issued)
    QString ticket;      // "G" + ticket number
    QString waybill;     // the waybill stored (the new `GIrno` when `G_IrGor`)
    bool overwritten = false;
    QString message;     // what to show for a failure or a declined overwrite
    MirrorResult mirror; // the MySQL copy: queued with the local save

    // `KayitIslem`'s true: the vehicle's `G1IndexData` row was written.
    bool saved() const { return outcome == SaveOutcome::Saved; }
};

// The entry weighing save (`TG1Dlg.KayitIslem`): issues the entry ticket number, writes or rewrites
// the vehicle's rows of vehicles inside and its fixed tare in one transaction, then copies the
// entry to the MySQL table.
class EntrySave
{
public:
    // The two questions of the save, answered by the window.
    struct Prompts
    {
        std::function<bool()> cancelZeroWeight; // `ZeroWeightQuestion`; true = Yes, cancel
        std::function<bool()> confirmOverwrite; // `OverwriteQuestion`; true = "EVET"
    };
    // Milliseconds of a monotonic clock (replaced in tests).
    using Clock = std::function<qint64()>;

    static constexpr int BlockMs = 1800;
    static const QString ZeroWeightQuestion; // "Ağrlık Sıfır olarak girildi İptal Edilsin mi ?"
    static const QString OverwriteQuestion;  // "Araç girişi yapılmış üzerine kayıt yapılsın mı ?"
    static const QString OverwriteDeclinedMessage; // "Kayit Yapilamadi [Plakayi Kontrol Ediniz]."

    // `settings` supplies the counters (advanced here), `G_IrGor`, `KantarNo` and the MySQL copy
    // switch; `settingsFile` receives the counters; `copies` may be null (no copy).
    EntrySave(Database &db, StationSettings &settings, IniFile settingsFile, MirrorSender *copies,
              const ErrorLog *log, Prompts prompts, Clock clock = {});

    EntryResult KayitIslem(const EntryInput &input);

    // True while a save begun less than `BlockMs` ago blocks the next one (the window keeps its
    // save buttons disabled and `Image_Kayit` shown meanwhile).
    bool isBlocked() const;

private:
    EntryResult fail(EntryResult result, const QString &step, const QString &message);
    // The server could not be reached, also after connecting again: logged, and told in the
    // station's language.
    EntryResult unreachable(EntryResult result, const QString &step);

    Database &m_db;
    StationSettings &m_settings;
    IniFile m_settingsFile;
    MirrorSender *m_copies = nullptr;
    const ErrorLog *m_log = nullptr;
    Prompts m_prompts;
    Clock m_clock;
    std::optional<qint64> m_lastStart;
};

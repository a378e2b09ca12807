#pragma once

#include <QString>

class ErrorLog;

// How a weighing save ended; the windows choose their message from it.
enum class SaveOutcome
{
    Saved,               // the local record was written (the MySQL copy is reported apart)
    Disabled,            // saving is switched off (`GKayit`): nothing issued, nothing written
    EmptyPlate,          // no plate: nothing issued, nothing written
    TooLong,             // a value is longer than its column: nothing issued, nothing written
    ZeroWeightCancelled, // the operator cancelled a zero weight
    Blocked,             // a save began less than 1800 ms ago
    OverwriteDeclined,   // the vehicle is inside and the operator declined the overwrite
    NegativeNetDeclined, // the net is below zero and the operator did not confirm it
    CountersNotStored,   // the new numbers could not be written to the settings file
    Failed,              // a local write failed: nothing of this save is in the database
};

// A save that stopped at `step` ("BEGIN", a table, "COMMIT"): writes the log line naming the
// station and the plate where there is a log, and returns the message for the operator. `what`
// names the record: "Giriş kaydı" or "Çıkış kaydı".
QString ReportSaveFailure(const ErrorLog *log, const QString &station, const QString &what,
                          const QString &step, const QString &plate, const QString &message);

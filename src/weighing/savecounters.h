#pragma once

#include "dbresult.h"

#include <QString>
#include <optional>

class Database;
class IniFile;
struct TicketCounters;

// Issues the next ticket number (and waybill number) of a save and stores it in [Tarti] of the
// settings file before anything else is written, so a number once issued is never issued again.
class SaveCounters
{
public:
    enum class Side
    {
        Entry, // GFisNo, GIrno
        Exit,  // CFisNo, CIrno
    };

    struct Issued
    {
        qint32 ticket = 0;
        std::optional<qint32> waybill; // only when the waybill number is in use
        bool stored = false;           // false: the settings file could not be written
        QString error;                 // why it could not be written
    };

    static Issued issue(TicketCounters &counters, const IniFile &file, Side side, bool withWaybill);

    // A refusal that names the issued ticket or waybill number a record of `station` already
    // carries (a counter set back, old data, another program), so it is never stored twice; `taken`
    // tells such a refusal from a failed read. `exitWaybills`: `C_IrGor`.
    static DbResult refuseTaken(Database &db, const QString &station, Side side, const Issued &issued,
                                bool exitWaybills, bool *taken);
    // After that refusal: the numbers stay used, and each counter in use moves past the stored
    // numbers that follow it (at most `MaxPassed`), so the next save issues a free number. Writes
    // the counters and returns what the operator is told to do.
    static constexpr int MaxPassed = 10000;
    static QString passStored(Database &db, TicketCounters &counters, const IniFile &file,
                              const QString &station, Side side, bool withWaybill, bool exitWaybills);
};

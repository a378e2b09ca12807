#pragma once

#include "tableaccess.h"

// Whether a number a counter is about to issue is already carried by a stored record of the
// station: old data, a counter set back, or another program on the same database may hold it.
namespace IssuedNumbers {

enum class Counter
{
    EntryTicket,  // "G" + number: a vehicle inside (`Fisno`) or a dispatch's entry (`GFisno`)
    ExitTicket,   // "C" + number: a dispatch (`Fisno`)
    EntryWaybill, // a vehicle inside (`Irno`), and a dispatch when it carries the entry's waybill
    ExitWaybill,  // a dispatch (`Irno`)
};

// The number as the records store it ("G7", "C7", "7").
QString stored(Counter counter, qint64 number);

// `exitWaybills`: the exit save issues its own waybills (`C_IrGor`), so a dispatch's `Irno` is
// not an entry's waybill. Nullopt when the records could not be read (logged under `tag`).
std::optional<bool> taken(Database &db, const QueryTag &tag, Counter counter, qint64 number,
                          const QString &station, bool exitWaybills);

} // namespace IssuedNumbers

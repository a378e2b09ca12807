/*
 * Turns a counter's number into the text the records hold and looks for it among the vehicles
 * inside, the dispatches or both, depending on the counter. A failed read stays nullopt, so the
 * number is not taken for free.
 */
#include "issuednumbers.h"

#include "cindexdata.h"
#include "g1indexdata.h"

namespace IssuedNumbers {

QString stored(Counter counter, qint64 number)
{
    const QString digits = QString::number(number);
    switch (counter) {
    case Counter::EntryTicket:
        return QStringLiteral("G") + digits;
    case Counter::ExitTicket:
        return QStringLiteral("C") + digits;
    // Waybills get no letter, so an entry's 7 and an exit's 7 are both stored as "7"; that is why
    // taken needs `exitWaybills`.
    case Counter::EntryWaybill:
    case Counter::ExitWaybill:
        break;
    }
    return digits;
}

std::optional<bool> taken(Database &db, const QueryTag &tag, Counter counter, qint64 number,
                          const QString &station, bool exitWaybills)
{
    const QString text = stored(counter, number);
    const G1IndexData inside(db, tag);
    const CIndexData dispatches(db, tag);
    // The first read that finds the number (or fails) decides.
    const auto either = [](std::optional<bool> first, const auto &second) -> std::optional<bool> {
        if (!first || *first)
            return first;
        return second();
    };
    switch (counter) {
    case Counter::EntryTicket:
        return either(inside.hasTicket(text, station),
                      [&] { return dispatches.hasEntryTicket(text, station); });
    case Counter::ExitTicket:
        return dispatches.hasTicket(text, station);
    case Counter::EntryWaybill:
        return either(inside.hasWaybill(text, station), [&]() -> std::optional<bool> {
            if (exitWaybills)
                return false;
            return dispatches.hasWaybill(text, station);
        });
    case Counter::ExitWaybill:
        return dispatches.hasWaybill(text, station);
    }
    return std::nullopt;
}

} // namespace IssuedNumbers

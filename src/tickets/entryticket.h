#pragma once

#include "entryform.h"
#include "entrysave.h"
#include "ticketvalues.h"

#include <QDateTime>

struct StationSettings;

// What the entry ticket prints after a save (no widgets): the window's texts, the numbers the
// save issued and the weight that was shown.
class EntryTicket
{
public:
    // The weight as the ticket prints it: the shown text, with its minus when the weight is
    // negative (the window shows the sign as a colour, which paper cannot).
    static QString ticketWeight(const EntryWeight &weight);
    // The plate box as shown and as stored, the new ticket and waybill numbers, the window's
    // texts, the weight, the station's company and the moment of printing.
    static TicketValues values(const EntryFields &fields, const EntryWeight &weight, const EntryResult &saved,
                               const StationSettings &settings, const QDateTime &now);
};

#pragma once

#include "exitform.h"
#include "ticketsettings.h"
#include "ticketvalues.h"

// The exit ticket of a save that succeeded: the values of its placeholders, taken from the screen
// as it was saved and from what the save issued (ticket and waybill numbers, the exit officer).
class ExitTicket
{
public:
    static TicketValues values(const ExitScreen &screen, const NetWeight::Result &weights,
                               const ExitResult &saved, const QString &productCode, const QString &company,
                               const QDateTime &now = QDateTime::currentDateTime());
};

/*
 * Gathers the values of an entry ticket from the window's fields, the save result and the station
 * settings, without changing any of them.
 */
#include "entryticket.h"

#include "stationsettings.h"

QString EntryTicket::ticketWeight(const EntryWeight &weight)
{
    // Without a weight source the ticket shows 0, whatever text is in shown.
    if (weight.source == EntryWeight::Source::None)
        return QStringLiteral("0");
    // The minus is added just once: a negative "120" becomes "-120", and "-120" stays as it is.
    return weight.negative && !weight.shown.startsWith(QLatin1Char('-')) ? QStringLiteral("-") + weight.shown
                                                                         : weight.shown;
}

TicketValues EntryTicket::values(const EntryFields &fields, const EntryWeight &weight,
                                 const EntryResult &saved, const StationSettings &settings,
                                 const QDateTime &now)
{
    TicketValues v;
    v.plate = fields.plate;
    v.storedPlate = saved.plate;
    v.waybillNo = saved.waybill;
    v.origin = fields.origin;
    v.officer = fields.officer;
    v.driver = fields.driver;
    v.product = fields.product;
    v.customerName = fields.customer;
    v.weight1 = ticketWeight(weight);
    // At entry there is a single weighing, so the second weight and the net repeat it.
    v.weight2 = v.weight1;
    v.net = v.weight1;
    v.ticketNo = QString::number(saved.ticketNo);
    v.company = settings.identity.FirmaAdi;
    v.printedAt = now;
    v.entryDate = TicketValues::dateText(now.date());
    v.entryTime = TicketValues::timeText(now.time());
    return v;
}

/*
 * Copies the screen, the weighing texts and the save result into the placeholders of an exit
 * ticket; nothing is calculated or looked up here.
 */
#include "exitticket.h"

#include "stationsettings.h"

TicketValues ExitTicket::values(const ExitScreen &screen, const NetWeight::Result &weights,
                                const ExitResult &saved, const QString &productCode, const QString &company,
                                const QDateTime &now)
{
    TicketValues v;
    v.plate = screen.plateText;
    v.storedPlate = saved.plate;
    v.waybillNo = saved.waybill;
    // An entry date that is not valid prints as empty text.
    v.entryDate = screen.entryDate.isValid() ? TicketValues::dateText(screen.entryDate) : QString();
    v.entryTime = screen.entryTime;
    // Exit date, exit time and printedAt come from the same now, so they cannot disagree on one
    // ticket, even around midnight.
    v.exitDate = TicketValues::dateText(now.date());
    v.exitTime = TicketValues::timeText(now.time());
    v.origin = screen.origin;
    // The officer comes from the save, while the driver is taken from the screen.
    v.officer = saved.officer;
    v.driver = screen.driver;
    v.product = screen.product;
    v.productCode = productCode;
    v.customerName = screen.customer;
    v.customerCode = screen.customerCode;
    v.customerAddress = screen.customerAddress;
    v.customerTaxOffice = screen.taxOffice;
    v.customerTaxNo = screen.taxNo;
    v.destination = screen.dispatchAddress;
    // The weights arrive as finished texts and are printed unchanged.
    v.weight1 = weights.firstText;
    v.weight2 = weights.secondText;
    v.net = weights.netText;
    v.ticketNo = QString::number(saved.ticketNo);
    v.company = company;
    v.printedAt = now;
    return v;
}

/*
 * Fills the two value objects an exit ticket is printed from: its field texts and its print
 * settings. The texts are gathered from the screen snapshot, the computed weights and the result
 * of the save, so no widget or database is read here and the caller must pass values that belong
 * to the same weighing.
 */
#include "exitticket.h"

#include "stationsettings.h"

TicketValues ExitTicket::values(const ExitScreen &screen, const NetWeight::Result &weights,
                                const ExitResult &saved, const QString &productCode, const QString &company,
                                const QDateTime &now)
{
    TicketValues v;
    v.plate = screen.plateText;
    // The plate appears twice: as it stood on the screen, and as the save returned it.
    v.storedPlate = saved.plate;
    v.waybillNo = saved.waybill;
    v.entryDate = screen.entryDate.isValid() ? TicketValues::dateText(screen.entryDate) : QString();
    v.entryTime = screen.entryTime;
    // Exit date, exit time and print time share one `now`, so they agree even around midnight.
    v.exitDate = TicketValues::dateText(now.date());
    v.exitTime = TicketValues::timeText(now.time());
    v.origin = screen.origin;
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
    v.weight1 = weights.firstText;
    v.weight2 = weights.secondText;
    v.net = weights.netText;
    v.ticketNo = QString::number(saved.ticketNo);
    v.company = company;
    v.printedAt = now;
    return v;
}

TicketSettings ExitTicket::settings(const TicketPrintSettings &print)
{
    // A member of TicketSettings that is not assigned below keeps its default.
    TicketSettings s;
    s.PRaporLpt = print.PRaporLpt;
    s.LptDevice = print.LptDevice;
    s.SeciliYazici = print.SeciliYazici;
    s.Yazici_G = print.Yazici_G;
    s.Yazici_C = print.Yazici_C;
    s.FisUst = print.FisUst;
    s.FisAra = print.FisAra;
    s.FisFont1 = print.FisFont1;
    s.FisFont2 = print.FisFont2;
    s.FisSol_G1 = print.FisSol_G1;
    s.FisSol_C1 = print.FisSol_C1;
    s.FisGMax = print.FisGMax;
    s.FisCMax = print.FisCMax;
    s.Fis_G_Resim = print.Fis_G_Resim;
    s.Fis_C_Resim = print.Fis_C_Resim;
    s.Fis_GR_Resim = print.Fis_GR_Resim;
    s.Fis_CR_Resim = print.Fis_CR_Resim;
    s.Fis_GR_Sol = print.Fis_GR_Sol;
    s.Fis_GR_Ust = print.Fis_GR_Ust;
    s.Fis_CR_Sol = print.Fis_CR_Sol;
    s.Fis_CR_Ust = print.Fis_CR_Ust;
    return s;
}

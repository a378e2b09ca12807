/*
 * Supplies fixed ticket values, so tests that fill templates get the same output on each run.
 * turkishRecord is the base; the other two start from a copy of it and replace the fields that
 * matter to them, so a change to the base also reaches them wherever they don't override it. The
 * functions are inline because several test programs or sources may include the header.
 */
#pragma once

#include "ticketvalues.h"

// The fixed weighings the ticket tests fill templates with.
inline TicketValues turkishRecord()
{
    // Letters such as Ğ, İ, Ş and ı lie outside Latin-1, so a wrong character set shows up in the
    // output.
    TicketValues v;
    v.plate = QStringLiteral("34 ŞĞ 1234");
    v.storedPlate = QStringLiteral("34 ŞĞ 1234");
    v.waybillNo = QStringLiteral("İR-778");
    v.entryDate = QStringLiteral("14.12.2026");
    v.entryTime = QStringLiteral("08:05:09");
    v.exitDate = QStringLiteral("15.12.2026");
    v.exitTime = QStringLiteral("09:10:11");
    v.origin = QStringLiteral("GÜNEŞLİ OCAK");
    v.officer = QStringLiteral("Ayşe Çelik");
    v.driver = QStringLiteral("Ömer Işık");
    v.product = QStringLiteral("ÇAKIL 0-5 mm");
    v.productCode = QStringLiteral("17");
    v.customerName = QStringLiteral("ŞİŞECAM İNŞAAT A.Ş.");
    v.customerCode = QStringLiteral("M-042");
    v.customerAddress = QStringLiteral("Çarşı Cd. No:5 Gölcük");
    v.customerTaxOffice = QStringLiteral("Gölcük");
    v.customerTaxNo = QStringLiteral("1234567890");
    v.destination = QStringLiteral("Ünye Şantiye");
    v.weight1 = QStringLiteral("12340");
    v.weight2 = QStringLiteral("4210");
    // Agrees with the two weights above: 12340 - 4210 = 8130. Change them together.
    v.net = QStringLiteral("8130");
    v.ticketNo = QStringLiteral("125");
    v.company = QStringLiteral("TOVRELT KANTAR");
    // A fixed print time keeps the output independent of the clock.
    v.printedAt = QDateTime(QDate(2026, 12, 15), QTime(10, 11, 12));
    return v;
}

// Values that look like template items: they must print as the characters they are.
inline TicketValues trickyRecord()
{
    TicketValues v = turkishRecord();
    v.plate = QStringLiteral("#34 AB 1");
    v.storedPlate = QStringLiteral("[#27]E");
    v.driver = QStringLiteral("[#27][#14]X[#13]Y");
    v.origin = QStringLiteral("£5 <F1><b>");
    v.customerName = QStringLiteral("[FISNO]");
    // A real escape character and a line end inside a value, where the driver field only spells
    // such codes out as items.
    v.officer = QString(QChar(27)) + QStringLiteral("E\r\n");
    v.product = QStringLiteral("#");
    return v;
}

// Mixes directions on purpose: the plate has Western digits beside an Arabic letter and the
// waybill number uses Arabic-Indic digits, while the company, the address and other fields stay
// Turkish.
inline TicketValues arabicRecord()
{
    TicketValues v = turkishRecord();
    v.plate = QStringLiteral("12345 ب");
    v.storedPlate = v.plate;
    v.customerName = QStringLiteral("شركة النور");
    v.product = QStringLiteral("رمل");
    v.driver = QStringLiteral("أحمد");
    v.officer = QStringLiteral("سعيد");
    v.origin = QStringLiteral("دبي");
    v.waybillNo = QStringLiteral("٣٤٥");
    return v;
}

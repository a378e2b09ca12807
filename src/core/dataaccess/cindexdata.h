#pragma once

#include "gridquery.h"
#include "tableaccess.h"

#include <QDate>

#include <QVariant>

// One dispatch record as the exit weighing writes it (exit date and time are the database's
// defaults).
struct Dispatch
{
    QString plate;           // `Plaka`
    QString driver;          // `SAd`
    QString officer;         // `KAd`, the exit officer
    QString waybill;         // `Irno`
    QString station;         // `KantarNo`
    QString origin;          // `GeYer`
    QString ticket;          // `Fisno`, "C" + number
    double secondWeight = 0; // `SonKg`
    QString dispatchAddress; // `CYer`
    QString customer;        // `Mu`
    QString product;         // `Cins`
    QString entryTicket;     // `GFisno`
    QString entryTime;       // `GSaat`
    QVariant entryDate;      // `GTarih` as "yyyy-MM-dd", or null
    double firstWeight = 0;  // `IlkKg`
    double netWeight = 0;    // `NetKg`, signed
};

// The dispatch records (`CIndexData`): one row per completed weighing.
class CIndexData : public TableAccess
{
public:
    using TableAccess::TableAccess;

    DbResult insert(const Dispatch &dispatch);

    // The columns of the dispatch report, in the order of its grid.
    enum ReportColumn
    {
        FisNo,
        Irno,
        Plaka,
        SAd,
        GeYer,
        CYer,
        GTarih,
        GSaat,
        CTarih,
        CSaat,
        Cins,
        Mu,
        IlkKg,
        SonKg,
        NetKg,
        Id,
        KAd,
        KantarNo,
    };
    // The report's rows, newest first; weights in tonnes when `tonnes` (formatted by the program,
    // the same for both database kinds), totals always in kilograms.
    static GridQuery reportQuery(bool tonnes);
    // The report's selections: exit date equal to a day, between two days (both included), all.
    static GridFilter exitedOn(const QDate &day);
    static GridFilter exitedBetween(const QDate &first, const QDate &last);

    // Whether a dispatch of station `station` carries that exit ticket ("C" + number) or waybill.
    // It waits for a dispatch another session is still committing.
    std::optional<bool> hasTicket(const QString &ticket, const QString &station) const;
    static QString ticketSql(const SqlDialect &dialect);
    std::optional<bool> hasWaybill(const QString &waybill, const QString &station) const;
    // Whether a dispatch of station `station` came in with that entry ticket ("G" + number).
    std::optional<bool> hasEntryTicket(const QString &ticket, const QString &station) const;

    // Removes one dispatch by its `Id`; its stock movement stays.
    DbResult removeById(qint64 id);
};

#pragma once

#include "tableaccess.h"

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
};

#pragma once

#include "tableaccess.h"

#include <QList>
#include <QVariant>

// One stored dispatch record read back whole (`CIndexData`), values as the database gives them.
struct DispatchRecord
{
    qint64 id = 0;
    QString plate;         // `Plaka`
    QString ticket;        // `Fisno`
    QString waybill;       // `Irno`
    QVariant entryDate;    // `GTarih`
    QVariant entryTime;    // `GSaat`
    QVariant exitDate;     // `CTarih`
    QVariant exitTime;     // `CSaat`
    QString origin;        // `GeYer`
    QString destination;   // `CYer`
    QString officer;       // `KAd`
    QString driver;        // `SAd`
    QString product;       // `Cins`
    QString customer;      // `Mu`
    QVariant firstWeight;  // `IlkKg`
    QVariant secondWeight; // `SonKg`
    QVariant netWeight;    // `NetKg`
};

// The plates, tickets and waybill numbers of the stored records, each once, in table order.
struct DispatchKeys
{
    QStringList plates;
    QStringList tickets;
    QStringList waybills;
};

// Reads of the dispatch records for the ticket reprint: a record by its key, by its ticket or
// waybill number, and the records of a plate.
class DispatchRecords : public TableAccess
{
public:
    using TableAccess::TableAccess;

    std::optional<DispatchKeys> keys() const;
    // The record of that `Id`; an empty list when there is none.
    std::optional<QList<DispatchRecord>> byId(qint64 id) const;
    // The records of that ticket or waybill number, in table order.
    std::optional<QList<DispatchRecord>> byTicket(const QString &ticket) const;
    std::optional<QList<DispatchRecord>> byWaybill(const QString &waybill) const;
    std::optional<QList<DispatchRecord>> byPlate(const QString &plate) const;
};

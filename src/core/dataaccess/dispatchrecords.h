#pragma once

#include "gridquery.h"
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

// The lists a record can be found by.
enum class DispatchKey
{
    Plate,   // `Plaka`
    Ticket,  // `Fisno`
    Waybill, // `Irno`
};

// The columns of the reprint's record picker, in their order.
enum class PickerColumn
{
    Plate,
    Waybill,
    ExitDate,
    EntryDate,
    SecondWeight,
    Ticket,
    Id,
};

// Reads of the dispatch records for the ticket reprint: a record by its key, by its ticket or
// waybill number, and the records of a plate.
class DispatchRecords : public TableAccess
{
public:
    using TableAccess::TableAccess;

    // The values of a key, each once (empty for none), in the order of their first record: a
    // keyed statement for a paged list (SqlListModel), each page cheap through the key's index.
    static QString keyListSql(DispatchKey key);
    // The record of that `Id`; an empty list when there is none.
    std::optional<QList<DispatchRecord>> byId(qint64 id) const;
    // The records of that ticket or waybill number, in table order.
    std::optional<QList<DispatchRecord>> byTicket(const QString &ticket) const;
    std::optional<QList<DispatchRecord>> byWaybill(const QString &waybill) const;

    // The record picker's grid: the records of one plate (pickerFilter) in table order, each
    // row identified by its `Id`.
    static GridQuery pickerQuery();
    static GridFilter pickerFilter(const QString &plate);
};

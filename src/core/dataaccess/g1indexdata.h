#pragma once

#include "tableaccess.h"

#include <QList>
#include <QVariant>

// One row of the vehicles inside, as stored.
struct VehicleInsideRow
{
    int id = 0;
    QString station;    // `KantarNo`
    QString plate;      // `Plaka`
    QString product;    // `Cins`
    QString origin;     // `GeYer`
    QString ticket;     // `Fisno`, "G" + number
    QString customer;   // `Firma`
    QString waybill;    // `Irno`
    QString driver;     // `SAd`
    QString officer;    // `KAd`
    QVariant entryDate; // `GTarih`, as the database returns it
    QVariant entryTime; // `GSaat`
    QVariant weight;    // `Kg`; null when none was stored
};

// What an entry weighing writes for a vehicle (date and time are the database's defaults).
struct VehicleEntry
{
    QString plate;
    QString driver;
    QString officer;
    QString waybill;
    QString station;
    QString product;
    QString ticket;
    QString origin;
    double weight = 0;
    QString customer;
};

// The vehicles inside (`G1IndexData`): a row per vehicle weighed in and not yet out.
class G1IndexData : public TableAccess
{
public:
    using TableAccess::TableAccess;

    // Every row, in table order.
    std::optional<QList<VehicleInsideRow>> all() const;
    // Every row, the newest first.
    std::optional<QList<VehicleInsideRow>> newestFirst() const;
    // The rows of one plate (empty when the vehicle is not inside).
    std::optional<QList<VehicleInsideRow>> byPlate(const QString &plate) const;
    // The row of that key; nullopt inside the optional when it is gone.
    std::optional<std::optional<VehicleInsideRow>> byId(int id) const;
    // Every plate, blanks and repeats included.
    std::optional<QStringList> plates() const;
    std::optional<bool> contains(const QString &plate) const;
    // Whether a vehicle of station `station` carries that entry ticket ("G" + number) or waybill.
    std::optional<bool> hasTicket(const QString &ticket, const QString &station) const;
    std::optional<bool> hasWaybill(const QString &waybill, const QString &station) const;

    // True when the plate's entry with that ticket is stored.
    // It waits for an entry another session is still committing.
    std::optional<bool> hasEntry(const QString &plate, const QString &ticket) const;
    static QString entrySql(const SqlDialect &dialect);
    DbResult insert(const VehicleEntry &entry);
    // Inserts the entry unless the plate is inside already; `inserted` tells whether it did. On the
    // server the plate is held from the check to the end of the transaction.
    DbResult insertUnlessInside(const VehicleEntry &entry, bool *inserted);
    // Rewrites every row of the entry's plate with its values; `rows` receives how many.
    DbResult overwrite(const VehicleEntry &entry, int *rows);
    // Every row of the plate goes (the vehicle left); `rows` receives how many.
    DbResult removePlate(const QString &plate, int *rows = nullptr);
    // The rows of one entry weighing: that plate with that entry ticket (an empty ticket is also
    // a row whose ticket is NULL).
    DbResult removeEntry(const QString &plate, const QString &ticket, int *rows = nullptr);
    DbResult removeId(int id, int *rows = nullptr);
};

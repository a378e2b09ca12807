#pragma once

#include "tableaccess.h"

#include <QList>
#include <QVariant>

// One fixed-tare vehicle, as stored.
struct FixedTareRow
{
    int id = 0;
    QString station;  // `KantarNo`
    QString plate;    // `Plaka`, the key of every statement
    QString driver;   // `SAd`
    QString officer;  // `KAd`
    QString origin;   // `GeYer`
    QString customer; // `Firma`
    QString ticket;   // `Fisno`, the number without a letter
    QString waybill;  // `Irno`
    QVariant date;    // `GTarih`
    QVariant time;    // `GSaat`
    QVariant weight;  // `Kg`, the tare
};

// The tare a weighing stores for its vehicle (date and time are the database's defaults).
struct WeighedTare
{
    QString driver;
    QString officer;
    QString station;
    QString ticket;
    QString customer;
    QString waybill;
    QString origin;
    double weight = 0;
};

// The values of the fixed-tare editor.
struct EditedTare
{
    QString driver;
    QString officer;
    QString customer;
    QString time;
    QString date; // "yyyy-MM-dd"
    QString origin;
    double weight = 0;
};

// The fixed-tare vehicles (`SabitData`): one row per plate whose empty weight is kept (old data
// may hold several of one plate; the windows tell them apart by `Id`).
class SabitData : public TableAccess
{
public:
    using TableAccess::TableAccess;

    std::optional<QList<FixedTareRow>> all() const;
    std::optional<QList<FixedTareRow>> byPlate(const QString &plate) const;
    // The row of that key; nullopt inside the optional when it is gone.
    std::optional<std::optional<FixedTareRow>> byId(int id) const;
    // Every plate, blanks included.
    std::optional<QStringList> plates() const;
    std::optional<bool> contains(const QString &plate) const;

    // The tare a weighing stores: rewrites the plate's rows, or adds one when it has none. Run it
    // inside a transaction when other writers may run at the same time.
    DbResult store(const QString &plate, const WeighedTare &tare);
    // The editor's row: rewrites the row of that key only (another row of the same plate is
    // another record), or adds it again under `plate` when it was removed meanwhile.
    DbResult store(int id, const QString &plate, const EditedTare &tare);
    DbResult removeId(int id, int *rows = nullptr);
};

#pragma once

#include "dbresult.h"
#include "g1indexdata.h"
#include "gridquery.h"

#include <QString>
#include <optional>

class Database;

// The vehicles weighed in and not yet out, as the list window and the exit window's picker show
// them: the grid's rows, the window caption, the removal of one entry weighing, and the row the
// picker hands over.
class VehiclesInside
{
public:
    // The grid's columns, in their order on screen (`Ticket` is hidden: it keys the removal).
    enum Column
    {
        Id,
        Station,
        Plate,
        EntryDate,
        EntryTime,
        Officer,
        Driver,
        Weight,
        Origin,
        Ticket,
    };

    // `picker`: the exit window's picker (its reads log under their own tags).
    VehiclesInside(Database &db, const QString &station, bool picker);

    static GridQuery gridQuery();
    // "<vehicles inside> = <rows>".
    static QString caption(const QString &title, qint64 rows);
    // The question before a removal, answered "EVET" or "VAZGEÇ".
    static const QString DeleteQuestion;

    // Removes every row of that plate with that entry ticket (the rows of one entry weighing).
    DbResult remove(const QString &plate, const QString &ticket, int *rows = nullptr);
    // The row of the key (nullopt inside when it is gone meanwhile); nullopt when the read failed.
    std::optional<std::optional<VehicleInsideRow>> row(int id) const;

private:
    G1IndexData m_table;
};

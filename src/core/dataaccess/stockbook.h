#pragma once

#include "dbresult.h"
#include "stokhdata.h"

class Database;
class StokData;

// What to do when the product has no stock row.
enum class MissingStock
{
    Create, // start one from zero, so that the stock stays the sum of its movements
    Leave,  // change no stock; the movement is still written
};

struct StockBooking
{
    DbResult result;
    QString failedTable;          // "StokData" or "StokHData" when a write failed
    bool stockRowCreated = false; // the product had no stock row; one was made

    bool ok() const { return result.ok(); }
};

// Books one change of a product's stock: the stock row of `movement.product` moves by `change`
// (signed) and the movement row is added. The exit weighing, the manual stock panel and the
// product window all book through here, so the two rows always go together.
class StockBook
{
public:
    explicit StockBook(Database &db);

    // Inside the caller's transaction (the caller commits or rolls back).
    StockBooking move(const StockMovement &movement, double change, MissingStock missing);
    // In a transaction of its own: both rows are stored, or neither.
    StockBooking book(const StockMovement &movement, double change, MissingStock missing);

private:
    static DbResult movePlain(StokData &stock, const QString &product, double change, MissingStock missing,
                              bool *created);

    Database &m_db;
};

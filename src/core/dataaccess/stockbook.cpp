#include "stockbook.h"

#include "database.h"
#include "stokdata.h"
#include "transactionguard.h"

StockBook::StockBook(Database &db) : m_db(db) {}

StockBooking StockBook::move(const StockMovement &movement, double change, MissingStock missing)
{
    StockBooking booking;
    StokData stock(m_db, {});
    if (m_db.kind() == DatabaseKind::SqlServer) {
        // The row is made first when it is missing, holding the product's name, then moved: two
        // stations booking a new product at once make one row, and no count the driver reports
        // (or fails to) decides anything.
        if (missing == MissingStock::Create) {
            if (DbResult r = stock.addUnlessPresent(movement.product, &booking.stockRowCreated); !r) {
                booking.result = r;
                booking.failedTable = QStringLiteral("StokData");
                booking.stockRowCreated = false;
                return booking;
            }
        }
        if (DbResult r = stock.change(movement.product, change, nullptr); !r) {
            booking.result = r;
            booking.failedTable = QStringLiteral("StokData");
            booking.stockRowCreated = false;
            return booking;
        }
    } else if (DbResult r = movePlain(stock, movement.product, change, missing, &booking.stockRowCreated);
               !r) {
        booking.result = r;
        booking.failedTable = QStringLiteral("StokData");
        return booking;
    }
    if (DbResult r = StokHData(m_db, {}).insert(movement); !r) {
        booking.result = r;
        booking.failedTable = QStringLiteral("StokHData");
        booking.stockRowCreated = false;
    }
    return booking;
}

DbResult StockBook::movePlain(StokData &stock, const QString &product, double change, MissingStock missing,
                              bool *created)
{
    // SQLite: the first write of the transaction locks the file, so the count is the whole truth.
    int rows = 0;
    if (DbResult r = stock.change(product, change, &rows); !r)
        return r;
    if (rows <= 0 && missing == MissingStock::Create) {
        if (DbResult r = stock.add(product, change); !r)
            return r;
        *created = true;
    }
    return DbResult::success();
}

StockBooking StockBook::book(const StockMovement &movement, double change, MissingStock missing)
{
    TransactionGuard tx(m_db);
    if (!tx.isActive()) {
        StockBooking booking;
        booking.result = DbResult::failure(DbError::StatementFailed, QStringLiteral("işlem başlatılamadı"));
        return booking;
    }
    StockBooking booking = move(movement, change, missing);
    if (booking.ok())
        booking.result = tx.commit();
    if (!booking.ok())
        booking.stockRowCreated = false;
    return booking;
}

#include "stockbook.h"

#include "database.h"
#include "stokdata.h"
#include "transactionguard.h"

StockBook::StockBook(Database &db) : m_db(db) {}

StockBooking StockBook::move(const StockMovement &movement, double change, MissingStock missing)
{
    StockBooking booking;
    StokData stock(m_db, {});
    int rows = 0;
    if (DbResult r = stock.change(movement.product, change, &rows); !r) {
        booking.result = r;
        booking.failedTable = QStringLiteral("StokData");
        return booking;
    }
    if (rows <= 0 && missing == MissingStock::Create) {
        if (DbResult r = stock.add(movement.product, change); !r) {
            booking.result = r;
            booking.failedTable = QStringLiteral("StokData");
            return booking;
        }
        booking.stockRowCreated = true;
    }
    if (DbResult r = StokHData(m_db, {}).insert(movement); !r) {
        booking.result = r;
        booking.failedTable = QStringLiteral("StokHData");
        booking.stockRowCreated = false;
    }
    return booking;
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

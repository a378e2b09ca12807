/*
 * Ties one transaction to the guard's lifetime: construction begins it, and destruction rolls it
 * back unless commit() or rollback() has already ended it and cleared m_active.
 */
#include "transactionguard.h"

#include "database.h"

#include <QSqlError>

TransactionGuard::TransactionGuard(Database &db) : m_db(db)
{
    m_active = m_db.beginTransaction();
}

TransactionGuard::~TransactionGuard()
{
    rollback();
}

DbResult TransactionGuard::commit()
{
    if (!m_active)
        return DbResult::failure(DbError::StatementFailed, QStringLiteral("İşlem başlatılamadı"));
    if (!m_db.commitTransaction()) {
        // Read before rollback(), because further work on the connection can replace its last
        // error.
        const QString error = m_db.connection().lastError().text();
        rollback();
        return DbResult::failure(DbError::StatementFailed, error);
    }
    m_active = false;
    return DbResult::success();
}

void TransactionGuard::rollback()
{
    if (m_active) {
        m_db.rollbackTransaction();
        m_active = false;
    }
}

#pragma once

#include "dbresult.h"

class Database;

// Keeps writes that belong together in one transaction: rolled back unless commit() succeeded,
// also when the scope is left early or by an exception.
class TransactionGuard
{
public:
    explicit TransactionGuard(Database &db);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    // False when the transaction could not be started (nothing to commit then).
    bool isActive() const { return m_active; }
    DbResult commit();
    void rollback();

private:
    Database &m_db;
    bool m_active = false;
};

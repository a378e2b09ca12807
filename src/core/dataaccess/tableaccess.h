#pragma once

#include "database.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

// How a read names itself in the error log when it fails: the query tag of the window or save
// for each database kind, and the station number as the machine tag.
struct QueryTag
{
    QString sqlite;  // "ZQuery3", "ZQueryC1", ...
    QString server;  // "Query3", "QueryC1", ...
    QString station; // `KantarNo`; empty for none
};

// The common part of the table classes: the database and the tag their reads log under.
// Reads return std::nullopt when the query failed (the failure is logged); writes return the
// database's result and are never logged here, their callers decide what a failure means.
class TableAccess
{
public:
    TableAccess(Database &db, QueryTag tag);

    Database &database() const { return m_db; }

protected:
    // Opens a read and moves to its first row (see Database::openQueryLogged).
    bool open(QSqlQuery &query, const QString &sql, const QVariantList &params = {}) const;
    // The first column of every row, as text.
    std::optional<QStringList> column(const QString &sql, const QVariantList &params = {}) const;
    // True when the read finds at least one row.
    std::optional<bool> any(const QString &sql, const QVariantList &params) const;

    Database &m_db;
    QueryTag m_tag;
};

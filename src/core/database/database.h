#pragma once

#include "dbresult.h"
#include "sqldialect.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <memory>
#include <utility>

class ErrorLog;

// One column value of a write: column name and value.
using DbField = std::pair<QString, QVariant>;

// One named connection of the program (SQLite file or SQL Server through ODBC) with the dialect of
// its kind. Values always travel as bound parameters. The connection is removed when the object
// goes; queries made from it must be gone by then.
class Database
{
public:
    // `connectionName` names the Qt Sql connection ("ZConnection1", "ADOConnection_Ms", ...).
    // `log` (may be null) receives a line for every failure to open and every failed logged query.
    Database(QString connectionName, DatabaseKind kind, const ErrorLog *log = nullptr);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens (and creates when missing) the SQLite file at `path`. A file that is not an SQLite
    // database, is read-only, or is locked by another process is refused with a clear result.
    DbResult openSqliteFile(const QString &path, int busyTimeoutMs = 5000);
    // Opens a server connection from an ODBC connection string (see UdlFile).
    DbResult openOdbc(const QString &connectionString);
    void close();
    bool isOpen() const;

    QString connectionName() const { return m_name; }
    DatabaseKind kind() const { return m_dialect->kind(); }
    const SqlDialect &dialect() const { return *m_dialect; }
    QSqlDatabase connection() const;
    const ErrorLog *errorLog() const { return m_log; }
    // A fresh query on this connection.
    QSqlQuery query() const;

    // Runs one statement with bound values (placeholders "?"); the write path.
    // `rowsAffected` (may be null) receives the rows a DELETE, UPDATE or INSERT touched.
    DbResult exec(const QString &sql, const QVariantList &params = {}, int *rowsAffected = nullptr);
    // Prepares, binds and runs a query the caller then reads. Only reads are run here: a statement
    // that is not a SELECT (or a PRAGMA that sets nothing) is refused with DbError::NotARead.
    DbResult select(QSqlQuery &query, const QString &sql, const QVariantList &params = {});
    // True for a SELECT, or a PRAGMA that only reports; leading blanks and comments are skipped.
    static bool isReadStatement(const QString &sql);
    bool tableExists(const QString &table);

    // Opens the query (reads only, as `select`) and moves to its first row; a failure becomes one
    // error log line (placeholders shown, never values) and false. `queryTag` names the query in the line,
    // `machineTag` is the station number or empty.
    bool openQueryLogged(QSqlQuery &query, const QString &sql, const QVariantList &params,
                         const QString &queryTag, const QString &machineTag);
    // The log line text of a failed query.
    static QString queryFailureText(DatabaseKind kind, const QString &machineTag, const QString &error,
                                    const QString &queryTag, const QString &sql);

    // Refuses a text longer than its column holds instead of letting it be cut or stored too long.
    DbResult checkWidths(const QString &table, const QList<DbField> &fields) const;
    // INSERT of the fields after the width check.
    DbResult insertChecked(const QString &table, const QList<DbField> &fields);
    // UPDATE of the fields after the width check; `where` carries its own placeholders.
    DbResult updateChecked(const QString &table, const QList<DbField> &fields, const QString &where,
                           const QVariantList &whereParams, int *rowsAffected = nullptr);
    // Updates the rows matching `keys` or, when none matches, inserts keys and fields.
    // Run it inside a TransactionGuard when other writers may run at the same time.
    DbResult upsertChecked(const QString &table, const QList<DbField> &keys, const QList<DbField> &fields);

    bool beginTransaction();
    bool commitTransaction();
    bool rollbackTransaction();

private:
    DbResult fail(DbError error, const QString &message);
    DbResult runPrepared(QSqlQuery &query, const QString &sql, const QVariantList &params);

    QString m_name;
    std::unique_ptr<SqlDialect> m_dialect;
    const ErrorLog *m_log = nullptr;
};

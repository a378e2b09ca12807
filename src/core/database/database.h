#pragma once

#include "dbresult.h"
#include "sqldialect.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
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
    // How long a server connection waits: for the login, for one statement, and (milliseconds)
    // for a row another station holds locked, before the step fails instead of freezing the window.
    struct ServerTimeouts
    {
        // FreeTDS waits a statement's time, cancels it and waits as long again for the cancel to
        // be answered: a server that stops answering holds the window at most twice the
        // statement's time (14 s), and a start-up the login's time more (18 s).
        int loginSeconds = 4;
        int statementSeconds = 7;
        // Below the statement's time, so that a row held by another station fails as a lock
        // timeout the server reports, not as a cancelled statement.
        int lockMilliseconds = 5000;
    };
    // Opens a server connection from an ODBC connection string (see UdlFile) with the timeouts,
    // and sets the lock timeout on the server for this connection.
    DbResult openOdbc(const QString &connectionString, const ServerTimeouts &timeouts);
    DbResult openOdbc(const QString &connectionString)
    {
        return openOdbc(connectionString, ServerTimeouts());
    }
    // The driver's connect options and the connection string's own timeout key for `timeouts`.
    static QString odbcConnectOptions(const ServerTimeouts &timeouts);
    static QString withStatementTimeout(const QString &connectionString, const ServerTimeouts &timeouts);
    void close();
    bool isOpen() const;

    QString connectionName() const { return m_name; }
    DatabaseKind kind() const { return m_dialect->kind(); }
    const SqlDialect &dialect() const { return *m_dialect; }
    QSqlDatabase connection() const;
    const ErrorLog *errorLog() const { return m_log; }
    // A fresh forward-only query on this connection: rows are read once, in order, so the server
    // driver sends the statement as it is instead of through a server-side cursor.
    QSqlQuery query() const;

    // True when the last failed step failed because the connection went away (see
    // DbError::ConnectionLost); cleared by the next step that reaches the database.
    bool connectionLost() const { return m_connectionLost; }
    // How a lost connection is made again (the data-link file for the server); none: never.
    void setReconnect(std::function<bool()> reconnect) { m_reconnect = std::move(reconnect); }
    // Makes the connection again after it was lost; true when it is open afterwards.
    bool reconnect();
    // Runs `work` in one transaction and commits it. When the connection is lost on the way, the
    // connection is made again once and the whole of `work` runs once more; `committed` (may be
    // empty) first tells whether the lost attempt's commit reached the database after all, and
    // then nothing runs again. A statement that ran out of time (DbError::TimedOut) is not run
    // again. A failure of the second attempt, of the reconnection, or a time-out is
    // DbError::ConnectionLost.
    DbResult runTransaction(const std::function<DbResult()> &work,
                            const std::function<std::optional<bool>()> &committed = {});

    // Runs one statement with bound values (placeholders "?"); the write path.
    // `rowsAffected` (may be null) receives the rows a DELETE, UPDATE or INSERT touched.
    DbResult exec(const QString &sql, const QVariantList &params = {}, int *rowsAffected = nullptr);
    // Prepares, binds and runs a query the caller then reads. Only reads are run here: a statement
    // that is not a SELECT (or a PRAGMA that sets nothing) is refused with DbError::NotARead.
    // Outside a transaction a read that finds the connection lost connects again and runs once more.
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
    // Updates the rows matching `keys` or, when none matches, inserts keys and fields. On the
    // server the key is held from the check to the end of the transaction, so that two stations
    // never both insert it. Run it inside a transaction when other writers may run at the same time.
    DbResult upsertChecked(const QString &table, const QList<DbField> &keys, const QList<DbField> &fields);
    // Inserts `fields` (the keys among them) unless a row with `keys` exists; `inserted` receives
    // whether it did. On the server the check holds the key until the transaction ends.
    DbResult insertUnlessExists(const QString &table, const QList<DbField> &keys,
                                const QList<DbField> &fields, bool *inserted);
    // `fields` with the station's date and time added for the date and time columns the insert
    // leaves out: on the server their defaults would take the server's clock, which is often
    // not the station's (SQLite's defaults already take the station's local time).
    static QList<DbField> withStationClock(DatabaseKind kind, const QString &table, QList<DbField> fields,
                                           const QDateTime &now);

    bool beginTransaction();
    bool commitTransaction();
    bool rollbackTransaction();

private:
    DbResult fail(DbError error, const QString &message);
    DbResult runPrepared(QSqlQuery &query, const QString &sql, const QVariantList &params);
    // The failure of a step that did not reach its end; a lost connection is told apart.
    DbResult stepFailed(const QString &message, const QSqlQuery *query);

    QString m_name;
    std::unique_ptr<SqlDialect> m_dialect;
    const ErrorLog *m_log = nullptr;
    std::function<bool()> m_reconnect;
    bool m_connectionLost = false;
    bool m_inTransaction = false;
};

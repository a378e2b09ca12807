#pragma once

#include "dbresult.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class ErrorLog;
struct DatabaseSettings;

// One value of a copied record: the configured column name and its value.
struct MirrorValue
{
    QString column;
    QVariant value;
};

// What became of the copy of one record.
struct MirrorResult
{
    bool attempted = false; // false when the copy is switched off
    bool ok = false;
    QString message; // the failure, fit to show (never a password)
};

// The outside MySQL table that receives a copy of each weighing, reached through its own QMYSQL
// connection built from the [MySql] settings. The connection is opened when a copy needs it and
// opened again after a failure, so a server that comes back later is used again.
class MirrorTable
{
public:
    // `settings` is read at every copy (the settings window may change it while the program runs).
    MirrorTable(const DatabaseSettings &settings, const ErrorLog *log,
                QString connectionName = QStringLiteral("ZConnection_My"));
    ~MirrorTable();
    MirrorTable(const MirrorTable &) = delete;
    MirrorTable &operator=(const MirrorTable &) = delete;

    // Connects with the current settings (also the connection test of the settings window).
    DbResult open();
    void close();

    // Inserts one row into the configured table unless the table holds it already: `values`
    // bound, then the server's current date and time into the two named columns. The row counts
    // as there when a row has the `key` values and, when `emptyColumn` is named, no value in that
    // column; so a copy sent again after a lost reply is not stored twice. A failure is logged
    // and returned, never thrown.
    MirrorResult insertOnce(const QList<MirrorValue> &values, const QString &serverDateColumn,
                            const QString &serverTimeColumn, const QList<MirrorValue> &key,
                            const QString &emptyColumn = {});

    // The statement text, or an empty text when the table or a column name is not a plain
    // identifier (^[A-Za-z_][A-Za-z0-9_]{0,63}$); names are quoted with backticks.
    static QString insertOnceSql(const QString &table, const QStringList &columns,
                                 const QString &serverDateColumn, const QString &serverTimeColumn,
                                 const QStringList &keyColumns, const QString &emptyColumn);
    // The error log line of a failed copy (never a password).
    static QString failureLogText(const DatabaseSettings &settings, const QString &message);
    static bool isValidIdentifier(const QString &name);

private:
    QString connectionKey() const;
    MirrorResult failed(const QString &message);

    const DatabaseSettings &m_settings;
    const ErrorLog *m_log = nullptr;
    QString m_name;
    QString m_openedWith; // the settings the open connection was made with
};

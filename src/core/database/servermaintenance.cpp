/*
 * Sets up and looks after the server database with statement texts taken from SqlServerDialect and
 * run through Database. CreateDatabaseIfMissing works on its own short-lived connection to the
 * master database, while the other methods use the connection the caller passes in. No state is
 * kept between calls. Failures come back as return values: a message, a ShrinkResult, or a
 * cautious default such as true or "0 MB".
 */
#include "servermaintenance.h"

#include "database.h"
#include "udlconnector.h"

#include <QSqlError>
#include <QUuid>

bool ServerMaintenance::CreateDatabaseIfMissing(const QString &masterConnectionString, const QString &name,
                                                QString *error)
{
    const SqlServerDialect dialect;
    // Built before connecting, because an empty text already means the name cannot be used.
    const QString create = dialect.createDatabaseSql(name);
    if (create.isEmpty()) {
        if (error)
            *error = QStringLiteral("Geçersiz veri tabanı adı: ") + name;
        return false;
    }
    Database master(QStringLiteral("CreateDatabaseIfMissing-") +
                        QUuid::createUuid().toString(QUuid::WithoutBraces),
                    DatabaseKind::SqlServer);
    DbResult r = master.openOdbc(masterConnectionString);
    if (r) {
        QSqlQuery q;
        r = master.select(q, dialect.databaseExistsSql(), {name});
        // A failed lookup leaves this false, so the database is created only after a successful
        // query that gave no row.
        const bool missing = r && !q.next();
        // Releases the lookup's result first: an ODBC connection may refuse a new statement while
        // an earlier result is still open.
        q = QSqlQuery();
        if (missing) {
            r = master.exec(create);
            if (r)
                r = master.exec(dialect.newDatabaseOptionsSql(name));
        }
    }
    if (!r && error)
        *error = r.message;
    return r.ok();
}

bool ServerMaintenance::TableExists(Database &db, const QString &table, UdlConnector *udl,
                                    const QString &udlFileName)
{
    // With `udl`, EnsureUdlConnection decides whether to go on; without it, `db` must already be
    // open.
    if (udl ? !udl->EnsureUdlConnection(db, udlFileName, QString()) : !db.isOpen())
        return true;
    QSqlQuery q;
    if (!db.openQueryLogged(q, db.dialect().tableExistsSql(), {table}, QStringLiteral("ADOQuery_Yarat"),
                            QString()))
        return true;
    return q.isValid();
}

ServerMaintenance::ShrinkResult ServerMaintenance::ShrinkDatabaseLog(Database &db, bool toMinimum)
{
    ShrinkResult result;
    if (db.kind() != DatabaseKind::SqlServer || !db.isOpen()) {
        result.error = QStringLiteral("Sunucu veri tabanı bağlı değil");
        return result;
    }
    const SqlServerDialect dialect;
    const auto logSize = [&db, &dialect](double *mb) {
        QSqlQuery q;
        const DbResult r = db.select(q, dialect.logSizeSql());
        if (!r)
            return r;
        if (!q.next())
            return DbResult::failure(DbError::StatementFailed, QStringLiteral("LOG dosyası bulunamadı"));
        *mb = q.value(0).toDouble();
        return r;
    };
    // Each step runs only if the one before succeeded. When the shrink fails, beforeMb keeps its
    // reading and afterMb stays 0.
    DbResult r = logSize(&result.beforeMb);
    if (r)
        r = db.exec(dialect.shrinkLogSql(toMinimum));
    if (r)
        r = logSize(&result.afterMb);
    result.ok = r.ok();
    result.error = r.message;
    return result;
}

QString ServerMaintenance::GetDatabaseLogFreeSpace(Database &db)
{
    QSqlQuery q;
    if (!db.select(q, SqlServerDialect().logFreeSpaceSql()) || !q.next())
        return QStringLiteral("0 MB");
    bool ok = false;
    const double mb = q.value(0).toDouble(&ok);
    if (!ok)
        return QStringLiteral("0 MB");
    // Up to 15 significant digits without padding: 12.5 becomes "12,5 MB".
    return QString::number(mb, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" MB");
}

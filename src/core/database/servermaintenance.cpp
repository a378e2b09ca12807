#include "servermaintenance.h"

#include "database.h"
#include "udlconnector.h"

#include <QSqlError>
#include <QUuid>

bool ServerMaintenance::CreateDatabaseIfMissing(const QString &masterConnectionString, const QString &name,
                                                QString *error)
{
    const SqlServerDialect dialect;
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
        if (r && !q.next())
            r = master.exec(create);
    }
    if (!r && error)
        *error = r.message;
    return r.ok();
}

bool ServerMaintenance::TableExists(Database &db, const QString &table, UdlConnector *udl,
                                    const QString &udlFileName)
{
    if (udl ? !udl->EnsureUdlConnection(db, udlFileName, QString()) : !db.isOpen())
        return true;
    QSqlQuery q;
    if (!db.openQueryLogged(q, db.dialect().tableExistsSql(), {table}, QStringLiteral("ADOQuery_Yarat"),
                            QString()))
        return true;
    return q.isValid();
}

bool ServerMaintenance::ShrinkDatabaseLog(Database &db, const QString &database, bool toMinimum)
{
    const QString sql = SqlServerDialect().shrinkLogSql(database, toMinimum);
    return !sql.isEmpty() && db.exec(sql).ok();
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
    return QString::number(mb, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" MB");
}

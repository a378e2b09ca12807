/*
 * Sets up a test's database wholly in the constructor, where a failed open or table creation ends
 * the process through qFatal. The read helpers can therefore count on an open file with its
 * tables.
 */
#include "freshdatabase.h"

#include "databasestartup.h"

#include <QFile>
#include <QSqlQuery>

FreshDatabase::FreshDatabase(const QString &connection, int busyTimeoutMs, ErrorLog::Clock clock)
    : log(home.path(), QStringLiteral("Tovrelt3"), std::move(clock)),
      db(std::make_unique<Database>(connection, DatabaseKind::Sqlite, &log))
{
    if (!db->openSqliteFile(dbPath(), busyTimeoutMs).ok())
        qFatal("cannot open the test database");
    if (!DatabaseStartup::createSqliteTables(*db, log, [](int) {}).ok())
        qFatal("cannot create the test database's tables");
}

QVariant FreshDatabase::scalar(const QString &sql, const QVariantList &params) const
{
    QSqlQuery q;
    // A failed select and an empty result both give an invalid value, so count() on a missing
    // table reads as 0.
    if (!db->select(q, sql, params).ok() || !q.next())
        return {};
    return q.value(0);
}

int FreshDatabase::count(const QString &table) const
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

QString FreshDatabase::logText() const
{
    QFile f(log.currentFilePath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

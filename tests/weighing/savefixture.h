#pragma once

#include "database.h"
#include "errorlog.h"
#include "exitsave.h"
#include "inifile.h"
#include "schema.h"
#include "stationsettings.h"
#include "testhome.h"

#include <QFile>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <memory>

// An exit weighing of `plate` with every field filled (Turkish letters included).
inline ExitInput exitOf(const QString &plate)
{
    ExitInput in;
    in.plateText = plate;
    in.driver = QStringLiteral("ALİ VELİ");
    in.officer = QStringLiteral("ÇIKIŞ MEMURU");
    in.userName = QStringLiteral("operator");
    in.waybill = QStringLiteral("77");
    in.origin = QStringLiteral("OCAK");
    in.dispatchAddress = QStringLiteral("ŞANTİYE 4");
    in.customer = QStringLiteral("ACME İNŞAAT");
    in.product = QStringLiteral(" KUM ");
    in.entryTicket = QStringLiteral("G41");
    in.entryTime = QStringLiteral("08:09:10");
    in.entryDate = QDate(2026, 3, 4);
    in.firstWeight = 12340;
    in.secondWeight = 30000;
    in.netWeight = 17660;
    return in;
}

// A fresh SQLite file with the program's ten tables, settings with their defaults, the settings
// file and the error log, all in a temporary home folder.
struct SaveFixture
{
    TestHome home;
    ErrorLog log{home.path(), QStringLiteral("Tovrelt3")};
    IniFile ini{home.file(QStringLiteral("Tovrelt3.ini"))};
    StationSettings settings;
    std::unique_ptr<Database> db;

    explicit SaveFixture(const QString &connection = QStringLiteral("ZConnection1"), int busyTimeoutMs = 5000)
    {
        db = std::make_unique<Database>(connection, DatabaseKind::Sqlite, &log);
        if (!db->openSqliteFile(dbPath(), busyTimeoutMs).ok())
            qFatal("cannot open the test database");
        for (const TableDef &t : Schema::tables()) {
            if (!db->exec(db->dialect().createTableSql(t)).ok())
                qFatal("cannot create %s", qPrintable(t.name));
        }
    }

    QString dbPath() const { return home.file(QStringLiteral("Tovrelt3.db")); }

    // The first column of the first row, or an invalid value.
    QVariant scalar(const QString &sql, const QVariantList &params = {}) const
    {
        QSqlQuery q;
        if (!db->select(q, sql, params).ok() || !q.next())
            return {};
        return q.value(0);
    }
    int count(const QString &table) const
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
    QString logText() const
    {
        QFile f(log.currentFilePath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

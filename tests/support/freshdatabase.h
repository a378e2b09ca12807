#pragma once

#include "database.h"
#include "errorlog.h"
#include "testhome.h"

#include <QString>
#include <QVariant>
#include <memory>

// A program database for one test: a fresh home folder, its error log, and the SQLite file with
// the tables made by the start-up code itself, so tests run on the schema production runs.
struct FreshDatabase
{
    TestHome home;
    ErrorLog log;
    std::unique_ptr<Database> db;

    explicit FreshDatabase(const QString &connection = QStringLiteral("ZConnection1"),
                           int busyTimeoutMs = 5000, ErrorLog::Clock clock = {});

    QString dbPath() const { return home.file(QStringLiteral("Tovrelt3.db")); }
    // The first column of the first row of a read, or an invalid value.
    QVariant scalar(const QString &sql, const QVariantList &params = {}) const;
    int count(const QString &table) const;
    // The error log file of this month (of the log's clock).
    QString logText() const;
};

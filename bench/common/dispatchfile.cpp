/*
 * Builds a SQLite file of made-up weighing rows and reads query results back in full, for timing.
 * The tables are created through Database first, as the filling step only inserts, over a second
 * connection to the same path. Row values are computed from the row number, so the same arguments
 * give the same rows.
 */
#include "dispatchfile.h"

#include "cindexdata.h"
#include "database.h"
#include "databasestartup.h"

#include <QStringList>
#include <cstdio>

void FillDispatchFile(const QString &path, int rows, int customers)
{
    constexpr int Days = 10;
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    // Only the making of the file is hurried: its pages stay in memory until the end.
    sqlite3_exec(db, "PRAGMA cache_size=-400000; PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY", nullptr,
                 nullptr, nullptr);
    // One transaction around all the inserts; otherwise each would be committed by itself, which
    // is far slower.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO CIndexData (KantarNo, SAd, KAd, Plaka, Irno, GFisno, CTarih, CSaat, GTarih, GSaat, "
        "GeYer, CYer, IlkKg, SonKg, NetKg, Fisno, Mu, Cins) VALUES ('1', 'SOFOR', 'MEMUR', ?, ?, ?, ?, "
        "'10:15:00', ?, '09:00:00', 'OCAK', 'SANTIYE', ?, ?, ?, ?, ?, 'KUM')",
        -1, &st, nullptr);
    char plate[32], irno[16], gfis[16], date[16], fis[16], customer[32];
    for (int i = 0; i < rows; ++i) {
        std::snprintf(plate, sizeof plate, "%02d AB %04d", i % 81 + 1, (i * 7919) % 10000);
        std::snprintf(irno, sizeof irno, "%d", i);
        std::snprintf(gfis, sizeof gfis, "G%d", i);
        std::snprintf(date, sizeof date, "2026-11-%02d", i % Days + 1);
        std::snprintf(fis, sizeof fis, "C%d", i);
        // One customer or fewer gives a single name and avoids a remainder by zero. With 40
        // customers, row 5 gives 65 % 40 + 1 = 26.
        if (customers <= 1)
            std::snprintf(customer, sizeof customer, "MUSTERI A.S.");
        else
            std::snprintf(customer, sizeof customer, "MUSTERI %02d A.S.", (i * 13) % customers + 1);
        // Every fourth net weight has a fraction, as indicators with a finer step give.
        const double first = 12000 + i % 5000, net = 5000 + (i * 37) % 30000 + (i % 4 == 3 ? 0.25 : 0.0);
        // SQLITE_TRANSIENT makes SQLite copy the text, as the buffers are reused for the next row.
        sqlite3_bind_text(st, 1, plate, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, irno, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, gfis, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, date, -1, SQLITE_TRANSIENT);
        // The same date is bound to both date columns, so entry and exit fall on one day.
        sqlite3_bind_text(st, 5, date, -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 6, first);
        // Derived from the other two so the three weights agree: row 3 has 12003, 17114.25 and a
        // net of 5111.25.
        sqlite3_bind_double(st, 7, first + net);
        sqlite3_bind_double(st, 8, net);
        sqlite3_bind_text(st, 9, fis, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 10, customer, -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        // A stepped statement must be reset before it takes new values.
        sqlite3_reset(st);
    }
    // Must come before closing, as sqlite3_close refuses a connection that still has open
    // statements.
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void PrepareDispatchFile(Database &db, ErrorLog &log, const QString &path, int rows, int customers)
{
    db.openSqliteFile(path);
    DatabaseStartup::createSqliteTables(db, log, [](int) {});
    FillDispatchFile(path, rows, customers);
}

QByteArray DispatchColumnList()
{
    // Keeps the report's column order, so a query built from this list reads what the report
    // reads.
    QStringList expressions;
    for (const GridColumn &c : CIndexData::reportQuery(false).columns)
        expressions << c.expression;
    return expressions.join(QStringLiteral(", ")).toUtf8();
}

void ReadAllRows(sqlite3 *db, const QByteArray &sql, const QList<QByteArray> &values)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    // SQLite counts parameters from 1, so values[0] fills the first placeholder.
    for (int i = 0; i < values.size(); ++i)
        sqlite3_bind_text(st, i + 1, values[i].constData(), int(values[i].size()), SQLITE_TRANSIENT);
    // Fetching each column as text makes SQLite decode and convert it; stepping alone could leave
    // that work out.
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            (void)sqlite3_column_text(st, c);
    }
    sqlite3_finalize(st);
}

// Imports 100,000 customers from a CSV file into a fresh SQLite file through the customer window's
// import, beside the same rows inserted through the sqlite3 library directly in one transaction
// with the same existence check (the stored names read once, each row looked up before insert).
// Prints "P7 ratio=<import time / direct time>".
// Usage: bench_import [rows]

#include "csvreader.h"
#include "customerbook.h"
#include "database.h"
#include "databasestartup.h"
#include "errorlog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

QByteArray makeCsv(int rows)
{
    QByteArray csv = "Unvan;Kod;Adres;Vergi Dairesi;Vergi No;Telefon;Yetkili\r\n";
    csv.reserve(rows * 90);
    for (int i = 0; i < rows; ++i)
        csv += QStringLiteral("MÜŞTERİ %1 LTD. ŞTİ.;%1;\"Cad. %2; No %3\";KARŞIYAKA;%4;0232%5;Ali Veli\r\n")
                   .arg(i)
                   .arg(i % 300)
                   .arg(i % 97)
                   .arg(1000000000 + i)
                   .arg(1000000 + i)
                   .toUtf8();
    return csv;
}

bool makeDatabase(const QString &path, const QString &folder, const QString &connection)
{
    ErrorLog log(folder, QStringLiteral("Tovrelt3"));
    Database db(connection, DatabaseKind::Sqlite, &log);
    return db.openSqliteFile(path).ok() && DatabaseStartup::createSqliteTables(db, log, [](int) {}).ok();
}

// The direct way: the rows as parsed, names read once, one transaction, prepared statements.
double direct(const QString &path, const QList<QStringList> &rows)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return -1;
    std::vector<std::vector<std::string>> utf8;
    utf8.reserve(rows.size());
    for (const QStringList &row : rows) {
        std::vector<std::string> cells;
        for (const QString &cell : row)
            cells.push_back(cell.trimmed().toStdString());
        utf8.push_back(std::move(cells));
    }
    QElapsedTimer t;
    t.start();
    std::unordered_set<std::string> names;
    sqlite3_stmt *read = nullptr;
    sqlite3_prepare_v2(db, "SELECT Ad FROM MusteriData", -1, &read, nullptr);
    while (sqlite3_step(read) == SQLITE_ROW)
        names.insert(reinterpret_cast<const char *>(sqlite3_column_text(read, 0)));
    sqlite3_finalize(read);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(
        db, "INSERT INTO MusteriData (Ad, Adres, Vd, Vn, Tel, Yet, Kod) VALUES (?, ?, ?, ?, ?, ?, ?)", -1,
        &insert, nullptr);
    for (size_t r = 1; r < utf8.size(); ++r) {
        const std::vector<std::string> &c = utf8[r];
        if (c.empty() || c[0].empty() || !names.insert(c[0]).second)
            continue;
        const int order[] = {0, 2, 3, 4, 5, 6, 1};
        for (int i = 0; i < 7; ++i) {
            const std::string &v = c[order[i]];
            sqlite3_bind_text(insert, i + 1, v.data(), int(v.size()), SQLITE_STATIC);
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    sqlite3_close(db);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    const QString csvPath = dir.filePath(QStringLiteral("musteri.csv"));
    {
        QFile f(csvPath);
        if (!f.open(QIODevice::WriteOnly) || f.write(makeCsv(rows)) < 0)
            return 1;
    }
    const QString ours = dir.filePath(QStringLiteral("ours.db"));
    const QString plain = dir.filePath(QStringLiteral("plain.db"));
    if (!makeDatabase(ours, dir.path(), QStringLiteral("ours")) ||
        !makeDatabase(plain, dir.path(), QStringLiteral("plain")))
        return 1;

    QList<QStringList> parsed;
    if (!CsvReader::readFile(csvPath, &parsed))
        return 1;
    const double directMs = direct(plain, parsed);

    double importMs = 0;
    double readMs = 0;
    {
        ErrorLog log(dir.path(), QStringLiteral("Tovrelt3"));
        Database db(QStringLiteral("ZConnection1"), DatabaseKind::Sqlite, &log);
        if (!db.openSqliteFile(ours).ok())
            return 1;
        CustomerBook book(db, {QStringLiteral("ZQueryM"), QStringLiteral("QueryM"), QString()});
        QElapsedTimer t;
        t.start();
        QList<QStringList> file;
        if (!CsvReader::readFile(csvPath, &file))
            return 1;
        readMs = double(t.nsecsElapsed()) / 1e6;
        int reports = 0;
        const ImportReport report = book.import(file, {1, 2, 3, 4, 5, 6, 7}, [&reports](int, int) {
            ++reports;
            return true;
        });
        importMs = double(t.nsecsElapsed()) / 1e6;
        if (!report.complete || report.inserted != rows) {
            std::fprintf(stderr, "import incomplete: %s\n", qPrintable(report.summary()));
            return 1;
        }
    }
    std::printf("rows=%d import=%.1f ms (file read %.1f ms) direct=%.1f ms\n", rows, importMs, readMs,
                directMs);
    std::printf("P7 ratio=%.2f\n", directMs > 0 ? importMs / directMs : 0.0);
    return 0;
}

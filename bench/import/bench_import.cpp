// Imports 100,000 customers from a CSV file into a fresh SQLite file through the customer window's
// import, beside the same rows inserted through the sqlite3 library directly in one transaction
// with the same existence check (the stored names read once, each row looked up before insert).
// Prints "P7 ratio=<import time / direct time>".
// Then the whole path of the customer window, offscreen, into another fresh file: the file chosen,
// its preview shown, the import with its progress, the row marks, the report and the list shown
// again afterwards, each step's events processed as the window would. Prints, last,
// "P7window ratio=<window time / direct time>".
// Usage: bench_import [rows]

#include "csvreader.h"
#include "customerbook.h"
#include "database.h"
#include "databasestartup.h"
#include "errorlog.h"
#include "inifile.h"
#include "notifier.h"
#include "picklists.h"
#include "secretbox.h"
#include "session.h"
#include "stationsettings.h"
#include "tyorumtanim_form.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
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

// Keeps the last notice: the import's report.
class LastNotice final : public Notifier
{
public:
    void notify(const Notice &notice) override { last = notice; }
    Notice last;
};

// The customer window's path for the file, in milliseconds; below 0 when a step failed.
double windowPath(const QString &folder, const QString &dbPath, const QString &csvPath, int rows)
{
    ErrorLog log(folder, QStringLiteral("Tovrelt3"));
    Database db(QStringLiteral("window"), DatabaseKind::Sqlite, &log);
    if (!db.openSqliteFile(dbPath).ok())
        return -1;
    StationSettings settings;
    IniFile ini(folder + QStringLiteral("/Tovrelt3.ini"));
    SecretBox secrets(folder + QStringLiteral("/Tovrelt3.key"));
    Session session;
    PickLists lists(folder, QStringLiteral("TR"));
    LastNotice notifier;
    MasterDataContext ctx{
        db,        settings, ini, secrets, session, lists, notifier, folder, QStringLiteral("TR"),
        QString(), {},       {},  {},      {},      {}};
    ctx.chooseCsv = [csvPath](QWidget *) { return csvPath; };
    ctx.confirm = [](const QString &, QWidget *) { return true; };
    ctx.message = [](const QString &, QWidget *) {};

    TYorumTanim_Form window(ctx);
    window.resize(1280, 900);
    window.show();
    QApplication::processEvents();
    window.Timer1Timer(); // the empty list, loaded before the clock starts
    QApplication::processEvents();

    QElapsedTimer t;
    t.start();
    window.ChooseFileClick();
    QApplication::processEvents(); // the preview painted
    const auto *preview = window.findChild<QTableView *>(QStringLiteral("Grid2"));
    if (!preview || preview->model()->rowCount() != rows)
        return -1;
    if (!window.ImportCustomersCsv())
        return -1;
    QApplication::processEvents(); // marks and report shown
    window.Timer1Timer();          // the list the import's reload shows
    QApplication::processEvents();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (window.lastReport().inserted != rows || !notifier.last.message.contains(QLatin1String("Eklenen")))
        return -1;
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    // Offscreen: a benchmark needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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

    const QString windowDb = dir.filePath(QStringLiteral("window.db"));
    if (!makeDatabase(windowDb, dir.path(), QStringLiteral("windowmake")))
        return 1;
    const double windowMs = windowPath(dir.path(), windowDb, csvPath, rows);
    if (windowMs < 0) {
        std::fprintf(stderr, "window path failed\n");
        return 1;
    }
    std::printf("window path=%.1f ms\n", windowMs);
    std::printf("P7window ratio=%.2f\n", directMs > 0 ? windowMs / directMs : 0.0);
    return 0;
}

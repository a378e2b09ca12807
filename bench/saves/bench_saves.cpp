// Times an entry save followed by an exit save on an SQLite file that already holds 1,000,000
// dispatch rows and 10,000 vehicles inside, beside the same statements run through the sqlite3
// library directly. The file is made once in a temporary folder and kept for later runs.
// Usage: bench_saves [pairs] [folder]

#include "database.h"
#include "entrysave.h"
#include "errorlog.h"
#include "exitsave.h"
#include "inifile.h"
#include "schema.h"
#include "stationsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDriver>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace {

// Measures a vehicle's entry and exit through EntrySave and ExitSave against PlainPair, which runs
// fixed statements for the same work over sqlite3. generate() builds the file, and a marker beside
// it lets later runs reuse it with the rows earlier runs added. main warms the cache, lets both
// sides take turns on the file, then counts the statements of one extra pair per side and times
// settings file writes alone. Each side draws its plates from its own range, since the rows of
// both stay in the one file.
constexpr int DispatchRows = 1000000;
constexpr int InsideRows = 10000;

// Runs SQL that needs no bound values. On failure it prints the message, which SQLite allocates
// and the caller has to free.
bool run(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error);
        sqlite3_free(error);
        return false;
    }
    return true;
}

// Returns null after printing the error when the SQL does not compile; step() on a null statement
// then returns false, so the failure still reaches the caller.
sqlite3_stmt *prepare(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
    return stmt;
}

// Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the text, so callers may pass
// temporaries such as "G" + number.
void bindText(sqlite3_stmt *s, int i, const QByteArray &text)
{
    sqlite3_bind_text(s, i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// Runs the statement to its end, discarding any rows, and is true only if it finished without an
// error. The reset makes it ready for new values; it does not clear the old ones, so callers bind
// every parameter again.
bool step(sqlite3_stmt *s)
{
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    }
    sqlite3_reset(s);
    return rc == SQLITE_DONE;
}

// Makes the tables and indexes through Database, then fills them through sqlite3. After the first
// failure no more rows are inserted and the result is false.
bool generate(const QString &path)
{
    {
        // Lives in its own block so that this connection is closed before sqlite3 opens the file.
        Database db(QStringLiteral("generate"), DatabaseKind::Sqlite);
        if (!db.openSqliteFile(path).ok())
            return false;
        for (const TableDef &t : Schema::tables()) {
            if (!db.exec(db.dialect().createTableSql(t)).ok())
                return false;
        }
        // The indexes a station's file gets at start-up.
        for (const IndexDef &index : Schema::indexes()) {
            if (!index.serverOnly && !db.exec(index.createSql(DatabaseKind::Sqlite)).ok())
                return false;
        }
    }
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    // One transaction covers all the rows, since a commit per row would wait for the disk a
    // million times. If a step fails, COMMIT is skipped and closing the connection rolls the rows
    // back.
    bool ok = run(db, "BEGIN");
    sqlite3_stmt *c =
        prepare(db, "INSERT INTO CIndexData (KantarNo, SAd, KAd, Plaka, Irno, GFisno, GTarih, GSaat, "
                    "GeYer, CYer, IlkKg, SonKg, NetKg, Fisno, Mu, Cins) VALUES "
                    "('1', 'SOFOR', 'MEMUR', ?, ?, ?, '2025-06-01', '08:00:00', 'OCAK', 'SANTIYE', "
                    "12000, ?, ?, ?, 'ACME INSAAT', 'KUM')");
    // The net weight is the second weight less the fixed first weight of 12000: row 5 gets 12005
    // and 5, with tickets G5 and C5.
    for (int i = 1; ok && i <= DispatchRows; ++i) {
        bindText(c, 1, QByteArray(" D ") + QByteArray::number(i));
        bindText(c, 2, QByteArray::number(i % 1000000));
        bindText(c, 3, QByteArray("G") + QByteArray::number(i));
        sqlite3_bind_double(c, 4, 12000 + i % 20000);
        sqlite3_bind_double(c, 5, i % 20000);
        bindText(c, 6, QByteArray("C") + QByteArray::number(i));
        ok = step(c);
    }
    sqlite3_finalize(c);
    sqlite3_stmt *g =
        prepare(db, "INSERT INTO G1IndexData (KantarNo, SAd, KAd, Plaka, Cins, GeYer, Fisno, Firma, "
                    "Kg, Irno) VALUES ('1', 'SOFOR', 'MEMUR', ?, 'KUM', 'OCAK', ?, 'ACME', 12000, '1')");
    // Entry tickets go on where the dispatch rows stopped, from G1000001 to G1010000, so the two
    // tables share none.
    for (int i = 1; ok && i <= InsideRows; ++i) {
        bindText(g, 1, QByteArray(" I ") + QByteArray::number(i));
        bindText(g, 2, QByteArray("G") + QByteArray::number(DispatchRows + i));
        ok = step(g);
    }
    sqlite3_finalize(g);
    // The stock row has to exist because the plain side only updates it, and an UPDATE that
    // matches no row changes nothing.
    ok = ok && run(db, "INSERT INTO StokData (UrunAdi, NetKg) VALUES ('KUM', 0)") && run(db, "COMMIT");
    sqlite3_close(db);
    return ok;
}

// The statements of one entry save and one exit save, prepared once and run through the library.
struct PlainPair
{
    // The struct owns the connection and its statements and releases them in the destructor, so it
    // must not be copied.
    sqlite3 *db = nullptr;
    sqlite3_stmt *find = nullptr, *enter = nullptr, *dispatch = nullptr, *leave = nullptr, *stock = nullptr,
                 *movement = nullptr;

    explicit PlainPair(const QString &path)
    {
        sqlite3_open(path.toUtf8().constData(), &db);
        find = prepare(db, "SELECT Id FROM G1IndexData WHERE Plaka = ?");
        enter =
            prepare(db, "INSERT INTO G1IndexData (Plaka, SAd, KAd, Irno, KantarNo, Cins, Fisno, GeYer, Kg, "
                        "Firma) VALUES (?, 'SOFOR', 'MEMUR', ?, '1', 'KUM', ?, 'OCAK', 12000, 'ACME')");
        dispatch = prepare(
            db, "INSERT INTO CIndexData (Plaka, SAd, KAd, Irno, KantarNo, GeYer, Fisno, SonKg, CYer, "
                "Mu, Cins, GFisno, GSaat, GTarih, IlkKg, NetKg) VALUES (?, 'SOFOR', 'MEMUR', ?, '1', "
                "'OCAK', ?, 30000, 'SANTIYE', 'ACME', 'KUM', ?, '08:00:00', '2025-06-01', 12000, 18000)");
        leave = prepare(db, "DELETE FROM G1IndexData WHERE Plaka = ?");
        stock = prepare(db, "UPDATE StokData SET NetKg = COALESCE(NetKg, 0) + ? WHERE UrunAdi = 'KUM'");
        movement = prepare(
            db, "INSERT INTO StokHData (FirmaAd, GC, SevkAdres, Ir_No, Plaka, UrunName, Kulanici, "
                "FisNoC, FisNoG, GNetKg, CNetKg) VALUES ('ACME', 1, 'SANTIYE', ?, ?, 'KUM', 'bench', ?, "
                "'0', 0, 18000)");
    }
    ~PlainPair()
    {
        // Statements go first, because sqlite3_close refuses to close a connection that still has
        // some. Finalizing a null one does nothing.
        for (sqlite3_stmt *s : {find, enter, dispatch, leave, stock, movement})
            sqlite3_finalize(s);
        sqlite3_close(db);
    }

    // Runs one pair as two transactions: the entry looks up the plate and inserts the vehicle; the
    // exit writes the dispatch, deletes the vehicle, lowers the stock and records the movement.
    // With i = 5 the plate is " P 5" and the tickets are G500005 and C500005. Each statement runs
    // only if those before it succeeded, and the result is true only after the second COMMIT.
    bool once(int i)
    {
        const QByteArray plate = QByteArray(" P ") + QByteArray::number(i);
        const QByteArray number = QByteArray::number(500000 + i);
        bool ok = run(db, "BEGIN");
        bindText(find, 1, plate);
        // Only the cost of the lookup matters: step() succeeds whether or not the plate is found.
        ok = ok && step(find);
        bindText(enter, 1, plate);
        bindText(enter, 2, number);
        bindText(enter, 3, "G" + number);
        ok = ok && step(enter) && run(db, "COMMIT") && run(db, "BEGIN");
        bindText(dispatch, 1, plate);
        bindText(dispatch, 2, number);
        bindText(dispatch, 3, "C" + number);
        bindText(dispatch, 4, "G" + number);
        ok = ok && step(dispatch);
        bindText(leave, 1, plate);
        ok = ok && step(leave);
        // The load leaves the stock, so its net weight, 30000 - 12000, is added as a negative.
        sqlite3_bind_double(stock, 1, -18000);
        ok = ok && step(stock);
        bindText(movement, 1, number);
        bindText(movement, 2, plate);
        bindText(movement, 3, number);
        return ok && step(movement) && run(db, "COMMIT");
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // A text that is not a number reads as 0 and is raised to 1, which also keeps the later
    // divisions by pairs from dividing by zero.
    const int pairs = args.size() > 1 ? qMax(1, args[1].toInt()) : 200;
    const QString folder =
        args.size() > 2 ? args[2] : QDir::tempPath() + QStringLiteral("/tovrelt-bench-saves");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/Tovrelt3.db");
    const QString marker = folder + QStringLiteral("/generated");

    // The marker is written only after generate() succeeds, so a file left by an interrupted run
    // is removed and built afresh.
    if (!QFile::exists(marker)) {
        QFile::remove(path);
        std::printf("generating %d dispatch rows and %d vehicles inside in %s ...\n", DispatchRows,
                    InsideRows, qPrintable(path));
        // Shows the message before the long fill even when the output is buffered.
        std::fflush(stdout);
        QElapsedTimer t;
        t.start();
        if (!generate(path)) {
            std::fprintf(stderr, "could not generate the file\n");
            return 1;
        }
        // Opening for writing creates the empty file; only its existence is checked.
        QFile(marker).open(QIODevice::WriteOnly);
        std::printf("generated in %.1f s\n", t.elapsed() / 1000.0);
    }

    ErrorLog log(folder, QStringLiteral("Tovrelt3"));
    const IniFile ini(folder + QStringLiteral("/Tovrelt3.ini"));
    StationSettings settings;
    // The counters start past the numbers the file's records carry, as a station's would: a save
    // refuses a number a record already holds.
    settings.counters.GFisNo =
        ini.readInteger(QStringLiteral("Tarti"), QStringLiteral("GFisNo"), DispatchRows + InsideRows);
    settings.counters.CFisNo =
        ini.readInteger(QStringLiteral("Tarti"), QStringLiteral("CFisNo"), DispatchRows);
    settings.counters.CIrno = ini.readInteger(QStringLiteral("Tarti"), QStringLiteral("CIrno"), DispatchRows);
    // With a base of 1000000 our plates start at B 1000000, the plain side's at P 15000000 and the
    // warm-up's at P 19000000. The factor of ten spreads the plain ranges: a base higher by 201
    // moves them by 2010.
    const int base = settings.counters.CFisNo; // plates stay unique over runs

    // Both measurements start on a warm page cache: the first pass over the large file would
    // otherwise be charged to whichever runs first.
    {
        PlainPair warm(path);
        for (int i = 0; i < 20; ++i)
            warm.once(base * 10 + 9000000 + i);
    }

    Database db(QStringLiteral("ZConnection1"), DatabaseKind::Sqlite, &log);
    if (!db.openSqliteFile(path).ok())
        return 1;
    // The clock given to EntrySave moves on by BlockMs at each reading, so no two readings are
    // closer than that and the benchmark need not wait in real time.
    qint64 clock = 0;
    EntrySave entry(db, settings, ini, nullptr, &log, {[] { return false; }, [] { return true; }},
                    [&clock] { return clock += EntrySave::BlockMs; });
    ExitSave exit(db, settings, ini, nullptr, &log);
    PlainPair plain(path);
    // Both sides run on the one file with SQLite's defaults (rollback journal, full sync): each
    // commit reaches the disk the same way, and only our side writes the settings file.
    const auto pair = [&](int i) {
        // The exit takes its plate and names from the entry, and runs only if the entry was saved.
        // The weights have to agree: 30000 - 12000 = 18000.
        EntryInput in;
        in.plateText = QStringLiteral("B %1").arg(base + i);
        in.driver = QStringLiteral("SOFOR");
        in.officer = QStringLiteral("MEMUR");
        in.product = QStringLiteral("KUM");
        in.customer = QStringLiteral("ACME");
        in.weight = 12000;
        ExitInput out;
        out.plateText = in.plateText;
        out.driver = in.driver;
        out.officer = in.officer;
        out.product = in.product;
        out.customer = in.customer;
        out.entryTicket = QStringLiteral("G1");
        out.entryDate = QDate(2025, 6, 1);
        out.firstWeight = 12000;
        out.secondWeight = 30000;
        out.netWeight = 18000;
        return entry.KayitIslem(in).saved() && exit.KayitIslem(out).saved();
    };

    // The two sides take turns in rounds, each starting every other round, so that a busy moment
    // of the machine falls on both alike.
    constexpr int Rounds = 10;
    qint64 saveNs = 0;
    qint64 plainNs = 0;
    int done = 0;
    for (int round = 0; round < Rounds; ++round) {
        // The difference of two running totals, so the rounds add up to exactly pairs whatever the
        // rounding: 25 pairs give 2, 3, 2, 3 and so on. Below ten pairs some rounds are empty.
        const int count = pairs * (round + 1) / Rounds - pairs * round / Rounds;
        for (int side = 0; side < 2; ++side) {
            // Our side goes first in even rounds and second in odd ones.
            const bool ours = (side == 0) == (round % 2 == 0);
            QElapsedTimer t;
            t.start();
            for (int i = done; i < done + count; ++i) {
                if (ours ? !pair(i) : !plain.once(base * 10 + 5000000 + i)) {
                    std::fprintf(stderr, "%s failed: %s\n", ours ? "save" : "plain statements",
                                 ours ? "" : sqlite3_errmsg(plain.db));
                    return 1;
                }
            }
            (ours ? saveNs : plainNs) += t.nsecsElapsed();
        }
        // Moves on only after both sides have run the same indexes.
        done += count;
    }
    const double saveMs = double(saveNs) / 1e6 / pairs;
    const double plainMs = double(plainNs) / 1e6 / pairs;

    // The statements each side runs for one more pair, BEGIN and COMMIT included.
    const QVariant handle = db.connection().driver()->handle();
    // The driver hands out its connection inside a variant, whose data is the address of the
    // pointer, hence the extra dereference. The type name is checked first; on any other type the
    // count is given as -1.
    sqlite3 *ourDb = qstrcmp(handle.typeName(), "sqlite3*") == 0
                         ? *static_cast<sqlite3 *const *>(handle.constData())
                         : nullptr;
    // Counts the statements SQLite starts on the connection while run works, or gives -1 if run
    // fails. The trace is switched off before returning, because it holds the address of the local
    // counter.
    const auto countStatements = [](sqlite3 *connection, const std::function<bool()> &run) {
        int statements = 0;
        sqlite3_trace_v2(
            connection, SQLITE_TRACE_STMT,
            [](unsigned, void *count, void *, void *) {
                ++*static_cast<int *>(count);
                return 0;
            },
            &statements);
        const bool ok = run();
        sqlite3_trace_v2(connection, 0, nullptr, nullptr);
        return ok ? statements : -1;
    };
    // The index pairs is one past the last timed one, so this pair's plate is new on each side.
    const int ourStatements = ourDb ? countStatements(ourDb, [&] { return pair(pairs); }) : -1;
    const int plainStatements =
        countStatements(plain.db, [&] { return plain.once(base * 10 + 5000000 + pairs); });

    double counterMs = 0;
    {
        QElapsedTimer t;
        t.start();
        const IniFile scratch(folder + QStringLiteral("/scratch.ini"));
        for (int i = 0; i < pairs; ++i)
            scratch.write({{QStringLiteral("Tarti"), QStringLiteral("GFisNo"), QString::number(i)},
                           {QStringLiteral("Tarti"), QStringLiteral("GIrno"), QString::number(i)}});
        // The loop does one write per pair, while a pair holds two saves: 200 writes in 100 ms are
        // 0.5 ms each and so 1 ms per pair.
        counterMs = 2 * double(t.nsecsElapsed()) / 1e6 / pairs; // one counter write per save
    }

    std::printf("pairs: %d (entry save + exit save), file: %d dispatch rows, %d vehicles inside\n", pairs,
                DispatchRows, InsideRows);
    std::printf("saves through EntrySave/ExitSave: %8.3f ms per pair\n", saveMs);
    std::printf("  of which counter writes to the settings file (measured apart): %8.3f ms per pair\n",
                counterMs);
    std::printf("same statements through sqlite3 directly: %8.3f ms per pair\n", plainMs);
    std::printf("statements per pair: %d through the saves, %d directly\n", ourStatements, plainStatements);
    // An estimate, as the writes subtracted here were timed apart from the saves.
    std::printf("without the settings file writes: %.2f\n", (saveMs - counterMs) / plainMs);
    std::printf("P3 ratio=%.2f\n", saveMs / plainMs);
    return 0;
}

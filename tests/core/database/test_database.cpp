/*
 * Checks the Database class: opening files, guarding writes and reads, transactions, reconnecting
 * and the link to SQL Server. The SQLite tests work on a Fixture, a new database with a log under
 * a fixed clock. The server tests go through Qt's ODBC driver to TdsPeer, a peer on this machine
 * that can be told to hang on a statement or to answer with rows, and that keeps the statements it
 * was sent. Two rules come back throughout: a failed save leaves no rows, and a save that ran out
 * of time is not sent again.
 */
#include "database.h"
#include "databasestartup.h"
#include "errorlog.h"
#include "freshdatabase.h"
#include "musteridata.h"
#include "stockbook.h"
#include "tdspeer.h"
#include "testhome.h"
#include "transactionguard.h"
#include "udlfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QtTest>
#include <clocale>

namespace {

// A program database with its ten tables in the test folder.
struct Fixture
{
    // Has to stay the first member, because the references below are bound to its parts. The clock
    // is fixed at December 2026, which gives the log file its name.
    FreshDatabase base{"ZConnection1", 5000, [] { return QDateTime(QDate(2026, 12, 15), QTime(10, 42, 7)); }};
    TestHome &home = base.home;
    ErrorLog &log = base.log;
    Database &db = *base.db;

    // The 26_12 in the name is the year and month of the fixture's clock, so the two have to
    // change together.
    QString logText() const { return QString::fromUtf8(home.read("Log/Tovrelt3_Error_26_12.log")); }
    // Gives -1 when the read fails, so a broken query cannot pass for an empty table.
    int count(const QString &table)
    {
        QSqlQuery q;
        return db.select(q, "SELECT COUNT(*) FROM " + table).ok() && q.next() ? q.value(0).toInt() : -1;
    }
};

// A TCP peer on loopback in its own thread: it takes every connection and either never says a word
// or closes it at once. The kernel completes the handshake, so a client sees a server that
// accepted it.
// The connection string a data-link file gives, pointed at a peer on this machine.
QString connectionTo(quint16 port)
{
    // Goes through the same conversion as a real data-link file, so the server tests depend on
    // that conversion too. The port follows the host after a comma, as SQL Server writes it.
    return UdlFile::toOdbcConnectionString(
        QString(
            "Provider=SQLOLEDB.1;User ID=kantar;Password=x;Initial Catalog=Tovrelt3;Data Source=127.0.0.1,%1")
            .arg(port));
}

} // namespace

// The tests that connect to a server are skipped when Qt's ODBC driver is missing, so a pass on
// such a machine says nothing about them.
class TestDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void badFiles_areRefusedWithMessageAndLogLine_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("words");
        QTest::newRow("text file") << QByteArray("Plaka;Kg\n34 ABC 12;12000\n") << false
                                   << int(DbError::NotSqlite) << "SQLite dosyası değil";
        // The length of 16 is given because the header ends in a zero byte, at which a plain C
        // string would stop. With a right header and garbage behind it, a look at the header alone
        // would accept this file.
        QTest::newRow("sqlite header, garbage after")
            << (QByteArray("SQLite format 3\0", 16) + QByteArray(4096, 'x')) << false
            << int(DbError::NotSqlite) << "SQLite dosyası değil";
        // Empty content tells the test to make a real database first, so the missing write
        // permission is the only thing wrong with it.
        QTest::newRow("read-only") << QByteArray() << true << int(DbError::ReadOnly) << "salt okunur";
    }
    void badFiles_areRefusedWithMessageAndLogLine()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, readOnly);
        QFETCH(int, error);
        QFETCH(QString, words);
        TestHome home;
        const QString path = home.file("Tovrelt3.db");
        if (content.isEmpty()) {
            // Lives in this block only, so its connection is closed before the permissions change
            // and the file is opened again.
            Database make("make", DatabaseKind::Sqlite);
            QVERIFY(make.openSqliteFile(path).ok());
            QVERIFY(make.exec("CREATE TABLE t (x)").ok());
        } else {
            home.write("Tovrelt3.db", content);
        }
        if (readOnly)
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        ErrorLog log(home.path(), "Tovrelt3", [] { return QDateTime(QDate(2026, 12, 15), QTime(9, 0)); });
        Database db("ZConnection1", DatabaseKind::Sqlite, &log);
        const DbResult r = db.openSqliteFile(path);
        QCOMPARE(int(r.error), error);
        // The message must give the reason and the path, so the operator knows which file is
        // meant.
        QVERIFY2(r.message.contains(words) && r.message.contains(path), qPrintable(r.message));
        // A refused file must not leave a half-open connection behind.
        QVERIFY(!db.isOpen());
        const QString logged = QString::fromUtf8(home.read("Log/Tovrelt3_Error_26_12.log"));
        QVERIFY2(logged.contains("==> : SQLite " + r.message), qPrintable(logged));
        if (!readOnly)
            QCOMPARE(home.read("Tovrelt3.db"), content); // never overwritten
    }

    void lockedFile_isRefusedAfterTheBusyWait()
    {
        Fixture f;
        Database other("other", DatabaseKind::Sqlite);
        QVERIFY(other.openSqliteFile(f.home.file("Tovrelt3.db")).ok());
        // Holds the lock until the ROLLBACK below, so the second connection meets a busy file for
        // the whole of its wait.
        QVERIFY(other.exec("BEGIN EXCLUSIVE").ok());
        QVERIFY(other.exec("INSERT INTO KulData (Ad) VALUES ('x')").ok());
        Database second("second", DatabaseKind::Sqlite, &f.log);
        // The 100 keeps the wait for the lock short.
        const DbResult r = second.openSqliteFile(f.home.file("Tovrelt3.db"), 100);
        QCOMPARE(int(r.error), int(DbError::Locked));
        QVERIFY(f.logText().contains("kilitli"));
        QVERIFY(other.exec("ROLLBACK").ok());
        // The same object opens the file once the lock is gone, so a refusal does not stick to it.
        QVERIFY(second.openSqliteFile(f.home.file("Tovrelt3.db"), 100).ok());
    }

    void checkedWrite_refusesTooWideText_data()
    {
        QTest::addColumn<QString>("plaka");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("20 chars fits") << QString(20, 'P') << true;
        QTest::newRow("21 chars refused") << QString(21, 'P') << false;
        // Each of these letters takes two bytes in UTF-8, 40 in all, so the limit of 20 has to
        // count characters and not bytes.
        QTest::newRow("20 Turkish letters fit") << QString(20, QChar(0x15E)) << true;
    }
    void checkedWrite_refusesTooWideText()
    {
        QFETCH(QString, plaka);
        QFETCH(bool, accepted);
        Fixture f;
        const DbResult r = f.db.insertChecked("CIndexData", {{"Plaka", plaka}, {"NetKg", 12000.0}});
        QCOMPARE(r.ok(), accepted);
        // SQLite itself does not enforce the width of a text column, so the check has to come
        // before the insert and leave no row.
        QCOMPARE(f.count("CIndexData"), accepted ? 1 : 0);
        if (!accepted) {
            QCOMPARE(int(r.error), int(DbError::TooWide));
            // Table, column and limit are all in the message, enough to find the field that is too
            // long.
            QVERIFY2(r.message.contains("CIndexData.Plaka") && r.message.contains("20"),
                     qPrintable(r.message));
        } else {
            QSqlQuery q;
            QVERIFY(f.db.select(q, "SELECT Plaka FROM CIndexData").ok() && q.next());
            QCOMPARE(q.value(0).toString(), plaka);
        }
    }

    void checkedWrite_unknownColumnAndUpdateAndUpsert()
    {
        Fixture f;
        // A column name cannot be bound as a parameter and becomes part of the statement, so a
        // name the table does not have must be refused.
        QCOMPARE(int(f.db.insertChecked("CIndexData", {{"Plaka;DROP", "x"}}).error),
                 int(DbError::UnknownColumn));
        // The first call finds no KUM and inserts it, the second finds it and changes the weight:
        // one row with 25, not two rows and not 35.
        QVERIFY(f.db.upsertChecked("StokData", {{"UrunAdi", "KUM"}}, {{"NetKg", 10.0}}).ok());
        QVERIFY(f.db.upsertChecked("StokData", {{"UrunAdi", "KUM"}}, {{"NetKg", 25.0}}).ok());
        QCOMPARE(f.count("StokData"), 1);
        int rows = -1;
        // An update is held to the same widths as an insert; 41 characters are too many for this
        // column.
        QCOMPARE(
            int(f.db.updateChecked("StokData", {{"UrunAdi", QString(41, 'u')}}, "Id = ?", {1}, &rows).error),
            int(DbError::TooWide));
        QVERIFY(f.db.updateChecked("StokData", {{"MinKg", 5.0}}, "\"UrunAdi\" = ?", {"KUM"}, &rows).ok());
        QCOMPARE(rows, 1);
        QSqlQuery q;
        QVERIFY(f.db.select(q, "SELECT NetKg, MinKg FROM StokData").ok() && q.next());
        // Still 25 after the update of MinKg, so a column that is not named keeps its value.
        QCOMPARE(q.value(0).toDouble(), 25.0);
        QCOMPARE(q.value(1).toDouble(), 5.0);
    }

    // The guard works by scope: leaving the braces without commit() undoes both inserts, although
    // they are in different tables. The counts are therefore read after the closing brace.
    void transactionGuard_rollsBackUnlessCommitted()
    {
        Fixture f;
        {
            TransactionGuard tx(f.db);
            QVERIFY(tx.isActive());
            QVERIFY(f.db.insertChecked("KulData", {{"Ad", "a"}}).ok());
            QVERIFY(f.db.insertChecked("MusteriData", {{"Ad", "b"}}).ok());
        } // left without commit
        QCOMPARE(f.count("KulData"), 0);
        QCOMPARE(f.count("MusteriData"), 0);
        {
            // SQLite has no nested transactions, so this one can start only because the first
            // guard really ended its own.
            TransactionGuard tx(f.db);
            QVERIFY(f.db.insertChecked("KulData", {{"Ad", "a"}}).ok());
            QVERIFY(tx.commit().ok());
        }
        QCOMPARE(f.count("KulData"), 1);
    }

    void openQueryLogged_movesToFirstRow_orLogsTheLine()
    {
        Fixture f;
        QVERIFY(f.db.insertChecked("KulData", {{"Ad", "kantar"}, {"S", "secret-value"}, {"P", 3}}).ok());
        QSqlQuery q;
        QVERIFY(
            f.db.openQueryLogged(q, "SELECT Ad FROM KulData WHERE S = ?", {"secret-value"}, "ZQuery3", "01"));
        // The query already stands on its first row, so a caller reads values without calling
        // next() first.
        QVERIFY(q.isValid());
        QCOMPARE(q.value(0).toString(), QString("kantar"));

        // The blanks around the number are not in the logged line, and the line break in the
        // statement is there to show how it is written to the log.
        QVERIFY(
            !f.db.openQueryLogged(q, "SELECT Ad FROM Yok\nWHERE S = ?", {"secret-value"}, "ZQuery3", " 01 "));
        // With a blank number the whole "Makina -->" part is left out of the line.
        QVERIFY(!f.db.openQueryLogged(q, "SELECT Ad FROM Yok WHERE S = ?", {"secret-value"}, "QueryX", "  "));
        const QStringList lines = f.logText().split("\r\n", Qt::SkipEmptyParts);
        // Two failures give three lines, because the first statement takes two.
        QCOMPARE(lines.size(), 3); // the statement's two lines are joined by CR LF
        QVERIFY2(lines.at(0).contains("==> : Makina -->  01 SQLite no such table: Yok"),
                 qPrintable(lines.at(0)));
        QVERIFY(lines.at(0).endsWith(" Hatasi : [ZQuery3]-  SELECT Ad FROM Yok"));
        QCOMPARE(lines.at(1), QString("WHERE S = ?"));
        QVERIFY2(lines.at(2).contains("==> : SQLite no such table: Yok"), qPrintable(lines.at(2)));
        QVERIFY(lines.at(2).endsWith(" Hatasi : [QueryX]-  SELECT Ad FROM Yok WHERE S = ?"));
        // The log shows the statement with its question mark, not the value bound to it, so what
        // users store does not end up in the log.
        QVERIFY(!f.logText().contains("secret-value"));
    }

    void select_runsReadsOnly_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("read");
        QTest::newRow("select") << "SELECT COUNT(*) FROM KulData" << true;
        // Both kinds of comment are passed over and the case does not matter when the first word
        // is looked for.
        QTest::newRow("lower case after a comment") << "-- users\n /* all */ select Ad from KulData" << true;
        QTest::newRow("reporting pragma") << "PRAGMA integrity_check" << true;
        QTest::newRow("delete") << "DELETE FROM KulData" << false;
        QTest::newRow("update") << "  UPDATE KulData SET Ad = 'x'" << false;
        QTest::newRow("insert") << "INSERT INTO KulData (Ad) VALUES ('x')" << false;
        // The word SELECT inside a comment must not make a delete look like a read.
        QTest::newRow("delete behind a comment") << "/* SELECT */ DELETE FROM KulData" << false;
        // A WITH statement can end in a write, as here, so its first word does not make it a read.
        QTest::newRow("common table expression") << "WITH d AS (SELECT 1) DELETE FROM KulData" << false;
        QTest::newRow("pragma that sets") << "PRAGMA user_version = 7" << false;
        QTest::newRow("pragma that sets, call form") << "PRAGMA user_version(7)" << false;
    }
    // Every row goes through both ways of reading, select() and openQueryLogged(), since they must
    // agree on what a read is.
    void select_runsReadsOnly()
    {
        QFETCH(QString, sql);
        QFETCH(bool, read);
        Fixture f;
        QVERIFY(f.db.insertChecked("KulData", {{"Ad", "kantar"}}).ok());
        QSqlQuery q;
        const DbResult r = f.db.select(q, sql);
        QCOMPARE(r.ok(), read);
        if (!read)
            QCOMPARE(int(r.error), int(DbError::NotARead));
        // Counted after each way of reading, so the one that let a write through can be told.
        QCOMPARE(f.count("KulData"), 1); // nothing written either way
        QCOMPARE(f.db.openQueryLogged(q, sql, {}, "ZQuery1", "01"), read);
        QCOMPARE(f.count("KulData"), 1);
        QSqlQuery version;
        QVERIFY(f.db.select(version, "PRAGMA user_version").ok() && version.next());
        QCOMPARE(version.value(0).toInt(), 0);
    }

    void select_refusesASecondStatement()
    {
        Fixture f;
        QVERIFY(f.db.insertChecked("KulData", {{"Ad", "kantar"}}).ok());
        QSqlQuery q;
        // The first statement alone would be a valid read. The call must fail as a whole, not run
        // the first part and drop the rest.
        QVERIFY(!f.db.select(q, "SELECT Ad FROM KulData; DELETE FROM KulData").ok());
        QCOMPARE(f.count("KulData"), 1);
    }

    void exec_reportsTheRowsItTouched()
    {
        Fixture f;
        for (const char *name : {"a", "b", "a"})
            QVERIFY(f.db.insertChecked("KulData", {{"Ad", name}}).ok());
        int rows = -1;
        // Two of the three rows are named a, so the count is of rows and not of statements.
        QVERIFY(f.db.exec("DELETE FROM KulData WHERE Ad = ?", {"a"}, &rows).ok());
        QCOMPARE(rows, 2);
        QVERIFY(f.db.exec("UPDATE KulData SET P = 3 WHERE Ad = ?", {"none"}, &rows).ok());
        QCOMPARE(rows, 0);
        // A statement that fails leaves the count at 0, as if it had matched nothing; only the
        // result tells the two apart.
        QVERIFY(!f.db.exec("DELETE FROM Yok", {}, &rows).ok());
        QCOMPARE(rows, 0);
    }

    void serverConnect_givesUpWithinTheLoginTimeout_data()
    {
        QTest::addColumn<bool>("drop");
        QTest::newRow("accepts and never answers") << false;
        QTest::newRow("accepts and drops the connection") << true;
    }
    void serverConnect_givesUpWithinTheLoginTimeout()
    {
        QFETCH(bool, drop);
        if (!QSqlDatabase::isDriverAvailable("QODBC"))
            QSKIP("Qt's ODBC driver is not installed");
        // The two kinds fail differently: a silent peer has to be given up on by the timeout,
        // while a dropped connection can be reported at once.
        TdsPeer peer(drop ? TdsPeer::Dropping : TdsPeer::Silent);
        peer.start();
        const QString odbc = connectionTo(peer.port());
        Database server("ADOConnection_Ms", DatabaseKind::SqlServer);
        Database::ServerTimeouts timeouts;
        // Two seconds keeps the test short. The limit below follows from it: 2000 ms plus 2500 ms
        // for rounding.
        timeouts.loginSeconds = 2;
        QElapsedTimer clock;
        clock.start();
        const DbResult r = server.openOdbc(odbc, timeouts);
        const qint64 ms = clock.elapsed();
        QVERIFY(!r.ok());
        QCOMPARE(int(r.error), int(DbError::OpenFailed));
        QVERIFY(!server.isOpen());
        // The login timeout plus the driver's own round off; without a fixed protocol version the
        // driver tries older ones one after another, each with the full timeout.
        QVERIFY2(ms < 2000 + 2500, qPrintable(QString::number(ms) + " ms: " + r.message));
        // A connection that could not be made counts as lost, although it was never open.
        QVERIFY(server.connectionLost());
    }

    // A server that logs the station in and then stops answering: the start-up's first statement
    // gives up within the time the operator is promised (20 s), once.
    void serverStopsAnswering_afterLogin_startUpToldWithin20s()
    {
        if (!QSqlDatabase::isDriverAvailable("QODBC"))
            QSKIP("Qt's ODBC driver is not installed");
        TdsPeer peer;
        // The peer answers the login and falls silent at this statement, so the login timeout has
        // already done its work and another limit has to end the wait.
        peer.setHangOn("SET LOCK_TIMEOUT");
        peer.start();
        const QString odbc = connectionTo(peer.port());
        Database server("ADOConnection_Ms", DatabaseKind::SqlServer);
        QElapsedTimer clock;
        clock.start();
        const DbResult r = server.openOdbc(odbc);
        const qint64 ms = clock.elapsed();
        QVERIFY(!r.ok());
        QVERIFY(!server.isOpen());
        QVERIFY2(ms < 20000, qPrintable(QString::number(ms) + " ms: " + r.message));
        // Sent once: a second try would wait its full time again and could go past the 20 seconds.
        QCOMPARE(peer.count("SET LOCK_TIMEOUT"), 1);
    }

    // Text reaches an nvarchar column whole whatever the database's code page (the peer's is
    // Latin-1) and the station's locale, and reads back whole.
    void serverText_sentAndReadWhole()
    {
        if (!QSqlDatabase::isDriverAvailable("QODBC"))
            QSKIP("Qt's ODBC driver is not installed");
        // Latin-1 has neither the Arabic letters nor Ş and Ğ, so a detour through the peer's code
        // page would lose them.
        const QString driver = QString::fromUtf8("محمد ŞĞ");
        TdsPeer peer;
        // The peer answers a statement with this text in it with the one row given here.
        peer.setRows("SELECT SAd", {driver});
        peer.start();
        // Copied into a QByteArray because the next setlocale() call may overwrite the text the
        // pointer leads to.
        const QByteArray locale = std::setlocale(LC_ALL, nullptr);
        std::setlocale(LC_ALL, "C");
        Database server("ADOConnection_Ms", DatabaseKind::SqlServer);
        const DbResult opened = server.openOdbc(connectionTo(peer.port()));
        // Put back before the first check, since a QVERIFY that fails returns at once and would
        // leave later tests in the C locale.
        std::setlocale(LC_ALL, locale.constData());
        QVERIFY2(opened.ok(), qPrintable(opened.message));
        const DbResult r =
            server.exec("INSERT INTO [CIndexData] ([SAd], [NetKg]) VALUES (?, ?)", {driver, 12.5});
        QVERIFY2(r.ok(), qPrintable(r.message));
        const QStringList sent = peer.statements().filter("INSERT INTO [CIndexData]");
        QCOMPARE(sent.size(), 1);
        // The text travels as bytes and becomes NVARCHAR only on the server, so no code page comes
        // between. 8000 bytes hold 4000 characters of two bytes each, which is why the two sizes
        // belong together.
        QVERIFY2(sent.first().contains("CAST(CAST(@P1 AS VARBINARY(8000)) AS NVARCHAR(4000))") &&
                     sent.first().contains("@P1 VARBINARY"),
                 qPrintable(sent.first()));
        QSqlQuery q;
        QVERIFY(server.select(q, "SELECT SAd FROM CIndexData WHERE Plaka = ?", {QString("34 ŞĞ 1")}).ok());
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), driver);
        // Lets go of the finished read before the connection is used for the import.
        q = QSqlQuery();

        // The customer import's rows too.
        MusteriData customers(server, {"ADOQuery_M", "ADOQuery_M", "1"});
        // The importer sends its own INSERT, so it is checked on its own for the same casts.
        // start() comes before the first insert().
        MusteriData::Importer import(customers);
        QVERIFY(import.start());
        QVERIFY(import.insert(Customer{0, driver, "1", "", "", "", "", ""}).ok());
        const QStringList imported = peer.statements().filter("INSERT INTO [MusteriData]");
        QCOMPARE(imported.size(), 1);
        QVERIFY2(imported.first().contains("CAST(CAST(@P1 AS VARBINARY(8000)) AS NVARCHAR(4000))"),
                 qPrintable(imported.first()));
    }

    // A server that sends no row counts (NOCOUNT): a new row is told by its key, not by a count.
    void serverWithoutRowCounts_newRowToldByItsKey()
    {
        if (!QSqlDatabase::isDriverAvailable("QODBC"))
            QSKIP("Qt's ODBC driver is not installed");
        TdsPeer peer;
        peer.start();
        Database server("ADOConnection_Ms", DatabaseKind::SqlServer);
        QVERIFY(server.openOdbc(connectionTo(peer.port())).ok());
        // The same field serves as the key to look for and as the row to write.
        const QList<DbField> acme{{"Ad", QString("ACME")}};
        bool inserted = false;
        QVERIFY(server.insertUnlessExists("MusteriData", acme, acme, &inserted).ok());
        QVERIFY(inserted);
        // UPDLOCK and HOLDLOCK keep the looked-up key locked until the transaction ends, even when
        // no row has it yet. Without them two stations could both find the name missing and both
        // insert it.
        QCOMPARE(peer.count("WITH (UPDLOCK, HOLDLOCK)"), 1);
        QCOMPARE(peer.count("INSERT INTO [MusteriData]"), 1);
        // From here on the lookup finds a row. The count of INSERT statements stays at 1, so the
        // second call stops after looking.
        peer.setRows("SELECT 1 FROM [MusteriData]", {"1"});
        QVERIFY(server.insertUnlessExists("MusteriData", acme, acme, &inserted).ok());
        QVERIFY(!inserted);
        QCOMPARE(peer.count("INSERT INTO [MusteriData]"), 1);
    }

    // A server that stops answering in the middle of a save: the operator is told within 20 s,
    // and the save is not sent a second time on a new connection.
    void serverStopsAnswering_duringASave_toldWithin20s_noSecondAttempt()
    {
        if (!QSqlDatabase::isDriverAvailable("QODBC"))
            QSKIP("Qt's ODBC driver is not installed");
        TdsPeer peer;
        // The peer takes the login and the statements before the save, and falls silent only when
        // the insert arrives.
        peer.setHangOn("INSERT INTO [KulData]");
        peer.start();
        Database server("ADOConnection_Ms", DatabaseKind::SqlServer);
        const QString odbc = connectionTo(peer.port());
        QVERIFY(server.openOdbc(odbc).ok());
        int made = 0;
        // This would succeed if it were called, so made staying 0 shows that no new connection is
        // tried, not that one failed.
        server.setReconnect([&] {
            ++made;
            return server.openOdbc(odbc).ok();
        });
        QElapsedTimer clock;
        clock.start();
        // The second function is asked whether the save had landed. It answers no, which would
        // allow another attempt, and still none may follow a timeout.
        const DbResult r = server.runTransaction(
            [&] {
                return server.insertChecked("KulData", {{"Ad", "a"}});
            },
            [] { return std::optional<bool>(false); });
        const qint64 ms = clock.elapsed();
        QCOMPARE(int(r.error), int(DbError::ConnectionLost));
        QVERIFY2(ms < 20000, qPrintable(QString::number(ms) + " ms"));
        QCOMPARE(peer.count("INSERT INTO [KulData]"), 1);
        QCOMPARE(made, 0);
    }

    void serverConnect_optionsAndStatementTimeout_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("used");
        // The 7 comes from the default ServerTimeouts and is added only when the string has no
        // Timeout of its own.
        QTest::newRow("added") << "DRIVER={FreeTDS};SERVER=s;"
                               << "DRIVER={FreeTDS};SERVER=s;Timeout=7;";
        // A separator has to be put in first, or the new key would run into the server's name.
        QTest::newRow("without a last ;") << "DRIVER={FreeTDS};SERVER=s"
                                          << "DRIVER={FreeTDS};SERVER=s;Timeout=7;";
        // The key is known in any case and with blanks around the equals sign, and the file's 90
        // wins over the 7.
        QTest::newRow("the file's own kept") << "SERVER=s;timeout = 90;"
                                             << "SERVER=s;timeout = 90;";
        // Whole keys are compared. A search for the word alone would take ConnectTimeout for the
        // statement's timeout and add nothing.
        QTest::newRow("another key with the word") << "SERVER=s;ConnectTimeout=3;"
                                                   << "SERVER=s;ConnectTimeout=3;Timeout=7;";
    }
    void serverConnect_optionsAndStatementTimeout()
    {
        QFETCH(QString, given);
        QFETCH(QString, used);
        QCOMPARE(Database::withStatementTimeout(given, Database::ServerTimeouts()), used);
        QCOMPARE(Database::odbcConnectOptions(Database::ServerTimeouts()),
                 QString("SQL_ATTR_LOGIN_TIMEOUT=4;SQL_ATTR_CONNECTION_TIMEOUT=7"));
    }

    void queries_areForwardOnly_andWritesReportTheirRows()
    {
        Fixture f;
        QVERIFY(f.db.query().isForwardOnly());
        QSqlQuery q = f.db.query();
        // Undone on purpose: select() has to make the caller's query forward-only again.
        q.setForwardOnly(false);
        QVERIFY(f.db.select(q, "SELECT Id FROM KulData").ok());
        QVERIFY(q.isForwardOnly());
        QVERIFY(f.db.insertChecked("KulData", {{"Ad", "a"}}).ok());
        QVERIFY(f.db.insertChecked("KulData", {{"Ad", "b"}}).ok());
        int rows = -1;
        QVERIFY(f.db.exec("UPDATE KulData SET P = 1", {}, &rows).ok());
        QCOMPARE(rows, 2);
    }

    void runTransaction_lostConnection_data()
    {
        QTest::addColumn<bool>("lose");       // the connection is gone when the transaction starts
        QTest::addColumn<bool>("reconnects"); // making it again works
        QTest::addColumn<int>("landed");      // -1: no check, 0/1: the lost attempt's commit landed
        QTest::addColumn<int>("runs");        // how often the work ran
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("rows");
        // The values read: connection lost, reconnect works, answer of the check, runs of the
        // work, error, rows. When the commit had landed the work runs 0 times and the result is
        // still a success. The 0 rows there come from the test, which only claims an earlier
        // commit and never made one.
        QTest::newRow("connection there") << false << true << 0 << 1 << int(DbError::None) << 1;
        QTest::newRow("lost, made again") << true << true << 0 << 1 << int(DbError::None) << 1;
        QTest::newRow("lost, no check") << true << true << -1 << 1 << int(DbError::None) << 1;
        QTest::newRow("lost, commit had landed") << true << true << 1 << 0 << int(DbError::None) << 0;
        QTest::newRow("lost for good") << true << false << 0 << 0 << int(DbError::ConnectionLost) << 0;
    }
    void runTransaction_lostConnection()
    {
        QFETCH(bool, lose);
        QFETCH(bool, reconnects);
        QFETCH(int, landed);
        QFETCH(int, runs);
        QFETCH(int, error);
        QFETCH(int, rows);
        Fixture f;
        int made = 0;
        // Opens the file again on the same object, so f.db is usable afterwards without the caller
        // noticing.
        f.db.setReconnect([&] {
            ++made;
            return reconnects && f.db.openSqliteFile(f.base.dbPath()).ok();
        });
        if (lose)
            f.db.close();
        int ran = 0;
        const auto work = [&] {
            ++ran;
            return f.db.insertChecked("KulData", {{"Ad", "a"}});
        };
        // A negative value picks the form without a check, where the work is simply run once the
        // connection is back.
        const DbResult r = landed < 0
                               ? f.db.runTransaction(work)
                               : f.db.runTransaction(work, [&] { return std::optional<bool>(landed == 1); });
        QCOMPARE(int(r.error), error);
        QCOMPARE(ran, runs);
        // One attempt to reconnect per transaction, also when it fails.
        QCOMPARE(made, lose ? 1 : 0);
        // When the connection is lost for good there is nothing to count through.
        if (f.db.isOpen())
            QCOMPARE(f.count("KulData"), rows);
    }

    void runTransaction_timedOut_isNotRunAgain()
    {
        // A server that let a statement run out of time: the operator is told at once (as an
        // unreachable server) and the save is not run a second time on a new connection.
        Fixture f;
        int made = 0;
        f.db.setReconnect([&] {
            ++made;
            return f.db.openSqliteFile(f.base.dbPath()).ok();
        });
        int ran = 0;
        int checked = 0;
        const DbResult r = f.db.runTransaction(
            [&] {
                ++ran;
                // The row really is written before the timeout is reported, so the count of 0 at
                // the end shows a rollback and not a missing insert.
                if (DbResult w = f.db.insertChecked("KulData", {{"Ad", "a"}}); !w)
                    return w;
                return DbResult::failure(DbError::TimedOut, "Timeout expired");
            },
            [&] {
                ++checked;
                return std::optional<bool>(false);
            });
        // The timeout is reported as a lost connection, the same error an unreachable server
        // gives.
        QCOMPARE(int(r.error), int(DbError::ConnectionLost));
        QCOMPARE(ran, 1);
        QCOMPARE(made, 0);
        // The check whether the save had landed is not even asked, as it matters only before
        // another attempt.
        QCOMPARE(checked, 0);
        QCOMPARE(f.count("KulData"), 0);
    }

    void read_afterLostConnection_connectsAgainOnce()
    {
        Fixture f;
        QVERIFY(f.db.insertChecked("KulData", {{"Ad", "a"}}).ok());
        int made = 0;
        // Switched to false further down to play a server that stays away.
        bool back = true;
        f.db.setReconnect([&] {
            ++made;
            return back && f.db.openSqliteFile(f.base.dbPath()).ok();
        });
        f.db.close();
        QSqlQuery q;
        // The caller does nothing about the lost connection: select() makes it again by itself and
        // then runs the read.
        QVERIFY(f.db.select(q, "SELECT Ad FROM KulData").ok() && q.next());
        QCOMPARE(q.value(0).toString(), QString("a"));
        QCOMPARE(made, 1);
        QVERIFY(!f.db.connectionLost());
        // Lets go of the old result, so no query is left on the connection when it closes.
        q = QSqlQuery();
        back = false;
        f.db.close();
        QCOMPARE(int(f.db.select(q, "SELECT Ad FROM KulData").error), int(DbError::NotConnected));
        // Two in total, one for each loss, so a read does not keep trying.
        QCOMPARE(made, 2);
        QVERIFY(f.db.connectionLost());
    }

    void runTransaction_failedStatement_rollsBackWithoutReconnecting()
    {
        Fixture f;
        int made = 0;
        f.db.setReconnect([&] { return ++made > 0; });
        // The first insert succeeds and the second statement names a table that does not exist.
        // The connection is fine all the while, so the error is passed on as it is and the first
        // insert is undone.
        const DbResult r = f.db.runTransaction([&] {
            const DbResult first = f.db.insertChecked("KulData", {{"Ad", "a"}});
            return first ? f.db.exec("INSERT INTO NoSuchTable VALUES (1)") : first;
        });
        QCOMPARE(int(r.error), int(DbError::StatementFailed));
        QCOMPARE(made, 0);
        QVERIFY(!f.db.connectionLost());
        QCOMPARE(f.count("KulData"), 0);
    }

    void stationClock_fillsTheServersDateAndTimeColumns_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QVariantList>("added"); // name, value pairs
        // The 250 ms are there to be cut off: the expected stamps and times stop at the second.
        const QDateTime now(QDate(2026, 12, 15), QTime(10, 42, 7, 250));
        const int server = int(DatabaseKind::SqlServer);
        QTest::newRow("stock: the day at midnight")
            << server << "StokData" << QStringList{"UrunAdi"}
            << QVariantList{"Tarih", QDateTime(QDate(2026, 12, 15), QTime(0, 0))};
        QTest::newRow("movement: date and time text")
            << server << "StokHData" << QStringList{"UrunName"}
            << QVariantList{"Tarih", QDate(2026, 12, 15), "Saat", "10:42:07"};
        // This table gets three columns from the one clock reading, so stamp, date and time cannot
        // disagree.
        QTest::newRow("vehicle inside: stamp, date, time")
            << server << "G1IndexData" << QStringList{"Plaka"}
            << QVariantList{"Tarih_saat", QDateTime(QDate(2026, 12, 15), QTime(10, 42, 7)),
                            "GTarih",     QDate(2026, 12, 15),
                            "GSaat",      "10:42:07"};
        // The entry's columns were given and stay as they are; just the two for leaving are added.
        QTest::newRow("dispatch: the entry's own date kept")
            << server << "CIndexData" << QStringList{"Plaka", "GTarih", "GSaat"}
            << QVariantList{"CTarih", QDate(2026, 12, 15), "CSaat", "10:42:07"};
        QTest::newRow("no clock column") << server << "MusteriData" << QStringList{"Ad"} << QVariantList{};
        QTest::newRow("SQLite: its defaults take the local time")
            << int(DatabaseKind::Sqlite) << "StokHData" << QStringList{"UrunName"} << QVariantList{};
    }
    void stationClock_fillsTheServersDateAndTimeColumns()
    {
        QFETCH(int, kind);
        QFETCH(QString, table);
        QFETCH(QStringList, given);
        QFETCH(QVariantList, added);
        QList<DbField> fields;
        // The value is a plain x even for date columns, so a given column that was filled from the
        // clock would show.
        for (const QString &name : given)
            fields.append({name, QString("x")});
        const QList<DbField> row = Database::withStationClock(
            DatabaseKind(kind), table, fields, QDateTime(QDate(2026, 12, 15), QTime(10, 42, 7, 250)));
        // The given fields come first, unchanged and in their order, and the clock's columns
        // follow them.
        QCOMPARE(row.mid(0, fields.size()), fields);
        QList<DbField> extra = row.mid(fields.size());
        // The expected list is flat, name and value in turn: six entries for the vehicle inside
        // mean three columns, with names at 0, 2 and 4.
        QCOMPARE(extra.size(), added.size() / 2);
        for (qsizetype i = 0; i < extra.size(); ++i) {
            QCOMPARE(extra[i].first, added[2 * i].toString());
            QCOMPARE(extra[i].second, added[2 * i + 1]);
        }
    }

    void insertUnlessExists_secondStationFindsTheRow()
    {
        Fixture f;
        // A second station on the same database.
        Database other("Station2", DatabaseKind::Sqlite, &f.log);
        QVERIFY(other.openSqliteFile(f.base.dbPath()).ok());
        // Serves as the key to look for and as the first field of the new row.
        const DbField name{"UrunAdi", "KUM"};
        bool inserted = false;
        QVERIFY(f.db.insertUnlessExists("StokData", {name}, {name, {"NetKg", 0.0}}, &inserted).ok());
        QVERIFY(inserted);
        QVERIFY(other.insertUnlessExists("StokData", {name}, {name, {"NetKg", 0.0}}, &inserted).ok());
        // The call of the other station succeeds without adding anything, so a row made by someone
        // else is not an error.
        QVERIFY(!inserted);
        // Both book the product: one row carries both movements.
        StockMovement m = StockMovement::manual(true, "KUM", 0, "op");
        // The stock moves by the second argument; the movement's own weight is 0 here. The two
        // stations add 100 and 50 to the same row, which gives the 150 below.
        QVERIFY(StockBook(f.db).book(m, 100, MissingStock::Create).ok());
        QVERIFY(StockBook(other).book(m, 50, MissingStock::Create).ok());
        QCOMPARE(f.count("StokData"), 1);
        QSqlQuery q;
        QVERIFY(f.db.select(q, "SELECT NetKg FROM StokData").ok() && q.next());
        QCOMPARE(q.value(0).toDouble(), 150.0);
    }

    void nameIndexes_uniqueUnlessStoredRowsShareAName()
    {
        Fixture f;
        // The fixture's database already has these indexes. They have to go first, or the double
        // name could not be stored and createIndexes() would have nothing to make.
        QVERIFY(f.db.exec("DROP INDEX IX_StokData_UrunAdi").ok());
        QVERIFY(f.db.exec("DROP INDEX IX_UrunData_UrunAdi").ok());
        // Gives the stock table two rows of one name while the product table stays empty, so one
        // index cannot be unique and the other can.
        QVERIFY(f.db.exec("INSERT INTO StokData (UrunAdi) VALUES ('KUM'), ('KUM')").ok());
        QVERIFY(DatabaseStartup::createIndexes(f.db, f.log, "SQLite ", "SQL_Baglan").ok());
        QSqlQuery q;
        QVERIFY(
            f.db.select(q, "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND name LIKE 'IX_%Adi' "
                           "ORDER BY name")
                .ok());
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("IX_StokData_UrunAdi"));
        // A unique index cannot be made over double names, so a plain one is made and the start-up
        // goes on. The log line checked below tells about the double names.
        QVERIFY(!q.value(1).toString().contains("UNIQUE"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("IX_UrunData_UrunAdi"));
        QVERIFY(q.value(1).toString().contains("UNIQUE"));
        QVERIFY(f.logText().contains("StokData.UrunAdi alaninda ayni deger birden cok kayitta var"));
        // The customers' index is the server's alone: the SQLite file imports as fast as before.
        QVERIFY(f.db.select(q, "SELECT 1 FROM sqlite_master WHERE name = 'IX_MusteriData_Ad'").ok());
        QVERIFY(!q.next());
        // A second start finds them and logs nothing more.
        const QString before = f.logText();
        QVERIFY(DatabaseStartup::createIndexes(f.db, f.log, "SQLite ", "SQL_Baglan").ok());
        QCOMPARE(f.logText(), before);
    }

    // Fixes the wording of the log text to the last blank. A blank number drops the "Makina -->"
    // part, but the blank before the error text stays.
    void queryFailureText_serverWording()
    {
        QCOMPARE(Database::queryFailureText(DatabaseKind::SqlServer, "02", "E", "Query_Rapor", "SELECT 1"),
                 QString("Makina -->  02  E Hatasi : [Query_Rapor]-  SELECT 1"));
        QCOMPARE(Database::queryFailureText(DatabaseKind::SqlServer, " ", "E", "Query_Rapor", "SELECT 1"),
                 QString(" E Hatasi : [Query_Rapor]-  SELECT 1"));
    }
};

TOVRELT_TEST_MAIN_CORE(TestDatabase)
#include "test_database.moc"

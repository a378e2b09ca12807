#include "database.h"
#include "errorlog.h"
#include "freshdatabase.h"
#include "testhome.h"
#include "transactionguard.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QtTest>

namespace {

// A program database with its ten tables in the test folder.
struct Fixture
{
    FreshDatabase base{"ZConnection1", 5000, [] { return QDateTime(QDate(2026, 12, 15), QTime(10, 42, 7)); }};
    TestHome &home = base.home;
    ErrorLog &log = base.log;
    Database &db = *base.db;

    QString logText() const { return QString::fromUtf8(home.read("Log/Tovrelt3_Error_26_12.log")); }
    int count(const QString &table)
    {
        QSqlQuery q;
        return db.select(q, "SELECT COUNT(*) FROM " + table).ok() && q.next() ? q.value(0).toInt() : -1;
    }
};

} // namespace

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
        QTest::newRow("sqlite header, garbage after")
            << (QByteArray("SQLite format 3\0", 16) + QByteArray(4096, 'x')) << false
            << int(DbError::NotSqlite) << "SQLite dosyası değil";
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
        QVERIFY2(r.message.contains(words) && r.message.contains(path), qPrintable(r.message));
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
        QVERIFY(other.exec("BEGIN EXCLUSIVE").ok());
        QVERIFY(other.exec("INSERT INTO KulData (Ad) VALUES ('x')").ok());
        Database second("second", DatabaseKind::Sqlite, &f.log);
        const DbResult r = second.openSqliteFile(f.home.file("Tovrelt3.db"), 100);
        QCOMPARE(int(r.error), int(DbError::Locked));
        QVERIFY(f.logText().contains("kilitli"));
        QVERIFY(other.exec("ROLLBACK").ok());
        QVERIFY(second.openSqliteFile(f.home.file("Tovrelt3.db"), 100).ok());
    }

    void checkedWrite_refusesTooWideText_data()
    {
        QTest::addColumn<QString>("plaka");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("20 chars fits") << QString(20, 'P') << true;
        QTest::newRow("21 chars refused") << QString(21, 'P') << false;
        QTest::newRow("20 Turkish letters fit") << QString(20, QChar(0x15E)) << true;
    }
    void checkedWrite_refusesTooWideText()
    {
        QFETCH(QString, plaka);
        QFETCH(bool, accepted);
        Fixture f;
        const DbResult r = f.db.insertChecked("CIndexData", {{"Plaka", plaka}, {"NetKg", 12000.0}});
        QCOMPARE(r.ok(), accepted);
        QCOMPARE(f.count("CIndexData"), accepted ? 1 : 0);
        if (!accepted) {
            QCOMPARE(int(r.error), int(DbError::TooWide));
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
        QCOMPARE(int(f.db.insertChecked("CIndexData", {{"Plaka;DROP", "x"}}).error),
                 int(DbError::UnknownColumn));
        QVERIFY(f.db.upsertChecked("StokData", {{"UrunAdi", "KUM"}}, {{"NetKg", 10.0}}).ok());
        QVERIFY(f.db.upsertChecked("StokData", {{"UrunAdi", "KUM"}}, {{"NetKg", 25.0}}).ok());
        QCOMPARE(f.count("StokData"), 1);
        int rows = -1;
        QCOMPARE(
            int(f.db.updateChecked("StokData", {{"UrunAdi", QString(41, 'u')}}, "Id = ?", {1}, &rows).error),
            int(DbError::TooWide));
        QVERIFY(f.db.updateChecked("StokData", {{"MinKg", 5.0}}, "\"UrunAdi\" = ?", {"KUM"}, &rows).ok());
        QCOMPARE(rows, 1);
        QSqlQuery q;
        QVERIFY(f.db.select(q, "SELECT NetKg, MinKg FROM StokData").ok() && q.next());
        QCOMPARE(q.value(0).toDouble(), 25.0);
        QCOMPARE(q.value(1).toDouble(), 5.0);
    }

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
        QVERIFY(q.isValid());
        QCOMPARE(q.value(0).toString(), QString("kantar"));

        QVERIFY(
            !f.db.openQueryLogged(q, "SELECT Ad FROM Yok\nWHERE S = ?", {"secret-value"}, "ZQuery3", " 01 "));
        QVERIFY(!f.db.openQueryLogged(q, "SELECT Ad FROM Yok WHERE S = ?", {"secret-value"}, "QueryX", "  "));
        const QStringList lines = f.logText().split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3); // the statement's two lines are joined by CR LF
        QVERIFY2(lines.at(0).contains("==> : Makina -->  01 SQLite no such table: Yok"),
                 qPrintable(lines.at(0)));
        QVERIFY(lines.at(0).endsWith(" Hatasi : [ZQuery3]-  SELECT Ad FROM Yok"));
        QCOMPARE(lines.at(1), QString("WHERE S = ?"));
        QVERIFY2(lines.at(2).contains("==> : SQLite no such table: Yok"), qPrintable(lines.at(2)));
        QVERIFY(lines.at(2).endsWith(" Hatasi : [QueryX]-  SELECT Ad FROM Yok WHERE S = ?"));
        QVERIFY(!f.logText().contains("secret-value"));
    }

    void select_runsReadsOnly_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("read");
        QTest::newRow("select") << "SELECT COUNT(*) FROM KulData" << true;
        QTest::newRow("lower case after a comment") << "-- users\n /* all */ select Ad from KulData" << true;
        QTest::newRow("reporting pragma") << "PRAGMA integrity_check" << true;
        QTest::newRow("delete") << "DELETE FROM KulData" << false;
        QTest::newRow("update") << "  UPDATE KulData SET Ad = 'x'" << false;
        QTest::newRow("insert") << "INSERT INTO KulData (Ad) VALUES ('x')" << false;
        QTest::newRow("delete behind a comment") << "/* SELECT */ DELETE FROM KulData" << false;
        QTest::newRow("common table expression") << "WITH d AS (SELECT 1) DELETE FROM KulData" << false;
        QTest::newRow("pragma that sets") << "PRAGMA user_version = 7" << false;
        QTest::newRow("pragma that sets, call form") << "PRAGMA user_version(7)" << false;
    }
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
        QVERIFY(!f.db.select(q, "SELECT Ad FROM KulData; DELETE FROM KulData").ok());
        QCOMPARE(f.count("KulData"), 1);
    }

    void exec_reportsTheRowsItTouched()
    {
        Fixture f;
        for (const char *name : {"a", "b", "a"})
            QVERIFY(f.db.insertChecked("KulData", {{"Ad", name}}).ok());
        int rows = -1;
        QVERIFY(f.db.exec("DELETE FROM KulData WHERE Ad = ?", {"a"}, &rows).ok());
        QCOMPARE(rows, 2);
        QVERIFY(f.db.exec("UPDATE KulData SET P = 3 WHERE Ad = ?", {"none"}, &rows).ok());
        QCOMPARE(rows, 0);
        QVERIFY(!f.db.exec("DELETE FROM Yok", {}, &rows).ok());
        QCOMPARE(rows, 0);
    }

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

/*
 * Checks how DatabaseStartup::open picks a database and what it reports back. Each test builds its
 * own TestHome, log, connector and pair of Database objects, then passes the server and SQLite
 * handles to open and inspects the Outcome. The callbacks given to DatabaseStartup record their
 * calls in local variables, so the questions and messages can be checked without a user present.
 */
#include "database.h"
#include "databasestartup.h"
#include "errorlog.h"
#include "testhome.h"
#include "udlconnector.h"
#include "udlfile.h"

#include <QCoreApplication>
#include <QtTest>

class TestDatabaseStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void serverUnreachable_retryThenGiveUp_runsOnSqlite()
    {
        TestHome home;
        ErrorLog log(home.path(), "Tovrelt3");
        QStringList shown;
        // The made-up driver name makes the connection fail on any machine, so the test needs no
        // server.
        UdlConnector udl(
            home.path(), "Tovrelt3", log, [&](const QString &t) { shown << t; }, "NoSuchDriver");
        QList<RetryQuestion> asked;
        int created = 0;
        DatabaseStartup startup(
            log, udl, "Tovrelt3", home.file("Tovrelt3.db"),
            [&](const RetryQuestion &q) {
                // The question is stored before the size is tested: the first call sees 1 and
                // answers yes, the second sees 2 and answers no.
                asked << q;
                return asked.size() < 2; // "EVET" once, then "VAZGEÇ"
            },
            [&] { return ++created > 0; }, [](int) {});
        Database server("ADOConnection_Ms", DatabaseKind::SqlServer, &log);
        Database lite("ZConnection1", DatabaseKind::Sqlite, &log);
        const DatabaseStartup::Outcome out = startup.open(false, server, lite);
        QCOMPARE(asked.size(), 2);
        // The callback succeeds on every call, so a count of 1 shows that the retry did not run it
        // again.
        QCOMPARE(created, 1);
        QCOMPARE(asked.first().text, QString("MSSQL Veri Taban.\rYenilensin mi?\rVazgeç Tuşuna Tıklayınız."));
        QCOMPARE(asked.first().yesCaption, QString("EVET"));
        QCOMPARE(asked.first().noCaption, QString("VAZGEÇ"));
        QVERIFY(asked.first().noIsDefault);
        // First try: the file was missing and is written; the retry uses it and fails to connect.
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown.at(0).startsWith("Hata Kodu : 001"));
        QCOMPARE(shown.at(1), QString("Baglanti kurmaya calisirken hata! (Tovrelt3)"));
        QVERIFY(out.zLite);
        QCOMPARE(out.statusText, QString("SQLite"));
        QVERIFY(out.result.ok());
        QVERIFY(lite.isOpen());
        QVERIFY(lite.tableExists("CIndexData"));
    }

    void sqliteChosen_badFile_givesTheErrorResult()
    {
        TestHome home;
        home.write("Tovrelt3.db", "not a database at all");
        ErrorLog log(home.path(), "Tovrelt3");
        UdlConnector udl(home.path(), "Tovrelt3", log);
        bool asked = false;
        DatabaseStartup startup(
            log, udl, "Tovrelt3", home.file("Tovrelt3.db"),
            [&](const RetryQuestion &) { return asked = true; }, {}, [](int) {});
        Database server("ADOConnection_Ms", DatabaseKind::SqlServer, &log);
        Database lite("ZConnection1", DatabaseKind::Sqlite, &log);
        const DatabaseStartup::Outcome out = startup.open(true, server, lite);
        QVERIFY(!asked);
        QCOMPARE(int(out.result.error), int(DbError::NotSqlite));
        QVERIFY(!lite.isOpen());
        // No connection file appears, which shows that choosing SQLite leaves the server setup
        // untouched.
        QVERIFY(!QFileInfo::exists(home.file("Tovrelt3.udl")));
    }
};

TOVRELT_TEST_MAIN_CORE(TestDatabaseStartup)
#include "test_databasestartup.moc"

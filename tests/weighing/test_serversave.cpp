#include "entrysave.h"
#include "exitsave.h"
#include "savefixture.h"
#include "tdspeer.h"
#include "udlfile.h"

#include <QtTest>

// The entry save on a SQL Server connection (FreeTDS, against the loopback stand-in, which sends
// no row counts as a server with NOCOUNT in its user options does).
class TestServerSave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newVehicle_savedWithoutRowCounts_textWhole()
    {
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
            QSKIP("Qt's ODBC driver is not installed");
        SaveFixture f;
        f.settings.counters.GFisNo = 41;
        TdsPeer peer;
        peer.start();
        Database server(QStringLiteral("ADOConnection_Ms"), DatabaseKind::SqlServer, &f.log);
        const DbResult opened = server.openOdbc(UdlFile::toOdbcConnectionString(
            QStringLiteral("User ID=kantar;Password=x;Initial Catalog=Tovrelt3;Data Source=127.0.0.1,%1")
                .arg(peer.port())));
        QVERIFY2(opened.ok(), qPrintable(opened.message));
        EntrySave save(server, f.settings, f.ini, nullptr, &f.log,
                       {[] { return false; }, [] { return true; }});

        EntryInput in;
        in.plateText = QStringLiteral("34 ABC 123");
        in.driver = QString::fromUtf8("محمد");
        in.officer = QStringLiteral("MEMUR");
        in.customer = QStringLiteral("ACME İNŞAAT");
        in.product = QStringLiteral("KUM");
        in.weight = 14250.0;
        const EntryResult r = save.KayitIslem(in);
        QVERIFY2(r.saved(), qPrintable(r.message));
        QCOMPARE(r.ticket, QStringLiteral("G42"));
        QCOMPARE(peer.count(QStringLiteral("INSERT INTO [G1IndexData]")), 1);
        // The plate was held from the check to the commit.
        QVERIFY(peer.count(QStringLiteral("FROM [G1IndexData] WITH (UPDLOCK, HOLDLOCK)")) >= 1);
    }

    // The connection drops while the save's commit is on its way, which the server then finishes:
    // the check after the reconnect reads with locks (it waits for a commit still being finished)
    // and finds the row, so the weighing is stored once (one ticket, stock booked once) and the
    // operator told it was saved.
    void connectionLostAtCommit_checkFindsTheCommit_storedOnce_data()
    {
        QTest::addColumn<bool>("exit");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("insert");
        QTest::newRow("entry") << false << "FROM G1IndexData WITH (READCOMMITTEDLOCK) WHERE Plaka = "
                               << "INSERT INTO [G1IndexData]";
        QTest::newRow("exit") << true << "FROM CIndexData WITH (READCOMMITTEDLOCK) WHERE Fisno = "
                              << "INSERT INTO [CIndexData]";
    }
    void connectionLostAtCommit_checkFindsTheCommit_storedOnce()
    {
        QFETCH(bool, exit);
        QFETCH(QString, check);
        QFETCH(QString, insert);
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
            QSKIP("Qt's ODBC driver is not installed");
        SaveFixture f;
        TdsPeer peer;
        peer.setDropOn(QStringLiteral("TM COMMIT"));
        peer.setRows(check, {QStringLiteral("1")});
        peer.start();
        Database server(QStringLiteral("ADOConnection_Ms"), DatabaseKind::SqlServer, &f.log);
        const QString odbc = UdlFile::toOdbcConnectionString(
            QStringLiteral("User ID=kantar;Password=x;Initial Catalog=Tovrelt3;Data Source=127.0.0.1,%1")
                .arg(peer.port()));
        QVERIFY(server.openOdbc(odbc).ok());
        int made = 0;
        server.setReconnect([&] {
            ++made;
            return server.openOdbc(odbc).ok();
        });
        bool saved = false;
        QString message;
        if (exit) {
            ExitSave save(server, f.settings, f.ini, nullptr, &f.log);
            const ExitResult r = save.KayitIslem(exitOf(QStringLiteral("34 ABC 123")));
            saved = r.saved();
            message = r.message;
        } else {
            EntrySave save(server, f.settings, f.ini, nullptr, &f.log,
                           {[] { return false; }, [] { return true; }});
            EntryInput in;
            in.plateText = QStringLiteral("34 ABC 123");
            in.weight = 14250.0;
            const EntryResult r = save.KayitIslem(in);
            saved = r.saved();
            message = r.message;
        }
        QVERIFY2(saved, qPrintable(message));
        QCOMPARE(made, 1);
        QCOMPARE(peer.count(QStringLiteral("TM COMMIT")), 1);
        QCOMPARE(peer.count(insert), 1);
        if (exit)
            QCOMPARE(peer.count(QStringLiteral("INSERT INTO [StokHData]")), 1);
    }
};

TOVRELT_TEST_MAIN_CORE(TestServerSave)
#include "test_serversave.moc"

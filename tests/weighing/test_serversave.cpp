#include "entrysave.h"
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

    // The connection drops while the entry's commit is on its way, which the server then finishes:
    // the check after the reconnect reads with locks (it waits for a commit still being finished)
    // and finds the row, so the vehicle is stored once and the operator told it was saved.
    void connectionLostAtCommit_checkFindsTheCommit_storedOnce()
    {
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
            QSKIP("Qt's ODBC driver is not installed");
        SaveFixture f;
        TdsPeer peer;
        peer.setDropOn(QStringLiteral("TM COMMIT"));
        peer.setRows(QStringLiteral("FROM G1IndexData WITH (READCOMMITTEDLOCK) WHERE Plaka = "),
                     {QStringLiteral("1")});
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
        EntrySave save(server, f.settings, f.ini, nullptr, &f.log,
                       {[] { return false; }, [] { return true; }});
        EntryInput in;
        in.plateText = QStringLiteral("34 ABC 123");
        in.weight = 14250.0;
        const EntryResult r = save.KayitIslem(in);
        QVERIFY2(r.saved(), qPrintable(r.message));
        QCOMPARE(made, 1);
        QCOMPARE(peer.count(QStringLiteral("TM COMMIT")), 1);
        QCOMPARE(peer.count(QStringLiteral("INSERT INTO [G1IndexData]")), 1);
    }
};

TOVRELT_TEST_MAIN_CORE(TestServerSave)
#include "test_serversave.moc"

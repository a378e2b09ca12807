/*
 * Checks that an exit save changes all its tables or none. The save is broken in three ways: a
 * trigger that aborts one chosen write, a second connection that holds the SQLite file, and a
 * child process killed while it saves. The first two compare a snapshot taken before the failed
 * save with one taken after it, then repeat the save on the same ExitSave object to show that it
 * recovers. The kill test has no fixed state to compare with, so it relies on the consistency
 * check and on a lower bound for the rows stored.
 */
#include "entrysave.h"
#include "exitsave.h"
#include "savechecks.h"
#include "savefixture.h"
#include "texthelpers.h"

#include <QProcess>
#include <QtTest>

namespace {

// The ticket G7 and the first weight of 30000 repeat the row that prepare() puts inside, and the
// net is 30000 - 12340 = 17660. A change to one place has to be made in the other too.
ExitInput exitOf(const QString &plate, const QString &product)
{
    ExitInput in;
    in.plateText = plate;
    in.driver = QStringLiteral("ŞOFÖR");
    in.userName = QStringLiteral("operator");
    in.customer = QStringLiteral("ACME");
    in.product = product;
    in.entryTicket = QStringLiteral("G7");
    in.entryDate = QDate(2026, 3, 4);
    in.firstWeight = 30000;
    in.secondWeight = 12340;
    in.netWeight = 17660;
    in.storeFixedTare = true;
    return in;
}

// The stock before any save, from which the consistency check works. It must equal the StokData
// row that prepare() inserts.
const QMap<QString, double> opening{{QStringLiteral("KUM"), 500000}};

// Unloading mode with the fixed tare asked for, a vehicle inside and a stocked product, so every
// write of the exit save has something to do.
void prepare(SaveFixture &f, bool tareRow)
{
    f.settings.behaviour.Yukleme = false;
    // The rows hold the plate in its normalised form while the tests hand the save the raw text,
    // so the save has to arrive at the same form to find them.
    const QString plate = NormalizePlateText(QStringLiteral("34 F 1"));
    QVERIFY(f.db->exec(QStringLiteral("INSERT INTO G1IndexData (Plaka, Fisno, Kg) VALUES (?, 'G7', 30000)"),
                       {plate})
                .ok());
    QVERIFY(f.db->exec(QStringLiteral("INSERT INTO StokData (UrunAdi, NetKg) VALUES ('KUM', 500000)")).ok());
    // Decides which write the save makes to SabitData: without this row it inserts a tare, with it
    // the 12000 is updated.
    if (tareRow)
        QVERIFY(
            f.db->exec(QStringLiteral("INSERT INTO SabitData (Plaka, Kg) VALUES (?, 12000)"), {plate}).ok());
}

} // namespace

class TestSaveReliability : public QObject
{
    Q_OBJECT

private slots:
    void faultAtEveryWrite_leavesDatabaseAsBefore_data();
    void faultAtEveryWrite_leavesDatabaseAsBefore();
    void databaseLockedByAnotherConnection_data();
    void databaseLockedByAnotherConnection();
    void processKilledDuringSaves_leavesOnlyWholeSaves();
};

void TestSaveReliability::faultAtEveryWrite_leavesDatabaseAsBefore_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("tareRow");
    QTest::addColumn<QString>("product");
    QTest::newRow("dispatch row") << "BEFORE INSERT ON CIndexData" << false << "KUM";
    QTest::newRow("removal from the vehicles inside") << "BEFORE DELETE ON G1IndexData" << false << "KUM";
    QTest::newRow("new fixed tare") << "BEFORE INSERT ON SabitData" << false << "KUM";
    QTest::newRow("fixed tare rewritten") << "BEFORE UPDATE ON SabitData" << true << "KUM";
    QTest::newRow("stock change") << "BEFORE UPDATE ON StokData" << false << "KUM";
    // ÇAKIL has no row in StokData, so the save must insert one. KUM would lead to an update and
    // this trigger would not fire.
    QTest::newRow("new stock row") << "BEFORE INSERT ON StokData" << false << "ÇAKIL";
    QTest::newRow("stock movement") << "BEFORE INSERT ON StokHData" << false << "KUM";
}

void TestSaveReliability::faultAtEveryWrite_leavesDatabaseAsBefore()
{
    QFETCH(QString, trigger);
    QFETCH(bool, tareRow);
    QFETCH(QString, product);
    SaveFixture f;
    prepare(f, tareRow);
    // A trigger definition takes no bound values, so the event and table are put into the text.
    // RAISE(ABORT) undoes only the failing statement and leaves earlier writes of the transaction
    // in place; the unchanged snapshot below therefore shows that the save rolled the rest back.
    QVERIFY(
        f.db->exec(QStringLiteral(
                       "CREATE TRIGGER injected_fault %1 BEGIN SELECT RAISE(ABORT, 'injected fault'); END")
                       .arg(trigger))
            .ok());
    const QStringList before = SaveChecks::snapshot(*f.db);
    ExitSave save(*f.db, f.settings, f.ini, nullptr, &f.log);

    const ExitResult failed = save.KayitIslem(exitOf(QStringLiteral("34 F 1"), product));
    QCOMPARE(failed.outcome, SaveOutcome::Failed);
    QVERIFY2(failed.message.contains(QStringLiteral("injected fault")), qPrintable(failed.message));
    QVERIFY(!failed.vehicleRowDeleted);
    QCOMPARE(SaveChecks::snapshot(*f.db), before);
    QCOMPARE(SaveChecks::violations(*f.db, opening), QString());
    // The failed save used up number 2 and does not give it back. The repeated save therefore gets
    // C3, and the gap is accepted so that no number is issued twice.
    QCOMPARE(f.ini.readInteger(QStringLiteral("Tarti"), QStringLiteral("CFisNo"), 0),
             2); // the number is used
    QVERIFY(f.logText().contains(QStringLiteral("injected fault")));

    // With the fault gone the same save goes through whole.
    QVERIFY(f.db->exec(QStringLiteral("DROP TRIGGER injected_fault")).ok());
    const ExitResult saved = save.KayitIslem(exitOf(QStringLiteral("34 F 1"), product));
    QVERIFY2(saved.saved(), qPrintable(saved.message));
    QCOMPARE(saved.ticket, QStringLiteral("C3"));
    QCOMPARE(f.count(QStringLiteral("CIndexData")), 1);
    QCOMPARE(f.count(QStringLiteral("G1IndexData")), 0);
    // The tare is the second weight of the exit, whether it was inserted or replaced the 12000
    // from prepare().
    QCOMPARE(f.scalar(QStringLiteral("SELECT Kg FROM SabitData")).toDouble(), 12340.0);
    QCOMPARE(SaveChecks::violations(*f.db, opening), QString());
}

void TestSaveReliability::databaseLockedByAnotherConnection_data()
{
    QTest::addColumn<bool>("writer");
    QTest::newRow("another writer holds the file") << true;
    QTest::newRow("a reader holds the file at commit") << false;
}

void TestSaveReliability::databaseLockedByAnotherConnection()
{
    QFETCH(bool, writer);
    SaveFixture f(QStringLiteral("ZConnection1"), 200);
    prepare(f, false);
    const QStringList before = SaveChecks::snapshot(*f.db);

    Database other(QStringLiteral("other"), DatabaseKind::Sqlite);
    QVERIFY(other.openSqliteFile(f.dbPath(), 0).ok());
    QVERIFY(other.beginTransaction());
    // Declared outside the branches so that the SELECT stays open, and with it the read lock,
    // while the save is tried.
    QSqlQuery held;
    if (writer)
        QVERIFY(other.exec(QStringLiteral("INSERT INTO MalData (Ad) VALUES ('x')")).ok());
    else
        QVERIFY(
            other.select(held, QStringLiteral("SELECT * FROM CIndexData UNION ALL SELECT * FROM CIndexData"))
                .ok());

    ExitSave save(*f.db, f.settings, f.ini, nullptr, &f.log);
    const ExitResult failed = save.KayitIslem(exitOf(QStringLiteral("34 F 1"), QStringLiteral("KUM")));
    QCOMPARE(failed.outcome, SaveOutcome::Failed);
    // Ends the open SELECT before the rollback, so that nothing on this connection holds the file
    // when the save is repeated.
    held = QSqlQuery();
    QVERIFY(other.rollbackTransaction());
    QCOMPARE(SaveChecks::snapshot(*f.db), before);

    const ExitResult saved = save.KayitIslem(exitOf(QStringLiteral("34 F 1"), QStringLiteral("KUM")));
    QVERIFY2(saved.saved(), qPrintable(saved.message));
    QCOMPARE(SaveChecks::violations(*f.db, opening), QString());
}

void TestSaveReliability::processKilledDuringSaves_leavesOnlyWholeSaves()
{
    SaveFixture f;
    QVERIFY(f.db->exec(QStringLiteral("INSERT INTO StokData (UrunAdi, NetKg) VALUES ('KUM', 500000)")).ok());
    QVERIFY(f.db->exec(QStringLiteral("INSERT INTO StokData (UrunAdi, NetKg) VALUES ('TAS', 0)")).ok());
    const QMap<QString, double> stock{{QStringLiteral("KUM"), 500000}};

    // Each round is killed after a different number of pairs and a different delay, so the kills
    // land at different points of the saves (a pair takes a few milliseconds).
    int expectedPairs = 0;
    for (int round = 0; round < 16; ++round) {
        // Gives 2 to 6 pairs and a delay of 0 to 12 ms. Round 0 waits for 2 pairs and 0 ms, round
        // 3 for 5 pairs and 21 % 13 = 8 ms.
        const int pairs = 2 + round % 5;
        const int delayMs = (round * 7) % 13;
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The child works on the same database and settings file as this process, so the ticket
        // counter carries on from round to round.
        child.start(QStringLiteral(SAVELOOP_PATH),
                    {f.dbPath(), f.ini.path(), QStringLiteral("R%1").arg(round)});
        QVERIFY(child.waitForStarted());
        int seen = 0;
        while (seen < pairs) {
            QVERIFY2(child.waitForReadyRead(20000), "the save loop stopped printing");
            // One arrival can bring several lines. All of them are taken here, because
            // waitForReadyRead() waits for new data and not for lines already buffered.
            while (child.canReadLine()) {
                if (child.readLine().startsWith("pair "))
                    ++seen;
            }
        }
        // Counts only the pairs waited for. The child may finish more before the kill, which is
        // why the final check uses >= and not equality.
        expectedPairs += pairs;
        QTest::qWait(delayMs);
        child.kill();
        QVERIFY(child.waitForFinished(10000));
        // Proves that the kill ended the child; a loop that had stopped by itself would report a
        // normal exit and the round would test nothing.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        // SQLite undoes a transaction left unfinished by a killed process when the file is next
        // read, so the checks from here on see the recovered state.
        QCOMPARE(f.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        const QString broken = SaveChecks::violations(*f.db, stock);
        QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("round %1: %2").arg(round).arg(broken)));
    }
    QVERIFY(f.count(QStringLiteral("CIndexData")) >= expectedPairs);
    // Ticket numbers were issued before their saves: none is stored twice.
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT Fisno) FROM CIndexData")).toInt(), 0);
}

TOVRELT_TEST_MAIN_CORE(TestSaveReliability)
#include "test_savereliability.moc"

/*
 * Runs EntrySave against a real SQLite file and a real settings file, then reads both back. A
 * typical case sets the counters, scripts the operator's answers, saves, and compares the outcome,
 * the rows, and the counters in memory and on disk. The thread through the cases is the order of a
 * save: refusals that cost no number come first, then the counters are stored, then the rows are
 * written. A number that has been issued stays used even when the rows are not stored.
 */
#include "entrysave.h"
#include "fulldisk.h"
#include "savefixture.h"
#include "servertexts.h"
#include "texthelpers.h"

#include <QtTest>

namespace {

// Scripted answers of the two questions, counting how often each was asked.
struct Answers
{
    // True makes the zero weight question cancel the save, while true in overwrite lets the save
    // go on; the defaults therefore let every save through.
    bool cancelZero = false;
    bool overwrite = true;
    int zeroAsked = 0;
    int overwriteAsked = 0;

    // The lambdas hold a pointer to this object, so it must outlive the EntrySave that receives
    // them and must not be moved meanwhile. The tests declare it before the saver for that reason.
    EntrySave::Prompts prompts()
    {
        return {[this] {
                    ++zeroAsked;
                    return cancelZero;
                },
                [this] {
                    ++overwriteAsked;
                    return overwrite;
                }};
    }
};

// Builds an input with every text short enough to be accepted. Passing std::nullopt as the weight
// stands for a display that shows nothing, which is different from a weight of 0.
EntryInput entry(const QString &plate, std::optional<double> weight = 14250.0)
{
    EntryInput in;
    in.plateText = plate;
    in.driver = QStringLiteral("ALİ VELİ");
    in.officer = QStringLiteral("MEMUR");
    in.waybill = QStringLiteral("77");
    in.origin = QStringLiteral("OCAK");
    in.customer = QStringLiteral("ACME İNŞAAT");
    in.product = QStringLiteral("KUM");
    in.weight = weight;
    return in;
}

} // namespace

// Each test builds its own SaveFixture, so rows and counters do not carry over from one case to
// the next. Slots ending in _data supply the rows for the slot of the same name.
class TestEntrySave : public QObject
{
    Q_OBJECT

private slots:
    void newVehicle_storesRowWithSignedWeightAndCounters();
    void zeroWeight_data();
    void zeroWeight();
    void vehicleInside_overwriteDeclined_keepsRowsButUsesNumber();
    void vehicleInside_overwriteAccepted_rewritesEveryRowKeepsEntryTime();
    void fixedTare_upsertedInLoadingModeOnly();
    void textsWithQuotesAndBackslashes_storedExactly();
    void secondSaveWithin1800ms_doesNothing();
    void waybillOff_leavesWaybillCounterAlone();
    void failedWrite_leavesNoRowButUsesNumber();
    void settingsFileNotWritable_savesNothing_data();
    void settingsFileNotWritable_savesNothing();
    void tooLong_refusedBeforeAnyNumber_data();
    void tooLong_refusedBeforeAnyNumber();
    void connectionLost_reconnectsOnceAndSavesWithItsNumber_data();
    void connectionLost_reconnectsOnceAndSavesWithItsNumber();
    void numberStoredAlready_refusedNothingStored_data();
    void numberStoredAlready_refusedNothingStored();
};

// The plain case: no row for the plate, a negative weight and both counters in use. Counters hold
// the last number issued, so 41 gives ticket G42 and 9 gives waybill 10.
void TestEntrySave::newVehicle_storesRowWithSignedWeightAndCounters()
{
    SaveFixture f;
    f.settings.counters.GFisNo = 41;
    f.settings.counters.GIrno = 9;
    f.settings.identity.KantarNo = QStringLiteral("3");
    Answers a;
    EntrySave save(*f.db, f.settings, f.ini, nullptr, &f.log, a.prompts());

    const EntryResult r = save.KayitIslem(entry(QStringLiteral("34abc123"), -20.5));
    QVERIFY2(r.saved(), qPrintable(r.message));
    QCOMPARE(r.plate, QStringLiteral("34 ABC 123"));
    QCOMPARE(r.ticket, QStringLiteral("G42"));
    // The input carried waybill 77; with entry waybills on, the number comes from the counter
    // instead.
    QCOMPARE(r.waybill, QStringLiteral("10"));
    QCOMPARE(f.settings.counters.GFisNo, 42);
    QCOMPARE(f.settings.counters.GIrno, 10);
    // The file must agree with memory, or a restarted program would issue 42 again.
    QCOMPARE(f.ini.readInteger(QStringLiteral("Tarti"), QStringLiteral("GFisNo"), 0), 42);
    QCOMPARE(f.ini.readInteger(QStringLiteral("Tarti"), QStringLiteral("GIrno"), 0), 10);
    // A plate without a row inside must not raise the overwrite question.
    QCOMPARE(a.overwriteAsked, 0);

    QSqlQuery q;
    QVERIFY(f.db->select(q, QStringLiteral(
                                "SELECT Plaka, SAd, KAd, KantarNo, Fisno, Irno, GeYer, Kg, Firma, Cins, "
                                "GTarih, GSaat FROM G1IndexData"))
                .ok());
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("34 ABC 123"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("ALİ VELİ"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("MEMUR"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("3"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("G42"));
    QCOMPARE(q.value(5).toString(), QStringLiteral("10"));
    QCOMPARE(q.value(6).toString(), QStringLiteral("OCAK"));
    QCOMPARE(q.value(7).toDouble(), -20.5);
    QCOMPARE(q.value(8).toString(), QStringLiteral("ACME İNŞAAT"));
    QCOMPARE(q.value(9).toString(), QStringLiteral("KUM"));
    // Date and time come from the clock at the moment of saving, so only their presence can be
    // checked.
    QVERIFY(!q.value(10).toString().isEmpty());
    QVERIFY(!q.value(11).toString().isEmpty());
    QVERIFY(!q.next());
    QCOMPARE(f.count(QStringLiteral("SabitData")), 0);
}

// Crosses the two ways of having no weight with the two answers, since 0 and an empty display must
// lead to the same question.
void TestEntrySave::zeroWeight_data()
{
    QTest::addColumn<bool>("noWeight");
    QTest::addColumn<bool>("cancel");
    QTest::newRow("zero, cancelled") << false << true;
    QTest::newRow("zero, kept") << false << false;
    QTest::newRow("nothing shown, cancelled") << true << true;
    QTest::newRow("nothing shown, kept") << true << false;
}

// Shows that the question comes before any number is issued: a cancelled save leaves no trace, and
// a confirmed one goes through as usual.
void TestEntrySave::zeroWeight()
{
    QFETCH(bool, noWeight);
    QFETCH(bool, cancel);
    SaveFixture f;
    Answers a;
    a.cancelZero = cancel;
    EntrySave save(*f.db, f.settings, f.ini, nullptr, &f.log, a.prompts());

    const EntryResult r = save.KayitIslem(
        entry(QStringLiteral("06 XY 1"), noWeight ? std::nullopt : std::optional<double>(0.0)));
    QCOMPARE(a.zeroAsked, 1);
    if (cancel) {
        QCOMPARE(r.outcome, SaveOutcome::ZeroWeightCancelled);
        QCOMPARE(f.count(QStringLiteral("G1IndexData")), 0);
        QCOMPARE(f.settings.counters.GFisNo, 1); // no number issued
        // Checks that the key is absent, not merely that its value is 1, because a cancelled save
        // must not write the file at all.
        QVERIFY(!f.ini.read().contains(QStringLiteral("Tarti"), QStringLiteral("GFisNo")));
        // The operator can correct the weight and save again at once, without waiting out the
        // block.
        QVERIFY(!save.isBlocked());
    } else {
        QVERIFY(r.saved());
        QCOMPARE(f.scalar(QStringLiteral("SELECT Kg FROM G1IndexData")).toDouble(), 0.0);
        QCOMPARE(f.settings.counters.GFisNo, 2);
    }
}

// Here the question comes after the number is issued. Declining it keeps the old row G1 but moves
// the counter from 5 to 6, in memory and in the file, so G6 is skipped.
void TestEntrySave::vehicleInside_overwriteDeclined_keepsRowsButUsesNumber()
{
    SaveFixture f;
    f.settings.counters.GFisNo = 5;
    // The row is planted with the normalized plate because that is the form a save stores and
    // looks for; 34k1 typed later must meet 34 K 1.
    QVERIFY(f.db->exec(QStringLiteral("INSERT INTO G1IndexData (Plaka, Fisno, Kg) VALUES (?, 'G1', 1000)"),
                       {NormalizePlateText(QStringLiteral("34 K 1"))})
                .ok());
    Answers a;
    a.overwrite = false;
    EntrySave save(*f.db, f.settings, f.ini, nullptr, &f.log, a.prompts());

    const EntryResult r = save.KayitIslem(entry(QStringLiteral("34k1")));
    QCOMPARE(r.outcome, SaveOutcome::OverwriteDeclined);
    QCOMPARE(r.message, QStringLiteral("Kayit Yapilamadi [Plakayi Kontrol Ediniz]."));
    QCOMPARE(a.overwriteAsked, 1);
    QCOMPARE(f.settings.counters.GFisNo, 6);
    QCOMPARE(f.ini.readInteger(QStringLiteral("Tarti"), QStringLiteral("GFisNo"), 0), 6);
    QCOMPARE(f.count(QStringLiteral("G1IndexData")), 1);
    QCOMPARE(f.scalar(QStringLiteral("SELECT Fisno FROM G1IndexData")).toString(), QStringLiteral("G1"));
}

// Overwriting updates by plate and not by a single row, and it keeps the time the vehicle came in.
// The new number, weight and product replace the old ones.
void TestEntrySave::vehicleInside_overwriteAccepted_rewritesEveryRowKeepsEntryTime()
{
    SaveFixture f;
    f.settings.counters.GFisNo = 5;
    const QString plate = NormalizePlateText(QStringLiteral("34 K 1"));
    // Two rows for one plate, so that an update that stops at the first row is noticed.
    for (int i = 0; i < 2; ++i)
        QVERIFY(f.db->exec(QStringLiteral("INSERT INTO G1IndexData (Plaka, Fisno, Kg, GTarih, GSaat) "
                                          "VALUES (?, 'G1', 1000, '2020-01-02', '08:09:10')"),
                           {plate})
                    .ok());
    // A row of another vehicle, to catch an update whose condition is too wide.
    QVERIFY(f.db->exec(QStringLiteral("INSERT INTO G1IndexData (Plaka, Fisno, Kg) VALUES ('OTHER', 'G2', 5)"))
                .ok());
    Answers a;
    EntrySave save(*f.db, f.settings, f.ini, nullptr, &f.log, a.prompts());

    const EntryResult r = save.KayitIslem(entry(QStringLiteral("34 k 1"), 17000));
    QVERIFY(r.saved());
    QVERIFY(r.overwritten);
    QCOMPARE(a.overwriteAsked, 1);
    // Still the two planted rows and the other vehicle's; an insert beside them would give 4.
    QCOMPARE(f.count(QStringLiteral("G1IndexData")), 3);
    QCOMPARE(f.scalar(QStringLiteral(
                          "SELECT COUNT(*) FROM G1IndexData WHERE Plaka = ? AND Fisno = 'G6' AND Kg = 17000 "
                          "AND Cins = 'KUM' AND GTarih = '2020-01-02' AND GSaat = '08:09:10'"),
                      {plate})
                 .toInt(),
             2);
    QCOMPARE(f.scalar(QStringLiteral("SELECT Fisno FROM G1IndexData WHERE Plaka = 'OTHER'")).toString(),
             QStringLiteral("G2"));
    QCOMPARE(f.settings.counters.GFisNo, 6);
}

// Follows one station through three saves: the tare is inserted, then rewritten for the same
// plate, then left out in unloading mode.
void TestEntrySave::fixedTare_upsertedInLoadingModeOnly()
{
    SaveFixture f;
    f.settings.counters.GFisNo = 10;
    Answers a;
    EntrySave save(*f.db, f.settings, f.ini, nullptr, &f.log, a.prompts());

    EntryInput in = entry(QStringLiteral("16 T 5"), 12340);
    in.storeFixedTare = true;
    QVERIFY(save.KayitIslem(in).saved());
    // The tare row stores the bare number 11, while the entry row of the same save stores it with
    // its letter as G11.
    QCOMPARE(f.scalar(QStringLiteral("SELECT Fisno FROM SabitData")).toString(), QStringLiteral("11"));
    QCOMPARE(f.scalar(QStringLiteral("SELECT Fisno FROM G1IndexData")).toString(), QStringLiteral("G11"));
    QCOMPARE(f.scalar(QStringLiteral("SELECT Kg FROM SabitData")).toDouble(), 12340.0);

    // A second save of the same plate rewrites its tare instead of adding another row.
    EntrySave later(*f.db, f.settings, f.ini, nullptr, &f.log, a.prompts());
    in.weight = 12500;
    // This saver is a new object because the block after a save belongs to the object that made
    // it; the first one would still answer Blocked here.
    QVERIFY(later.KayitIslem(in).saved());
    QCOMPARE(f.count(QStringLiteral("SabitData")), 1);
    // SQLite writes a real number with its fraction when it joins it to text, hence 12500.0. The
    // 12 shows that the ticket number was renewed together with the weight.
    QCOMPARE(f.scalar(QStringLiteral("SELECT Kg || '/' || Fisno FROM SabitData")).toString(),
             QStringLiteral("12500.0/12"));

    // The box is not offered in unloading mode; a ticked value coming through is not stored.
    f.settings.behaviour.Yukleme = false;
    EntrySave unloading(*f.db, f.settings, f.ini, nullptr, &f.log, a.prompts());
    EntryInput other = entry(QStringLiteral("16 T 6"), 9000);
    other.storeFixedTare = true;
    QVERIFY(unloading.KayitIslem(other).saved());
    QCOMPARE(f.count(QStringLiteral("SabitData")), 1);
}

// The texts hold quotes, semicolons, backslashes and whole SQL statements. They come back
// unchanged only if they reach the database as values and not as part of the statement.
void TestEntrySave::textsWithQuotesAndBackslashes_storedExactly()
{
    SaveFixture f;
    Answers a;
    EntrySave save(*f.db, f.settings, f.ini, nullptr, &f.log, a.prompts());
    EntryInput in = entry(QStringLiteral("o'ne;\\x\""));
    in.customer = QStringLiteral("A'; DROP TABLE G1IndexData; --\\");
    in.driver = QStringLiteral("\"Hızlı\" \\ Ali");
    in.origin = QStringLiteral("'); DELETE FROM SabitData; --");

    const EntryResult r = save.KayitIslem(in);
    QVERIFY(r.saved());
    // The plate is the one text a save reshapes, so it is compared with its normalized form; the
    // others must equal the input.
    QCOMPARE(r.plate, NormalizePlateText(in.plateText));
    QSqlQuery q;
    QVERIFY(f.db->select(q, QStringLiteral("SELECT Plaka, Firma, SAd, GeYer FROM G1IndexData")).ok());
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), r.plate);
    QCOMPARE(q.value(1).toString(), in.customer);
    QCOMPARE(q.value(2).toString(), in.driver);
    QCOMPARE(q.value(3).toString(), in.origin);
}

// Uses a clock the test moves by hand, so the edge of the block can be hit exactly. The first save
// is at 1000: at 2799 a save is still refused, at 2800 it is accepted.
void TestEntrySave::secondSaveWithin1800ms_doesNothing()
{
    SaveFixture f;
    qint64 now = 1000;
    Answers a;
    EntrySave save(*f.db, f.settings, f.ini, nullptr, &f.log, a.prompts(), [&now] { return now; });

    QVERIFY(save.KayitIslem(entry(QStringLiteral("34 A 1"))).saved());
    QVERIFY(save.isBlocked());
    now += 1799;
    const EntryResult blocked = save.KayitIslem(entry(QStringLiteral("34 A 2")));
    QCOMPARE(blocked.outcome, SaveOutcome::Blocked);
    // A blocked call issues nothing: its result has ticket number 0 and the counter stays at 2.
    QCOMPARE(blocked.ticketNo, 0);
    QCOMPARE(f.settings.counters.GFisNo, 2);
    QCOMPARE(f.count(QStringLiteral("G1IndexData")), 1);
    now += 1;
    QVERIFY(!save.isBlocked());
    QVERIFY(save.KayitIslem(entry(QStringLiteral("34 A 2"))).saved());
    // The next number is 3, so the blocked call left no gap.
    QCOMPARE(f.settings.counters.GFisNo, 3);
}

// With entry waybills switched off, the save must neither raise the counter nor write its key;
// otherwise numbers would vanish with no paper bearing them.
void TestEntrySave::waybillOff_leavesWaybillCounterAlone()
{
    SaveFixture f;
    f.settings.reports.G_IrGor = false;
    f.settings.counters.GIrno = 50;
    Answers a;
    EntrySave save(*f.db, f.settings, f.ini, nullptr, &f.log, a.prompts());
    EntryInput in = entry(QStringLiteral("34 A 1"));
    in.waybill.clear(); // the hidden field
    const EntryResult r = save.KayitIslem(in);
    QVERIFY(r.saved());
    QCOMPARE(f.settings.counters.GIrno, 50);
    QVERIFY(!f.ini.read().contains(QStringLiteral("Tarti"), QStringLiteral("GIrno")));
    // An empty text and a database NULL both pass this comparison.
    QCOMPARE(f.scalar(QStringLiteral("SELECT Irno FROM G1IndexData")).toString(), QString());
}

// Makes the second of the two writes fail, to prove that both belong to one transaction. The
// number was stored earlier, outside it, so the counter stays at 2 while both tables end up empty.
void TestEntrySave::failedWrite_leavesNoRowButUsesNumber()
{
    SaveFixture f;
    Answers a;
    EntrySave save(*f.db, f.settings, f.ini, nullptr, &f.log, a.prompts());
    EntryInput in = entry(QStringLiteral("34 A 1"));
    in.storeFixedTare = true;
    // The tare is the second write: the first one must not stay behind.
    QVERIFY(f.db->exec(QStringLiteral("CREATE TRIGGER fail_tare BEFORE INSERT ON SabitData "
                                      "BEGIN SELECT RAISE(ABORT, 'disk full'); END"))
                .ok());
    const EntryResult r = save.KayitIslem(in);
    QCOMPARE(r.outcome, SaveOutcome::Failed);
    // The trigger's own words must reach the operator's message, so the cause is not replaced by a
    // general one.
    QVERIFY(r.message.contains(QStringLiteral("disk full")));
    QCOMPARE(f.count(QStringLiteral("G1IndexData")), 0);
    QCOMPARE(f.count(QStringLiteral("SabitData")), 0);
    QCOMPARE(f.settings.counters.GFisNo, 2);
    QCOMPARE(f.ini.readInteger(QStringLiteral("Tarti"), QStringLiteral("GFisNo"), 0), 2);
    QVERIFY(f.logText().contains(QStringLiteral("SabitData")));
}

// Each row names a different obstacle to writing the settings file and a part of the message the
// operator must see for it.
void TestEntrySave::settingsFileNotWritable_savesNothing_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder in its place") << "folder" << QStringLiteral("klasör");
    QTest::newRow("disk full") << "full disk" << QStringLiteral("Diskte yer kalmadı");
    QTest::newRow("file size limit") << "size limit" << QStringLiteral("Dosya boyutu sınırı aşıldı");
}

// The counters must be on disk before a row may use them. If they cannot be stored, the save stops
// there, because after a restart the old counter would lead to the same number again.
void TestEntrySave::settingsFileNotWritable_savesNothing()
{
    QFETCH(QString, place);
    QFETCH(QString, reason);
    SaveFixture f;
    Answers a;
    std::unique_ptr<TmpfsFolder> disk;
    QString iniPath = f.home.file(QStringLiteral("blocked.ini"));
    // The next number has one digit more: the file must grow (a counter of the same width is
    // rewritten in place, which needs no room).
    f.settings.counters.GFisNo = 9;
    const QByteArray before("[Tarti]\r\nGFisNo=9\r\n");
    if (place == QLatin1String("folder")) {
        // A folder where the file should be: the file can be neither replaced nor written.
        QVERIFY(QDir().mkpath(iniPath));
    } else if (place == QLatin1String("full disk")) {
        // This case needs a small file system of its own; where it cannot be set up, the case is
        // skipped rather than failed.
        disk = std::make_unique<TmpfsFolder>();
        if (!disk->isValid())
            QSKIP(qPrintable(disk->whyNot()));
        iniPath = disk->file(QStringLiteral("Tovrelt3.ini"));
        QFile file(iniPath);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(before) == before.size());
        file.close();
        // The disk is filled only after the old counters are in place, so the save meets a
        // readable file that has no room to grow.
        disk->fill();
    } else {
        f.home.write(QStringLiteral("blocked.ini"), before);
    }
    EntrySave save(*f.db, f.settings, IniFile(iniPath), nullptr, &f.log, a.prompts());
    EntryResult r;
    {
        // Every file of the process stops growing, the database's too: a save that went on
        // after the counters would end as a failed database write, not as this outcome.
        std::unique_ptr<FileSizeLimit> limit;
        // The limit is lifted when the block ends, before the checks below read the files.
        if (place == QLatin1String("size limit"))
            limit = std::make_unique<FileSizeLimit>(8);
        r = save.KayitIslem(entry(QStringLiteral("34 A 1")));
    }
    QCOMPARE(r.outcome, SaveOutcome::CountersNotStored);
    QVERIFY2(r.message.contains(reason), qPrintable(r.message));
    QCOMPARE(f.count(QStringLiteral("G1IndexData")), 0);
    QCOMPARE(f.settings.counters.GFisNo, 10); // used up in this run, never issued twice
    if (place != QLatin1String("folder")) {
        QFile file(iniPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A failed write must leave the old bytes as they were; an emptied or half-written file
        // would make the numbering start over.
        QCOMPARE(file.readAll(), before); // the stored counters are not lost
    }
}

// Lengths just above the limits named in the messages: 41 against 40, 151 against 150, and 22
// against 20 for the driver.
void TestEntrySave::tooLong_refusedBeforeAnyNumber_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("words");
    QTest::newRow("driver of 22") << "driver" << 22 << "Şoför adı en fazla 20 karakter";
    QTest::newRow("product of 41") << "product" << 41 << "Mal cinsi en fazla 40 karakter";
    QTest::newRow("customer of 151") << "customer" << 151 << "Müşteri adı en fazla 150 karakter";
}

// A text that does not fit its column must be found before the counters move, so the corrected
// save gets the number this one would have had.
void TestEntrySave::tooLong_refusedBeforeAnyNumber()
{
    QFETCH(QString, field);
    QFETCH(int, length);
    QFETCH(QString, words);
    SaveFixture f;
    Answers answers;
    EntrySave save(*f.db, f.settings, f.ini, nullptr, &f.log, answers.prompts());
    const qint32 before = f.settings.counters.GFisNo;
    EntryInput in = entry(QStringLiteral("34 A 1"));
    // The letter ğ is one character but two bytes in UTF-8; the limits in the messages are given
    // in characters.
    const QString text(length, QChar(0x011F));
    if (field == QLatin1String("driver"))
        in.driver = text;
    else if (field == QLatin1String("product"))
        in.product = text;
    else
        in.customer = text;
    const EntryResult r = save.KayitIslem(in);
    QCOMPARE(r.outcome, SaveOutcome::TooLong);
    QVERIFY2(r.message.startsWith(words), qPrintable(r.message));
    QCOMPARE(f.settings.counters.GFisNo, before);
    QCOMPARE(f.count(QStringLiteral("G1IndexData")), 0);
    QVERIFY(!save.isBlocked()); // a refused save does not block the corrected one
}

// The same lost connection with the two possible results of the one reconnect attempt.
void TestEntrySave::connectionLost_reconnectsOnceAndSavesWithItsNumber_data()
{
    QTest::addColumn<bool>("serverBack");
    QTest::newRow("server back") << true;
    QTest::newRow("server gone") << false;
}

// The connection is closed before the save, so the save itself has to notice and restore it. In
// both cases the ticket is G42: the retry keeps the number already issued and does not take a
// second one.
void TestEntrySave::connectionLost_reconnectsOnceAndSavesWithItsNumber()
{
    QFETCH(bool, serverBack);
    SaveFixture f;
    f.settings.counters.GFisNo = 41;
    f.settings.language.DilName = QStringLiteral("TR");
    int reconnects = 0;
    // Stands in for the program's reconnect step; returning false tells the database that the
    // server is still away.
    f.db->setReconnect([&] {
        ++reconnects;
        return serverBack && f.db->openSqliteFile(f.dbPath()).ok();
    });
    // The connection went away since the last statement (a server restart).
    f.db->close();
    Answers a;
    EntrySave save(*f.db, f.settings, f.ini, nullptr, &f.log, a.prompts());
    const EntryResult r = save.KayitIslem(entry(QStringLiteral("34 ABC 1")));

    // One attempt only, also when it fails, so the operator is not kept waiting by repeated tries.
    QCOMPARE(reconnects, 1);
    QCOMPARE(r.ticket, QStringLiteral("G42"));
    QCOMPARE(f.settings.counters.GFisNo, 42);
    if (!serverBack) {
        QCOMPARE(r.outcome, SaveOutcome::Failed);
        // The operator gets the text about the unreachable server in the set language, not the
        // driver's own error.
        QCOMPARE(r.message, ServerNotReachableText(QStringLiteral("TR")));
        return;
    }
    QVERIFY2(r.saved(), qPrintable(r.message));
    QCOMPARE(f.count(QStringLiteral("G1IndexData")), 1);
    QCOMPARE(f.scalar(QStringLiteral("SELECT Fisno FROM G1IndexData")).toString(), QStringLiteral("G42"));
}

// The member functions defined below are still part of this class; their slots are declared in it,
// which is enough for the main function and the moc code.
TOVRELT_TEST_MAIN_CORE(TestEntrySave)
#include "test_entrysave.moc"

void TestEntrySave::numberStoredAlready_refusedNothingStored_data()
{
    // The save will issue number 7 for both ticket and waybill. Each record puts a 7 where it may
    // or may not collide, and an empty refusal means that the save must go through.
    QTest::addColumn<QString>("record"); // already stored; %1 the station
    QTest::addColumn<bool>("exitWaybills");
    QTest::addColumn<QString>("refusal");
    const QString inside =
        QStringLiteral("INSERT INTO G1IndexData (KantarNo, Plaka, Fisno, Irno) VALUES ('%1', "
                       "'ESKİ', '%2', '%3')");
    const QString dispatch = QStringLiteral("INSERT INTO CIndexData (KantarNo, Plaka, Fisno, GFisno, Irno) "
                                            "VALUES ('%1', 'ESKİ', 'C1', '%2', '%3')");
    QTest::newRow("ticket of a vehicle inside")
        << inside.arg(QStringLiteral("1"), QStringLiteral("G7"), QStringLiteral("1")) << false
        << "G7 numaralı fiş";
    QTest::newRow("ticket a dispatch came in with")
        << dispatch.arg(QStringLiteral("1"), QStringLiteral("G7"), QStringLiteral("1")) << false
        << "G7 numaralı fiş";
    // The ticket stored here is G1, so only the waybill can collide; a vehicle inside holds an
    // entry waybill whatever the exit setting is.
    QTest::newRow("waybill of a vehicle inside")
        << inside.arg(QStringLiteral("1"), QStringLiteral("G1"), QStringLiteral("7")) << true
        << "7 numaralı irsaliye";
    // With exit waybills off, the dispatch row carries the number from its entry, so 7 counts as
    // used.
    QTest::newRow("waybill a dispatch carries from its entry")
        << dispatch.arg(QStringLiteral("1"), QStringLiteral("G1"), QStringLiteral("7")) << false
        << "7 numaralı irsaliye";
    // The exit issues its own waybills: a dispatch's number is not an entry's.
    QTest::newRow("a dispatch's own waybill")
        << dispatch.arg(QStringLiteral("1"), QStringLiteral("G1"), QStringLiteral("7")) << true << "";
    // Both ticket and waybill are 7, yet nothing collides: numbers need to be unique only within
    // one station.
    QTest::newRow("another station's ticket")
        << inside.arg(QStringLiteral("2"), QStringLiteral("G7"), QStringLiteral("7")) << false << "";
}

// Counters set back to 6 with number 7 stored: the entry is refused and stores nothing; the number
// stays used and the counters pass the stored ones, so the next save issues 8.
void TestEntrySave::numberStoredAlready_refusedNothingStored()
{
    QFETCH(QString, record);
    QFETCH(bool, exitWaybills);
    QFETCH(QString, refusal);
    SaveFixture f;
    QVERIFY(f.db->exec(record).ok());
    f.settings.reports.G_IrGor = true;
    f.settings.reports.C_IrGor = exitWaybills;
    f.settings.counters.GFisNo = 6;
    f.settings.counters.GIrno = 6;
    Answers a;
    qint64 now = 0;
    EntrySave save(*f.db, f.settings, f.ini, nullptr, &f.log, a.prompts(), [&now] { return now; });
    const QString plate = QStringLiteral("34 YEN 1");

    const EntryResult r = save.KayitIslem(entry(plate));
    const auto rowsOfPlate = [&] {
        return f.scalar(QStringLiteral("SELECT COUNT(*) FROM G1IndexData WHERE Plaka = '34 YEN 1'")).toInt();
    };
    // Without a collision the test ends here; the rest concerns refused saves.
    if (refusal.isEmpty()) {
        QVERIFY2(r.saved(), qPrintable(r.message));
        QCOMPARE(rowsOfPlate(), 1);
        return;
    }
    QCOMPARE(r.outcome, SaveOutcome::Failed);
    QVERIFY2(r.message.contains(refusal), qPrintable(r.message));
    // The message already names the number the next attempt will get, so the operator knows that
    // saving again helps.
    QVERIFY2(r.message.contains(QStringLiteral("Sıradaki fiş numarası G8")), qPrintable(r.message));
    QCOMPARE(rowsOfPlate(), 0);
    QCOMPARE(f.ini.readInteger(QStringLiteral("Tarti"), QStringLiteral("GFisNo"), 0), 7);

    // Moves the clock past the block, so the second attempt cannot be turned away for coming too
    // soon.
    now += EntrySave::BlockMs;
    const EntryResult next = save.KayitIslem(entry(plate));
    QVERIFY2(next.saved(), qPrintable(next.message));
    // Ticket and waybill are both 8, even where only one of them collided: the refused save used
    // up its 7 in both counters.
    QCOMPARE(f.scalar(QStringLiteral("SELECT Fisno || '/' || Irno FROM G1IndexData WHERE Plaka = '34 YEN 1'"))
                 .toString(),
             QStringLiteral("G8/8"));
}

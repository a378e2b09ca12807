/*
 * Runs exit weighings through ExitSave::KayitIslem against an SQLite database and a settings file,
 * then reads both back. A successful save takes the next ticket and waybill numbers from the
 * counters, stores the counters in the settings file, and only then writes the dispatch
 * (CIndexData), the stock balance (StokData) with its movement (StokHData), and removes the
 * vehicle from those inside (G1IndexData). The cases cover both directions, loading and unloading,
 * and the refusals, which must leave these tables as they were. Each test builds its own
 * SaveFixture, so no counters or rows carry over from one data row to the next.
 */
#include "exitsave.h"
#include "fulldisk.h"
#include "savechecks.h"
#include "savefixture.h"
#include "servertexts.h"
#include "texthelpers.h"

#include <QtTest>

namespace {

// Puts a vehicle inside with entry ticket G41 and 12340 kg. The plate is normalised first because
// the save looks for the normalised form; a raw "34 abc123" would stay behind. A failing QVERIFY
// returns from this helper only, so the calling test is marked as failed but goes on.
void addInside(SaveFixture &f, const QString &plate)
{
    QVERIFY(f.db->exec(QStringLiteral("INSERT INTO G1IndexData (Plaka, Fisno, Kg) VALUES (?, 'G41', 12340)"),
                       {NormalizePlateText(plate)})
                .ok());
}

// Gives a product its opening balance. Product names are stored without surrounding blanks, as the
// save trims them before it looks for the stock row.
void addStock(SaveFixture &f, const QString &product, double kg)
{
    QVERIFY(f.db->exec(QStringLiteral("INSERT INTO StokData (UrunAdi, NetKg) VALUES (?, ?)"), {product, kg})
                .ok());
}

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot ending in _data is not a test
// itself: it fills the table for the slot of the same name, which then runs once per row and reads
// its values with QFETCH. The column names and types must match on both sides.
class TestExitSave : public QObject
{
    Q_OBJECT

private slots:
    void save_data();
    void save();
    void fixedTareVehicle_noDeleteAndTareStoredWhenUnloading();
    void onlyTheEntryWeighedOut_leavesTheVehiclesInside_data();
    void onlyTheEntryWeighedOut_leavesTheVehiclesInside();
    void productWithoutStockRow_startsFromZero_data();
    void productWithoutStockRow_startsFromZero();
    void blankOfficer_isTheLoggedInUser();
    void savingSwitchedOff_writesAndIssuesNothing();
    void countersNotStored_vehicleStaysInside();
    void quotesBackslashesAndLongTexts_storedExactly();
    void waybillOff_keepsTypedWaybill();
    void tooLong_refusedBeforeAnyNumber_data();
    void tooLong_refusedBeforeAnyNumber();
    void negativeNet_storedOnlyWhenConfirmed_data();
    void negativeNet_storedOnlyWhenConfirmed();
    void withoutProduct_storedWithoutStockMovement_data();
    void withoutProduct_storedWithoutStockMovement();
    void connectionLost_reconnectsAndSavesOnceWithItsNumber_data();
    void connectionLost_reconnectsAndSavesOnceWithItsNumber();
    void numberStoredAlready_refusedVehicleStaysInside_data();
    void numberStoredAlready_refusedVehicleStaysInside();
};

void TestExitSave::save_data()
{
    QTest::addColumn<bool>("loading");
    QTest::newRow("loading") << true;
    QTest::newRow("unloading") << false;
}

// The full path of one ordinary save in both directions, checked column by column in each table it
// touches.
void TestExitSave::save()
{
    QFETCH(bool, loading);
    SaveFixture f;
    f.settings.behaviour.Yukleme = loading;
    f.settings.identity.KantarNo = QStringLiteral("2");
    f.settings.counters.CFisNo = 1; // a fresh settings file: the first save issues "C2"
    f.settings.counters.CIrno = 30;
    addInside(f, QStringLiteral("34 ABC 123"));
    // Both spellings normalise to "34 ABC 123", so the two rows share plate and ticket, and one
    // exit must remove both. The plate 06 ZZ 9 shows that the removal goes no further.
    addInside(f, QStringLiteral("34 abc123")); // the same vehicle twice
    addInside(f, QStringLiteral("06 ZZ 9"));
    addStock(f, QStringLiteral("KUM"), 100000);
    ExitSave save(*f.db, f.settings, f.ini, nullptr, &f.log);

    // A third spelling of the same plate, to show that the exit is normalised before it is matched
    // with the vehicles inside.
    ExitInput in = exitOf(QStringLiteral("34abc 123"));
    // Unloading enters full and leaves empty, so the weights are swapped: 30000 - 12340 = 17660,
    // the same net as for loading. The expected values below can therefore be shared.
    if (!loading) {
        in.firstWeight = 30000;
        in.secondWeight = 12340;
    }
    const ExitResult r = save.KayitIslem(in);
    QVERIFY2(r.saved(), qPrintable(r.message));
    // The counter holds the last number issued, not the next one: 1 gives C2, and waybill 30 gives
    // 31.
    QCOMPARE(r.ticket, QStringLiteral("C2"));
    QCOMPARE(r.waybill, QStringLiteral("31"));
    QVERIFY(r.vehicleRowDeleted);
    QVERIFY(!r.stockRowCreated);
    // The counters must reach the settings file, not just memory, or a restart would issue the
    // same numbers again. The default of 0 makes a missing key fail the comparison.
    QCOMPARE(f.ini.readInteger(QStringLiteral("Tarti"), QStringLiteral("CFisNo"), 0), 2);
    QCOMPARE(f.ini.readInteger(QStringLiteral("Tarti"), QStringLiteral("CIrno"), 0), 31);

    QSqlQuery q;
    QVERIFY(f.db->select(q, QStringLiteral(
                                "SELECT Plaka, SAd, KAd, Irno, KantarNo, GeYer, Fisno, SonKg, CYer, Mu, "
                                "Cins, GFisno, GSaat, GTarih, IlkKg, NetKg, CTarih, CSaat FROM CIndexData"))
                .ok());
    QVERIFY(q.next());
    // The first seven columns in the order of the SELECT. The third is the officer typed for the
    // exit, which differs from the logged-in user that the stock movement records.
    const QStringList expected{
        QStringLiteral("34 ABC 123"), QStringLiteral("ALİ VELİ"), QStringLiteral("ÇIKIŞ MEMURU"),
        QStringLiteral("31"),         QStringLiteral("2"),        QStringLiteral("OCAK"),
        QStringLiteral("C2")};
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(q.value(i).toString(), expected[i]);
    QCOMPARE(q.value(7).toDouble(), in.secondWeight);
    QCOMPARE(q.value(8).toString(), QStringLiteral("ŞANTİYE 4"));
    QCOMPARE(q.value(9).toString(), QStringLiteral("ACME İNŞAAT"));
    QCOMPARE(q.value(10).toString(), QStringLiteral(" KUM ")); // untrimmed in the dispatch row
    QCOMPARE(q.value(11).toString(), QStringLiteral("G41"));
    QCOMPARE(q.value(12).toString(), QStringLiteral("08:09:10"));
    QCOMPARE(q.value(13).toString(), QStringLiteral("2026-03-04"));
    QCOMPARE(q.value(14).toDouble(), in.firstWeight);
    QCOMPARE(q.value(15).toDouble(), 17660.0);
    // The test sets no exit date or time, so it can only check that both are filled in.
    QVERIFY(!q.value(16).toString().isEmpty());
    QVERIFY(!q.value(17).toString().isEmpty());
    QVERIFY(!q.next());

    QCOMPARE(f.count(QStringLiteral("G1IndexData")), 1); // both rows of the vehicle gone, the other stays
    // Loading takes goods out of stock and unloading brings them in: 100000 - 17660 = 82340, or
    // 100000 + 17660 = 117660. The dispatch holds " KUM " with blanks, yet the row KUM must be
    // found.
    QCOMPARE(f.scalar(QStringLiteral("SELECT NetKg FROM StokData WHERE UrunAdi = 'KUM'")).toDouble(),
             loading ? 100000.0 - 17660 : 100000.0 + 17660);

    QVERIFY(f.db->select(q, QStringLiteral(
                                "SELECT FirmaAd, GC, SevkAdres, Ir_No, Plaka, UrunName, Kulanici, FisNoC, "
                                "FisNoG, CNetKg, GNetKg FROM StokHData"))
                .ok());
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("ACME İNŞAAT"));
    // GC is 1 in both directions, so it does not tell them apart. The direction shows in which
    // pair is filled: FisNoC with CNetKg for loading, FisNoG with GNetKg for unloading, the other
    // pair being 0.
    QCOMPARE(q.value(1).toInt(), 1);
    QCOMPARE(q.value(2).toString(), QStringLiteral("ŞANTİYE 4"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("31"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("34 ABC 123"));
    QCOMPARE(q.value(5).toString(), QStringLiteral("KUM"));
    QCOMPARE(q.value(6).toString(), QStringLiteral("operator"));
    // The movement holds the bare number 2, while the dispatch holds "C2".
    QCOMPARE(q.value(7).toString(), loading ? QStringLiteral("2") : QStringLiteral("0"));
    QCOMPARE(q.value(8).toString(), loading ? QStringLiteral("0") : QStringLiteral("2"));
    QCOMPARE(q.value(9).toDouble(), loading ? 17660.0 : 0.0);
    QCOMPARE(q.value(10).toDouble(), loading ? 0.0 : 17660.0);
    QVERIFY(!q.next());
    // A fixed tare is stored on request only, and this exit did not ask for one.
    QCOMPARE(f.count(QStringLiteral("SabitData")), 0);

    // An empty text means that the tables agree with each other, given that KUM started at 100000.
    QCOMPARE(SaveChecks::violations(*f.db, {{QStringLiteral("KUM"), 100000}}), QString());
}

// A vehicle with a fixed tare has no entry inside, so the save must succeed without removing a
// row. When unloading, its exit weight is the empty weight and can be kept as the tare for later
// visits.
void TestExitSave::fixedTareVehicle_noDeleteAndTareStoredWhenUnloading()
{
    SaveFixture f;
    f.settings.behaviour.Yukleme = false;
    f.settings.counters.CFisNo = 8;
    addStock(f, QStringLiteral("KUM"), 0);
    ExitSave save(*f.db, f.settings, f.ini, nullptr, &f.log);

    ExitInput in = exitOf(QStringLiteral("16 T 5"));
    in.firstWeight = 30000;
    in.secondWeight = 12340;
    in.storeFixedTare = true;
    ExitResult r = save.KayitIslem(in);
    QVERIFY(r.saved());
    QVERIFY(!r.vehicleRowDeleted);
    QSqlQuery q;
    QVERIFY(f.db->select(
                    q, QStringLiteral("SELECT Plaka, SAd, KAd, Fisno, Firma, Irno, GeYer, Kg FROM SabitData"))
                .ok());
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), NormalizePlateText(QStringLiteral("16 T 5")));
    QCOMPARE(q.value(1).toString(), QStringLiteral("ALİ VELİ"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("operator"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("9")); // without the "C"
    QCOMPARE(q.value(4).toString(), QStringLiteral("ACME İNŞAAT"));
    QCOMPARE(q.value(5).toString(), QStringLiteral("2")); // the new waybill number
    QCOMPARE(q.value(6).toString(), QStringLiteral("ŞANTİYE 4"));
    QCOMPARE(q.value(7).toDouble(), 12340.0);

    // A second save of the same plate must replace the tare, not add a second row: the count stays
    // 1 and Kg moves from 12340 to 12400.
    in.secondWeight = 12400;
    r = save.KayitIslem(in);
    QVERIFY(r.saved());
    QCOMPARE(f.count(QStringLiteral("SabitData")), 1);
    QCOMPARE(f.scalar(QStringLiteral("SELECT Kg FROM SabitData")).toDouble(), 12400.0);

    // In loading mode the box is not offered: nothing is stored even when it comes ticked.
    f.settings.behaviour.Yukleme = true;
    // The same ExitSave object is used after the mode was changed, so it has to look at the
    // settings at each save and not keep what it saw when it was built. A new plate is used so
    // that a wrongly stored tare would raise the count to 2.
    ExitInput other = exitOf(QStringLiteral("16 T 6"));
    other.storeFixedTare = true;
    QVERIFY(save.KayitIslem(other).saved());
    QCOMPARE(f.count(QStringLiteral("SabitData")), 1);
}

void TestExitSave::onlyTheEntryWeighedOut_leavesTheVehiclesInside_data()
{
    QTest::addColumn<QString>("weighedOut"); // the entry's ticket; "" for a fixed-tare vehicle
    QTest::addColumn<bool>("byKey");         // the window hands over the entry's key
    QTest::addColumn<bool>("goneMeanwhile"); // the keyed entry was removed before the save
    QTest::addColumn<QStringList>("left");   // tickets of the plate still inside
    QTest::newRow("G8 by its key") << "G8" << true << false << QStringList{"G7"};
    QTest::newRow("G7 by its key") << "G7" << true << false << QStringList{"G8"};
    QTest::newRow("G8 by plate and ticket") << "G8" << false << false << QStringList{"G7"};
    QTest::newRow("fixed-tare vehicle") << "" << false << false << QStringList{"G7", "G8"};
    QTest::newRow("G8 gone meanwhile: refused") << "G8" << true << true << QStringList{"G7"};
}

// One plate can have several entries inside with different tickets. The exit must remove the one
// it belongs to, found by its key or, without a key, by plate and ticket, and leave the other
// entries of the plate.
void TestExitSave::onlyTheEntryWeighedOut_leavesTheVehiclesInside()
{
    QFETCH(QString, weighedOut);
    QFETCH(bool, byKey);
    QFETCH(bool, goneMeanwhile);
    QFETCH(QStringList, left);
    SaveFixture f;
    addStock(f, QStringLiteral("KUM"), 100000);
    const QString plate = NormalizePlateText(QStringLiteral("34 ABC 123"));
    for (const QString &ticket : {QStringLiteral("G7"), QStringLiteral("G8")})
        QVERIFY(f.db->exec(QStringLiteral("INSERT INTO G1IndexData (Plaka, Fisno, Kg) VALUES (?, ?, 12340)"),
                           {plate, ticket})
                    .ok());
    ExitInput in = exitOf(plate);
    // Without a weighed-out entry the exit carries 41, which matches neither G7 nor G8. Both must
    // stay inside although the plate is the same.
    in.entryTicket = weighedOut.isEmpty() ? QStringLiteral("41") : weighedOut; // a tare's own number
    // The key has to be read before the delete below, since afterwards there is no row to read it
    // from. The exit then holds a key that points to nothing, as when another station has already
    // let the vehicle out.
    if (byKey)
        in.entryId =
            f.scalar(QStringLiteral("SELECT Id FROM G1IndexData WHERE Fisno = ?"), {weighedOut}).toInt();
    if (goneMeanwhile)
        QVERIFY(f.db->exec(QStringLiteral("DELETE FROM G1IndexData WHERE Fisno = ?"), {weighedOut}).ok());
    ExitSave save(*f.db, f.settings, f.ini, nullptr, &f.log);

    const ExitResult r = save.KayitIslem(in);
    // A key without its row refuses the whole save, even though G7 of the same plate is still
    // inside; falling back to the plate would remove the wrong entry. A fixed-tare exit has no
    // key, so finding no entry is normal there and it is saved.
    QCOMPARE(r.saved(), !goneMeanwhile);
    QCOMPARE(r.vehicleRowDeleted, !goneMeanwhile && !weighedOut.isEmpty());
    QCOMPARE(f.count(QStringLiteral("CIndexData")), goneMeanwhile ? 0 : 1);
    QCOMPARE(f.count(QStringLiteral("StokHData")), goneMeanwhile ? 0 : 1);
    if (goneMeanwhile)
        QVERIFY2(r.message.contains(QStringLiteral("G8")) &&
                     r.message.contains(QStringLiteral("içeride değil")),
                 qPrintable(r.message));
    QSqlQuery q;
    QVERIFY(f.db->select(q, QStringLiteral("SELECT Fisno FROM G1IndexData WHERE Plaka = ? ORDER BY Fisno"),
                         {plate})
                .ok());
    QStringList inside;
    while (q.next())
        inside << q.value(0).toString();
    // Both lists are sorted by ticket, so this checks which entries remain and not just how many.
    QCOMPARE(inside, left);
}

void TestExitSave::productWithoutStockRow_startsFromZero_data()
{
    QTest::addColumn<bool>("loading");
    QTest::newRow("loading") << true;
    QTest::newRow("unloading") << false;
}

// A product seen for the first time gets its stock row during the save, starting from 0. Loading
// may therefore leave a negative balance: 0 - 17660 = -17660.
void TestExitSave::productWithoutStockRow_startsFromZero()
{
    QFETCH(bool, loading);
    SaveFixture f;
    f.settings.behaviour.Yukleme = loading;
    ExitSave save(*f.db, f.settings, f.ini, nullptr, &f.log);
    ExitInput in = exitOf(QStringLiteral("34 A 1"));
    // The trailing blank must not end up in the stock row, which is looked up below as 'ÇAKIL'.
    in.product = QStringLiteral("ÇAKIL ");
    const ExitResult r = save.KayitIslem(in);
    QVERIFY(r.saved());
    QVERIFY(r.stockRowCreated);
    QCOMPARE(f.count(QStringLiteral("StokData")), 1);
    QCOMPARE(f.scalar(QStringLiteral("SELECT NetKg FROM StokData WHERE UrunAdi = 'ÇAKIL'")).toDouble(),
             loading ? -17660.0 : 17660.0);
    QCOMPARE(f.count(QStringLiteral("StokHData")), 1);
    // No opening balances are passed, so the stock must equal the sum of its movements from 0.
    QCOMPARE(SaveChecks::violations(*f.db, {}), QString());
}

void TestExitSave::blankOfficer_isTheLoggedInUser()
{
    SaveFixture f;
    ExitSave save(*f.db, f.settings, f.ini, nullptr, &f.log);
    ExitInput in = exitOf(QStringLiteral("34 A 1"));
    // Blanks count as no officer, so the logged-in user takes the place. The result and the stored
    // row must name the same person.
    in.officer = QStringLiteral("   ");
    in.userName = QStringLiteral("AYŞE");
    const ExitResult r = save.KayitIslem(in);
    QVERIFY(r.saved());
    QCOMPARE(r.officer, QStringLiteral("AYŞE"));
    QCOMPARE(f.scalar(QStringLiteral("SELECT KAd FROM CIndexData")).toString(), QStringLiteral("AYŞE"));
}

// With GKayit off the outcome is Disabled rather than a failure. The counter stays at 1 and its
// key does not appear in the settings file, so no number is lost.
void TestExitSave::savingSwitchedOff_writesAndIssuesNothing()
{
    SaveFixture f;
    f.settings.behaviour.GKayit = false;
    ExitSave save(*f.db, f.settings, f.ini, nullptr, &f.log);
    const ExitResult r = save.KayitIslem(exitOf(QStringLiteral("34 A 1")));
    QCOMPARE(r.outcome, SaveOutcome::Disabled);
    QVERIFY(!r.saved());
    QCOMPARE(f.settings.counters.CFisNo, 1);
    QVERIFY(!f.ini.read().contains(QStringLiteral("Tarti"), QStringLiteral("CFisNo")));
    QCOMPARE(f.count(QStringLiteral("CIndexData")), 0);
}

// When the counters can't be stored, the save must stop before the database. Going on would store
// C10 while the file still says 9, and the next start would issue C10 again.
void TestExitSave::countersNotStored_vehicleStaysInside()
{
    SaveFixture f;
    addInside(f, QStringLiteral("34 A 1"));
    // The next number has one digit more, so the file must grow.
    f.settings.counters.CFisNo = 9;
    f.home.write(QStringLiteral("Tovrelt3.ini"), "[Tarti]\r\nCFisNo=9\r\n");
    ExitSave save(*f.db, f.settings, f.ini, nullptr, &f.log);
    ExitResult r;
    {
        // No file grows: the settings file is as full as a full disk, the database too, so a
        // save that went on past the counters would end as a failed database write instead.
        FileSizeLimit limit(8);
        r = save.KayitIslem(exitOf(QStringLiteral("34 A 1")));
    }
    QCOMPARE(r.outcome, SaveOutcome::CountersNotStored);
    QVERIFY2(r.message.contains(QStringLiteral("Dosya boyutu sınırı aşıldı")), qPrintable(r.message));
    // The file must be the same byte for byte: a write that failed halfway must not have cut off
    // or emptied the old counters. The limit has gone out of scope by now, so it can't disturb
    // these checks.
    QCOMPARE(f.home.read(QStringLiteral("Tovrelt3.ini")), QByteArray("[Tarti]\r\nCFisNo=9\r\n"));
    QCOMPARE(f.count(QStringLiteral("CIndexData")), 0);
    QCOMPARE(f.count(QStringLiteral("G1IndexData")), 1);
}

// Texts with quotes, backslashes and semicolons must be stored as typed and not act as part of a
// statement. The plate has to match its inside row as well, or vehicleRowDeleted would be false.
void TestExitSave::quotesBackslashesAndLongTexts_storedExactly()
{
    SaveFixture f;
    const QString plate = QStringLiteral("o'ne\\two\";x 1234567");
    addInside(f, plate);
    ExitSave save(*f.db, f.settings, f.ini, nullptr, &f.log);
    ExitInput in = exitOf(plate);
    in.customer = QStringLiteral("A'; DROP TABLE CIndexData; --\\");
    in.dispatchAddress = QString(90, QLatin1Char('x')); // wider than the movement's column
    const ExitResult r = save.KayitIslem(in);
    QVERIFY2(r.saved(), qPrintable(r.message));
    QVERIFY(r.vehicleRowDeleted);
    // Guards the check of the movement's plate further down: with 15 characters or fewer, left(15)
    // would be the whole plate and the shortening would go untested.
    QVERIFY(r.plate.size() > 15);
    QCOMPARE(f.scalar(QStringLiteral("SELECT Plaka FROM CIndexData")).toString(), r.plate);
    QCOMPARE(f.scalar(QStringLiteral("SELECT Mu FROM CIndexData")).toString(), in.customer);
    QCOMPARE(f.scalar(QStringLiteral("SELECT CYer FROM CIndexData")).toString(), in.dispatchAddress);
    // The movement's narrower columns hold the beginning of the texts.
    QCOMPARE(f.scalar(QStringLiteral("SELECT Plaka FROM StokHData")).toString(), r.plate.left(15));
    QCOMPARE(f.scalar(QStringLiteral("SELECT SevkAdres FROM StokHData")).toString(),
             in.dispatchAddress.left(80));
    QCOMPARE(f.scalar(QStringLiteral("SELECT FirmaAd FROM StokHData")).toString(), in.customer);
    QCOMPARE(f.count(QStringLiteral("G1IndexData")), 0);
}

// With C_IrGor off the program does not number waybills. The typed 77 is kept, the counter stays
// at 1 and its key is not written to the settings file.
void TestExitSave::waybillOff_keepsTypedWaybill()
{
    SaveFixture f;
    f.settings.reports.C_IrGor = false;
    ExitSave save(*f.db, f.settings, f.ini, nullptr, &f.log);
    const ExitResult r = save.KayitIslem(exitOf(QStringLiteral("34 A 1")));
    QVERIFY(r.saved());
    QCOMPARE(r.waybill, QStringLiteral("77"));
    QCOMPARE(f.settings.counters.CIrno, 1);
    QVERIFY(!f.ini.read().contains(QStringLiteral("Tarti"), QStringLiteral("CIrno")));
}

void TestExitSave::tooLong_refusedBeforeAnyNumber_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("words"); // what the message names
    QTest::newRow("driver of 22") << "driver" << 22 << "Şoför adı en fazla 20 karakter";
    QTest::newRow("product of 41") << "product" << 41 << "Mal cinsi en fazla 40 karakter";
    QTest::newRow("user of 21 as officer") << "user" << 21 << "Kantar memuru en fazla 20 karakter";
    QTest::newRow("station of 3") << "station" << 3 << "Kantar no en fazla 2 karakter";
}

// Lengths are checked before a number is taken, so a refused exit leaves no gap in the tickets.
// The message has to start with the name of the field and its limit.
void TestExitSave::tooLong_refusedBeforeAnyNumber()
{
    QFETCH(QString, field);
    QFETCH(int, length);
    QFETCH(QString, words);
    SaveFixture f;
    addInside(f, QStringLiteral("34 A 1"));
    const qint32 before = f.settings.counters.CFisNo;
    ExitInput in = exitOf(QStringLiteral("34 A 1"));
    const QString text(length, QChar(0x015E)); // Ş: characters, not bytes, count
    // The user row leaves the officer blank, so the user name of 21 characters steps in as officer
    // and is measured against the officer's limit of 20. The comma keeps both assignments in the
    // one branch. The station number comes from the settings, not from the exit.
    if (field == QLatin1String("driver"))
        in.driver = text;
    else if (field == QLatin1String("product"))
        in.product = text;
    else if (field == QLatin1String("user"))
        in.officer.clear(), in.userName = text;
    else
        f.settings.identity.KantarNo = text;
    ExitSave save(*f.db, f.settings, f.ini, nullptr, &f.log);
    const ExitResult r = save.KayitIslem(in);
    QCOMPARE(r.outcome, SaveOutcome::TooLong);
    QVERIFY2(r.message.startsWith(words), qPrintable(r.message));
    QCOMPARE(f.settings.counters.CFisNo, before);
    QVERIFY(!f.ini.read().contains(QStringLiteral("Tarti"), QStringLiteral("CFisNo")));
    QCOMPARE(f.count(QStringLiteral("CIndexData")), 0);

    // At the column's width it is stored.
    ExitInput fits = exitOf(QStringLiteral("34 A 1"));
    // Twenty Ş take 40 bytes in UTF-8, so a limit counted in bytes would refuse this driver. The
    // station number is set back to two characters because one row has made it too long.
    fits.driver = QString(20, QChar(0x015E));
    f.settings.identity.KantarNo = QStringLiteral("12");
    QVERIFY(save.KayitIslem(fits).saved());
}

void TestExitSave::negativeNet_storedOnlyWhenConfirmed_data()
{
    QTest::addColumn<bool>("loading");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::addColumn<double>("stock"); // after the confirmed save, from 100000
    // The rule stays the rule once confirmed: loading takes the net off the stock.
    QTest::newRow("loading exit lighter") << true << 16000.0 << 14500.0 << 101500.0;
    QTest::newRow("unloading exit heavier") << false << 14500.0 << 16000.0 << 98500.0;
}

// A negative net can mean swapped weights or the wrong mode, so it is stored only after a yes. The
// same exit is first declined and then confirmed, which also shows that declining leaves it ready
// to be saved later.
void TestExitSave::negativeNet_storedOnlyWhenConfirmed()
{
    QFETCH(bool, loading);
    QFETCH(double, first);
    QFETCH(double, second);
    QFETCH(double, stock);
    SaveFixture f;
    f.settings.behaviour.Yukleme = loading;
    addInside(f, QStringLiteral("34 A 1"));
    addStock(f, QStringLiteral("KUM"), 100000);
    ExitInput in = exitOf(QStringLiteral("34 A 1"));
    in.firstWeight = first;
    in.secondWeight = second;
    in.netWeight = -1500;

    QStringList asked;
    bool answer = false;
    // The answer is captured by reference, so setting it to true later changes the reply of this
    // same save object.
    ExitSave save(*f.db, f.settings, f.ini, nullptr, &f.log, [&](const QString &question) {
        asked << question;
        return answer;
    });
    // No, and a save without anyone to ask: nothing issued, nothing written, still inside.
    ExitSave unattended(*f.db, f.settings, f.ini, nullptr, &f.log);
    for (ExitSave *s : {&save, &unattended}) {
        const ExitResult r = s->KayitIslem(in);
        QCOMPARE(r.outcome, SaveOutcome::NegativeNetDeclined);
        // A ticketNo of 0 says that no number was issued.
        QCOMPARE(r.ticketNo, 0);
    }
    // Two saves were declined but one question was asked: the unattended save has nobody to ask
    // and counts as a no.
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked[0].contains(QStringLiteral("16000 Kg.")) && asked[0].contains(QStringLiteral("14500 Kg.")),
             qPrintable(asked[0]));
    QCOMPARE(f.settings.counters.CFisNo, 1);
    QVERIFY(!f.ini.read().contains(QStringLiteral("Tarti"), QStringLiteral("CFisNo")));
    QCOMPARE(f.count(QStringLiteral("CIndexData")), 0);
    QCOMPARE(f.count(QStringLiteral("G1IndexData")), 1);
    QCOMPARE(f.count(QStringLiteral("StokHData")), 0);

    answer = true;
    const ExitResult r = save.KayitIslem(in);
    QVERIFY2(r.saved(), qPrintable(r.message));
    QCOMPARE(f.scalar(QStringLiteral("SELECT NetKg FROM CIndexData")).toDouble(), -1500.0);
    QCOMPARE(f.scalar(QStringLiteral("SELECT NetKg FROM StokData WHERE UrunAdi = 'KUM'")).toDouble(), stock);
    QCOMPARE(f.count(QStringLiteral("G1IndexData")), 0);
    QFile logFile(f.log.currentFilePath());
    QVERIFY(logFile.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(logFile.readAll());
    // A confirmed negative net must leave a trace in the log, with its ticket and the amount.
    QVERIFY2(logged.contains(QStringLiteral("C2")) && logged.contains(QStringLiteral("-1500")),
             qPrintable(logged));
}

void TestExitSave::withoutProduct_storedWithoutStockMovement_data()
{
    QTest::addColumn<bool>("loading");
    QTest::addColumn<QString>("product");
    QTest::newRow("loading, empty") << true << QString();
    QTest::newRow("unloading, blanks") << false << QStringLiteral("   ");
}

// An exit without goods is still a dispatch: it is stored and the vehicle leaves. Blanks count as
// empty, so no stock row with a blank name may appear and no movement is written.
void TestExitSave::withoutProduct_storedWithoutStockMovement()
{
    QFETCH(bool, loading);
    QFETCH(QString, product);
    SaveFixture f;
    f.settings.behaviour.Yukleme = loading;
    addInside(f, QStringLiteral("34 A 1"));
    ExitSave save(*f.db, f.settings, f.ini, nullptr, &f.log);
    ExitInput in = exitOf(QStringLiteral("34 A 1"));
    in.product = product;
    const ExitResult r = save.KayitIslem(in);
    QVERIFY2(r.saved(), qPrintable(r.message));
    QCOMPARE(f.count(QStringLiteral("CIndexData")), 1);
    QCOMPARE(f.count(QStringLiteral("G1IndexData")), 0);
    QCOMPARE(f.count(QStringLiteral("StokData")), 0);
    QCOMPARE(f.count(QStringLiteral("StokHData")), 0);
}

void TestExitSave::connectionLost_reconnectsAndSavesOnceWithItsNumber_data()
{
    QTest::addColumn<bool>("serverBack");
    QTest::addColumn<bool>("commitLanded"); // the lost attempt's commit reached the database after all
    QTest::newRow("server back: saved once") << true << false;
    QTest::newRow("commit had landed: nothing written twice") << true << true;
    QTest::newRow("server gone: told so, number used") << false << false;
}

// When the connection drops, the save reconnects and tries again with the number it already has.
// Before writing it must find out whether the lost attempt was stored after all, or the exit would
// be booked twice.
void TestExitSave::connectionLost_reconnectsAndSavesOnceWithItsNumber()
{
    QFETCH(bool, serverBack);
    QFETCH(bool, commitLanded);
    SaveFixture f;
    addInside(f, QStringLiteral("34 A 1"));
    addStock(f, QStringLiteral("KUM"), 1000);
    f.settings.behaviour.Yukleme = false;
    f.settings.language.DilName = QStringLiteral("EN");
    int reconnects = 0;
    // Stands in for the server's return. Opening the same file again keeps the rows added above.
    // For the landed commit it adds the dispatch C2 of station 1, as the lost attempt would have
    // left it, before the save can try again.
    f.db->setReconnect([&] {
        ++reconnects;
        if (!serverBack || !f.db->openSqliteFile(f.dbPath()))
            return false;
        if (commitLanded)
            f.db->exec(
                QStringLiteral("INSERT INTO CIndexData (Plaka, Fisno, KantarNo) VALUES (?, 'C2', '1')"),
                {NormalizePlateText(QStringLiteral("34 A 1"))});
        return true;
    });
    // The connection went away since the last statement (a server restart).
    f.db->close();
    ExitSave save(*f.db, f.settings, f.ini, nullptr, &f.log);
    const ExitResult r = save.KayitIslem(exitOf(QStringLiteral("34 A 1")));

    QCOMPARE(reconnects, 1);
    // The ticket is reported even when the server stays away: the number was issued before the
    // database was reached and is not given back.
    QCOMPARE(r.ticket, QStringLiteral("C2"));
    QCOMPARE(f.settings.counters.CFisNo, 2); // one number, whatever the attempts
    QCOMPARE(f.ini.readInteger(QStringLiteral("Tarti"), QStringLiteral("CFisNo"), 0), 2);
    if (!serverBack) {
        QCOMPARE(r.outcome, SaveOutcome::Failed);
        // The user reads the message in the chosen language, English here, while the log stays
        // Turkish.
        QCOMPARE(r.message, ServerNotReachableText(QStringLiteral("EN")));
        QVERIFY(f.logText().contains(QStringLiteral("sunucuya ulaşılamıyor")));
        return;
    }
    QVERIFY2(r.saved(), qPrintable(r.message));
    QCOMPARE(f.count(QStringLiteral("CIndexData")), 1);
    // The row added on reconnecting has no movement and left the stock at 1000. Finding 0
    // movements and 1000 kg therefore proves that the retry recognised C2 and wrote nothing;
    // otherwise the stock would be 1000 + 17660 = 18660.
    QCOMPARE(f.count(QStringLiteral("StokHData")), commitLanded ? 0 : 1);
    QCOMPARE(f.scalar(QStringLiteral("SELECT NetKg FROM StokData WHERE UrunAdi = 'KUM'")).toDouble(),
             commitLanded ? 1000.0 : 1000.0 + 17660.0);
}

// The .moc include is needed because a class with Q_OBJECT is defined in a .cpp file. The test
// defined below still runs, as its slots are declared in the class.
TOVRELT_TEST_MAIN_CORE(TestExitSave)
#include "test_exitsave.moc"

void TestExitSave::numberStoredAlready_refusedVehicleStaysInside_data()
{
    QTest::addColumn<QString>("records"); // dispatches already stored: station, ticket, waybill; ...
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("next"); // the ticket and waybill the next save stores
    QTest::newRow("ticket of this station") << "1,C7,1"
                                            << "C7 numaralı fiş"
                                            << "C8/8";
    QTest::newRow("waybill of this station") << "1,C1,7"
                                             << "7 numaralı irsaliye"
                                             << "C8/8";
    // Each counter passes its own run. Tickets C7, C8 and C9 are taken, so the next is C10;
    // waybills 7 and 8 are taken, so the next is 9. Ticket and waybill can drift apart this way.
    // Waybill 7 is taken too, yet the message must name the ticket.
    QTest::newRow("a run of stored numbers") << "1,C7,7;1,C8,8;1,C9,1"
                                             << "C7 numaralı fiş"
                                             << "C10/9";
    // Numbers are unique per station, so C7 and waybill 7 of station 2 don't block station 1. The
    // empty refusal skips the refused attempt below.
    QTest::newRow("another station's ticket and waybill") << "2,C7,7"
                                                          << ""
                                                          << "C7/7";
}

// Counters set back to 6 with C7 (or waybill 7) stored: the exit is refused, nothing is stored, the
// vehicle stays inside. The numbers stay used and the counters pass the stored numbers that follow,
// so the next save stores free ones.
void TestExitSave::numberStoredAlready_refusedVehicleStaysInside()
{
    QFETCH(QString, records);
    QFETCH(QString, refusal);
    QFETCH(QString, next);
    SaveFixture f;
    for (const QString &record : records.split(QLatin1Char(';'))) {
        const QStringList v = record.split(QLatin1Char(','));
        QVERIFY(f.db->exec(QStringLiteral("INSERT INTO CIndexData (KantarNo, Plaka, Fisno, Irno, NetKg) "
                                          "VALUES (?, 'ESKİ', ?, ?, 5)"),
                           {v[0], v[1], v[2]})
                    .ok());
    }
    // Separators plus one: two semicolons mean three stored dispatches.
    const int stored = int(records.count(QLatin1Char(';'))) + 1;
    addInside(f, QStringLiteral("34 A 1"));
    f.settings.reports.C_IrGor = true;
    f.settings.counters.CFisNo = 6;
    f.settings.counters.CIrno = 6;
    ExitSave save(*f.db, f.settings, f.ini, nullptr, &f.log);

    if (!refusal.isEmpty()) {
        const ExitResult r = save.KayitIslem(exitOf(QStringLiteral("34 A 1")));
        QCOMPARE(r.outcome, SaveOutcome::Failed);
        QVERIFY2(r.message.contains(refusal), qPrintable(r.message));
        // The message also tells the next free ticket, the part of "C10/9" before the slash.
        QVERIFY2(r.message.contains(QStringLiteral("Sıradaki fiş numarası ") + next.section(u'/', 0, 0)),
                 qPrintable(r.message));
        QCOMPARE(f.count(QStringLiteral("CIndexData")), stored);
        QCOMPARE(f.count(QStringLiteral("G1IndexData")), 1);
        QCOMPARE(f.count(QStringLiteral("StokHData")), 0);
        // The counters hold the last number they passed, in the settings file too.
        const int ticket = next.section(u'/', 0, 0).mid(1).toInt() - 1;
        // For "C10/9" this expects 10 - 1 = 9, the last number passed. Had the counter stayed at
        // 7, the next save would run into C8 and be refused again.
        QCOMPARE(f.ini.readInteger(QStringLiteral("Tarti"), QStringLiteral("CFisNo"), 0), ticket);
        QCOMPARE(f.settings.counters.CFisNo, ticket);
        QCOMPARE(r.ticketNo, ticket); // the window shows the number after it as the next
    }

    // The same exit again, with no change by the user, must now go through. In the row of the
    // other station this is the first attempt.
    const ExitResult r = save.KayitIslem(exitOf(QStringLiteral("34 A 1")));
    QVERIFY2(r.saved(), qPrintable(r.message));
    // The plate picks out the new dispatch, as the ones stored beforehand carry the plate ESKİ.
    QCOMPARE(f.scalar(QStringLiteral("SELECT Fisno || '/' || Irno FROM CIndexData WHERE Plaka = '34 A 1'"))
                 .toString(),
             next);
    QCOMPARE(f.count(QStringLiteral("G1IndexData")), 0);
}

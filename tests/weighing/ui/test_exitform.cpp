/*
 * Tests the rules behind the exit window on ExitForm directly, without building a widget. Tests
 * that need records make their own SaveFixture, fill its tables through addInside, addFixedTare or
 * a direct insert, and build an ExitForm on that database, so no test sees the records of another.
 * The path under test runs from a typed plate or customer name to the returned struct, from a
 * plate to a verdict with its message, and from weights and screen values to the input of a save.
 * Functions ending in _data supply the rows that Qt Test feeds to the test of the same name.
 */
#include "exitform.h"
#include "savefixture.h"
#include "texthelpers.h"

#include <QtTest>

namespace {

// Stores one vehicle that is inside, with the same driver, officer, product, origin, ticket and
// customer each time, so find() can compare against fixed texts. The plate is passed on as given;
// callers that want the normal spelling put it through NormalizePlateText first. A failed QVERIFY2
// here marks the test as failed and leaves this helper, but the calling test runs on.
void addInside(Database &db, const QString &plate, double kg,
               const QString &date = QStringLiteral("2024-03-05"))
{
    const DbResult r = db.insertChecked(QStringLiteral("G1IndexData"),
                                        {{QStringLiteral("Plaka"), plate},
                                         {QStringLiteral("KantarNo"), QStringLiteral("1")},
                                         {QStringLiteral("SAd"), QStringLiteral("ALİ VELİ")},
                                         {QStringLiteral("KAd"), QStringLiteral("AHMET")},
                                         {QStringLiteral("Cins"), QStringLiteral("KUM")},
                                         {QStringLiteral("GeYer"), QStringLiteral("OCAK 1")},
                                         {QStringLiteral("Fisno"), QStringLiteral("G17")},
                                         {QStringLiteral("Firma"), QStringLiteral("ACME LTD")},
                                         {QStringLiteral("GTarih"), date},
                                         {QStringLiteral("GSaat"), QStringLiteral("08:15:00")},
                                         {QStringLiteral("Kg"), kg}});
    QVERIFY2(r.ok(), qPrintable(r.message));
}

// Stores one fixed-tare record. It has no product and no entry date, which is why a vehicle found
// here is expected with an empty product and today's date.
void addFixedTare(Database &db, const QString &plate, double kg)
{
    const DbResult r =
        db.insertChecked(QStringLiteral("SabitData"), {{QStringLiteral("Plaka"), plate},
                                                       {QStringLiteral("SAd"), QStringLiteral("HASAN")},
                                                       {QStringLiteral("KAd"), QStringLiteral("MEHMET")},
                                                       {QStringLiteral("GeYer"), QStringLiteral("DEPO")},
                                                       {QStringLiteral("Fisno"), QStringLiteral("5")},
                                                       {QStringLiteral("Firma"), QStringLiteral("BETA AŞ")},
                                                       {QStringLiteral("GSaat"), QStringLiteral("07:00:00")},
                                                       {QStringLiteral("Kg"), kg}});
    QVERIFY2(r.ok(), qPrintable(r.message));
}

} // namespace

// The exit window's rules without a screen: find by plate, lists, lookups, save checks and input.
class TestExitForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void find_data();
    void find();
    void find_failedQuery_keepsScreen();
    void plateList_insideThenFixedTare();
    void knownPlate_fromListWithoutQuery();
    void checksBeforeSave_data();
    void checksBeforeSave();
    void customerLookup_upperCasesName();
    void saveInput_takesNumbersNotShownTexts();
    void entryDate_data();
    void entryDate();
};

void TestExitForm::find_data()
{
    QTest::addColumn<QString>("typed");
    // The expected source travels as an int, so ExitVehicle::Source needs no metatype
    // registration; find() casts its result the same way before comparing.
    QTest::addColumn<int>("source");
    QTest::addColumn<double>("weight");
    QTest::addColumn<QString>("product");

    using S = ExitVehicle::Source;
    QTest::newRow("inside, stored form") << "34 ABC 123" << int(S::Inside) << 12340.0 << "KUM";
    QTest::newRow("inside, typed without blanks") << "34ABC123" << int(S::Inside) << 12340.0 << "KUM";
    QTest::newRow("inside, lower case") << "34abc123" << int(S::Inside) << 12340.0 << "KUM";
    QTest::newRow("fixed tare") << "06XY77" << int(S::FixedTare) << 9000.0 << "";
    // This plate is in both tables, with 15000 inside and 7000 as fixed tare. Expecting 15000 and
    // KUM shows that the vehicle inside is taken first.
    QTest::newRow("inside wins over fixed tare") << "35 K 1000" << int(S::Inside) << 15000.0 << "KUM";
    QTest::newRow("nowhere") << "99 ZZ 999" << int(S::NotFound) << 0.0 << "";
}

void TestExitForm::find()
{
    QFETCH(QString, typed);
    QFETCH(int, source);
    QFETCH(double, weight);
    QFETCH(QString, product);

    // The fixture is built anew for every row, so all four records are present each time and the
    // typed plate alone decides which of them is found.
    SaveFixture f;
    addInside(*f.db, NormalizePlateText(QStringLiteral("34ABC123")), 12340);
    addInside(*f.db, NormalizePlateText(QStringLiteral("35K1000")), 15000);
    addFixedTare(*f.db, NormalizePlateText(QStringLiteral("35K1000")), 7000);
    addFixedTare(*f.db, NormalizePlateText(QStringLiteral("06XY77")), 9000);
    ExitForm form(*f.db, f.settings);

    const ExitVehicle v = form.find(typed);
    QCOMPARE(int(v.source), source);
    QCOMPARE(v.weight, weight);
    QCOMPARE(v.product, product);
    if (v.source == ExitVehicle::Source::Inside) {
        QCOMPARE(v.driver, QStringLiteral("ALİ VELİ"));
        QCOMPARE(v.officer, QStringLiteral("AHMET"));
        QCOMPARE(v.origin, QStringLiteral("OCAK 1"));
        QCOMPARE(v.entryTicket, QStringLiteral("G17"));
        QCOMPARE(v.customer, QStringLiteral("ACME LTD"));
        QCOMPARE(v.entryTime, QStringLiteral("08:15:00"));
        QCOMPARE(v.entryDate, QDate(2024, 3, 5));
        // An entry has a recorded date, and that date may not be changed at the exit.
        QVERIFY(!v.dateEditable());
    }
    if (v.source == ExitVehicle::Source::FixedTare) {
        QCOMPARE(v.customer, QStringLiteral("BETA AŞ"));
        // The fixed-tare record has no date of its own, so the result carries the current day and
        // leaves it open to editing.
        QCOMPARE(v.entryDate, QDate::currentDate());
        QVERIFY(v.dateEditable());
    }
}

// Separates a query that failed from a plate that is not there: with the table gone, find() must
// answer QueryFailed and not NotFound, or the caller would take the vehicle for an unknown one.
void TestExitForm::find_failedQuery_keepsScreen()
{
    SaveFixture f;
    QVERIFY(f.db->exec(QStringLiteral("DROP TABLE G1IndexData")).ok());
    ExitForm form(*f.db, f.settings);
    QCOMPARE(int(form.find(QStringLiteral("34ABC123")).source), int(ExitVehicle::Source::QueryFailed));
    // The failure must also reach the log under the name of the query.
    QVERIFY(f.logText().contains(QStringLiteral("ZQueryC1")));
}

// The list holds the vehicles inside first and the fixed tares after them. A blank plate is left
// out, and a fixed tare whose plate is already listed from inside is not added again, so five
// records give three items.
void TestExitForm::plateList_insideThenFixedTare()
{
    SaveFixture f;
    addInside(*f.db, QStringLiteral("34 ABC 123"), 1);
    addInside(*f.db, QStringLiteral("34 ABC 123"), 2); // two entries of one vehicle: both listed
    addInside(*f.db, QStringLiteral("   "), 3);
    addFixedTare(*f.db, QStringLiteral("34 ABC 123"), 4);
    addFixedTare(*f.db, QStringLiteral("06 XY 77"), 5);
    ExitForm form(*f.db, f.settings);
    QCOMPARE(form.PlakaYukle(), (QStringList{QStringLiteral("34 ABC 123"), QStringLiteral("34 ABC 123"),
                                             QStringLiteral("06 XY 77")}));
}

void TestExitForm::knownPlate_fromListWithoutQuery()
{
    SaveFixture f;
    addFixedTare(*f.db, QStringLiteral("06 XY 77"), 5);
    ExitForm form(*f.db, f.settings);
    // With an empty list the answer has to come from the tables; this plate is found through its
    // fixed tare alone.
    QVERIFY(form.PlakaYukleVarMi(QStringLiteral("06 XY 77"), {}));
    QVERIFY(!form.PlakaYukleVarMi(QStringLiteral("07 XY 77"), {}));

    // A plate in the list needs no database at all.
    f.db->close();
    QVERIFY(form.PlakaYukleVarMi(QStringLiteral("34 ABC 123"), {QStringLiteral("34 ABC 123")}));
    // The plate that was known a moment ago is unknown once the database is closed, which proves
    // that the earlier answer came from a query.
    QVERIFY(!form.PlakaYukleVarMi(QStringLiteral("06 XY 77"), {}));
}

void TestExitForm::checksBeforeSave_data()
{
    QTest::addColumn<QString>("plate");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");

    using V = ExitCheck::Verdict;
    // Blanks alone count as no plate, and this is refused even when the plate was not typed.
    QTest::newRow("empty") << "   " << false << int(V::EmptyPlate) << "Eksik Bilgi"
                           << " PLAKA GIRILMEMIŞ";
    QTest::newRow("typed, unknown") << "99ZZ999" << true << int(V::UnknownPlate) << "TANIMSIZ PALAKA"
                                    << "99ZZ999\r GİRİŞ YAPILMAYAN ARAÇ";
    // The stored plate is 34 ABC 123. The typed form differs in case and blanks yet must match, so
    // spelling may not decide whether a vehicle is known.
    QTest::newRow("typed, inside in another spelling") << "34abc 123" << true << int(V::Ok) << ""
                                                       << "";
    // The same unknown plate passes when it was chosen and not typed, since the test for unknown
    // plates applies to typed ones.
    QTest::newRow("chosen, not tested") << "99ZZ999" << false << int(V::Ok) << ""
                                        << "";
}

void TestExitForm::checksBeforeSave()
{
    QFETCH(QString, plate);
    QFETCH(bool, typed);
    QFETCH(int, verdict);
    QFETCH(QString, caption);
    QFETCH(QString, text);

    SaveFixture f;
    addInside(*f.db, QStringLiteral("34 ABC 123"), 1);
    ExitForm form(*f.db, f.settings);
    // The empty list forces the check to look in the database instead of among listed plates.
    const ExitCheck check = form.checkBeforeSave(plate, typed, {});
    QCOMPARE(int(check.verdict), verdict);
    QCOMPARE(check.caption, caption);
    QCOMPARE(check.text, text);
}

// The name is stored in capitals and asked for in lower case, so the match needs it raised to
// capitals first. The second lookup shows that an absent customer is a query that worked with
// nothing found, not a failure.
void TestExitForm::customerLookup_upperCasesName()
{
    SaveFixture f;
    QVERIFY(f.db->insertChecked(QStringLiteral("MusteriData"),
                                {{QStringLiteral("Ad"), QStringLiteral("ACME LTD")},
                                 {QStringLiteral("Adres"), QStringLiteral("LİMAN 1")},
                                 {QStringLiteral("Vd"), QStringLiteral("KADIKÖY")},
                                 {QStringLiteral("Vn"), QStringLiteral("123")},
                                 {QStringLiteral("Kod"), QStringLiteral("M1")},
                                 {QStringLiteral("Yet"), QStringLiteral("AYŞE")}})
                .ok());
    ExitForm form(*f.db, f.settings);
    const ExitCustomer c = form.lookupCustomer(QStringLiteral("acme ltd"));
    QVERIFY(c.queryOk && c.found);
    QCOMPARE(c.address, QStringLiteral("LİMAN 1"));
    QCOMPARE(c.taxOffice, QStringLiteral("KADIKÖY"));
    QCOMPARE(c.taxNo, QStringLiteral("123"));
    QCOMPARE(c.code, QStringLiteral("M1"));
    QCOMPARE(c.contact, QStringLiteral("AYŞE"));
    const ExitCustomer none = form.lookupCustomer(QStringLiteral("NOBODY"));
    QVERIFY(none.queryOk && !none.found);
}

// Guards against reading weights back from the screen. The second weight is shown as 1.234.567, a
// text that does not parse as the plain number 1234567, so saveInput must take the numbers kept in
// the result.
void TestExitForm::saveInput_takesNumbersNotShownTexts()
{
    ExitWeights w;
    w.entryWeight = 12340;
    w.reading = 30000.5;
    const NetWeight::Result r = w.compute(true, true);
    QCOMPARE(r.netText, QStringLiteral("17660.5")); // grouping leaves a decimal text alone
    // The same object is computed again with a new reading: 1234567 less 12340 gives the net of
    // 1222227 that the save input must carry.
    w.reading = 1234567;
    const NetWeight::Result grouped = w.compute(true, true);
    QCOMPARE(grouped.secondText, QStringLiteral("1.234.567"));

    ExitScreen screen;
    screen.plateText = QStringLiteral("34abc123");
    screen.userName = QStringLiteral("  OPERATÖR ");
    screen.storeFixedTare = true;
    const ExitInput in = ExitForm::saveInput(screen, grouped);
    QCOMPARE(in.secondWeight, 1234567.0);
    QCOMPARE(in.firstWeight, 12340.0);
    QCOMPARE(in.netWeight, 1222227.0);
    QCOMPARE(in.userName, QStringLiteral("OPERATÖR"));
    QVERIFY(in.storeFixedTare);
}

void TestExitForm::entryDate_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QDate>("date");
    QTest::newRow("iso") << QVariant(QStringLiteral("2024-03-05")) << QDate(2024, 3, 5);
    QTest::newRow("iso with time") << QVariant(QStringLiteral("2024-03-05 00:00:00")) << QDate(2024, 3, 5);
    // In the dotted form the day comes first, so 05.03.2024 is the fifth of March; the next row
    // drops the leading zero of the day.
    QTest::newRow("day first") << QVariant(QStringLiteral("05.03.2024")) << QDate(2024, 3, 5);
    QTest::newRow("day first, one digit") << QVariant(QStringLiteral("5.03.2024")) << QDate(2024, 3, 5);
    QTest::newRow("date") << QVariant(QDate(2023, 12, 31)) << QDate(2023, 12, 31);
    // A column without a value gives a null QDate, which compares equal to a default-constructed
    // one.
    QTest::newRow("empty") << QVariant() << QDate();
}

void TestExitForm::entryDate()
{
    QFETCH(QVariant, stored);
    QFETCH(QDate, date);
    QCOMPARE(ExitForm::entryDateFrom(stored), date);
}

// The .moc include after the main macro is needed because the Q_OBJECT class is declared in this
// source file and not in a header; without it the meta-object code would be missing at link time.
TOVRELT_TEST_MAIN_CORE(TestExitForm)
#include "test_exitform.moc"

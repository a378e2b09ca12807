/*
 * Table-driven check of the weighing arithmetic and of the number text shown for it. Each row of
 * compute_data() holds one input with the weights, net text and flag expected from it, and
 * compute() runs the calculation once and compares. Net texts are written out by hand, while the
 * other four texts are compared with what displayText() gives, so displayText_data() pins that
 * formatting on its own. No state passes between rows.
 */
#include "netweight.h"
#include "testhome.h"

#include <QtTest>

class TestNetWeight : public QObject
{
    Q_OBJECT

private slots:
    void compute_data();
    void compute();
    void displayText_data();
    void displayText();
};

void TestNetWeight::compute_data()
{
    QTest::addColumn<bool>("loading");
    QTest::addColumn<double>("entry");
    QTest::addColumn<double>("reading");
    QTest::addColumn<double>("tare"); // < 0: no fixed tare
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::addColumn<double>("net");
    QTest::addColumn<QString>("netText");
    QTest::addColumn<bool>("belowOne");

    QTest::newRow("loading") << true << 12340.0 << 30000.0 << -1.0 << false << 12340.0 << 30000.0 << 17660.0
                             << "17660" << false;
    QTest::newRow("loading grouped") << true << 12340.0 << 30000.0 << -1.0 << true << 12340.0 << 30000.0
                                     << 17660.0 << "17.660" << false;
    // Unloading turns the subtraction round: the loaded vehicle is weighed first, so the net is
    // first - second, 30000 - 12340 = 17660.
    QTest::newRow("unloading") << false << 30000.0 << 12340.0 << -1.0 << true << 30000.0 << 12340.0 << 17660.0
                               << "17.660" << false;
    // With no entry weight to unload from, the net is 0 and not 0 - 5000 = -5000.
    QTest::newRow("unloading without first weight")
        << false << 0.0 << 5000.0 << -1.0 << false << 0.0 << 5000.0 << 0.0 << "0" << true;
    QTest::newRow("loading, vehicle left lighter: sign kept")
        << true << 15000.0 << 12000.0 << -1.0 << true << 15000.0 << 12000.0 << -3000.0 << "-3.000" << true;
    QTest::newRow("negative reading")
        << true << 0.0 << -20.0 << -1.0 << false << 0.0 << -20.0 << -20.0 << "-20" << true;
    QTest::newRow("loading fixed tare is the first weight")
        << true << 0.0 << 30000.0 << 12340.0 << false << 12340.0 << 30000.0 << 17660.0 << "17660" << false;
    // When unloading, the fixed tare takes the place of the second weight and the reading becomes
    // the first. The entry weight of 0 does not force the net to 0 here, unlike in the row without
    // a tare.
    QTest::newRow("unloading fixed tare is the second weight")
        << false << 0.0 << 30000.0 << 12340.0 << true << 30000.0 << 12340.0 << 17660.0 << "17.660" << false;
    QTest::newRow("fixed tare heavier than the load")
        << false << 0.0 << 30000.0 << 31000.0 << false << 30000.0 << 31000.0 << -1000.0 << "-1000" << true;
    QTest::newRow("fixed tare wins over an entry weight")
        << true << 9999.0 << 30000.0 << 12340.0 << false << 12340.0 << 30000.0 << 17660.0 << "17660" << false;
    // The text comparison is exact, so any stray digit from subtracting two binary doubles would
    // show. Grouping is on, yet the expected text has no thousands dot because the net has a
    // fraction.
    QTest::newRow("decimals without binary noise")
        << true << 12340.2 << 30000.5 << -1.0 << true << 12340.2 << 30000.5 << 17660.3 << "17660.3" << false;
    // The boundary of the flag: 1.0 does not count as below one, 0.5 in the next row does.
    QTest::newRow("net of exactly one")
        << true << 100.0 << 101.0 << -1.0 << false << 100.0 << 101.0 << 1.0 << "1" << false;
    QTest::newRow("net below one") << true << 100.0 << 100.5 << -1.0 << false << 100.0 << 100.5 << 0.5
                                   << "0.5" << true;
}

void TestNetWeight::compute()
{
    QFETCH(bool, loading);
    QFETCH(double, entry);
    QFETCH(double, reading);
    QFETCH(double, tare);
    QFETCH(bool, grouped);
    QFETCH(double, first);
    QFETCH(double, second);
    QFETCH(double, net);
    QFETCH(QString, netText);
    QFETCH(bool, belowOne);

    NetWeight::Input in;
    in.loading = loading;
    in.entryWeight = entry;
    in.reading = reading;
    // A negative tare leaves fixedTare at its default. Zero would be passed on as a real tare.
    if (tare >= 0)
        in.fixedTare = tare;
    in.groupThousands = grouped;
    const NetWeight::Result r = NetWeight::compute(in);
    // QCOMPARE compares doubles with a small relative tolerance, so the weights may differ in
    // their last bits while the texts may not.
    QCOMPARE(r.first, first);
    QCOMPARE(r.second, second);
    QCOMPARE(r.net, net);
    QCOMPARE(r.netText, netText);
    QCOMPARE(r.belowOne, belowOne);
    QCOMPARE(r.firstText, NetWeight::displayText(first, grouped));
    QCOMPARE(r.secondText, NetWeight::displayText(second, grouped));
    // The large label always shows the reading, whatever the record calls it.
    QCOMPARE(r.liveText, NetWeight::displayText(reading, grouped));
    // The other label shows the weight that is not the reading. Unloading with a tare of 12340 and
    // a reading of 30000 puts the reading first, so the other is the second, 12340; in the
    // remaining cases the reading is second and the other is the first.
    const bool tareUnloading = tare >= 0 && !loading;
    QCOMPARE(r.otherText, NetWeight::displayText(tareUnloading ? second : first, grouped));
}

void TestNetWeight::displayText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << true << "0";
    // A double keeps the sign of zero, and plain formatting can print it as "-0".
    QTest::newRow("negative zero") << -0.0 << false << "0";
    QTest::newRow("million grouped") << 1234567.0 << true << "1.234.567";
    QTest::newRow("million plain") << 1234567.0 << false << "1234567";
    QTest::newRow("negative grouped") << -12340.0 << true << "-12.340";
    // The dot is both the thousands separator and the decimal point, so grouping this value would
    // give the ambiguous 12.340.25.
    QTest::newRow("decimal stays ungrouped") << 12340.25 << true << "12340.25";
}

void TestNetWeight::displayText()
{
    QFETCH(double, value);
    QFETCH(bool, grouped);
    QFETCH(QString, text);
    QCOMPARE(NetWeight::displayText(value, grouped), text);
}

TOVRELT_TEST_MAIN_CORE(TestNetWeight)
#include "test_netweight.moc"

#include "readingcheck.h"

#include <QtTest>

namespace {

// The spans of a row drawn as text: each character a mark `width` wide, 1 apart; each blank
// widens the space after the mark before it by 4, each '+' by 1; '-' makes the next mark touch the
// one before.
std::vector<MarkSpan> row(const QString &drawn, int width)
{
    std::vector<MarkSpan> spans;
    int space = 1;
    int x = 0;
    for (const QChar c : drawn) {
        if (c == u' ') {
            space += 4;
            continue;
        }
        if (c == u'-') {
            space = 0;
            continue;
        }
        if (c == u'+') {
            space += 1;
            continue;
        }
        if (!spans.empty())
            x = spans.back().right + space;
        spans.push_back({x, x + width});
        space = 1;
    }
    return spans;
}

// Readings written as "34ABC123@55 34ABC128@40".
std::vector<PlateReading> readings(const QString &written)
{
    std::vector<PlateReading> list;
    for (const QString &one : written.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = one.split(u'@');
        list.push_back({parts.at(0).toStdString(), parts.at(1).toDouble()});
    }
    return list;
}

QString written(const std::vector<PlateReading> &list)
{
    QStringList parts;
    for (const PlateReading &reading : list)
        parts << QStringLiteral("%1@%2").arg(QString::fromStdString(reading.text)).arg(reading.confidence);
    return parts.join(u' ');
}

} // namespace

class TestReadingCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void spacedAsPlate_data()
    {
        QTest::addColumn<QString>("drawn");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<bool>("plate");
        QTest::addColumn<int>("width");
        QTest::newRow("three letters") << "34 ABC 123"
                                       << "34ABC123" << true << 4;
        QTest::newRow("one letter") << "06 B 1234"
                                    << "06B1234" << true << 4;
        QTest::newRow("two letters") << "34 AB 1234"
                                     << "34AB1234" << true << 4;
        QTest::newRow("touching marks inside the groups") << "34 A-B-C 1-2-3"
                                                          << "34ABC123" << true << 4;
        QTest::newRow("telephone number") << "0409 282"
                                          << "04O9282" << false << 4;
        QTest::newRow("telephone number, other groups") << "150 39 10"
                                                        << "15O3910" << false << 4;
        QTest::newRow("no blanks at all") << "3412345"
                                          << "34A2345" << false << 4;
        QTest::newRow("a digit taken for a second letter") << "06 B 1234"
                                                           << "06BI234" << false << 4;
        QTest::newRow("a letter taken for a digit") << "34 AB 123"
                                                    << "34A8123" << false << 4;
        QTest::newRow("one break only") << "34ABC 123"
                                        << "34ABC123" << false << 4;
        QTest::newRow("a character short") << "34 ABC 123"
                                           << "34ABC12" << false << 4;
        QTest::newRow("too short for a plate") << "34 A"
                                               << "34A" << false << 4;
        // Wide characters that touch inside the groups: a hair's space is no break, a blank is.
        QTest::newRow("wide touching marks") << "34 A-B-C 1-2-3"
                                             << "34ABC123" << true << 20;
        QTest::newRow("wide touching marks, a hair's space for a break") << "0-2+8-6 7-0-7"
                                                                         << "02BG707" << false << 20;
    }
    void spacedAsPlate()
    {
        QFETCH(QString, drawn);
        QFETCH(QString, reading);
        QFETCH(bool, plate);
        QFETCH(int, width);
        QCOMPARE(SpacedAsPlate(row(drawn, width), reading.toStdString()), plate);
    }

    void looksAgreement_data()
    {
        QTest::addColumn<QString>("best");
        QTest::addColumn<QString>("looks");
        QTest::addColumn<QString>("expected");
        QTest::newRow("three weak looks alike") << "34ABC123@55 34ABC128@40"
                                                << "34ABC123@55 34ABC123@50 34ABC123@45"
                                                << "34ABC123@65 34ABC128@40";
        QTest::newRow("two looks alike are not enough") << "34ABC123@55"
                                                        << "34ABC123@55 34ABC123@50"
                                                        << "34ABC123@55";
        QTest::newRow("looks that differ") << "34ABC123@55"
                                           << "34ABC123@55 34ABC128@50 34ABO123@45"
                                           << "34ABC123@55";
        // One character read wrong by several looks alike must not overrule a look that is sure.
        QTest::newRow("a sure look stands") << "35MHA636@86"
                                            << "35HHA636@80 35HHA636@78 35HHA636@75 35MHA636@86"
                                            << "35MHA636@86";
        QTest::newRow("agreement alone makes no sure reading")
            << "34ABC123@66"
            << "34ABC123@66 34ABC123@60 34ABC123@60 34ABC123@60 34ABC123@60"
            << "34ABC123@70";
        QTest::newRow("the agreed reading goes first, once") << "34ABC128@60 34ABC123@40"
                                                             << "34ABC128@60 34ABC123@58 34ABC123@52 "
                                                                "34ABC123@50"
                                                             << "34ABC123@68 34ABC128@60";
        QTest::newRow("agreement weaker than the surest look") << "34ABC128@69"
                                                               << "34ABC128@69 34ABC123@50 34ABC123@40 "
                                                                  "34ABC123@40"
                                                               << "34ABC128@69";
    }
    void looksAgreement()
    {
        QFETCH(QString, best);
        QFETCH(QString, looks);
        QFETCH(QString, expected);
        std::vector<PlateReading> combined = readings(best);
        AddLooksAgreement(combined, readings(looks));
        QCOMPARE(written(combined), expected);
    }
};

QTEST_APPLESS_MAIN(TestReadingCheck)
#include "test_readingcheck.moc"

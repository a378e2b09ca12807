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
};

QTEST_APPLESS_MAIN(TestReadingCheck)
#include "test_readingcheck.moc"

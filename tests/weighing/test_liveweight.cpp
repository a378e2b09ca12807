/*
 * Feeds a LiveWeight scripted scale readings and checks which of them replace a weight typed by
 * hand. takes() plays the caller's part: it holds the flag saying whether the shown weight came
 * from the scale and passes it with each reading. One LiveWeight serves a whole row, because the
 * answer depends on the reading before. mayStore() checks a separate static decision about storing
 * a weight.
 */
#include "liveweight.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QtTest>

class TestLiveWeight : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void takes_data()
    {
        // Readings in order; "m" before one means a weight was typed by hand just before it.
        QTest::addColumn<QString>("readings");
        QTest::addColumn<QString>("taken");
        QTest::newRow("every reading while the scale's weight is shown") << "100 100 200"
                                                                         << "1 1 1";
        QTest::newRow("typed weight stays while the reading repeats") << "100 m100 100"
                                                                      << "1 0 0";
        QTest::newRow("typed weight goes when the scale moves") << "100 m100 250"
                                                                << "1 0 1";
        QTest::newRow("typed before any reading: the first reading counts") << "m100"
                                                                            << "1";
        QTest::newRow("negative and positive differ") << "-50 m50"
                                                      << "1 1";
    }
    void takes()
    {
        QFETCH(QString, readings);
        QFETCH(QString, taken);
        LiveWeight live;
        bool fromScale = true;
        QStringList got;
        for (QString r : readings.split(u' ')) {
            if (r.startsWith(u'm')) {
                fromScale = false;
                r.remove(0, 1);
            }
            const bool take = live.takes(r.toDouble(), fromScale);
            got << (take ? QStringLiteral("1") : QStringLiteral("0"));
            // A reading that is taken puts the scale back in charge. In "100 m100 250" the first
            // 100 is taken, typing clears the flag, the repeated 100 is refused and leaves it
            // cleared, and 250 is taken because the scale moved.
            if (take)
                fromScale = true;
        }
        QCOMPARE(got.join(u' '), taken);
    }

    void mayStore_data()
    {
        QTest::addColumn<bool>("fromScale");
        QTest::addColumn<bool>("current");
        QTest::addColumn<bool>("store");
        QTest::newRow("scale, current") << true << true << true;
        // Being stale holds back a weight from the scale but not a typed one, as the next row
        // shows.
        QTest::newRow("scale, stale") << true << false << false;
        QTest::newRow("typed, stale") << false << false << true;
    }
    void mayStore()
    {
        QFETCH(bool, fromScale);
        QFETCH(bool, current);
        QFETCH(bool, store);
        QCOMPARE(LiveWeight::mayStore(fromScale, current), store);
    }
};

TOVRELT_TEST_MAIN_CORE(TestLiveWeight)
#include "test_liveweight.moc"

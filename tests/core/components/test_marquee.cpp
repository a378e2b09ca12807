/*
 * Checks the arithmetic of scrolling text first, as plain functions of direction, step and sizes,
 * and then the marquee, the blinking label and the tray icon that keep state between ticks or
 * events. Ticks and tray activations are mostly called by hand, so the results depend neither on
 * real time nor on a system tray. One part of the label test waits for the real timer.
 */
#include "scrollposition.h"
#include "tdrlabel.h"
#include "testhome.h"
#include "tscrolltext.h"
#include "ttrayi.h"

#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

class TestMarquee : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void origin_data();
    void origin();
    void roundingAndLimits();
    void passTakesStepsPlusOneTicks();
    void startStopAndReverse();
    void blinkingLabel();
    void trayIcon();
};

void TestMarquee::origin_data()
{
    QTest::addColumn<ScrollDirection>("direction");
    QTest::addColumn<int>("step");
    QTest::addColumn<QPoint>("origin");
    // Control 200 x 20, text block 100 x 10; 80 steps.
    QTest::newRow("right to left, start: just outside on the right")
        << ScrollDirection::RightToLeft << 0 << QPoint(200, 5);
    // The way from 200 to -100 is 300 pixels long; 40 of 80 steps cover 150 of them, and 200 - 150
    // = 50.
    QTest::newRow("right to left, middle") << ScrollDirection::RightToLeft << 40 << QPoint(50, 5);
    QTest::newRow("right to left, end: just outside on the left")
        << ScrollDirection::RightToLeft << 80 << QPoint(-100, 5);
    QTest::newRow("left to right, start") << ScrollDirection::LeftToRight << 0 << QPoint(-100, 5);
    // 300 x 30 / 80 = 112.5 is rounded to 112, and -100 + 112 = 12.
    QTest::newRow("left to right, 30 of 80") << ScrollDirection::LeftToRight << 30 << QPoint(12, 5);
    QTest::newRow("top to bottom, start") << ScrollDirection::TopToBottom << 0 << QPoint(50, -10);
    QTest::newRow("top to bottom, end") << ScrollDirection::TopToBottom << 80 << QPoint(50, 20);
    // The way from 20 up to -10 is 30 pixels; 20 of 80 steps cover 7.5, rounded to 8, and 20 - 8 =
    // 12.
    QTest::newRow("bottom to top, 20 of 80") << ScrollDirection::BottomToTop << 20 << QPoint(50, 12);
    // The step of 33 has no effect here: the origin is half the free space each way, (200 - 100) /
    // 2 and (20 - 10) / 2.
    QTest::newRow("static: centred") << ScrollDirection::Static << 33 << QPoint(50, 5);
}

void TestMarquee::origin()
{
    QFETCH(ScrollDirection, direction);
    QFETCH(int, step);
    QFETCH(QPoint, origin);
    // The sizes are given as control width and height, then text width and height.
    QCOMPARE(ScrollTextOrigin(direction, step, 80, {200, 20, 100, 10}), origin);
}

void TestMarquee::roundingAndLimits()
{
    // 300 * 30 / 80 = 112.5: the tie goes to the even neighbour.
    QCOMPARE(NearestEven(112.5), 112);
    // This tie goes up and the one before went down, which tells rounding to even from rounding
    // half up, where 112.5 would give 113.
    QCOMPARE(NearestEven(113.5), 114);
    QCOMPARE(ScrollTextOrigin(ScrollDirection::LeftToRight, 30, 80, {200, 20, 100, 10}).x(), 12);
    // A text wider than the control is not centred.
    QCOMPARE(ScrollCentre(200, 300), 0);
    QCOMPARE(ScrollItemOffset(ScrollAlignment::Center, 100, 41), 30); // 29.5 -> 30
    QCOMPARE(ScrollItemOffset(ScrollAlignment::Right, 100, 41), 59);
    QCOMPARE(ScrollItemOffset(ScrollAlignment::Left, 100, 41), 0);
    // Values outside 1 to 1000 are moved to the nearer limit, and a value between them is kept.
    QCOMPARE(ClampScrollSpeed(5000), 1000);
    QCOMPARE(ClampScrollSpeed(0), 1);
    QCOMPARE(ClampScrollSpeed(150), 150);
}

// A pass shows step 0 as well as step 290, so 290 steps take 291 ticks.
void TestMarquee::passTakesStepsPlusOneTicks()
{
    TScrollText marquee;
    QVERIFY(marquee.isRunning()); // a new marquee scrolls right to left at once
    marquee.setSteps(290);
    marquee.setSpeed(5000);
    QCOMPARE(marquee.speed(), 1000);
    marquee.setSpeed(150);
    QSignalSpy begun(&marquee, &TScrollText::passBegun);
    QSignalSpy ended(&marquee, &TScrollText::passEnded);
    int ticks = 0;
    // The loop never returns to the event loop, so no timer can add ticks and the count is exact.
    // The limit of 1000 ends it should the signal not come.
    while (ended.isEmpty() && ticks < 1000) {
        marquee.tick();
        ++ticks;
    }
    QCOMPARE(ticks, 291);
    QCOMPARE(begun.size(), 1);
    QCOMPARE(marquee.currentStep(), 0);
    QVERIFY(marquee.isRunning()); // continuous: the next pass starts
    // Turning this off between passes doesn't stop the marquee at once: the pass under way runs
    // its 291 ticks and the stop follows, bringing the total to 2.
    marquee.setContinuous(false);
    for (int i = 0; i < 291; ++i)
        marquee.tick();
    QCOMPARE(ended.size(), 2);
    QVERIFY(!marquee.isRunning());
}

void TestMarquee::startStopAndReverse()
{
    TScrollText marquee;
    // Static stops the movement, and choosing a moving direction starts it again without a call to
    // scrollStart.
    marquee.setDirection(ScrollDirection::Static);
    QVERIFY(!marquee.isRunning());
    marquee.setDirection(ScrollDirection::RightToLeft);
    for (int i = 0; i < 30; ++i)
        marquee.tick();
    marquee.scrollStop();
    // A negative start resumes where the text stopped. So does 81 below, as it lies beyond the 80
    // steps, while 10 is in range and is taken.
    marquee.scrollStart(-1);
    QCOMPARE(marquee.currentStep(), 30);
    marquee.scrollStop();
    marquee.scrollStart(81);
    QCOMPARE(marquee.currentStep(), 30);
    // Reversing mirrors the step, 80 - 30 = 50, so the text goes back from where it stands: with
    // the sizes used above, both step 30 leftwards and step 50 rightwards give x = 88.
    marquee.reverseDirection();
    QCOMPARE(marquee.currentStep(), 50);
    QCOMPARE(marquee.direction(), ScrollDirection::LeftToRight);
    marquee.scrollStop();
    marquee.scrollStart(10);
    QCOMPARE(marquee.currentStep(), 10);
    marquee.setItems({QStringLiteral("bir"), QStringLiteral("iki")});
    QCOMPARE(marquee.metrics().textHeight, 2 * marquee.lineHeight());
}

void TestMarquee::blinkingLabel()
{
    TDRLabel label;
    label.setText(QStringLiteral("HATALI SEÇIM"));
    label.setFontColor(Qt::red);
    // Neither 3 nor 0 changes the depth of 1, while 2 is accepted.
    label.setDeep(3);
    QCOMPARE(label.deep(), 1);
    label.setDeep(0);
    QCOMPARE(label.deep(), 1);
    label.setDeep(2);
    QCOMPARE(label.deep(), 2);

    label.setBlink(TDRLabel::blBlink);
    QVERIFY(label.isBlinkTimerActive());
    label.blinkTick();
    QCOMPARE(label.fontColor(), label.backgroundColor()); // hidden
    label.blinkTick();
    QCOMPARE(label.fontColor(), QColor(Qt::red)); // back
    // This third tick hides the text again, so switching blinking off has to bring the red back
    // instead of leaving the text in the background colour.
    label.blinkTick();
    label.setBlink(TDRLabel::blNone);
    QVERIFY(!label.isBlinkTimerActive());
    QCOMPARE(label.fontColor(), QColor(Qt::red));

    label.setBlink(TDRLabel::blHiLo);
    // Starting from the high colour makes the first tick go to the low one.
    label.setFontColor(label.hiColor());
    label.blinkTick();
    QCOMPARE(label.fontColor(), label.loColor());
    label.blinkTick();
    QCOMPARE(label.fontColor(), label.hiColor());

    // The real timer blinks at the interval.
    label.setBlink(TDRLabel::blNone);
    label.setBlinkInterval(20);
    label.setBlink(TDRLabel::blBlink);
    QTRY_COMPARE(label.fontColor(), label.backgroundColor());
    QTRY_COMPARE(label.fontColor(), QColor(Qt::red));
    label.resize(200, 30);
    QVERIFY(!label.grab().isNull());
}

void TestMarquee::trayIcon()
{
    TTrayI tray;
    // A tip of 70 characters is cut to its first 62.
    tray.setToolTip(QString(70, u'x'));
    QCOMPARE(tray.toolTip(), QString(62, u'x'));
    tray.setActive(true);
    QVERIFY(tray.active());
    tray.setActive(false);
    QVERIFY(!tray.active());
    QVERIFY(!tray.isShown());

    QSignalSpy clicked(&tray, &TTrayI::clicked);
    QSignalSpy doubled(&tray, &TTrayI::doubleClicked);
    QSignalSpy right(&tray, &TTrayI::rightClicked);
    // Two triggers and one double click give exactly those counts, so a double click is not also
    // reported as a click.
    tray.handleActivation(QSystemTrayIcon::Trigger);
    tray.handleActivation(QSystemTrayIcon::Trigger);
    tray.handleActivation(QSystemTrayIcon::DoubleClick);
    QCOMPARE(clicked.size(), 2);
    QCOMPARE(doubled.size(), 1);

    // The pop-up menu is shown before the right click is passed on.
    QMenu menu;
    menu.addAction(QStringLiteral("Kapat"));
    tray.setPopupMenu(&menu);
    QStringList order;
    // The close is queued for the next turn of the event loop, so the menu can open first and
    // still go away without a user.
    connect(&tray, &TTrayI::popupShowing, this, [&order](QMenu *m) {
        order << QStringLiteral("menu");
        QTimer::singleShot(0, m, &QMenu::close);
    });
    connect(&tray, &TTrayI::rightClicked, this, [&order] { order << QStringLiteral("right"); });
    tray.handleActivation(QSystemTrayIcon::Context);
    QCOMPARE(order, (QStringList{"menu", "right"}));
    QCOMPARE(right.size(), 1);
}

TOVRELT_TEST_MAIN(TestMarquee)
#include "test_marquee.moc"

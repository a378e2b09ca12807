/*
 * Checks how a plate reading is chosen from recognition candidates, how that choice is reported to
 * the operator, and how a plate's corners become a crop, an outline and a cut-out picture. Small
 * helpers build plates from short strings and corner points, so each case states its input and
 * expected result side by side. Table-driven checks take their rows from the matching _data slot,
 * and the others build their input in place. The checks share no state, so they can run in any
 * order.
 */
#include "platechoice.h"
#include "testhome.h"

#include <QGuiApplication>
#include <QtTest>

namespace {

// A plate from "text:confidence" candidates.
TPlate plateOf(const QStringList &candidates)
{
    TPlate plate;
    for (const QString &c : candidates) {
        // Splitting at the last colon leaves the confidence on the right: "34XYZ123:39.9" gives
        // the text 34XYZ123 and the number 39.9.
        const qsizetype colon = c.lastIndexOf(u':');
        plate.AddConfidencePlateLits(c.mid(colon + 1).toDouble(), c.left(colon));
    }
    // The first candidate counts as the best one whatever its confidence; a plate without
    // candidates has no entry 0 to ask for.
    if (!candidates.isEmpty())
        plate.BestPlate = plate.GetConfidencePlate(0).PlateString;
    return plate;
}

// Callers in this test pass the corners top-left first, then clockwise.
TPlatePointsPos corners(QPoint a, QPoint b, QPoint c, QPoint d)
{
    TPlatePointsPos p;
    p.setPlatePointA(a);
    p.setPlatePointB(b);
    p.setPlatePointC(c);
    p.setPlatePointD(d);
    return p;
}

} // namespace

class TestPlateChoice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows pin the shape down as two leading digits, no digit in third place and a digit at
    // the end. "12" passes because it has no third character and its last one is a digit.
    void shape_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shaped");
        QTest::newRow("plate") << "34XYZ123" << true;
        QTest::newRow("two digits only") << "12" << true;
        QTest::newRow("second not a digit") << "3XYZ123" << false;
        QTest::newRow("third a digit") << "341YZ12" << false;
        QTest::newRow("last not a digit") << "34XYZ12A" << false;
        QTest::newRow("first not a digit") << "X4YZ123" << false;
        QTest::newRow("one digit") << "1" << false;
        QTest::newRow("empty") << "" << false;
    }
    void shape()
    {
        QFETCH(QString, text);
        QFETCH(bool, shaped);
        QCOMPARE(HasPlateShape(text), shaped);
    }

    // The expected value is a position in the candidate list, with -1 for no acceptable reading.
    void choice_data()
    {
        QTest::addColumn<QStringList>("candidates");
        QTest::addColumn<int>("chosen");
        QTest::newRow("unshaped more confident one set aside")
            << QStringList{"34XYZ123:85", "3XYZ123:90"} << 0;
        QTest::newRow("all below 40 though shaped") << QStringList{"34XYZ123:39.9", "06B1234:12"} << -1;
        QTest::newRow("exactly 40 accepted") << QStringList{"34XYZ123:40"} << 0;
        QTest::newRow("two-digit reading") << QStringList{"12:70"} << 0;
        QTest::newRow("shaped one below 40, unshaped above")
            << QStringList{"34XYZ123:30", "A4XYZ123:95"} << -1;
        QTest::newRow("first of equal ones") << QStringList{"34AB123:70", "34AB128:70"} << 0;
        // The answer is 1, not 0, because positions count the refused candidates too.
        QTest::newRow("equal ones, the first unshaped") << QStringList{"3AB123:70", "34AB128:70"} << 1;
        QTest::newRow("no candidates") << QStringList() << -1;
        // The seventh is the only well-shaped one and the most confident, so -1 shows that the
        // search ends after six.
        QTest::newRow("seventh candidate not looked at")
            << QStringList{"A:90", "B:90", "C:90", "D:90", "E:90", "F:90", "34AB123:99"} << -1;
    }
    void choice()
    {
        QFETCH(QStringList, candidates);
        QFETCH(int, chosen);
        QCOMPARE(ChoosePlateReading(plateOf(candidates)), chosen);
    }

    void readingsOverPlates()
    {
        const FormatSettings format;
        // Nothing found: the operator is asked to type the plate.
        PlateReadingOutcome none = ChoosePlateReadings({}, format);
        QVERIFY(none.readings.isEmpty());
        QCOMPARE(none.toast, NoPlateToast());

        TPlate first = plateOf({"34XYZ123:85", "3XYZ123:90.5"});
        first.PlatePointsPos = corners({1, 2}, {30, 2}, {30, 9}, {1, 9});
        const PlateReadingOutcome one = ChoosePlateReadings({first}, format);
        // QCOMPARE leaves the function when it fails, so first() below is not reached on an empty
        // list.
        QCOMPARE(one.readings.size(), 1);
        QCOMPARE(one.readings.first().plateText, QStringLiteral("34 XYZ 123"));
        QCOMPARE(one.readings.first().candidateIndex, 0);
        QVERIFY(one.readings.first().corners.has_value());
        // Refused candidates are listed too, and a whole confidence is written without decimals.
        QCOMPARE(one.candidateLines, QStringList({"0 ==> 34XYZ123     85", "1 ==> 3XYZ123     90.5"}));
        QVERIFY(!one.toast);

        // A later plate without a reading stops there: the earlier reading stays, the message follows.
        const PlateReadingOutcome stopped =
            ChoosePlateReadings({first, plateOf({"06B1234:20"}), plateOf({"07C777:90"})}, format);
        // The third plate would be readable at 90, yet the count stays at 1 because the second one
        // ends the run. The three lines are the first plate's two and the second plate's one.
        QCOMPARE(stopped.readings.size(), 1);
        QCOMPARE(stopped.toast, NoReadingToast());
        QCOMPARE(stopped.candidateLines.size(), 3);
    }

    void toastTexts()
    {
        QCOMPARE(NoPictureToast(), (PlateToast{QString(), QStringLiteral("RESIM BULUNMADI"), 10, false}));
        QCOMPARE(NoPlateToast(), (PlateToast{QStringLiteral("Plaka Okunamadı"),
                                             QStringLiteral("LÜTFEN EL ILE GIRINIZ"), 10, true}));
        QCOMPARE(NoReadingToast(), (PlateToast{QString(), QStringLiteral("PELAKA BULUNMADI"), 10, false}));
    }

    void candidateLineUsesTheDecimalSeparator()
    {
        FormatSettings comma;
        comma.decimalSeparator = u',';
        QCOMPARE(PlateCandidateLine(2, {91.25, QStringLiteral("06B1234")}, comma),
                 QStringLiteral("2 ==> 06B1234     91,25"));
    }

    void outlineAndCrop_data()
    {
        QTest::addColumn<QList<QPoint>>("points");
        QTest::addColumn<QRect>("crop");
        // A QRect made from two points includes both, so this crop is 201 by 47 pixels.
        QTest::newRow("level plate") << QList<QPoint>{{100, 50}, {300, 50}, {300, 96}, {100, 96}}
                                     << QRect(QPoint(100, 50), QPoint(300, 96));
        // Tilted: A.x..C.x and B.y..D.y would cut off the top-left and bottom-right corners.
        QTest::newRow("tilted plate keeps every corner")
            << QList<QPoint>{{100, 50}, {300, 90}, {292, 136}, {92, 96}}
            << QRect(QPoint(92, 50), QPoint(300, 136));
        QTest::newRow("clipped to the picture") << QList<QPoint>{{-20, -5}, {100, -5}, {100, 20}, {-20, 20}}
                                                << QRect(QPoint(0, 0), QPoint(100, 20));
        // The plate starts at x 700, beyond the 640 pixel wide picture, so nothing is left to
        // crop.
        QTest::newRow("outside the picture")
            << QList<QPoint>{{700, 500}, {800, 500}, {800, 520}, {700, 520}} << QRect();
        QTest::newRow("three corners only") << QList<QPoint>{{1, 1}, {50, 1}, {50, 10}} << QRect();
    }
    void outlineAndCrop()
    {
        QFETCH(QList<QPoint>, points);
        QFETCH(QRect, crop);
        TPlatePointsPos p;
        const auto setters = {&TPlatePointsPos::setPlatePointA, &TPlatePointsPos::setPlatePointB,
                              &TPlatePointsPos::setPlatePointC, &TPlatePointsPos::setPlatePointD};
        // Walks the four setters in step with the points, so a row may hold at most four. With
        // three points the fourth corner is never set.
        auto setter = setters.begin();
        for (const QPoint &point : points)
            (p.**setter++)(point);
        QCOMPARE(PlateCropRect(p, QSize(640, 480)), crop);
        const QList<QLine> lines = PlateOutlineLines(p);
        if (points.size() < 4) {
            QVERIFY(lines.isEmpty());
        } else {
            // The last line runs from the fourth corner back to the first and closes the outline.
            QCOMPARE(lines, QList<QLine>({QLine(points[0], points[1]), QLine(points[1], points[2]),
                                          QLine(points[2], points[3]), QLine(points[3], points[0])}));
        }
    }

    void outlineDrawnOnACopyAndCutOutStretched()
    {
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        const TPlatePointsPos p = corners({20, 20}, {120, 20}, {120, 60}, {20, 60});
        const QImage outlined = DrawPlateOutlines(picture, {p});
        // The point (70, 20) lies on the plate's top edge: still blue in the source, yellow in the
        // returned picture.
        QCOMPARE(picture.pixelColor(70, 20), QColor(Qt::blue));
        QCOMPARE(outlined.pixelColor(70, 20), QColor(Qt::yellow));
        QCOMPARE(outlined.pixelColor(70, 40), QColor(Qt::blue));

        const QImage cut = PlateCutOut(outlined, p, QSize(150, 40));
        QCOMPARE(cut.size(), QSize(150, 40));
        // The middle of the 150 by 40 cut-out comes from about (70, 40) in the picture, well
        // inside the outline, so it is blue.
        QCOMPARE(cut.pixelColor(75, 20), QColor(Qt::blue));
        QVERIFY(PlateCutOut(outlined, TPlatePointsPos(), QSize(150, 40)).isNull());
    }
};

// A hand-written main lets the environment be prepared before QGuiApplication is constructed,
// which is when Qt reads settings such as its platform plugin from it.
int main(int argc, char **argv)
{
    fixTestEnvironment();
    QGuiApplication app(argc, argv);
    TestPlateChoice tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "test_platechoice.moc"

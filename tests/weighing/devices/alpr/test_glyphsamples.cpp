#include "charfeatures.h"
#include "glyphsamples.h"
#include "platefaces.h"

#include <QFile>
#include <QtTest>
#include <opencv2/imgproc.hpp>

namespace {

// The labels of the samples as characters, '#' for no character.
QString labels(const std::vector<GlyphSample> &samples)
{
    QString text;
    for (const GlyphSample &sample : samples)
        text += QChar::fromLatin1(CharClasses[sample.label]);
    return text;
}

// True when `part` is `whole` with some characters left out, the rest in order.
bool inOrderOf(const QString &part, const QString &whole)
{
    qsizetype at = 0;
    for (const QChar c : part) {
        at = whole.indexOf(c, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}

// Six bars for the characters "123456" in a field, the fourth a group's space from the third.
DrawnRow barRow()
{
    DrawnRow row;
    row.grey = cv::Mat(80, 352, CV_8U, cv::Scalar(220));
    row.text = "123456";
    for (int i = 0; i < 6; ++i) {
        const cv::Rect bar(30 + i * 44 + (i >= 3 ? 16 : 0), 15, 18, 50);
        cv::rectangle(row.grey, bar, cv::Scalar(40), cv::FILLED);
        row.characters.push_back(bar);
    }
    return row;
}

// The dark runs along the middle line of a window, as (first, past the last) columns.
std::vector<std::pair<int, int>> darkRuns(const cv::Mat &window)
{
    std::vector<std::pair<int, int>> runs;
    const int y = window.rows / 2;
    for (int x = 0; x < window.cols; ++x) {
        if (window.at<uchar>(y, x) >= 128)
            continue;
        if (runs.empty() || runs.back().second != x)
            runs.emplace_back(x, x);
        runs.back().second = x + 1;
    }
    return runs;
}

} // namespace

class TestGlyphSamples : public QObject
{
    Q_OBJECT

private slots:
    // Each mark the reader cuts out of a row is labelled with the character drawn under it: bars
    // stand for six characters; two of them run together are split where the reader splits them,
    // or left out when the join is no thin place to cut; a spot off the characters is none; a
    // character drawn wider than its ink shows is cut as a part of it and left out.
    void labelsTheMarksByTheCharactersUnderThem_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("expected");
        QTest::newRow("apart") << "apart"
                               << "123456";
        QTest::newRow("two run together, a thin join") << "thin join"
                                                       << "123456";
        QTest::newRow("two run together, a thick join") << "thick join"
                                                        << "1256";
        QTest::newRow("a spot beside the row") << "spot"
                                               << "123#456";
        QTest::newRow("a part of a character") << "part"
                                               << "12456";
    }
    void labelsTheMarksByTheCharactersUnderThem()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, expected);
        DrawnRow row = barRow();
        const cv::Rect third = row.characters[2];
        const cv::Rect fourth = row.characters[3];
        if (fixture == "thin join" || fixture == "thick join") {
            // The third and fourth characters joined: by one thin stroke, or by strokes holding
            // more than a cut may go through (not one dark block, which the reader's evening of
            // the light takes for shade).
            const cv::Rect between(third.x + third.width, 0, fourth.x - third.x - third.width, 0);
            for (const int y :
                 fixture == "thin join" ? std::vector<int>{38} : std::vector<int>{18, 30, 42, 54})
                row.grey(cv::Rect(between.x, y, between.width, 6)).setTo(40);
        } else if (fixture == "spot") {
            cv::rectangle(row.grey, cv::Rect(third.x + third.width + 16, 20, 10, 40), cv::Scalar(40),
                          cv::FILLED);
        } else if (fixture == "part") {
            // The third character's box reaches well past its ink.
            row.characters[2].width = third.width * 3;
        }
        QCOMPARE(labels(LabelRowMarks(row)), expected);
    }

    // The windows slid along a row hold one character each, whole and in the middle, labelled
    // with it in the row's order, and one across a space holds the halves of the characters
    // beside it as no character: so for characters apart and for characters smeared into each
    // other, whatever way the windows are set off.
    void slidesWindowsOverEachCharacter_data()
    {
        QTest::addColumn<bool>("runTogether");
        QTest::newRow("apart") << false;
        QTest::newRow("run together") << true;
    }
    void slidesWindowsOverEachCharacter()
    {
        QFETCH(bool, runTogether);
        DrawnRow row = barRow();
        if (runTogether) {
            // A dark smear along the feet of the characters, joining each to the next: the row
            // no longer cuts into a mark for each.
            row.grey(cv::Rect(30, 56, 300, 6)).setTo(40);
            QVERIFY(labels(LabelRowMarks(row)) != QStringLiteral("123456"));
        }
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            const std::vector<GlyphSample> windows = LabelRowWindows(row, seed);
            QCOMPARE(labels(windows), QStringLiteral("123456#"));
            for (const GlyphSample &window : windows) {
                const std::vector<std::pair<int, int>> runs = darkRuns(window.grey);
                if (window.label == NotACharacter) {
                    QCOMPARE(runs.size(), std::size_t(2));
                    QCOMPARE(runs.front().first, 0);
                    QCOMPARE(runs.back().second, window.grey.cols);
                    continue;
                }
                QCOMPARE(runs.size(), std::size_t(1));
                QVERIFY(runs.front().first > 0 && runs.front().second < window.grey.cols);
                QCOMPARE(runs.front().second - runs.front().first, 18);
            }
        }
    }

    // The shapes other plate makers give the I and the J, drawn over a font that draws them plainly:
    // bars standing out at the I's top and foot with the characters after it moved clear of them,
    // and the J's tail below the other characters' feet by the share asked for.
    void drawsOtherMakersShapes()
    {
        const PlateFace plain{"/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf", true};
        if (!QFile::exists(QString::fromLatin1(plain.file)))
            QSKIP("the face is not installed");
        PlateFace other = plain;
        other.iBars = 0.12;
        other.jDescent = 0.3;
        const QRectF stem = PlateFaceText(plain, QStringLiteral("I"), 100).boundingRect();
        const QPainterPath barred = PlateFaceText(other, QStringLiteral("I"), 100);
        const QRectF bars = barred.boundingRect();
        QVERIFY(std::abs(bars.height() - stem.height()) < 0.5);
        QVERIFY(std::abs(bars.width() - stem.width() - 2 * 0.12 * stem.height()) < 0.5);
        QVERIFY(barred.contains(QPointF(bars.left() + 1, bars.top() + 1)));
        QVERIFY(barred.contains(QPointF(bars.right() - 1, bars.bottom() - 1)));
        QVERIFY(!barred.contains(QPointF(bars.left() + 1, bars.center().y())));
        QVERIFY(barred.contains(bars.center()));
        // Two I's side by side: their bars do not run into each other.
        const QPainterPath two = PlateFaceText(other, QStringLiteral("II"), 100);
        const double between = bars.right() + (two.boundingRect().width() - 2 * bars.width()) / 2;
        QVERIFY(two.boundingRect().width() > 2 * bars.width());
        QVERIFY(!two.contains(QPointF(between, bars.top() + 1)));

        const QRectF eight = PlateFaceText(plain, QStringLiteral("8"), 100).boundingRect();
        const QRectF j = PlateFaceText(plain, QStringLiteral("J"), 100).boundingRect();
        const QRectF tail = PlateFaceText(other, QStringLiteral("J"), 100).boundingRect();
        QVERIFY(std::abs(tail.top() - j.top()) < 0.5);
        QVERIFY(std::abs(tail.bottom() - j.bottom() - 0.3 * j.height()) < 0.5);
        QVERIFY(tail.bottom() > eight.bottom() + 0.25 * eight.height());
        QVERIFY(std::abs(tail.width() - j.width()) < 0.5);
    }

    // Rows drawn in each trained face: every character lies whole in the field, a J's tail too;
    // sharp, every character comes out as a mark of its own with its label; spoilt, the marks that
    // come out keep the row's order (a label off by one place, or taken from another character's
    // box, breaks it).
    void labelsDrawnRowsInTheirOrder()
    {
        int faces = 0;
        for (const PlateFace &face : PlateFaces()) {
            if (!face.trained || !QFile::exists(QString::fromLatin1(face.file)))
                continue;
            ++faces;
            for (const char *text : {"34 ABC 123", "06 B 8808", "53 RL 4655", "52 GVJ 556", "24 RIR 578"}) {
                const QString plain = QString::fromLatin1(text).remove(' ');
                const DrawnRow sharp = DrawPlateRow(face, text, false, 7);
                QVERIFY(!sharp.grey.empty());
                QCOMPARE(sharp.characters.size(), std::size_t(plain.size()));
                QCOMPARE(labels(LabelRowMarks(sharp)), plain);
                for (std::uint32_t seed = 1; seed <= 20; ++seed) {
                    const DrawnRow row = DrawPlateRow(face, text, true, seed);
                    for (const cv::Rect &box : row.characters)
                        QVERIFY(box.y >= 0 && box.y + box.height < row.grey.rows);
                    const QString spoilt = labels(LabelRowMarks(row)).remove('#');
                    QVERIFY2(inOrderOf(spoilt, plain), qPrintable(face.file + QStringLiteral(": ") + spoilt));
                }
            }
        }
        if (faces == 0)
            QSKIP("none of the plate faces is installed");
    }
};

QTEST_MAIN(TestGlyphSamples)
#include "test_glyphsamples.moc"

#include "platefield.h"

#include <QtTest>
#include <opencv2/imgproc.hpp>

namespace {

// The corners of a w x h rectangle centred on `centre`, turned by `degrees`, top-left first,
// clockwise.
std::array<cv::Point2f, 4> turned(cv::Point2f centre, float w, float h, float degrees)
{
    std::array<cv::Point2f, 4> corners;
    cv::RotatedRect(centre, cv::Size2f(w, h), degrees).points(corners.data());
    // RotatedRect gives bottom-left, top-left, top-right, bottom-right.
    return {corners[1], corners[2], corners[3], corners[0]};
}

std::vector<cv::Point> polygon(const std::array<cv::Point2f, 4> &corners)
{
    std::vector<cv::Point> out;
    for (const cv::Point2f &p : corners)
        out.emplace_back(cvRound(p.x), cvRound(p.y));
    return out;
}

// A grey yard with a plate: a dark rim round a white field that carries a row of dark bars where
// the characters would be.
// With `tallLast` the last bar reaches nearly to the paper's top and bottom, as a blurred 1 at the
// end of the row does.
cv::Mat plateScene(const std::array<cv::Point2f, 4> &field, float degrees, bool tallLast = false)
{
    cv::Mat grey(720, 1280, CV_8U, cv::Scalar(110));
    const cv::Point2f centre = (field[0] + field[2]) * 0.5f;
    const float w = float(cv::norm(field[1] - field[0]));
    const float h = float(cv::norm(field[3] - field[0]));
    cv::fillConvexPoly(grey, polygon(turned(centre, w + 10, h + 10, degrees)), cv::Scalar(35), cv::LINE_AA);
    cv::fillConvexPoly(grey, polygon(field), cv::Scalar(225), cv::LINE_AA);
    const cv::Point2f along = (field[1] - field[0]) * (1.0f / w);
    const cv::Point2f down = (field[3] - field[0]) * (1.0f / h);
    for (int i = 0; i < 7; ++i) {
        const bool tall = tallLast && i == 6;
        const float top = tall ? 0.03f : 0.15f;
        const float left = tall ? 0.9f : 0.06f + 0.13f * float(i);
        const float width = tall ? 0.04f : 0.08f;
        const cv::Point2f topLeft = field[0] + along * (w * left) + down * (h * top);
        const std::array<cv::Point2f, 4> bar{topLeft, topLeft + along * (w * width),
                                             topLeft + along * (w * width) + down * (h * (1 - 2 * top)),
                                             topLeft + down * (h * (1 - 2 * top))};
        cv::fillConvexPoly(grey, polygon(bar), cv::Scalar(30), cv::LINE_AA);
    }
    cv::GaussianBlur(grey, grey, cv::Size(3, 3), 0);
    return grey;
}

// A straightened field at the reader's size: paper with a row of dark characters, uneven in
// width and gap as a plate's are.
cv::Mat straightField()
{
    cv::Mat field(80, 352, CV_8U, cv::Scalar(215));
    int x = 22;
    for (int i = 0; i < 7; ++i) {
        const int width = 14 + (i * 7) % 16;
        field(cv::Rect(x, 14, width, 52)).setTo(30);
        if (i % 2 == 0) // a counter, as in 0 or 8
            field(cv::Rect(x + width / 3, 26, std::max(3, width / 3), 28)).setTo(215);
        x += width + 10 + (i % 3) * 8;
    }
    return field;
}

// A straightened field with characters drawn as a plate's are, of strokes a seventh of their
// height: thinner than a heavy focus blur spreads them.
cv::Mat strokeField()
{
    cv::Mat field(80, 352, CV_8U, cv::Scalar(210));
    const int top = 15;
    const int height = 50;
    const int stroke = 7;
    for (int i = 0; i < 7; ++i) {
        const int x = 24 + i * 44;
        const int width = 28;
        switch (i % 3) {
        case 0: // a 0
            cv::rectangle(field, cv::Rect(x, top, width, height), cv::Scalar(35), stroke, cv::LINE_AA);
            break;
        case 1: // a 1
            cv::line(field, {x + width / 2, top}, {x + width / 2, top + height}, cv::Scalar(35), stroke,
                     cv::LINE_AA);
            break;
        default: // a 7
            cv::line(field, {x, top + stroke / 2}, {x + width, top + stroke / 2}, cv::Scalar(35), stroke,
                     cv::LINE_AA);
            cv::line(field, {x + width, top}, {x + width / 3, top + height}, cv::Scalar(35), stroke,
                     cv::LINE_AA);
        }
    }
    return field;
}

// A straightened field with a row of drawn characters: upright, level and slanting strokes, as
// a plate's are.
cv::Mat characterField()
{
    cv::Mat field(80, 352, CV_8U, cv::Scalar(215));
    cv::putText(field, "34 KV 5827", cv::Point(14, 62), cv::FONT_HERSHEY_SIMPLEX, 1.7, cv::Scalar(30), 6,
                cv::LINE_AA);
    return field;
}

} // namespace

class TestPlateField : public QObject
{
    Q_OBJECT

private slots:
    void refineFindsThePaperEdges_data()
    {
        QTest::addColumn<float>("degrees");
        QTest::addColumn<float>("grow");
        QTest::addColumn<float>("shiftX");
        QTest::addColumn<float>("shiftY");
        QTest::addColumn<bool>("tallLast");
        QTest::newRow("found too large") << 0.0f << 10.0f << 0.0f << 0.0f << false;
        QTest::newRow("found too small") << 0.0f << -5.0f << 0.0f << 0.0f << false;
        QTest::newRow("found off to the right and down") << 0.0f << 0.0f << 12.0f << 6.0f << false;
        QTest::newRow("tilted, found too large and off") << 12.0f << 6.0f << -8.0f << 4.0f << false;
        QTest::newRow("last character as tall as the paper") << 0.0f << 6.0f << 0.0f << 0.0f << true;
    }
    void refineFindsThePaperEdges()
    {
        QFETCH(float, degrees);
        QFETCH(float, grow);
        QFETCH(float, shiftX);
        QFETCH(float, shiftY);
        QFETCH(bool, tallLast);
        const std::array<cv::Point2f, 4> field = turned({640, 360}, 330, 76, degrees);
        const cv::Mat grey = plateScene(field, degrees, tallLast);
        const std::array<cv::Point2f, 4> coarse = turned(cv::Point2f(640 + shiftX, 360 + shiftY),
                                                         330 + 2 * grow, 76 + 2 * grow * 76 / 330, degrees);
        const std::array<cv::Point2f, 4> refined = RefineField(grey, coarse);
        for (std::size_t i = 0; i < 4; ++i) {
            QVERIFY2(cv::norm(refined[i] - field[i]) < 3.0,
                     qPrintable(QStringLiteral("corner %1 at %2,%3, the paper's corner at %4,%5")
                                    .arg(i)
                                    .arg(refined[i].x)
                                    .arg(refined[i].y)
                                    .arg(field[i].x)
                                    .arg(field[i].y)));
        }
    }

    void refineKeepsSidesWithoutAnEdge()
    {
        // Nothing but even grey: no side has an edge to move to.
        const cv::Mat grey(720, 1280, CV_8U, cv::Scalar(128));
        const std::array<cv::Point2f, 4> coarse = turned({640, 360}, 330, 76, 5);
        const std::array<cv::Point2f, 4> refined = RefineField(grey, coarse);
        for (std::size_t i = 0; i < 4; ++i)
            QVERIFY(cv::norm(refined[i] - coarse[i]) < 0.5);
    }

    // A field found short of the paper cuts its first or last character; framed again round its
    // row, its end moves out past that character and no further than the paper. A dark box on
    // the yard beyond the rim is no character of the row. A field found skewed (its characters
    // lean in it) is framed with its ends upright on the paper.
    void framingRoundTheRowTakesInACutCharacter_data()
    {
        QTest::addColumn<float>("degrees");
        QTest::addColumn<float>("from"); // the found field's ends, in shares of the paper's length
        QTest::addColumn<float>("to");
        QTest::addColumn<float>("leftAtLeast"); // where its ends must come to lie
        QTest::addColumn<float>("leftAtMost");
        QTest::addColumn<float>("rightAtLeast");
        QTest::addColumn<float>("rightAtMost");
        QTest::addColumn<bool>("boxBeside");
        QTest::addColumn<float>("skew"); // the found field's top corners this far right, its bottom ones left
        QTest::newRow("last character cut")
            << 0.0f << 0.0f << 0.88f << -0.01f << 0.01f << 0.925f << 0.98f << false << 0.0f;
        QTest::newRow("first character cut")
            << 0.0f << 0.10f << 1.0f << 0.02f << 0.055f << 0.99f << 1.01f << false << 0.0f;
        QTest::newRow("tilted, last character cut")
            << 8.0f << 0.0f << 0.87f << -0.01f << 0.01f << 0.925f << 0.98f << false << 0.0f;
        QTest::newRow("whole row on the field, a box beyond the rim")
            << 0.0f << 0.0f << 1.0f << -0.01f << 0.01f << 0.99f << 1.01f << true << 0.0f;
        QTest::newRow("found skewed")
            << 0.0f << 0.0f << 1.0f << -0.015f << 0.015f << 0.985f << 1.015f << false << 10.0f;
        QTest::newRow("first character cut, a box beyond the rim")
            << 0.0f << 0.10f << 1.0f << 0.02f << 0.055f << 0.99f << 1.01f << true << 0.0f;
    }
    void framingRoundTheRowTakesInACutCharacter()
    {
        QFETCH(float, degrees);
        QFETCH(float, from);
        QFETCH(float, to);
        QFETCH(float, leftAtLeast);
        QFETCH(float, leftAtMost);
        QFETCH(float, rightAtLeast);
        QFETCH(float, rightAtMost);
        QFETCH(bool, boxBeside);
        QFETCH(float, skew);
        const std::array<cv::Point2f, 4> paper = turned({640, 360}, 330, 76, degrees);
        cv::Mat grey = plateScene(paper, degrees);
        const cv::Point2f along = (paper[1] - paper[0]) * (1.0f / 330);
        const cv::Point2f down = (paper[3] - paper[0]) * (1.0f / 76);
        if (boxBeside) {
            // As dark as the characters and as tall, a character's gap beyond the rim.
            const cv::Point2f topLeft = paper[0] - along * 40.0f + down * (76 * 0.15f);
            const std::array<cv::Point2f, 4> box{topLeft, topLeft + along * 26.0f,
                                                 topLeft + along * 26.0f + down * (76 * 0.7f),
                                                 topLeft + down * (76 * 0.7f)};
            cv::fillConvexPoly(grey, polygon(box), cv::Scalar(30), cv::LINE_AA);
        }
        const cv::Point2f start = along * (330 * from);
        const cv::Point2f end = along * (330 * (to - 1));
        const cv::Point2f skewed = along * skew;
        const std::array<cv::Point2f, 4> found{paper[0] + start + skewed, paper[1] + end + skewed,
                                               paper[2] + end - skewed, paper[3] + start - skewed};
        const std::array<cv::Point2f, 4> framed = FieldAroundRow(grey, found);
        // The ends' places along the paper, in shares of its length, at its top and bottom.
        const auto share = [&](const cv::Point2f &p, const cv::Point2f &origin) {
            return (p - origin).dot(along) / 330;
        };
        for (const auto &[corner, origin] : {std::pair{0, 0}, std::pair{3, 3}}) {
            const double at = share(framed[std::size_t(corner)], paper[std::size_t(origin)]);
            QVERIFY2(at >= leftAtLeast && at <= leftAtMost,
                     qPrintable(QStringLiteral("left end at %1").arg(at)));
        }
        for (const auto &[corner, origin] : {std::pair{1, 0}, std::pair{2, 3}}) {
            const double at = share(framed[std::size_t(corner)], paper[std::size_t(origin)]);
            QVERIFY2(at >= rightAtLeast && at <= rightAtMost,
                     qPrintable(QStringLiteral("right end at %1").arg(at)));
        }
    }

    void clearingTheEndsLeavesTheCharacters()
    {
        // A straightened field: paper, the rim's sides just inside both ends, two characters.
        cv::Mat field(80, 352, CV_8U, cv::Scalar(200));
        field.colRange(0, 8).setTo(90);
        field.colRange(344, 352).setTo(90);
        field.colRange(8, 12).setTo(20);
        field.colRange(340, 344).setTo(20);
        field(cv::Rect(40, 12, 20, 56)).setTo(25);
        field(cv::Rect(300, 12, 20, 56)).setTo(25);
        const cv::Mat before = field.clone();
        ClearFieldEnds(field, 10.5f / 352);
        double darkest = 0;
        cv::minMaxLoc(field.colRange(0, 13), &darkest);
        QCOMPARE(darkest, 200.0);
        cv::minMaxLoc(field.colRange(339, 352), &darkest);
        QCOMPARE(darkest, 200.0);
        QCOMPARE(cv::norm(field.colRange(14, 338), before.colRange(14, 338), cv::NORM_INF), 0.0);
    }

    void stripEndsBesideAPlateOnly_data()
    {
        QTest::addColumn<bool>("blueBoard");
        QTest::addColumn<bool>("ends");
        QTest::newRow("plate on a grey car") << false << true;
        QTest::newRow("white box on a blue board") << true << false;
    }
    void stripEndsBesideAPlateOnly()
    {
        QFETCH(bool, blueBoard);
        QFETCH(bool, ends);
        const cv::Scalar blue(170, 60, 20); // BGR
        cv::Mat bgr(720, 1280, CV_8UC3, blueBoard ? blue : cv::Scalar(110, 110, 110));
        const std::array<cv::Point2f, 4> field{cv::Point2f(500, 300), cv::Point2f(830, 300),
                                               cv::Point2f(830, 376), cv::Point2f(500, 376)};
        cv::rectangle(bgr, cv::Rect(472, 300, 28, 76), blue, cv::FILLED);
        cv::fillConvexPoly(bgr, polygon(field), cv::Scalar(230, 230, 230));
        QCOMPARE(StripEnds(bgr, field), ends);
    }

    void stripSeenBesideTheLeftEndOnly_data()
    {
        QTest::addColumn<float>("left"); // where the field is taken to start
        QTest::addColumn<bool>("seen");
        QTest::newRow("field on the paper's end") << 500.0f << true;
        QTest::newRow("field found short of it") << 560.0f << false;
        QTest::newRow("field running past the strip") << 440.0f << false;
    }
    void stripSeenBesideTheLeftEndOnly()
    {
        QFETCH(float, left);
        QFETCH(bool, seen);
        cv::Mat bgr(720, 1280, CV_8UC3, cv::Scalar(110, 110, 110));
        cv::rectangle(bgr, cv::Rect(472, 300, 28, 76), cv::Scalar(170, 60, 20), cv::FILLED);
        cv::rectangle(bgr, cv::Rect(500, 300, 330, 76), cv::Scalar(230, 230, 230), cv::FILLED);
        const std::array<cv::Point2f, 4> field{cv::Point2f(left, 300), cv::Point2f(830, 300),
                                               cv::Point2f(830, 376), cv::Point2f(left, 376)};
        QCOMPARE(StripBeside(bgr, field), seen);
    }

    void deblurringRestoresABlurredField_data()
    {
        QTest::addColumn<bool>("motion");
        QTest::addColumn<double>("amount"); // smear length or focus sigma, field pixels
        QTest::newRow("sideways smear") << true << 15.0;
        QTest::newRow("focus blur") << false << 4.0;
    }
    void deblurringRestoresABlurredField()
    {
        QFETCH(bool, motion);
        QFETCH(double, amount);
        const cv::Mat sharp = straightField();
        cv::Mat blurred;
        if (motion) {
            cv::Mat smear(1, int(amount) | 1, CV_32F, cv::Scalar(1.0 / (int(amount) | 1)));
            cv::filter2D(sharp, blurred, -1, smear, cv::Point(-1, -1), 0, cv::BORDER_REFLECT);
        } else {
            cv::GaussianBlur(sharp, blurred, cv::Size(), amount);
        }
        QVERIFY(FieldSharpness(blurred) < FieldSharpness(sharp));
        // The looks the reader is given of a blurred field: with its smear undone where it shows
        // one, and with focus blurs undone.
        std::vector<cv::Mat> looks = Deblurred(blurred);
        if (cv::Mat desmeared = Desmeared(blurred); !desmeared.empty())
            looks.push_back(desmeared);
        QVERIFY(!looks.empty());
        // One of the looks matches the sharp field better than the blurred one does, in place: a
        // shifted or mirrored restoration would match worse.
        const auto match = [&sharp](const cv::Mat &look) {
            cv::Mat score;
            cv::matchTemplate(look, sharp, score, cv::TM_CCOEFF_NORMED);
            return double(score.at<float>(0, 0));
        };
        double best = 0;
        for (const cv::Mat &look : looks) {
            QCOMPARE(look.size(), blurred.size());
            QCOMPARE(look.type(), CV_8U);
            best = std::max(best, match(look));
        }
        QVERIFY2(best > match(blurred) + 0.03,
                 qPrintable(QStringLiteral("%1 against %2").arg(best).arg(match(blurred))));
    }

    void focusBlurIsToldFromTheField_data()
    {
        // The blur drawn, sideways and downwards (sigma, field pixels; 0 for none).
        QTest::addColumn<double>("across");
        QTest::addColumn<double>("down");
        QTest::newRow("sharp") << 0.0 << 0.0;
        QTest::newRow("slight") << 2.0 << 2.0;
        QTest::newRow("heavy") << 4.5 << 4.5;
        QTest::newRow("small plate, enlarged more along") << 6.5 << 5.0;
        QTest::newRow("enlarged more across") << 3.0 << 4.5;
    }
    void focusBlurIsToldFromTheField()
    {
        QFETCH(double, across);
        QFETCH(double, down);
        cv::Mat field = strokeField();
        if (across > 0)
            cv::GaussianBlur(field, field, cv::Size(), across, down, cv::BORDER_REFLECT);
        // A camera's noise, drawn the same on every run.
        cv::Mat noise(field.size(), CV_16S);
        cv::RNG random(7);
        random.fill(noise, cv::RNG::NORMAL, 0, 6);
        cv::Mat noisy;
        field.convertTo(noisy, CV_16S);
        noisy += noise;
        noisy.convertTo(field, CV_8U);
        const FocusBlur told = EstimateFocusBlur(field);
        const QString message = QStringLiteral("told %1 x %2").arg(told.across).arg(told.down);
        if (across == 0) {
            QVERIFY2(told.across < 1.6 && told.down < 1.6, qPrintable(message));
            return;
        }
        QVERIFY2(std::abs(told.across - across) <= across * 0.3, qPrintable(message));
        QVERIFY2(std::abs(told.down - down) <= down * 0.3, qPrintable(message));
    }

    void sharpFieldIsNotDeblurred()
    {
        QVERIFY(Deblurred(straightField()).empty());
        QVERIFY(Desmeared(straightField()).empty());
    }

    // Out of focus a field softens every way alike: it is not taken for a smeared one.
    void focusBlurIsNoSmear()
    {
        cv::Mat blurred;
        cv::GaussianBlur(characterField(), blurred, cv::Size(), 3.5);
        QVERIFY(!Deblurred(blurred).empty());
        QVERIFY(Desmeared(blurred).empty());
    }

    // A moving vehicle smears the field along a line, a tilted plate's at a slant: the smear's
    // length and direction are found from the field alone, and undoing that smear restores the
    // field nearly as well as undoing the true one.
    void smearIsMeasuredOnTheField_data()
    {
        QTest::addColumn<double>("length"); // field pixels
        QTest::addColumn<double>("degrees");
        QTest::newRow("short, level") << 11.0 << 0.0;
        QTest::newRow("long, level") << 26.0 << 0.0;
        QTest::newRow("rising") << 18.0 << -20.0;
        QTest::newRow("falling") << 15.0 << 25.0;
    }
    void smearIsMeasuredOnTheField()
    {
        QFETCH(double, length);
        QFETCH(double, degrees);
        const cv::Mat sharp = characterField();
        const double turn = degrees * CV_PI / 180;
        const cv::Point2f path(float(std::cos(turn) * length), float(std::sin(turn) * length));
        const int n = int(std::ceil(length)) | 1;
        cv::Mat kernel(n, n, CV_32F, cv::Scalar(0));
        const cv::Point2f centre(float(n / 2), float(n / 2));
        cv::line(kernel, centre - path / 2, centre + path / 2, cv::Scalar(1.0), 1, cv::LINE_AA);
        kernel /= cv::sum(kernel)[0];
        cv::Mat smeared;
        cv::filter2D(sharp, smeared, -1, kernel, cv::Point(-1, -1), 0, cv::BORDER_REFLECT);

        const Smear found = EstimateSmear(smeared);
        // A smear has no head or tail: either way along the line is the same smear.
        const cv::Point2f way = found.path.dot(path) < 0 ? -found.path : found.path;
        const double foundLength = std::hypot(way.x, way.y);
        const double foundDegrees = std::atan2(way.y, way.x) * 180 / CV_PI;
        QVERIFY2(std::abs(foundLength - length) <= std::max(2.0, length * 0.15) &&
                     std::abs(foundDegrees - degrees) <= 8,
                 qPrintable(QStringLiteral("found %1 px at %2 degrees").arg(foundLength).arg(foundDegrees)));
        QVERIFY(found.depth > 0);
        QVERIFY(!Desmeared(smeared).empty());
        const auto match = [&sharp](const cv::Mat &look) {
            cv::Mat score;
            cv::matchTemplate(look, sharp, score, cv::TM_CCOEFF_NORMED);
            return double(score.at<float>(0, 0));
        };
        const double restored = match(Desmeared(smeared, found.path));
        QVERIFY2(restored > match(smeared) + 0.03 && restored > match(Desmeared(smeared, path)) - 0.03,
                 qPrintable(QStringLiteral("%1 against %2 smeared, %3 undone with the true smear")
                                .arg(restored)
                                .arg(match(smeared))
                                .arg(match(Desmeared(smeared, path)))));
    }

    void sharpnessOfAFieldTooSmallToMeasure()
    {
        QCOMPARE(FieldSharpness(cv::Mat()), 0.0);
        QCOMPARE(FieldSharpness(cv::Mat(1, 352, CV_8U, cv::Scalar(200))), 0.0);
    }
};

QTEST_APPLESS_MAIN(TestPlateField)
#include "test_platefield.moc"

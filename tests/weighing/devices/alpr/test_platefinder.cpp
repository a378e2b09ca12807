#include "platefinder.h"

#include <QtTest>
#include <opencv2/imgproc.hpp>

namespace {

std::vector<cv::Point> polygon(const std::array<cv::Point2f, 4> &corners)
{
    std::vector<cv::Point> out;
    for (const cv::Point2f &p : corners)
        out.emplace_back(cvRound(p.x), cvRound(p.y));
    return out;
}

// The point at (u, v) of a quadrilateral (top-left, top-right, bottom-right, bottom-left), u along
// and v down, both from 0 to 1.
cv::Point2f at(const std::array<cv::Point2f, 4> &q, float u, float v)
{
    const cv::Point2f top = q[0] + (q[1] - q[0]) * u;
    const cv::Point2f bottom = q[3] + (q[2] - q[3]) * u;
    return top + (bottom - top) * v;
}

std::array<cv::Point2f, 4> part(const std::array<cv::Point2f, 4> &q, float u0, float v0, float u1, float v1)
{
    return {at(q, u0, v0), at(q, u1, v0), at(q, u1, v1), at(q, u0, v1)};
}

// A yard with a truck's bumper and a plate on it (`plate`: its corners, the strip included): the
// blue strip, a dark rim, the white field and a row of dark bars where the characters are. With
// `mudAt` a streak of mud runs across the plate that far along it. With `pale` a pale wall comes
// down behind the plate to a quarter of its height, on the right. `rowTop` is how far down the
// field the characters start (they end as far from its foot) and `stroke` how wide they are, as
// shares of the plate; without `strip` the strip is as dark as the rim (under mud).
cv::Mat plateScene(const std::array<cv::Point2f, 4> &plate, float mudAt, bool pale = false,
                   float rowTop = 0.16f, bool strip = true, float stroke = 0.07f)
{
    cv::Mat bgr(720, 1280, CV_8UC3, cv::Scalar(150, 170, 140));
    const cv::Point2f centre = (plate[0] + plate[2]) * 0.5f;
    cv::rectangle(bgr, cv::Rect(int(centre.x) - 300, int(centre.y) - 70, 600, 140), cv::Scalar(60, 70, 80),
                  cv::FILLED);
    if (pale) {
        const cv::Point2f edge = at(plate, 1, 0.25f);
        cv::rectangle(bgr, cv::Rect(cv::Point(int(centre.x), 0), cv::Point(bgr.cols, int(edge.y))),
                      cv::Scalar(215, 220, 220), cv::FILLED);
    }
    cv::fillConvexPoly(bgr, polygon(plate), cv::Scalar(30, 30, 30), cv::LINE_AA);
    const std::array<cv::Point2f, 4> inside = part(plate, 0.006f, 0.03f, 0.994f, 0.97f);
    cv::fillConvexPoly(bgr, polygon(inside), cv::Scalar(232, 236, 236), cv::LINE_AA);
    cv::fillConvexPoly(bgr, polygon(part(plate, 0.006f, 0.03f, 0.085f, 0.97f)),
                       strip ? cv::Scalar(160, 55, 10) : cv::Scalar(30, 30, 30), cv::LINE_AA);
    for (int i = 0; i < 7; ++i) {
        const float left = 0.13f + 0.12f * float(i) + (i >= 2 ? 0.03f : 0) + (i >= 4 ? 0.03f : 0);
        cv::fillConvexPoly(bgr, polygon(part(plate, left, rowTop, left + stroke, 1 - rowTop)),
                           cv::Scalar(25, 25, 25), cv::LINE_AA);
    }
    if (mudAt > 0)
        cv::fillConvexPoly(bgr, polygon(part(plate, mudAt, -0.2f, mudAt + 0.05f, 1.2f)),
                           cv::Scalar(50, 80, 110), cv::LINE_AA);
    cv::GaussianBlur(bgr, bgr, cv::Size(3, 3), 0);
    return bgr;
}

// The plate's corners: `width` long, a plate's height, turned by `degrees` about `centre`.
std::array<cv::Point2f, 4> plateAt(cv::Point2f centre, float width, float degrees)
{
    const float height = width * 110 / 520;
    const float angle = degrees * float(CV_PI) / 180;
    const cv::Point2f along(std::cos(angle) * width / 2, std::sin(angle) * width / 2);
    const cv::Point2f across(-std::sin(angle) * height / 2, std::cos(angle) * height / 2);
    return {centre - along - across, centre + along - across, centre + along + across,
            centre - along + across};
}

// A plate without a rim on a wall as pale as its paper, so that only its strip stands out: the
// strip is turned by `lean` degrees more than the plate (a plate seen at a slant, a strip rounded
// by blur); a `frayed` strip has bites out of its sides (noise and blur on a small plate).
cv::Mat rimlessOnPaleWall(const std::array<cv::Point2f, 4> &plate, float degrees, float lean,
                          bool frayed = false)
{
    cv::Mat bgr(720, 1280, CV_8UC3, cv::Scalar(226, 230, 230));
    bgr.rowRange(0, 200).setTo(cv::Scalar(40, 90, 60));
    const std::array<cv::Point2f, 4> strip = part(plate, 0, 0, 0.085f, 1);
    const cv::RotatedRect turned(
        (strip[0] + strip[2]) * 0.5f,
        cv::Size2f(float(cv::norm(strip[1] - strip[0])), float(cv::norm(strip[3] - strip[0]))),
        degrees + lean);
    std::array<cv::Point2f, 4> corners;
    turned.points(corners.data());
    cv::fillConvexPoly(bgr, polygon(corners), cv::Scalar(160, 55, 10), cv::LINE_AA);
    if (frayed) {
        const cv::Scalar paper(226, 230, 230);
        for (const float v : {0.2f, 0.45f, 0.7f}) {
            cv::fillConvexPoly(bgr, polygon(part(strip, -0.1f, v, 0.35f, v + 0.12f)), paper);
            cv::fillConvexPoly(bgr, polygon(part(strip, 0.65f, v + 0.06f, 1.1f, v + 0.18f)), paper);
        }
    }
    for (int i = 0; i < 7; ++i) {
        const float left = 0.13f + 0.12f * float(i) + (i >= 2 ? 0.03f : 0) + (i >= 4 ? 0.03f : 0);
        cv::fillConvexPoly(bgr, polygon(part(plate, left, 0.16f, left + 0.07f, 0.84f)),
                           cv::Scalar(25, 25, 25), cv::LINE_AA);
    }
    cv::GaussianBlur(bgr, bgr, cv::Size(3, 3), 0);
    return bgr;
}

// A plate on a bumper below a blue wall with white signs on it, each a plate's shape with a row of
// dark bars; mud covers the lower part of the plate's strip, down from `mudFrom` of its height.
cv::Mat signsOnBlueWall(const std::array<cv::Point2f, 4> &plate, float mudFrom)
{
    cv::Mat bgr = plateScene(plate, 0);
    const cv::Scalar wall(160, 55, 10); // the strip's own blue
    bgr.rowRange(0, 330).setTo(wall);
    for (const cv::Point2f centre : {cv::Point2f(300, 160), cv::Point2f(700, 120), cv::Point2f(1000, 230)}) {
        const std::array<cv::Point2f, 4> sign = part(plateAt(centre, 300, 0), 0.085f, 0, 1, 1);
        cv::fillConvexPoly(bgr, polygon(sign), cv::Scalar(232, 236, 236), cv::LINE_AA);
        for (int i = 0; i < 7; ++i) {
            const float left = 0.06f + 0.13f * float(i);
            cv::fillConvexPoly(bgr, polygon(part(sign, left, 0.16f, left + 0.08f, 0.84f)),
                               cv::Scalar(25, 25, 25), cv::LINE_AA);
        }
    }
    cv::fillConvexPoly(bgr, polygon(part(plate, 0.006f, mudFrom, 0.085f, 0.97f)), cv::Scalar(50, 80, 110),
                       cv::LINE_AA);
    cv::GaussianBlur(bgr, bgr, cv::Size(3, 3), 0);
    return bgr;
}

// A white sign with a dark edge and a row of dark bars on a pink wall, `gap` pixels right of a tall
// blue digit one of a plate strip's width: blue writing beside a sign.
cv::Mat signBesideBlueDigit(int gap)
{
    cv::Mat bgr(720, 1280, CV_8UC3, cv::Scalar(140, 90, 190));
    const cv::Rect sign(500, 300, 260, 60);
    cv::rectangle(bgr, sign, cv::Scalar(30, 30, 30), cv::FILLED);
    cv::rectangle(bgr, cv::Rect(sign.x + 3, sign.y + 3, sign.width - 6, sign.height - 6),
                  cv::Scalar(232, 236, 236), cv::FILLED);
    for (int i = 0; i < 9; ++i)
        cv::rectangle(bgr, cv::Rect(sign.x + 16 + 26 * i, sign.y + 12, 16, 36), cv::Scalar(25, 25, 25),
                      cv::FILLED);
    cv::rectangle(bgr, cv::Rect(sign.x - gap - 22, sign.y + 2, 22, 56), cv::Scalar(200, 120, 30), cv::FILLED);
    cv::GaussianBlur(bgr, bgr, cv::Size(3, 3), 0);
    return bgr;
}

// A white sign with a row of dark bars on a pink wall, cut by the picture's left edge just right of
// a sliver of blue: whatever lay left of the sign is out of the picture.
cv::Mat signAtThePicturesEdge()
{
    cv::Mat bgr(720, 1280, CV_8UC3, cv::Scalar(140, 90, 190));
    bgr(cv::Rect(0, 300, 6, 70)).setTo(cv::Scalar(160, 55, 10));
    bgr(cv::Rect(6, 300, 300, 70)).setTo(cv::Scalar(232, 236, 236));
    for (int i = 0; i < 9; ++i)
        cv::rectangle(bgr, cv::Rect(24 + 30 * i, 314, 18, 42), cv::Scalar(25, 25, 25), cv::FILLED);
    cv::GaussianBlur(bgr, bgr, cv::Size(3, 3), 0);
    return bgr;
}

} // namespace

class TestPlateFinder : public QObject
{
    Q_OBJECT

private slots:
    // Mud across the paper cuts the white the finder sees; the field found must still reach the
    // plate's right end, and a clean plate must not be carried on past it, even one shorter than
    // a plate should be with the edge of a wall beyond it.
    void fieldReachesThePlatesEnd_data()
    {
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("shorter");
        QTest::addColumn<float>("degrees");
        QTest::addColumn<float>("mudAt");
        QTest::addColumn<bool>("pale");
        QTest::newRow("clean") << 300.0f << 1.0f << 0.0f << 0.0f << false;
        QTest::newRow("clean, tilted") << 260.0f << 1.0f << 10.0f << 0.0f << false;
        QTest::newRow("short, a wall's edge beyond") << 300.0f << 0.7f << 0.0f << 0.0f << true;
        QTest::newRow("mud two thirds along") << 300.0f << 1.0f << 0.0f << 0.64f << false;
        QTest::newRow("mud half way along, tilted") << 260.0f << 1.0f << -8.0f << 0.52f << false;
    }
    void fieldReachesThePlatesEnd()
    {
        QFETCH(float, width);
        QFETCH(float, shorter);
        QFETCH(float, degrees);
        QFETCH(float, mudAt);
        QFETCH(bool, pale);
        std::array<cv::Point2f, 4> plate = plateAt({640, 360}, width, degrees);
        plate[1] = plate[0] + (plate[1] - plate[0]) * shorter;
        plate[2] = plate[3] + (plate[2] - plate[3]) * shorter;
        const std::vector<PlateRegion> regions = FindPlateRegions(plateScene(plate, mudAt, pale));
        QVERIFY(!regions.empty());
        const PlateRegion &found = regions.front();
        QVERIFY(found.strip);
        const double height = cv::norm(plate[3] - plate[0]);
        for (std::size_t i : {std::size_t(1), std::size_t(2)}) {
            QVERIFY2(cv::norm(found.field[i] - plate[i]) < 0.35 * height,
                     qPrintable(QStringLiteral("corner %1 at %2,%3, the plate's at %4,%5")
                                    .arg(i)
                                    .arg(found.field[i].x)
                                    .arg(found.field[i].y)
                                    .arg(plate[i].x)
                                    .arg(plate[i].y)));
        }
    }

    // On a small plate seen blurred the characters reach the rim above and below them and cut the
    // white of the field into pieces, none of them shaped like a plate: the plate is still found,
    // whole, with or without its strip in sight.
    void smallPlateCutApartByItsCharacters_data()
    {
        QTest::addColumn<float>("width");
        QTest::addColumn<bool>("strip");
        QTest::newRow("strip under mud") << 150.0f << false;
        QTest::newRow("strip in sight") << 150.0f << true;
        QTest::newRow("smaller, tilted") << 125.0f << false;
    }
    void smallPlateCutApartByItsCharacters()
    {
        QFETCH(float, width);
        QFETCH(bool, strip);
        const std::array<cv::Point2f, 4> plate = plateAt({640, 360}, width, width < 140 ? 6.0f : 0.0f);
        const std::vector<PlateRegion> regions =
            FindPlateRegions(plateScene(plate, 0, false, 0.03f, strip, 0.035f));
        const double height = cv::norm(plate[3] - plate[0]);
        const cv::Point2f centre = (plate[0] + plate[2]) * 0.5f;
        const bool found = std::any_of(regions.begin(), regions.end(), [&](const PlateRegion &region) {
            const cv::Point2f middle = (region.field[0] + region.field[2]) * 0.5f;
            return cv::norm(middle - centre) < 0.3 * width &&
                   cv::norm(region.field[1] - region.field[0]) > 0.8 * cv::norm(plate[1] - plate[0]) &&
                   cv::norm(region.field[1] - plate[1]) < 0.35 * height;
        });
        QVERIFY(found);
    }

    // Found by its strip alone, the field must lie along the row of characters, not square to a
    // strip whose sides lean.
    void fieldByTheStripLiesAlongTheRow_data()
    {
        QTest::addColumn<float>("degrees");
        QTest::addColumn<float>("lean");
        QTest::addColumn<bool>("frayed");
        QTest::newRow("square strip") << 0.0f << 0.0f << false;
        QTest::newRow("strip turned") << 0.0f << 8.0f << false;
        QTest::newRow("tilted plate, strip turned the other way") << 8.0f << -8.0f << false;
        QTest::newRow("frayed strip") << 0.0f << 0.0f << true;
        QTest::newRow("tilted plate, frayed strip") << -8.0f << 0.0f << true;
    }
    void fieldByTheStripLiesAlongTheRow()
    {
        QFETCH(float, degrees);
        QFETCH(float, lean);
        QFETCH(bool, frayed);
        const std::array<cv::Point2f, 4> plate = plateAt({640, 360}, 300, degrees);
        const std::vector<PlateRegion> regions =
            FindPlateRegions(rimlessOnPaleWall(plate, degrees, lean, frayed));
        QVERIFY(!regions.empty());
        const double height = cv::norm(plate[3] - plate[0]);
        for (std::size_t i : {std::size_t(1), std::size_t(2)}) {
            QVERIFY2(cv::norm(regions.front().field[i] - plate[i]) < 0.35 * height,
                     qPrintable(QStringLiteral("corner %1 at %2,%3, the plate's at %4,%5")
                                    .arg(i)
                                    .arg(regions.front().field[i].x)
                                    .arg(regions.front().field[i].y)
                                    .arg(plate[i].x)
                                    .arg(plate[i].y)));
        }
    }

    // White signs on a blue wall have blue all round them, as a plate has beside its field; the
    // plate's strip ends where the wall's blue runs on, and that puts the plate first, even with
    // mud over part of its strip.
    void plateAheadOfSignsOnABlueWall_data()
    {
        QTest::addColumn<float>("mudFrom");
        QTest::newRow("clean strip") << 1.0f;
        QTest::newRow("strip half under mud") << 0.5f;
    }
    void plateAheadOfSignsOnABlueWall()
    {
        QFETCH(float, mudFrom);
        const std::array<cv::Point2f, 4> plate = plateAt({640, 520}, 260, 0);
        const std::vector<PlateRegion> regions = FindPlateRegions(signsOnBlueWall(plate, mudFrom));
        QVERIFY(!regions.empty());
        const cv::Point2f centre = (regions.front().corners[0] + regions.front().corners[2]) * 0.5f;
        QVERIFY2(cv::norm(centre - cv::Point2f(640, 520)) < 20,
                 qPrintable(QStringLiteral("first region at %1,%2").arg(centre.x).arg(centre.y)));
    }

    // A blue digit a little way left of a sign is writing, not the sign's strip: nothing found
    // there may count as a plate with its strip.
    void blueWritingBesideASignIsNoStrip()
    {
        for (const int gap : {12, 20}) {
            for (const PlateRegion &region : FindPlateRegions(signBesideBlueDigit(gap)))
                QVERIFY2(!region.strip, qPrintable(QStringLiteral("gap %1: a strip at %2,%3")
                                                       .arg(gap)
                                                       .arg(region.field[0].x)
                                                       .arg(region.field[0].y)));
        }
    }

    // A strip is seen only where the picture shows it: a few blue pixels at the picture's edge are
    // not a strip beyond it.
    void signAtThePicturesEdgeHasNoStrip()
    {
        const std::vector<PlateRegion> regions = FindPlateRegions(signAtThePicturesEdge());
        QVERIFY(!regions.empty());
        for (const PlateRegion &region : regions)
            QVERIFY2(
                !region.strip,
                qPrintable(QStringLiteral("a strip at %1,%2").arg(region.field[0].x).arg(region.field[0].y)));
    }
};

QTEST_APPLESS_MAIN(TestPlateFinder)
#include "test_platefinder.moc"

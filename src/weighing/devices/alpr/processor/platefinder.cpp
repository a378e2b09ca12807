#include "platefinder.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

namespace {

// Length over height of the white field (480 x 110 mm).
constexpr double FieldAspect = 480.0 / 110.0;
// The same for the white inside a plate's rim, which takes some of its height.
constexpr double WhiteAspect = 480.0 / 100.0;
// Share of the band beside a field that must be blue for the strip to count as seen.
constexpr double MinStripShare = 0.35;
// Share of a field found by its strip alone that must be pale (unsaturated and not dark).
constexpr double MinPaleShare = 0.3;
// How far right of a strip found alone, in the strip's widths, the band reaches that must be
// pale at least by the second share.
constexpr float NearPaperReach = 0.5f;
constexpr double MinNearPaleShare = 0.3;
// Most blue a strip found alone may have in the band its own width further left, and in the field
// beside it.
constexpr double MaxBlueBesideStrip = 0.3;
constexpr double MaxBlueInField = 0.15;
// Share of the rotated box round a strip's blue the blue must fill: noise and blur fray a small
// strip's outline.
constexpr double MinStripFill = 0.6;
// What a strip that ends beside a field adds to its score, besides its share of blue; what share
// of its blue counts when the blue runs on past the strip unchanged; and how far (in BGR) the
// strip's mean colour must lie from that of the blue beyond it for the strip to end there.
constexpr double EndedStripScore = 0.4;
constexpr double OpenStripShare = 0.3;
constexpr double MinStripShadeStep = 30;
// How much further than the plate's own tilt the edges of a plate seen at a slant may lean.
constexpr double PerspectiveAllowanceDegrees = 8;
// What a row of characters on a field adds to its score, in full from this darkening of its
// middle on (rowDarkness).
constexpr double RowScore = 0.6;
constexpr double RowDarkness = 0.1;
// Below this share of a plate's length (reckoned by its height) a field beside the strip was cut
// short.
constexpr double MinWholeLength = 0.8;
// How much of the found row's contrast the row must keep beyond such a field for it to run on, and
// how much at the least against the paper on either side of it.
constexpr double MinRunOn = 0.35;
constexpr double MinRunOnEachSide = 0.15;
// How far a field found by its strip alone is turned, either way, to lie along its row.
constexpr double RowSearchDegrees = 12;

// Width (detection pixels) across which the white of a field cut apart by its characters is joined
// again: a character of a plate about 150 pixels long.
constexpr int JoinWidth = 15;

// Top-left, top-right, bottom-right, bottom-left of the four corners of a plate-shaped
// quadrilateral: clockwise around the centre, starting where a long side runs to the right. (A
// tilted long plate can have its bottom-left corner above its top-right one.)
std::array<cv::Point2f, 4> orderCorners(std::array<cv::Point2f, 4> p)
{
    cv::Point2f centre(0, 0);
    for (const cv::Point2f &point : p)
        centre += point * 0.25f;
    std::sort(p.begin(), p.end(), [&centre](const cv::Point2f &a, const cv::Point2f &b) {
        return std::atan2(a.y - centre.y, a.x - centre.x) < std::atan2(b.y - centre.y, b.x - centre.x);
    });
    int start = 0;
    double bestRun = -1;
    for (int i = 0; i < 4; ++i) {
        const cv::Point2f edge = p[std::size_t((i + 1) % 4)] - p[std::size_t(i)];
        const cv::Point2f next = p[std::size_t((i + 2) % 4)] - p[std::size_t((i + 1) % 4)];
        // A long side running right.
        const double run = cv::norm(edge) >= cv::norm(next) && edge.x > 0 ? edge.x : -1;
        if (run > bestRun) {
            bestRun = run;
            start = i;
        }
    }
    std::array<cv::Point2f, 4> out;
    for (int i = 0; i < 4; ++i)
        out[std::size_t(i)] = p[std::size_t((start + i) % 4)];
    return out;
}

// Where two lines (a point and a direction each) cross; false when they run nearly parallel.
bool crossing(const cv::Vec4f &a, const cv::Vec4f &b, cv::Point2f *at)
{
    const float det = a[0] * b[1] - a[1] * b[0];
    if (std::abs(det) < 1e-3f)
        return false;
    const float t = ((b[2] - a[2]) * b[1] - (b[3] - a[3]) * b[0]) / det;
    *at = cv::Point2f(a[2] + t * a[0], a[3] + t * a[1]);
    return true;
}

// The four sides of a plate-shaped outline, each a line fitted to the stretches of its convex
// hull that run along (top, bottom) or across (left, right) the plate: a plate seen at a slant is
// a skewed quadrilateral, not a rectangle, and its rounded or blurred corners belong to no side.
// False when a side has too little of the outline to fit.
bool fitSides(const std::vector<cv::Point> &hull, const std::array<cv::Point2f, 4> &rough,
              std::array<cv::Point2f, 4> *corners)
{
    cv::Point2f along = rough[1] - rough[0];
    along *= 1.0f / std::max(1e-3f, float(cv::norm(along)));
    const cv::Point2f across(-along.y, along.x); // downwards
    const cv::Point2f centre = (rough[0] + rough[1] + rough[2] + rough[3]) * 0.25f;
    // Top, right, bottom, left: the length, the sum of the points and of their products over
    // the stretches of outline of each side, for a least-squares line through them.
    struct Moments
    {
        double length = 0, x = 0, y = 0, xx = 0, xy = 0, yy = 0;
    };
    std::array<Moments, 4> sides;
    const double alongLimit = std::cos(25 * CV_PI / 180);
    const double acrossLimit = std::cos(40 * CV_PI / 180);
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const cv::Point2d a(hull[i]);
        const cv::Point2d b(hull[(i + 1) % hull.size()]);
        const cv::Point2d step = b - a;
        const double length = cv::norm(step);
        if (length < 1)
            continue;
        const double onAlong = std::abs(step.x * along.x + step.y * along.y) / length;
        const double onAcross = std::abs(step.x * across.x + step.y * across.y) / length;
        const cv::Point2d middle = (a + b) * 0.5 - cv::Point2d(centre);
        int side = -1;
        if (onAlong > alongLimit)
            side = middle.x * across.x + middle.y * across.y < 0 ? 0 : 2;
        else if (onAcross > acrossLimit)
            side = middle.x * along.x + middle.y * along.y > 0 ? 1 : 3;
        if (side < 0)
            continue;
        // The integrals of 1, p and p p' along the stretch p = a + t (b - a).
        Moments &m = sides[std::size_t(side)];
        m.length += length;
        m.x += length * (a.x + b.x) / 2;
        m.y += length * (a.y + b.y) / 2;
        m.xx += length * (a.x * a.x + a.x * step.x + step.x * step.x / 3);
        m.yy += length * (a.y * a.y + a.y * step.y + step.y * step.y / 3);
        m.xy += length * (a.x * a.y + (a.x * step.y + a.y * step.x) / 2 + step.x * step.y / 3);
    }
    std::array<cv::Vec4f, 4> lines;
    for (std::size_t side = 0; side < 4; ++side) {
        const Moments &m = sides[side];
        if (m.length < 3)
            return false;
        const double mx = m.x / m.length;
        const double my = m.y / m.length;
        const double cxx = m.xx / m.length - mx * mx;
        const double cyy = m.yy / m.length - my * my;
        const double cxy = m.xy / m.length - mx * my;
        const double angle = 0.5 * std::atan2(2 * cxy, cxx - cyy);
        lines[side] = cv::Vec4f(float(std::cos(angle)), float(std::sin(angle)), float(mx), float(my));
    }
    // Top-left is where the left side meets the top, and so on clockwise.
    for (std::size_t i = 0; i < 4; ++i) {
        if (!crossing(lines[(i + 3) % 4], lines[i], &(*corners)[i]))
            return false;
    }
    return true;
}

// Corners of a field: the sides fitted to its outline when that gives a sound quadrilateral (it
// keeps perspective), else its rotated bounding box.
std::array<cv::Point2f, 4> fieldCorners(const std::vector<cv::Point> &contour, const cv::RotatedRect &box)
{
    std::vector<cv::Point> hull;
    cv::convexHull(contour, hull);
    cv::Point2f points[4];
    box.points(points);
    std::array<cv::Point2f, 4> rough;
    std::copy(points, points + 4, rough.begin());
    rough = orderCorners(rough);
    std::array<cv::Point2f, 4> fitted;
    if (!fitSides(hull, rough, &fitted))
        return rough;
    // The fitted quadrilateral must be convex, cover about the hull, and keep its corners near
    // the box's: a side fitted to a stray stretch of outline is worse than the box.
    std::vector<cv::Point2f> quad(fitted.begin(), fitted.end());
    if (!cv::isContourConvex(quad))
        return rough;
    const double hullArea = cv::contourArea(hull);
    const double area = cv::contourArea(quad);
    if (area < 0.85 * hullArea || area > 1.2 * hullArea)
        return rough;
    const double height = std::min(box.size.width, box.size.height);
    for (std::size_t i = 0; i < 4; ++i) {
        if (cv::norm(fitted[i] - rough[i]) > 0.6 * height)
            return rough;
    }
    return fitted;
}

// Whether the field's middle line leans no more than a plate may. Perspective tilts its top and
// bottom edges a few degrees further than the plate itself, which the allowance covers.
bool levelEnough(const std::array<cv::Point2f, 4> &field, const PlateFinderOptions &options)
{
    const cv::Point2f along = (field[1] + field[2]) - (field[0] + field[3]);
    const double angle = std::atan2(std::abs(along.y), std::abs(along.x)) * 180.0 / CV_PI;
    return along.x > 0 && angle <= options.maxAngleDegrees + PerspectiveAllowanceDegrees;
}

double fractionInside(const cv::Mat &mask, const std::vector<cv::Point> &polygon)
{
    const cv::Rect bounds = cv::boundingRect(polygon) & cv::Rect(0, 0, mask.cols, mask.rows);
    if (bounds.area() <= 0)
        return 0;
    cv::Mat area = cv::Mat::zeros(bounds.size(), CV_8U);
    std::vector<cv::Point> shifted;
    for (const cv::Point &p : polygon)
        shifted.push_back(p - bounds.tl());
    cv::fillConvexPoly(area, shifted, 255);
    const int total = cv::countNonZero(area);
    if (total == 0)
        return 0;
    cv::Mat hit;
    cv::bitwise_and(mask(bounds), area, hit);
    return double(cv::countNonZero(hit)) / total;
}

std::vector<cv::Point> toPolygon(const std::array<cv::Point2f, 4> &corners)
{
    std::vector<cv::Point> polygon;
    for (const cv::Point2f &p : corners)
        polygon.emplace_back(cvRound(p.x), cvRound(p.y));
    return polygon;
}

// Share of a quadrilateral that lies inside a picture of `size`.
double shareInside(const std::array<cv::Point2f, 4> &corners, cv::Size size)
{
    const std::vector<cv::Point2f> quad(corners.begin(), corners.end());
    const double area = cv::contourArea(quad);
    if (area <= 0)
        return 0;
    const float w = float(size.width);
    const float h = float(size.height);
    const std::vector<cv::Point2f> picture{{0, 0}, {w, 0}, {w, h}, {0, h}};
    std::vector<cv::Point2f> common;
    return cv::intersectConvexConvex(quad, picture, common, true) / area;
}

// The same plate found twice (under another floor, by another cue): the more plate-like one stays.
void addRegion(const PlateRegion &region, std::vector<PlateRegion> &regions)
{
    const cv::Point2f centre = (region.field[0] + region.field[2]) * 0.5f;
    const float height = float(cv::norm(region.field[3] - region.field[0]));
    for (PlateRegion &other : regions) {
        if (cv::norm((other.field[0] + other.field[2]) * 0.5f - centre) < 0.5 * height) {
            if (region.score > other.score)
                other = region;
            return;
        }
    }
    regions.push_back(region);
}

// The band left of a field (small-picture pixels) where the blue strip is, StripShare of the
// field's length wide.
std::array<cv::Point2f, 4> stripBeside(const std::array<cv::Point2f, 4> &field)
{
    const cv::Point2f topStep = (field[1] - field[0]) * StripShare;
    const cv::Point2f bottomStep = (field[2] - field[3]) * StripShare;
    return {field[0] - topStep, field[0], field[3], field[3] - bottomStep};
}

// The mean colour inside a polygon; -1 in each channel when it lies outside the picture.
cv::Scalar meanInside(const cv::Mat &picture, const std::vector<cv::Point> &polygon)
{
    const cv::Rect bounds = cv::boundingRect(polygon) & cv::Rect(0, 0, picture.cols, picture.rows);
    if (bounds.area() <= 0)
        return cv::Scalar::all(-1);
    cv::Mat area = cv::Mat::zeros(bounds.size(), CV_8U);
    std::vector<cv::Point> shifted;
    for (const cv::Point &p : polygon)
        shifted.push_back(p - bounds.tl());
    cv::fillConvexPoly(area, shifted, 255);
    if (cv::countNonZero(area) == 0)
        return cv::Scalar::all(-1);
    return cv::mean(picture(bounds), area);
}

// Whether the blue of a strip beside a field ends as a plate's strip does: the band `further`, a
// strip's width further left, is not blue, or is a blue of another shade (a strip on a blue truck).
// Blue that runs on unchanged is a blue wall or body round a sign or a white patch as much as
// round a plate.
bool stripEndsIn(const cv::Mat &blue, const cv::Mat &bgr, const std::array<cv::Point2f, 4> &strip,
                 const std::array<cv::Point2f, 4> &further)
{
    if (fractionInside(blue, toPolygon(further)) < 0.5)
        return true;
    return cv::norm(meanInside(bgr, toPolygon(strip)) - meanInside(bgr, toPolygon(further))) >
           MinStripShadeStep;
}

// A region for a field found in the picture searched at `scale`, in picture pixels, the strip
// band included; `strip` tells whether that band is blue enough, `share` (when given) how much of
// it is blue.
PlateRegion regionAt(const std::array<cv::Point2f, 4> &field, const cv::Mat &blue, double scale,
                     double *share = nullptr)
{
    const std::array<cv::Point2f, 4> strip = stripBeside(field);
    const std::array<cv::Point2f, 4> whole{strip[0], field[1], field[2], strip[3]};
    PlateRegion region;
    for (std::size_t i = 0; i < 4; ++i) {
        region.field[i] = field[i] * float(1.0 / scale);
        region.corners[i] = whole[i] * float(1.0 / scale);
    }
    // A strip mostly beyond the picture's edge is not seen, whatever blue its few pixels inside show.
    const double blueShare =
        shareInside(strip, blue.size()) < 0.5 ? 0 : fractionInside(blue, toPolygon(strip));
    region.strip = blueShare >= MinStripShare;
    if (share)
        *share = blueShare;
    return region;
}

// The mean light of a field's middle, where a plate's row of characters runs, and of the paper
// bands above and below it.
struct RowLight
{
    double above = 0;  // the band above the row
    double below = 0;  // the band below it
    double middle = 0; // the row
    double paper() const { return (above + below) / 2; }
};

RowLight rowLight(const cv::Mat &grey, const std::array<cv::Point2f, 4> &field)
{
    constexpr int Width = 132;
    constexpr int Height = 30;
    const cv::Point2f target[4] = {
        {0, 0}, {float(Width), 0}, {float(Width), float(Height)}, {0, float(Height)}};
    cv::Mat warped;
    cv::warpPerspective(grey, warped, cv::getPerspectiveTransform(field.data(), target),
                        cv::Size(Width, Height), cv::INTER_AREA, cv::BORDER_REPLICATE);
    const cv::Mat inner = warped.colRange(Width / 20, Width * 19 / 20);
    RowLight light;
    light.middle = cv::mean(inner.rowRange(Height * 3 / 10, Height * 7 / 10))[0];
    light.above = cv::mean(inner.rowRange(1, Height / 7))[0];
    light.below = cv::mean(inner.rowRange(Height * 6 / 7, Height - 1))[0];
    return light;
}

// How much darker the middle of a field is than the paper bands above and below it, as a share
// of the paper's brightness: a plate's row of characters darkens its middle, blur or not, while a
// blank white board, a lamp or a window is even.
double rowDarkness(const cv::Mat &grey, const std::array<cv::Point2f, 4> &field)
{
    const RowLight light = rowLight(grey, field);
    return (light.paper() - light.middle) / std::max(light.paper(), 1.0);
}

// How far the point lies from the line through a and b.
double distanceToLine(const cv::Point2f &point, const cv::Point2f &a, const cv::Point2f &b)
{
    const cv::Point2f d = b - a;
    return std::abs(d.x * (point.y - a.y) - d.y * (point.x - a.x)) / std::max(1e-3, cv::norm(d));
}

// A field with the strip on its left whose white stops well short of a plate's length: a shadow
// or mud across the paper cut its outline. Its top and bottom are carried on to a plate's length
// when the row of characters runs on there; the length is reckoned from its height at the left
// end (the strip's side, found whole) and how its top and bottom close in or open out towards the
// right (a plate seen at a slant). False when the field is long enough or nothing plate-like lies
// beyond it.
bool extendShortField(const cv::Mat &grey, std::array<cv::Point2f, 4> &field)
{
    const double top = cv::norm(field[1] - field[0]);
    const double bottom = cv::norm(field[2] - field[3]);
    const double found = (top + bottom) / 2;
    const double left =
        (distanceToLine(field[0], field[3], field[2]) + distanceToLine(field[3], field[0], field[1])) / 2;
    const double right =
        (distanceToLine(field[1], field[3], field[2]) + distanceToLine(field[2], field[0], field[1])) / 2;
    if (left < 1 || top < 1 || bottom < 1)
        return false;
    // The height changes by `slope` per pixel along; the white's length L is WhiteAspect times its
    // mean height over L.
    const double slope = std::clamp((right - left) / found, -0.15, 0.15);
    if (found >= MinWholeLength * FieldAspect * left / (1 - FieldAspect * slope / 2))
        return false;
    const double length = WhiteAspect * left / (1 - WhiteAspect * slope / 2);
    std::array<cv::Point2f, 4> extended = field;
    extended[1] = field[0] + (field[1] - field[0]) * float(length / top);
    extended[2] = field[3] + (field[2] - field[3]) * float(length / bottom);
    // The row beyond, in shadow or not, must part from the paper above and below it about as the
    // row found does: a wall's edge or a band of colour darkens one side only.
    const RowLight inside = rowLight(grey, field);
    const RowLight beyond = rowLight(grey, {field[1], extended[1], extended[2], field[2]});
    const double contrast = inside.paper() - inside.middle;
    if (contrast <= 0 || beyond.paper() - beyond.middle < MinRunOn * contrast ||
        std::min(beyond.above, beyond.below) - beyond.middle < MinRunOnEachSide * contrast)
        return false;
    field = extended;
    return true;
}

// The fields beside a strip cut short are carried on (extendShortField), unless another region
// holds the part found: that is the plate, seen whole.
void extendShortFields(const cv::Mat &grey, const cv::Mat &blue, double scale,
                       std::vector<PlateRegion> &regions)
{
    for (PlateRegion &region : regions) {
        if (!region.strip)
            continue;
        const cv::Point2f centre = (region.field[0] + region.field[2]) * 0.5f;
        bool within = false;
        for (const PlateRegion &other : regions) {
            within = within ||
                     (&other != &region &&
                      cv::pointPolygonTest(std::vector<cv::Point2f>(other.field.begin(), other.field.end()),
                                           centre, false) > 0);
        }
        std::array<cv::Point2f, 4> field;
        for (std::size_t i = 0; i < 4; ++i)
            field[i] = region.field[i] * float(scale);
        if (within || !extendShortField(grey, field))
            continue;
        const double score = region.score;
        region = regionAt(field, blue, scale);
        region.strip = true;
        region.score = score;
    }
}

// A strip that ends puts its field ahead of white on a blue wall; of blue that runs on past the
// strip only a little counts. Done once the same plate found under several floors is one region,
// so that the better outline of it stays whichever way its strip's end is judged.
void scoreStripEnds(const cv::Mat &blue, const cv::Mat &bgr, double scale, std::vector<PlateRegion> &regions)
{
    for (PlateRegion &region : regions) {
        if (!region.strip)
            continue;
        std::array<cv::Point2f, 4> field;
        for (std::size_t i = 0; i < 4; ++i)
            field[i] = region.field[i] * float(scale);
        // Beyond the picture's edge nothing tells whether the strip ends.
        const std::array<cv::Point2f, 4> strip = stripBeside(field);
        const std::array<cv::Point2f, 4> further = stripBeside({strip[0], field[1], field[2], strip[3]});
        if (shareInside(further, blue.size()) < 0.5)
            continue;
        if (stripEndsIn(blue, bgr, strip, further))
            region.score += EndedStripScore;
        else
            region.score -= (1 - OpenStripShare) * fractionInside(blue, toPolygon(strip));
    }
}

// The fields in a mask of white. With `joined`, the white is first closed across a character's
// width and a field is taken only where no region lies yet: on a small plate, blurred characters
// reach the field's top and bottom edges and cut its white into pieces, none of them plate-shaped.
// How much of a field is white is told from the white as it is.
void findInMask(cv::Mat &white, const cv::Mat &blue, double scale, const PlateFinderOptions &options,
                std::vector<PlateRegion> &regions, bool joined = false)
{
    std::vector<std::vector<cv::Point>> contours;
    if (joined) {
        cv::Mat closed;
        cv::morphologyEx(white, closed, cv::MORPH_CLOSE,
                         cv::getStructuringElement(cv::MORPH_RECT, cv::Size(JoinWidth, 1)));
        cv::findContours(closed, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
    } else {
        cv::morphologyEx(white, white, cv::MORPH_OPEN,
                         cv::getStructuringElement(cv::MORPH_RECT, cv::Size(2, 2)));
        cv::findContours(white, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
    }
    const std::size_t before = regions.size();
    const double minArea = 250 * scale * scale * 2.0;
    for (const std::vector<cv::Point> &contour : contours) {
        // The hull: blurred characters can bite into the field's edge.
        std::vector<cv::Point> hull;
        cv::convexHull(contour, hull);
        const double area = cv::contourArea(hull);
        if (area < std::max(minArea, 120.0))
            continue;
        const cv::RotatedRect box = cv::minAreaRect(contour);
        const float longSide = std::max(box.size.width, box.size.height);
        const float shortSide = std::min(box.size.width, box.size.height);
        if (shortSide < 6 || longSide / shortSide < 2.6f || longSide / shortSide > 7.0f)
            continue;
        if (area / (double(longSide) * shortSide) < 0.7)
            continue;
        std::array<cv::Point2f, 4> field = fieldCorners(contour, box);
        if (!levelEnough(field, options))
            continue;
        // Dark characters on the field: between 8% and 50% of the field is not white.
        const double whiteShare = fractionInside(white, toPolygon(field));
        if (whiteShare < 0.45 || whiteShare > 0.93)
            continue;
        // A strip under mud or shadow still leaves the field: kept, with a lower score.
        double blueShare = 0;
        PlateRegion region = regionAt(field, blue, scale, &blueShare);
        const double aspect = double(longSide) / shortSide;
        region.score =
            (region.strip ? blueShare : 0) + 1.0 - std::min(1.0, std::abs(std::log(aspect / FieldAspect)));
        if (joined) {
            const cv::Point2f centre = (region.field[0] + region.field[2]) * 0.5f;
            const bool taken = std::any_of(
                regions.begin(), regions.begin() + std::ptrdiff_t(before), [&](const PlateRegion &other) {
                    return cv::pointPolygonTest(toPolygon(other.field), centre, false) >= 0;
                });
            if (taken)
                continue;
        }
        addRegion(region, regions);
    }
}

// The field right of a strip whose right side runs from `top` to `bottom`, `length` long: square
// to the strip's long sides as `along` says, or, where a plate seen at a slant or a strip rounded
// by blur gives that side a lean of its own, turned as far as makes its row of characters part most
// from the paper above and below it.
std::array<cv::Point2f, 4> alongTheRow(const cv::Mat &grey, cv::Point2f top, cv::Point2f bottom,
                                       cv::Point2f along, float length)
{
    std::array<cv::Point2f, 4> best{top, top + along * length, bottom + along * length, bottom};
    const RowLight square = rowLight(grey, best);
    double bestContrast = square.paper() - square.middle;
    for (double degrees = -RowSearchDegrees; degrees <= RowSearchDegrees; degrees += 2) {
        if (degrees == 0)
            continue;
        const float c = float(std::cos(degrees * CV_PI / 180));
        const float s = float(std::sin(degrees * CV_PI / 180));
        const cv::Point2f turned(along.x * c - along.y * s, along.x * s + along.y * c);
        const std::array<cv::Point2f, 4> field{top, top + turned * length, bottom + turned * length, bottom};
        const RowLight light = rowLight(grey, field);
        if (light.paper() - light.middle > bestContrast) {
            bestContrast = light.paper() - light.middle;
            best = field;
        }
    }
    return best;
}

// The blue strip on its own: a plate whose white field lost its outline (a shadow across it, mud
// on the rim) still shows it. The field is taken to run from the strip's right edge, along its row
// of characters, as far as a plate's proportions say.
void findByStrip(const cv::Mat &blue, const cv::Mat &pale, const cv::Mat &grey, double scale,
                 const PlateFinderOptions &options, std::vector<PlateRegion> &regions)
{
    cv::Mat mask;
    cv::morphologyEx(blue, mask, cv::MORPH_OPEN, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(2, 2)));
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(mask, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
    for (const std::vector<cv::Point> &contour : contours) {
        const double area = cv::contourArea(contour);
        if (area < 40 * scale * scale * 2.0 || area < 30)
            continue;
        const cv::RotatedRect box = cv::minAreaRect(contour);
        cv::Point2f p[4];
        box.points(p);
        // The strip's long sides run up the plate: order its corners as top-left, top-right,
        // bottom-right, bottom-left of an upright strip.
        std::array<cv::Point2f, 4> corners{p[0], p[1], p[2], p[3]};
        std::sort(corners.begin(), corners.end(),
                  [](const cv::Point2f &a, const cv::Point2f &b) { return a.y < b.y; });
        std::array<cv::Point2f, 2> top{corners[0], corners[1]};
        std::array<cv::Point2f, 2> bottom{corners[2], corners[3]};
        if (top[0].x > top[1].x)
            std::swap(top[0], top[1]);
        if (bottom[0].x > bottom[1].x)
            std::swap(bottom[0], bottom[1]);
        const float height = float(cv::norm((bottom[0] + bottom[1]) * 0.5f - (top[0] + top[1]) * 0.5f));
        const float width = float(cv::norm((top[1] + bottom[1]) * 0.5f - (top[0] + bottom[0]) * 0.5f));
        if (width < 2 || height / width < 1.6f || height / width > 4.5f || height < 10)
            continue;
        if (area / (double(box.size.width) * box.size.height) < MinStripFill)
            continue;
        // Along the plate: about square to the strip's long sides, to the right.
        cv::Point2f up = (top[0] + top[1]) * 0.5f - (bottom[0] + bottom[1]) * 0.5f;
        up *= 1.0f / float(cv::norm(up));
        // A plate's field is 480 of its 520 mm, 110 mm high.
        const float length = height * 480.0f / 110.0f;
        const std::array<cv::Point2f, 4> field =
            alongTheRow(grey, top[1], bottom[1], cv::Point2f(-up.y, up.x), length);
        if (!levelEnough(field, options))
            continue;
        // Blue writing or a blue patch on a coloured wall is no strip: a plate's field beside it
        // is pale, if not white then grey under shade or haze, but for its characters.
        if (fractionInside(pale, toPolygon(field)) < MinPaleShare)
            continue;
        // The paper starts at the strip: blue writing beside a sign has a gap and the sign's edge
        // between them.
        const float reach = NearPaperReach * width / length;
        const std::array<cv::Point2f, 4> near{field[0], field[0] + (field[1] - field[0]) * reach,
                                              field[3] + (field[2] - field[3]) * reach, field[3]};
        if (fractionInside(pale, toPolygon(near)) < MinNearPaleShare)
            continue;
        // Nor is there more blue in a plate's field or just left of its strip: blue beside white
        // writing is more writing.
        const std::array<cv::Point2f, 4> left{top[0] - (top[1] - top[0]), top[0], bottom[0],
                                              bottom[0] - (bottom[1] - bottom[0])};
        if (fractionInside(blue, toPolygon(left)) > MaxBlueBesideStrip ||
            fractionInside(blue, toPolygon(field)) > MaxBlueInField)
            continue;
        PlateRegion region;
        for (int i = 0; i < 4; ++i)
            region.field[std::size_t(i)] = field[std::size_t(i)] * float(1.0 / scale);
        const std::array<cv::Point2f, 4> whole{top[0], field[1], field[2], bottom[0]};
        for (int i = 0; i < 4; ++i)
            region.corners[std::size_t(i)] = whole[std::size_t(i)] * float(1.0 / scale);
        region.strip = true;
        // Blue of a strip's shape ends as a strip does.
        region.score = EndedStripScore + 0.9 - std::min(0.5, std::abs(std::log(height / width / 2.6)));
        addRegion(region, regions);
    }
}

// Dusk and haze squeeze the picture's light into a narrow band, where neither the white field
// nor the blue strip reaches its thresholds: each channel is stretched to its full range (from
// its darkest to its brightest percent) when the picture is that dull.
void stretchLight(cv::Mat &bgr)
{
    std::vector<cv::Mat> channels;
    cv::split(bgr, channels);
    bool dull = true;
    std::vector<std::pair<int, int>> ranges;
    for (const cv::Mat &channel : channels) {
        const int histSize = 256;
        const float range[] = {0, 256};
        const float *ranges2[] = {range};
        cv::Mat hist;
        cv::calcHist(&channel, 1, nullptr, cv::Mat(), hist, 1, &histSize, ranges2);
        const double total = double(channel.total());
        double below = 0;
        int low = 0;
        int high = 255;
        for (int v = 0; v < 256; ++v) {
            below += hist.at<float>(v);
            if (below < total * 0.01)
                low = v;
            if (below < total * 0.99)
                high = v;
        }
        ranges.emplace_back(low, high);
        dull = dull && high - low < 170;
    }
    if (!dull)
        return;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const auto [low, high] = ranges[i];
        const double gain = 255.0 / std::max(1, high - low);
        channels[i].convertTo(channels[i], CV_8U, gain, -low * gain);
    }
    cv::merge(channels, bgr);
}

} // namespace

std::vector<PlateRegion> FindPlateRegions(const cv::Mat &bgr, const PlateFinderOptions &options)
{
    std::vector<PlateRegion> regions;
    if (bgr.empty())
        return regions;
    const double scale = bgr.cols > options.detectionWidth ? double(options.detectionWidth) / bgr.cols : 1.0;
    cv::Mat small;
    if (scale < 1.0)
        cv::resize(bgr, small, cv::Size(), scale, scale, cv::INTER_AREA);
    else
        small = bgr.clone();
    stretchLight(small);
    cv::Mat hsv;
    cv::cvtColor(small, hsv, cv::COLOR_BGR2HSV);

    cv::Mat blue;
    cv::inRange(hsv, StripBlueLow, StripBlueHigh, blue);
    std::vector<cv::Mat> channels;
    cv::split(hsv, channels);
    // White is unsaturated and bright; how bright depends on the light, so a few floors are tried:
    // a low one finds plates in shade, a high one parts a plate from a light car body around it.
    std::vector<cv::Mat> whites;
    for (const double floor : {90.0, 130.0, 170.0, 205.0})
        whites.push_back((channels[1] < 60) & (channels[2] > floor));
    // White against its own surroundings: a field half in shadow is still brighter than what is
    // round it, whatever the light.
    {
        cv::Mat around;
        const int k = std::max(15, small.cols / 16) | 1;
        cv::blur(channels[2], around, cv::Size(k, k));
        whites.push_back((channels[1] < 70) & (channels[2] > around + 12) & (channels[2] > 50));
    }
    for (cv::Mat &white : whites)
        findInMask(white, blue, scale, options, regions);
    // Fields cut apart by their characters, where none was found whole: small plates, seen dim and
    // blurred, show in the lowest floor's white and against their surroundings.
    for (cv::Mat *white : {&whites.front(), &whites.back()})
        findInMask(*white, blue, scale, options, regions, true);
    extendShortFields(channels[2], blue, scale, regions);
    scoreStripEnds(blue, small, scale, regions);
    findByStrip(blue, (channels[1] < 70) & (channels[2] > 70), channels[2], scale, options, regions);
    // A row of characters on the field counts for it: it puts a plate ahead of blank white boards.
    for (PlateRegion &region : regions) {
        std::array<cv::Point2f, 4> field;
        for (std::size_t i = 0; i < 4; ++i)
            field[i] = region.field[i] * float(scale);
        region.score += RowScore * std::clamp(rowDarkness(channels[2], field) / RowDarkness, 0.0, 1.0);
    }
    std::sort(regions.begin(), regions.end(),
              [](const PlateRegion &a, const PlateRegion &b) { return a.score > b.score; });
    if (int(regions.size()) > options.maxRegions)
        regions.resize(std::size_t(options.maxRegions));
    return regions;
}

cv::Mat WarpPlateField(const cv::Mat &bgr, const PlateRegion &region, cv::Size size)
{
    // A margin round the field, so a character near a corner that was found a little short is
    // not cut; the reader drops the rim and strip that come with it.
    const float mx = size.width * FieldMarginX;
    const float my = size.height * FieldMarginY;
    const float w = float(size.width);
    const float h = float(size.height);
    const cv::Point2f target[4] = {{mx, my}, {w - mx, my}, {w - mx, h - my}, {mx, h - my}};
    const cv::Mat transform = cv::getPerspectiveTransform(region.field.data(), target);
    cv::Mat warped;
    cv::warpPerspective(bgr, warped, transform, size, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    cv::Mat grey;
    cv::cvtColor(warped, grey, cv::COLOR_BGR2GRAY);
    return grey;
}

#include "platefinder.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

namespace {

// Share of the plate's length the blue strip takes beside the white field (40 of 480 mm).
constexpr float StripShare = 40.0f / 480.0f;

// Top-left, top-right, bottom-right, bottom-left of four points of a convex quadrilateral.
std::array<cv::Point2f, 4> orderCorners(std::array<cv::Point2f, 4> p)
{
    std::sort(p.begin(), p.end(), [](const cv::Point2f &a, const cv::Point2f &b) { return a.y < b.y; });
    std::array<cv::Point2f, 4> out;
    const bool topLeftFirst = p[0].x < p[1].x;
    out[0] = topLeftFirst ? p[0] : p[1];
    out[1] = topLeftFirst ? p[1] : p[0];
    const bool bottomLeftFirst = p[2].x < p[3].x;
    out[3] = bottomLeftFirst ? p[2] : p[3];
    out[2] = bottomLeftFirst ? p[3] : p[2];
    return out;
}

// Corners of a field: the four-sided outline of the contour when it has one (keeps perspective),
// else its rotated bounding box.
std::array<cv::Point2f, 4> fieldCorners(const std::vector<cv::Point> &contour, const cv::RotatedRect &box)
{
    std::vector<cv::Point> hull;
    cv::convexHull(contour, hull);
    std::vector<cv::Point> quad;
    const double perimeter = cv::arcLength(hull, true);
    for (const double share : {0.02, 0.035, 0.05}) {
        cv::approxPolyDP(hull, quad, share * perimeter, true);
        if (quad.size() == 4)
            break;
    }
    std::array<cv::Point2f, 4> corners;
    if (quad.size() == 4) {
        for (int i = 0; i < 4; ++i)
            corners[std::size_t(i)] = cv::Point2f(quad[std::size_t(i)]);
    } else {
        cv::Point2f points[4];
        box.points(points);
        std::copy(points, points + 4, corners.begin());
    }
    return orderCorners(corners);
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
        small = bgr;
    cv::Mat hsv;
    cv::cvtColor(small, hsv, cv::COLOR_BGR2HSV);

    cv::Mat blue;
    cv::inRange(hsv, cv::Scalar(95, 90, 45), cv::Scalar(135, 255, 255), blue);
    std::vector<cv::Mat> channels;
    cv::split(hsv, channels);
    // White against the picture's own light: bright (well above the median) and unsaturated.
    cv::Mat valueHist;
    double meanValue = cv::mean(channels[2])[0];
    const double whiteFloor = std::clamp(meanValue + 30, 120.0, 200.0);
    cv::Mat white = (channels[1] < 60) & (channels[2] > whiteFloor);
    cv::morphologyEx(white, white, cv::MORPH_OPEN, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(2, 2)));

    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(white, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
    const double minArea = 250 * scale * scale * 2.0;
    for (const std::vector<cv::Point> &contour : contours) {
        const double area = cv::contourArea(contour);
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
        const cv::Point2f along = field[1] - field[0];
        const double angle = std::atan2(std::abs(along.y), std::abs(along.x)) * 180.0 / CV_PI;
        if (angle > options.maxAngleDegrees + 5)
            continue;
        // The strip: a band as wide as StripShare of the field's length, left of the field.
        const cv::Point2f topStep = (field[1] - field[0]) * StripShare;
        const cv::Point2f bottomStep = (field[2] - field[3]) * StripShare;
        const std::array<cv::Point2f, 4> strip{field[0] - topStep, field[0], field[3], field[3] - bottomStep};
        const double blueShare = fractionInside(blue, toPolygon(strip));
        if (blueShare < 0.35)
            continue;
        // Dark characters on the field: between 8% and 50% of the field is not white.
        const double whiteShare = fractionInside(white, toPolygon(field));
        if (whiteShare < 0.45 || whiteShare > 0.93)
            continue;

        PlateRegion region;
        for (int i = 0; i < 4; ++i)
            region.field[std::size_t(i)] = field[std::size_t(i)] * float(1.0 / scale);
        const std::array<cv::Point2f, 4> whole{strip[0], field[1], field[2], strip[3]};
        for (int i = 0; i < 4; ++i)
            region.corners[std::size_t(i)] = whole[std::size_t(i)] * float(1.0 / scale);
        region.score = blueShare + std::min(area / 2000.0, 1.0);
        regions.push_back(region);
    }
    std::sort(regions.begin(), regions.end(),
              [](const PlateRegion &a, const PlateRegion &b) { return a.score > b.score; });
    if (int(regions.size()) > options.maxRegions)
        regions.resize(std::size_t(options.maxRegions));
    return regions;
}

cv::Mat WarpPlateField(const cv::Mat &bgr, const PlateRegion &region, cv::Size size)
{
    const cv::Point2f target[4] = {
        {0, 0}, {float(size.width), 0}, {float(size.width), float(size.height)}, {0, float(size.height)}};
    const cv::Mat transform = cv::getPerspectiveTransform(region.field.data(), target);
    cv::Mat warped;
    cv::warpPerspective(bgr, warped, transform, size, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    cv::Mat grey;
    cv::cvtColor(warped, grey, cv::COLOR_BGR2GRAY);
    return grey;
}

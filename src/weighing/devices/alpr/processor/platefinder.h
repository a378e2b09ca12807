#pragma once

#include <array>
#include <opencv2/core.hpp>
#include <vector>

// A place in the picture that looks like a Turkish plate: the white field with the dark
// characters and, on its left, the blue strip. Corners in picture pixels, top-left first,
// clockwise.
struct PlateRegion
{
    std::array<cv::Point2f, 4> field;   // the white field right of the strip
    std::array<cv::Point2f, 4> corners; // the whole plate, strip included
    double score = 0;
    bool strip = false; // the blue strip was seen beside the field
};

struct PlateFinderOptions
{
    int detectionWidth = 1280; // the picture is searched at most this wide
    double maxAngleDegrees = 15;
    int maxRegions = 4;
};

// Share of the plate's length the blue strip takes beside the white field (40 of 480 mm).
inline constexpr float StripShare = 40.0f / 480.0f;
// The strip's blue in OpenCV's HSV (hue 0-180).
inline const cv::Scalar StripBlueLow(95, 90, 45);
inline const cv::Scalar StripBlueHigh(135, 255, 255);

// The plate-like regions of a BGR picture, most plate-like first.
std::vector<PlateRegion> FindPlateRegions(const cv::Mat &bgr, const PlateFinderOptions &options = {});
// Share of the straightened picture's width (height) left round the field on each side.
inline constexpr float FieldMarginX = 0.03f;
inline constexpr float FieldMarginY = 0.08f;

// The white field straightened to `size` as a grey picture, with a margin of its surroundings.
cv::Mat WarpPlateField(const cv::Mat &bgr, const PlateRegion &region, cv::Size size);

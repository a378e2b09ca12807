#pragma once

#include <opencv2/core.hpp>

// What the character classifier tells apart: the plate's digits and letters, and '#' for a mark
// that is no character (mud, a screw, a piece of the rim).
inline constexpr const char *CharClasses = "0123456789ABCDEFGHIJKLMNOPRSTUVYZ#";
inline constexpr int CharClassCount = 34;
inline constexpr int NotACharacter = CharClassCount - 1;

// The features of one character: a grey picture of it (dark on light), cut to about its own
// box. Its height is scaled to a fixed size with the width following (a narrow 1 stays narrow),
// and described by histograms of its edge directions, its dark averaged over a coarse grid and its
// width-to-height ratio. One row.
cv::Mat GlyphFeatures(const cv::Mat &grey);

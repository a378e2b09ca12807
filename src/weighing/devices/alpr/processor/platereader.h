#pragma once

#include "platesyntax.h"

#include <memory>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

namespace tesseract {
class TessBaseAPI;
}

// Reads the characters of a straightened plate field with Tesseract, restricted to the plate's
// letters and digits, one line.
class PlateReader
{
public:
    PlateReader();
    ~PlateReader();
    PlateReader(const PlateReader &) = delete;
    PlateReader &operator=(const PlateReader &) = delete;

    // Loads the English model from `dataFolder` (a tessdata folder); false when it cannot.
    bool open(const std::string &dataFolder);
    // The symbols of the field, left to right, blanks left out, after scaling the field to
    // `height` pixels and its width by `widen` besides. `boxes`, when given, receives each
    // symbol's box in the scaled field.
    std::vector<ReadSymbol> read(const cv::Mat &greyField, int height, double widen,
                                 std::vector<cv::Rect> *boxes = nullptr);

    // The field cut into its characters (the dark marks left after clearing the rim and strip),
    // each read on its own, left to right: steadier on a narrow letter that the line reading can
    // skip. Empty unless every mark read as one character. `boxes`, when given, receives each
    // character's box in the scaled field.
    std::vector<ReadSymbol> readCharacters(const cv::Mat &greyField, int height,
                                           std::vector<cv::Rect> *boxes = nullptr);

private:
    std::vector<ReadSymbol> recognise(const cv::Mat &binary, std::vector<cv::Rect> *symbolBoxes = nullptr);

    std::unique_ptr<tesseract::TessBaseAPI> m_api;
};

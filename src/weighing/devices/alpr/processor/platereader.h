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
    // `height` pixels and its width by `widen` besides.
    std::vector<ReadSymbol> read(const cv::Mat &greyField, int height, double widen);

private:
    std::unique_ptr<tesseract::TessBaseAPI> m_api;
};

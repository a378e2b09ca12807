#include "charfeatures.h"

#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

namespace {

const cv::Size Canvas(24, 36);
// The cells the canvas's dark is averaged over.
const cv::Size Grid(6, 9);

const cv::HOGDescriptor &descriptor()
{
    static const cv::HOGDescriptor hog(Canvas, cv::Size(12, 12), cv::Size(6, 6), cv::Size(6, 6), 9);
    return hog;
}

} // namespace

cv::Mat GlyphFeatures(const cv::Mat &grey)
{
    std::vector<float> values;
    cv::Mat canvas(Canvas, CV_8U, cv::Scalar(255));
    if (!grey.empty()) {
        // Contrast stretched, so a dim or hazy character looks like a clear one.
        cv::Mat stretched;
        cv::normalize(grey, stretched, 0, 255, cv::NORM_MINMAX, CV_8U);
        const int height = Canvas.height - 4;
        const int width =
            std::clamp(int(std::lround(double(grey.cols) * height / grey.rows)), 1, Canvas.width - 2);
        cv::Mat scaled;
        cv::resize(stretched, scaled, cv::Size(width, height), 0, 0, cv::INTER_AREA);
        scaled.copyTo(canvas(cv::Rect((Canvas.width - width) / 2, 2, width, height)));
    }
    descriptor().compute(canvas, values);
    // Where the dark lies, on a coarse grid: a smeared or out-of-focus character keeps little of
    // its edges' directions (the strokes of a blurred 8 lean like a 6's), but its dark stays put.
    cv::Mat coarse;
    cv::resize(canvas, coarse, Grid, 0, 0, cv::INTER_AREA);
    for (int y = 0; y < coarse.rows; ++y) {
        for (int x = 0; x < coarse.cols; ++x)
            values.push_back(1.f - float(coarse.at<uchar>(y, x)) / 255.f);
    }
    values.push_back(grey.empty() ? 0.f : std::min(2.f, float(grey.cols) / float(grey.rows)));
    return cv::Mat(values, true).reshape(1, 1);
}

#include "charreader.h"
#include "charfeatures.h"
#include "platefinder.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

namespace {

// How sharply the network's outputs are turned into probabilities.
constexpr double Sharpness = 3.0;

// The field with its light evened out: each pixel over the brightness of the paper around it.
cv::Mat flatten(const cv::Mat &grey)
{
    const int k = std::max(3, grey.rows / 4) | 1;
    cv::Mat paper;
    cv::morphologyEx(grey, paper, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(k, k)));
    cv::GaussianBlur(paper, paper, cv::Size(k, k), 0);
    cv::Mat flat;
    cv::divide(grey, paper, flat, 255.0, CV_8U);
    return flat;
}

int median(std::vector<int> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// The marks of the character row, left to right, and the row's height.
std::vector<cv::Rect> cutMarks(const cv::Mat &ink, int *height)
{
    const cv::Mat &flat = ink;
    cv::Mat labels, stats, centroids;
    const int count = cv::connectedComponentsWithStats(ink, labels, stats, centroids, 8, CV_32S);
    const int w = flat.cols;
    const int h = flat.rows;
    const double inner = h * (1 - 2 * FieldMarginY);
    std::vector<cv::Rect> boxes;
    for (int i = 1; i < count; ++i) {
        const cv::Rect box(stats.at<int>(i, cv::CC_STAT_LEFT), stats.at<int>(i, cv::CC_STAT_TOP),
                           stats.at<int>(i, cv::CC_STAT_WIDTH), stats.at<int>(i, cv::CC_STAT_HEIGHT));
        const bool edge = box.x == 0 || box.x + box.width == w;
        if (box.height < inner * 0.35 || box.height > h * 0.97 || box.width > inner * 2.5 || edge ||
            box.width < 2)
            continue;
        boxes.push_back(box);
    }
    // Pieces of one character (a break in a thin stroke) stand above each other: join them.
    std::sort(boxes.begin(), boxes.end(), [](const cv::Rect &a, const cv::Rect &b) { return a.x < b.x; });
    std::vector<cv::Rect> joined;
    for (const cv::Rect &box : boxes) {
        if (!joined.empty()) {
            cv::Rect &last = joined.back();
            const int overlap = std::min(last.x + last.width, box.x + box.width) - std::max(last.x, box.x);
            if (overlap > 0.6 * std::min(last.width, box.width)) {
                last |= box;
                continue;
            }
        }
        joined.push_back(box);
    }
    // The row: marks of about the common height on about the common middle line.
    std::vector<int> heights, middles;
    for (const cv::Rect &box : joined) {
        heights.push_back(box.height);
        middles.push_back(box.y + box.height / 2);
    }
    const int rowHeight = median(heights);
    const int rowMiddle = median(middles);
    *height = rowHeight;
    std::vector<cv::Rect> row;
    for (const cv::Rect &box : joined) {
        if (box.height < rowHeight * 0.72 || box.height > rowHeight * 1.3 ||
            std::abs(box.y + box.height / 2 - rowMiddle) > rowHeight * 0.25)
            continue;
        row.push_back(box);
    }
    return row;
}

} // namespace

bool CharReader::open(const std::string &modelFile)
{
    try {
        cv::Ptr<cv::ml::ANN_MLP> network = cv::ml::ANN_MLP::load(modelFile);
        if (network.empty() || !network->isTrained() || network->getLayerSizes().total() < 2 ||
            network->getLayerSizes().at<int>(int(network->getLayerSizes().total()) - 1) != CharClassCount)
            return false;
        m_network = network;
        return true;
    } catch (const cv::Exception &) {
        return false;
    }
}

CharMark CharReader::classify(const cv::Mat &flat, const cv::Rect &box) const
{
    const cv::Rect padded = (box + cv::Size(2, 2) - cv::Point(1, 1)) & cv::Rect(0, 0, flat.cols, flat.rows);
    cv::Mat outputs;
    m_network->predict(GlyphFeatures(flat(padded)), outputs);
    // Outputs to probabilities.
    std::array<double, CharClassCount> e{};
    double sum = 0;
    for (int k = 0; k < CharClassCount; ++k) {
        e[std::size_t(k)] = std::exp(Sharpness * outputs.at<float>(0, k));
        sum += e[std::size_t(k)];
    }
    CharMark mark;
    mark.box = box;
    for (int k = 0; k < NotACharacter; ++k)
        mark.p[std::size_t(k)] = e[std::size_t(k)] / sum;
    mark.notACharacter = e[std::size_t(NotACharacter)] / sum;
    return mark;
}

std::vector<PlateReading> CharReader::read(const cv::Mat &greyField, int limit, int *markCount) const
{
    if (markCount)
        *markCount = 0;
    if (m_network.empty() || greyField.empty())
        return {};
    const cv::Mat flat = flatten(greyField);
    cv::Mat ink;
    cv::threshold(flat, ink, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
    int rowHeight = 0;
    const std::vector<cv::Rect> boxes = cutMarks(ink, &rowHeight);
    if (markCount)
        *markCount = int(boxes.size());
    if (boxes.size() < 3 || boxes.size() > 10)
        return {};
    std::vector<CharMark> marks;
    for (const cv::Rect &box : boxes) {
        CharMark whole = classify(flat, box);
        // A wide mark may be two characters run together (or one with mud on its side): cut at
        // the thinnest column near the middle when the classifier is surer of the two parts.
        if (box.width > rowHeight * 0.7) {
            const int from = box.x + box.width / 3;
            const int to = box.x + box.width * 2 / 3;
            int cut = from;
            int least = INT32_MAX;
            for (int x = from; x <= to; ++x) {
                const int column = cv::countNonZero(ink(cv::Rect(x, box.y, 1, box.height)));
                if (column < least) {
                    least = column;
                    cut = x;
                }
            }
            const CharMark left = classify(flat, cv::Rect(box.x, box.y, cut - box.x, box.height));
            const CharMark right =
                classify(flat, cv::Rect(cut + 1, box.y, box.x + box.width - cut - 1, box.height));
            const auto sureness = [](const CharMark &m) {
                return *std::max_element(m.p.begin(), m.p.end()) * (1.0 - m.notACharacter);
            };
            if (std::sqrt(sureness(left) * sureness(right)) > sureness(whole) + 0.1) {
                marks.push_back(left);
                marks.push_back(right);
                continue;
            }
        }
        marks.push_back(whole);
    }
    // Mud and screws are left out when the classifier is sure they are no character.
    marks.erase(
        std::remove_if(marks.begin(), marks.end(), [](const CharMark &m) { return m.notACharacter > 0.6; }),
        marks.end());
    if (marks.size() < 5 || marks.size() > 9)
        return {};
    std::vector<CharProbabilities> probabilities;
    std::vector<double> gaps;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        CharProbabilities p = marks[i].p;
        // What is not a character counts against every character alike.
        for (double &value : p)
            value /= std::max(1e-9, 1.0 - marks[i].notACharacter) / (1.0 - marks[i].notACharacter * 0.5);
        probabilities.push_back(p);
        if (i + 1 < marks.size())
            gaps.push_back(double(marks[i + 1].box.x - (marks[i].box.x + marks[i].box.width)));
    }
    return PlateReadingsByPosition(probabilities, gaps, limit);
}

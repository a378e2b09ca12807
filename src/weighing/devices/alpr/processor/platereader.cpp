/*
 * Turns a grey, straightened plate field into symbols with confidences by scaling it, thresholding
 * it to black on white, clearing marks that are no characters and handing the rest to Tesseract.
 * The line reading passes the whole cleaned field to recognise(), while the character reading cuts
 * it into marks and calls recognise() once for each. Both share one Tesseract instance, whose page
 * mode is state: it rests at single line and is changed only during the character reading. Until
 * open() has succeeded, both readings return nothing.
 */
#include "platereader.h"
#include "platefinder.h"

#include <opencv2/imgproc.hpp>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

namespace {

// Unsharp masking: a blurred stroke comes back apart from its neighbour before thresholding.
void sharpen(cv::Mat &grey)
{
    cv::Mat soft;
    // The blur grows with the picture: 48 rows give a sigma of 3, and the empty size lets OpenCV
    // derive the kernel from it.
    cv::GaussianBlur(grey, soft, cv::Size(), grey.rows / 16.0);
    // The weights add up to 1, so flat areas keep their grey while edges steepen: a pixel of 100
    // in surroundings of 150 becomes 180 - 120 = 60.
    cv::addWeighted(grey, 1.8, soft, -0.8, 0, grey);
}

// Clears what is dark but no character: the rim and the strip at the edges (they touch the border
// from the margin, or span the picture), specks, and marks too low to be a character.
void dropNonCharacters(cv::Mat &binary)
{
    // OpenCV labels the non-zero pixels, so the dark marks must be made bright first.
    cv::Mat ink = 255 - binary;
    cv::Mat labels, stats, centroids;
    const int count = cv::connectedComponentsWithStats(ink, labels, stats, centroids, 8, CV_32S);
    const int w = binary.cols;
    const int h = binary.rows;
    const double mx = w * FieldMarginX;
    const double my = h * FieldMarginY;
    // Label 0 is the background.
    for (int i = 1; i < count; ++i) {
        const int left = stats.at<int>(i, cv::CC_STAT_LEFT);
        const int top = stats.at<int>(i, cv::CC_STAT_TOP);
        const int width = stats.at<int>(i, cv::CC_STAT_WIDTH);
        const int height = stats.at<int>(i, cv::CC_STAT_HEIGHT);
        const double cx = centroids.at<double>(i, 0);
        const double cy = centroids.at<double>(i, 1);
        const bool touches = left == 0 || top == 0 || left + width == w || top + height == h;
        const bool inMargin = cx < mx || cx > w - mx || cy < my || cy > h - my;
        // Touching the border is not enough to be dropped, since a tight crop can make a real
        // character touch it. In a 240 by 48 picture a touching mark goes if its centre lies
        // within 7.2 columns or 3.84 rows of an edge, or if it is wider than 120 or higher than
        // 45.6. Any mark lower than 14.4 rows or under 23 pixels goes too.
        const bool drop = (touches && (inMargin || width > w / 2 || height > h * 0.95)) || height < h * 0.3 ||
                          stats.at<int>(i, cv::CC_STAT_AREA) < w * h / 500;
        if (drop)
            binary.setTo(255, labels == i);
    }
}

} // namespace

PlateReader::PlateReader() = default;

PlateReader::~PlateReader()
{
    if (m_api)
        m_api->End();
}

bool PlateReader::open(const std::string &dataFolder)
{
    auto api = std::make_unique<tesseract::TessBaseAPI>();
    // Plates are no words: the dictionaries would only pull readings towards English.
    std::vector<std::string> names{"load_system_dawg", "load_freq_dawg"};
    std::vector<std::string> values{"0", "0"};
    // The dictionary switches take effect only while the engine initialises, so they go in here,
    // paired by index, and not through SetVariable.
    if (api->Init(dataFolder.c_str(), "eng", tesseract::OEM_LSTM_ONLY, nullptr, 0, &names, &values, false) !=
        0)
        return false;
    api->SetPageSegMode(tesseract::PSM_SINGLE_LINE);
    api->SetVariable("tessedit_char_whitelist", (std::string(PlateLetters) + PlateDigits).c_str());
    // Makes the LSTM engine keep rival symbols, which recognise() collects as alternatives.
    api->SetVariable("lstm_choice_mode", "2");
    api->SetVariable("debug_file", "/dev/null");
    // Stored only after full set-up, so a failed open leaves the member as it was.
    m_api = std::move(api);
    return true;
}

std::vector<ReadSymbol> PlateReader::read(const cv::Mat &greyField, int height, double widen,
                                          std::vector<cv::Rect> *boxes)
{
    std::vector<ReadSymbol> symbols;
    if (!m_api || greyField.empty() || height < 8)
        return symbols;
    cv::Mat scaled;
    // `widen` is a double, so nothing is truncated before the end: a 400 by 80 field at height 48
    // and widen 1.25 becomes 300 wide.
    const int width = std::max(8, int(greyField.cols * widen * height / greyField.rows));
    cv::resize(greyField, scaled, cv::Size(width, height), 0, 0, cv::INTER_AREA);
    sharpen(scaled);
    // Dark characters on white with a clean margin: what the line recogniser reads best.
    cv::Mat binary;
    // Otsu picks the threshold from the histogram; the 0 passed is ignored.
    cv::threshold(scaled, binary, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
    dropNonCharacters(binary);
    return recognise(binary, boxes);
}

// Needs an opened engine, which both callers check, and uses whatever page mode is set.
std::vector<ReadSymbol> PlateReader::recognise(const cv::Mat &binary, std::vector<cv::Rect> *symbolBoxes)
{
    std::vector<ReadSymbol> symbols;
    std::vector<cv::Rect> boxes;
    cv::Mat padded;
    const int margin = 10;
    cv::copyMakeBorder(binary, padded, margin, margin, margin, margin, cv::BORDER_CONSTANT, cv::Scalar(255));

    m_api->SetImage(padded.data, padded.cols, padded.rows, 1, int(padded.step));
    if (m_api->Recognize(nullptr) != 0)
        return symbols;
    std::unique_ptr<tesseract::ResultIterator> it(m_api->GetIterator());
    if (!it)
        return symbols;
    do {
        std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_SYMBOL));
        // In this loop `continue` still runs the Next() in the condition, so a blank is skipped
        // without stalling.
        if (!text || !text[0] || text[0] == ' ')
            continue;
        ReadSymbol symbol;
        symbol.best = text[0];
        symbol.confidence = it->Confidence(tesseract::RIL_SYMBOL);
        tesseract::ChoiceIterator choices(*it);
        do {
            // This text belongs to the iterator and is not freed, unlike the symbol's text above.
            const char *choice = choices.GetUTF8Text();
            if (choice && choice[0] && choice[0] != symbol.best)
                symbol.alternatives.push_back(choice[0]);
        } while (choices.Next());
        symbols.push_back(symbol);
        int left = 0, top = 0, right = 0, bottom = 0;
        // Takes the white border off again: left 34 and right 52 in the padded picture give x 24
        // and width 18.
        if (it->BoundingBox(tesseract::RIL_SYMBOL, &left, &top, &right, &bottom))
            boxes.emplace_back(left - margin, top - margin, right - left, bottom - top);
    } while (it->Next(tesseract::RIL_SYMBOL));
    // Each symbol with its box, or none at all.
    if (symbolBoxes && boxes.size() == symbols.size())
        *symbolBoxes = std::move(boxes);
    return symbols;
}

std::vector<ReadSymbol> PlateReader::readCharacters(const cv::Mat &greyField, int height,
                                                    std::vector<cv::Rect> *boxes)
{
    std::vector<ReadSymbol> symbols;
    if (!m_api || greyField.empty() || height < 8)
        return symbols;
    cv::Mat scaled;
    cv::resize(greyField, scaled, cv::Size(std::max(8, greyField.cols * height / greyField.rows), height), 0,
               0, cv::INTER_AREA);
    cv::Mat binary;
    cv::threshold(scaled, binary, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
    dropNonCharacters(binary);
    cv::Mat labels, stats, centroids;
    const int count = cv::connectedComponentsWithStats(255 - binary, labels, stats, centroids, 8, CV_32S);
    // The count includes the background. Five to nine marks is the length range IsTurkishPlate
    // accepts before it checks the layout.
    if (count - 1 < 5 || count - 1 > 9)
        return symbols;
    std::vector<int> order;
    for (int i = 1; i < count; ++i)
        order.push_back(i);
    // Labels follow the scan of the picture, not the reading order.
    std::sort(order.begin(), order.end(), [&stats](int a, int b) {
        return stats.at<int>(a, cv::CC_STAT_LEFT) < stats.at<int>(b, cv::CC_STAT_LEFT);
    });
    m_api->SetPageSegMode(tesseract::PSM_SINGLE_CHAR);
    for (const int i : order) {
        const cv::Rect box(stats.at<int>(i, cv::CC_STAT_LEFT), stats.at<int>(i, cv::CC_STAT_TOP),
                           stats.at<int>(i, cv::CC_STAT_WIDTH), stats.at<int>(i, cv::CC_STAT_HEIGHT));
        cv::Mat glyph(box.size(), CV_8U, cv::Scalar(255));
        // Copies only this mark's pixels, so a neighbour reaching into the box stays out.
        glyph.setTo(0, labels(box) == i);
        const std::vector<ReadSymbol> read = recognise(glyph);
        // One mark without exactly one symbol voids the whole reading, as a gap would shift the
        // later characters' places. Leaving by break still reaches the mode reset below.
        if (read.size() != 1) {
            symbols.clear();
            break;
        }
        symbols.push_back(read.front());
        if (boxes)
            boxes->push_back(box);
    }
    if (boxes && symbols.empty())
        boxes->clear();
    // read() relies on this mode being back.
    m_api->SetPageSegMode(tesseract::PSM_SINGLE_LINE);
    return symbols;
}

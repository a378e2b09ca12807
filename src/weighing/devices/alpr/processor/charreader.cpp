#include "charreader.h"
#include "charfeatures.h"
#include "platefinder.h"
#include "readingcheck.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <opencv2/imgproc.hpp>

namespace {

// The most ink a column may hold (as a share of the mark's height) for a mark to be cut there.
constexpr double ThinCut = 0.4;

// The tallest a mark hanging from the row's top line may be, in row heights: a J's tail below the
// other characters' feet.
constexpr double DeepestTail = 1.6;

// How sharply the network's outputs are turned into probabilities.
constexpr double Sharpness = 3.0;

// Widths of the windows a row that does not cut into marks is read through, in row heights.
constexpr double MinWindowWidth = 0.18;
constexpr double MaxWindowWidth = 1.3;
// The narrowest share of a stretch between light columns taken as one of several characters.
constexpr double EvenPartWidth = 0.35;
// A reading of the cut marks less sure than this is checked against the windows' reading.
constexpr double WeakReading = 70;
// How much a reading through windows counts against one of cut marks.
constexpr double WindowsDiscount = 0.85;
// A column with less dark than this is paper.
constexpr double PaperInk = 0.06;
// A window holding less than this share of the dark of the row's inked columns (on average over
// its width) lies on the paper: before the row, after it or between its characters.
constexpr double LeastWindowInk = 0.35;

// The rows of the characters: the longest run of rows that are partly dark, the rim's rows (dark
// almost across) and the empty paper left out. False when no run is tall enough for characters.
bool characterBand(const cv::Mat &ink, int *top, int *height)
{
    const cv::Mat inner = ink(cv::Rect(ink.cols / 10, 0, ink.cols * 8 / 10, ink.rows));
    int bestTop = 0;
    int bestLength = 0;
    int start = -1;
    for (int y = 0; y <= ink.rows; ++y) {
        const double share = y < ink.rows ? cv::countNonZero(inner.row(y)) / double(inner.cols) : 0;
        const bool text = share >= 0.08 && share <= 0.8;
        if (text && start < 0)
            start = y;
        if (!text && start >= 0) {
            if (y - start > bestLength) {
                bestLength = y - start;
                bestTop = start;
            }
            start = -1;
        }
    }
    if (bestLength < ink.rows * 0.3)
        return false;
    *top = bestTop;
    *height = bestLength;
    return true;
}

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

// A character smeared thin across its waist (a 6 or an 8 of a moving truck) falls apart into
// pieces none of which is tall enough for the row: it leaves a hole in the row as wide as a
// character. Where such a hole between two of the row's marks holds ink over most of the row's
// height, the ink there, from the row's top to its bottom, is taken as a mark. The blank between
// the plate's groups holds no ink that tall.
void fillHoles(const cv::Mat &ink, std::vector<cv::Rect> &row)
{
    if (row.size() < 3)
        return;
    std::vector<int> tops, bottoms, widths;
    for (const cv::Rect &box : row) {
        tops.push_back(box.y);
        bottoms.push_back(box.y + box.height);
        widths.push_back(box.width);
    }
    const int top = median(tops);
    const int height = median(bottoms) - top;
    const int width = median(widths);
    if (height < 4)
        return;
    std::vector<cv::Rect> filled;
    for (std::size_t i = 0; i + 1 < row.size(); ++i) {
        const int left = row[i].x + row[i].width + 1;
        const int right = row[i + 1].x - 1;
        if (right - left < width * 0.8)
            continue;
        const cv::Rect own = cv::boundingRect(ink(cv::Rect(left, top, right - left, height)));
        if (own.width >= width * 0.5 && own.height >= height * 0.6)
            filled.emplace_back(left + own.x, top, own.width, height);
    }
    row.insert(row.end(), filled.begin(), filled.end());
    std::sort(row.begin(), row.end(), [](const cv::Rect &a, const cv::Rect &b) { return a.x < b.x; });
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
    // Marks shorter than a character could be are left out; those a little short of it are kept
    // aside for the row (a flat-topped 7 is a pixel shorter than the round 0 beside it).
    const double least = inner * 0.35;
    std::vector<cv::Rect> boxes;
    std::vector<cv::Rect> nearlyTall;
    for (int i = 1; i < count; ++i) {
        const cv::Rect box(stats.at<int>(i, cv::CC_STAT_LEFT), stats.at<int>(i, cv::CC_STAT_TOP),
                           stats.at<int>(i, cv::CC_STAT_WIDTH), stats.at<int>(i, cv::CC_STAT_HEIGHT));
        const bool edge = box.x == 0 || box.x + box.width == w;
        if (box.height > h * 0.97 || box.width > inner * 2.5 || edge || box.width < 2)
            continue;
        if (box.height >= least)
            boxes.push_back(box);
        else if (box.height >= least * 0.72)
            nearlyTall.push_back(box);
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
    // The row: marks of about the common height on about the common middle line, and a mark that
    // stands on the row's top line and hangs below its feet (a J whose tail descends, as some
    // plate makers draw it).
    std::vector<int> heights, middles, tops;
    for (const cv::Rect &box : joined) {
        heights.push_back(box.height);
        middles.push_back(box.y + box.height / 2);
        tops.push_back(box.y);
    }
    const int rowHeight = median(heights);
    const int rowMiddle = median(middles);
    const int rowTop = median(tops);
    *height = rowHeight;
    const auto inRow = [&](const cv::Rect &box) {
        const bool level = box.height >= rowHeight * 0.72 && box.height <= rowHeight * 1.3 &&
                           std::abs(box.y + box.height / 2 - rowMiddle) <= rowHeight * 0.25;
        const bool hanging = box.height > rowHeight && box.height <= rowHeight * DeepestTail &&
                             std::abs(box.y - rowTop) <= rowHeight * 0.12;
        return level || hanging;
    };
    std::vector<cv::Rect> row;
    std::copy_if(joined.begin(), joined.end(), std::back_inserter(row), inRow);
    // The size floor holds for the row, not for each of its marks: a mark of the row's height that
    // falls just under it is still one of the row's characters. A row left with holes reads as
    // another text: "0528 150 73 67" without its 2, its 1 and its last 7 read as a plate.
    for (const cv::Rect &box : nearlyTall) {
        const bool apart = std::none_of(row.begin(), row.end(), [&box](const cv::Rect &mark) {
            return std::min(mark.x + mark.width, box.x + box.width) > std::max(mark.x, box.x);
        });
        if (inRow(box) && apart)
            row.push_back(box);
    }
    std::sort(row.begin(), row.end(), [](const cv::Rect &a, const cv::Rect &b) { return a.x < b.x; });
    fillHoles(ink, row);
    return row;
}

// The height of the tallest connected piece of ink: a character cut out of a run is mostly one
// piece; the flag and foot of a 1 cut off its stem are two short ones.
int tallestPiece(const cv::Mat &ink)
{
    cv::Mat labels, stats, centroids;
    const int count = cv::connectedComponentsWithStats(ink, labels, stats, centroids, 8, CV_32S);
    int tallest = 0;
    for (int i = 1; i < count; ++i)
        tallest = std::max(tallest, stats.at<int>(i, cv::CC_STAT_HEIGHT));
    return tallest;
}

// How sure the classifier is of a mark being one character, a digit and the letter drawn like it
// (0 and O, 1 and I, ...) taken as one: the place in the plate tells those apart, not the shape.
double markSureness(const CharMark &mark)
{
    CharProbabilities p = mark.p;
    for (const char *pair : {"0O", "1I", "8B", "5S", "2Z", "6G"}) {
        const std::size_t digit = std::size_t(pair[0] - '0');
        const std::size_t letter = std::size_t(std::strchr(PlateLetters, pair[1]) - PlateLetters) + 10;
        p[digit] += p[letter];
        p[letter] = p[digit];
    }
    return *std::max_element(p.begin(), p.end()) * (1.0 - mark.notACharacter);
}

} // namespace

std::vector<cv::Rect> MarkParts(const cv::Mat &ink, const cv::Rect &box, int parts)
{
    std::vector<int> columns(std::size_t(box.width));
    for (int x = 0; x < box.width; ++x)
        columns[std::size_t(x)] = cv::countNonZero(ink(cv::Rect(box.x + x, box.y, 1, box.height)));
    // Characters run together touch at a thin place: a cut through a stroke as tall as the mark
    // (the stem of a 1 with its foot) is no cut.
    std::vector<int> cuts{0};
    for (int i = 1; i < parts; ++i) {
        const int nominal = box.width * i / parts;
        const int reach = std::max(1, box.width / (3 * parts));
        int cut = nominal;
        for (int x = std::max(cuts.back() + 2, nominal - reach);
             x <= std::min(box.width - 2, nominal + reach); ++x) {
            if (columns[std::size_t(x)] < columns[std::size_t(cut)])
                cut = x;
        }
        if (columns[std::size_t(cut)] > box.height * ThinCut)
            return {};
        cuts.push_back(cut);
    }
    cuts.push_back(box.width);
    std::vector<cv::Rect> boxes;
    for (int i = 0; i < parts; ++i) {
        cv::Rect part(box.x + cuts[std::size_t(i)], box.y, cuts[std::size_t(i) + 1] - cuts[std::size_t(i)],
                      box.height);
        // Down to the part's own ink, so a cut through blur leaves no empty band.
        const cv::Rect own = cv::boundingRect(ink(part));
        if (own.width < 2 || tallestPiece(ink(part)) < box.height * 0.6)
            return {};
        boxes.emplace_back(part.x + own.x, part.y + own.y, own.width, own.height);
    }
    return boxes;
}

RowMarks CutRowMarks(const cv::Mat &greyField)
{
    RowMarks row;
    row.flat = flatten(greyField);
    // The threshold between ink and paper is taken where the characters stand: over the whole
    // field, a dark rim or the shade beside the plate is the ink, and faint characters (haze, dusk)
    // go with the paper.
    const cv::Rect inner(int(row.flat.cols * 0.06), int(row.flat.rows * 0.15), int(row.flat.cols * 0.88),
                         int(row.flat.rows * 0.7));
    cv::Mat unused;
    const double level =
        cv::threshold(row.flat(inner), unused, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
    cv::threshold(row.flat, row.ink, level, 255, cv::THRESH_BINARY_INV);
    row.boxes = cutMarks(row.ink, &row.rowHeight);
    return row;
}

bool CharReader::open(const std::string &modelFile)
{
    try {
        // Several networks, "network0", "network1", ...: trained apart, they err apart.
        cv::FileStorage file(modelFile, cv::FileStorage::READ);
        if (!file.isOpened())
            return false;
        std::vector<Perceptron> networks;
        const int featureCount = GlyphFeatures(cv::Mat()).cols;
        for (int i = 0;; ++i) {
            const cv::FileNode node = file["network" + std::to_string(i)];
            if (node.empty())
                break;
            std::optional<Perceptron> network = Perceptron::Read(node);
            // A model trained on other features (left from an older build) is no classifier of
            // this kind: it would take rows of another length.
            if (!network || network->inputs() != featureCount || network->outputs() != CharClassCount)
                return false;
            networks.push_back(std::move(*network));
        }
        if (networks.empty())
            return false;
        m_networks = std::move(networks);
        return true;
    } catch (const cv::Exception &) {
        return false;
    }
}

CharMark CharReader::classify(const cv::Mat &flat, const cv::Rect &box) const
{
    return classifyAll(flat, {box}).front();
}

std::vector<CharMark> CharReader::classifyAll(const cv::Mat &flat, const std::vector<cv::Rect> &boxes) const
{
    // The networks refuse an empty batch (a row with no window left to read) by throwing.
    if (boxes.empty())
        return {};
    cv::Mat features;
    for (const cv::Rect &box : boxes) {
        const cv::Rect padded =
            (box + cv::Size(2, 2) - cv::Point(1, 1)) & cv::Rect(0, 0, flat.cols, flat.rows);
        features.push_back(GlyphFeatures(flat(padded)));
    }
    cv::Mat outputs;
    for (const Perceptron &network : m_networks) {
        const cv::Mat one = network.run(features);
        outputs = outputs.empty() ? one : outputs + one;
    }
    outputs /= double(m_networks.size());
    std::vector<CharMark> marks(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Outputs to probabilities.
        std::array<double, CharClassCount> e{};
        double sum = 0;
        for (int k = 0; k < CharClassCount; ++k) {
            e[std::size_t(k)] = std::exp(Sharpness * outputs.at<float>(int(i), k));
            sum += e[std::size_t(k)];
        }
        CharMark &mark = marks[i];
        mark.box = boxes[i];
        for (int k = 0; k < NotACharacter; ++k)
            mark.p[std::size_t(k)] = e[std::size_t(k)] / sum;
        mark.notACharacter = e[std::size_t(NotACharacter)] / sum;
    }
    return marks;
}

std::vector<CharMark> CharReader::splitMark(const cv::Mat &flat, const cv::Mat &ink, const cv::Rect &box,
                                            int rowHeight) const
{
    // How sure the classifier is of a mark being its likeliest character.
    const auto sureness = [](const CharMark &m) { return markSureness(m); };
    std::vector<CharMark> best{classify(flat, box)};
    double bestScore = sureness(best.front());
    // A wide mark may be characters run together (blur, a narrow face, or one with mud on its
    // side): cut into two, three or four at the thinnest columns near the even cuts, and taken
    // apart when the classifier is surer of the parts.
    if (box.width <= rowHeight * 0.7)
        return best;
    for (int parts = 2; parts <= 4 && box.width >= rowHeight * 0.3 * parts; ++parts) {
        const std::vector<cv::Rect> partBoxes = MarkParts(ink, box, parts);
        if (partBoxes.empty())
            continue;
        std::vector<CharMark> pieces;
        double product = 1;
        for (const cv::Rect &part : partBoxes) {
            pieces.push_back(classify(flat, part));
            product *= sureness(pieces.back());
        }
        const double score = std::pow(product, 1.0 / parts);
        if (score > bestScore + 0.1) {
            best = pieces;
            bestScore = score;
        }
    }
    return best;
}

std::vector<PlateReading> CharReader::readByWindows(const cv::Mat &flat, const cv::Mat &ink, int limit) const
{
    int top = 0;
    int height = 0;
    if (!characterBand(ink, &top, &height))
        return {};
    // The share of dark in each column of the band, from the light-evened field.
    std::vector<double> columnInk(std::size_t(flat.cols), 0);
    cv::Mat columnMeans;
    cv::reduce(flat(cv::Rect(0, top, flat.cols, height)), columnMeans, 0, cv::REDUCE_AVG, CV_64F);
    for (int x = 0; x < flat.cols; ++x)
        columnInk[std::size_t(x)] = 1.0 - columnMeans.at<double>(x) / 255.0;
    // Smoothed a little, so noise makes no light columns of its own.
    cv::Mat smooth(columnInk, true);
    cv::blur(smooth.reshape(1, 1), smooth, cv::Size(3, 1), cv::Point(-1, -1), cv::BORDER_REPLICATE);
    columnInk.assign(smooth.begin<double>(), smooth.end<double>());
    // Windows from one light column to another (where characters run together, the column
    // between them is still the lightest near by), a character's width apart or a little less or
    // more, between the field's ends.
    const int from = int(std::ceil(flat.cols * FieldMarginX));
    const int to = flat.cols - from;
    // Beyond the field's ends lie the rim and the strip: no character to leave out there.
    std::fill(columnInk.begin(), columnInk.begin() + from, 0.0);
    std::fill(columnInk.end() - from, columnInk.end(), 0.0);
    // Across the paper between characters, its two ends are cut only.
    const auto paper = [&](int x) { return columnInk[std::size_t(x)] < PaperInk; };
    std::vector<int> cuts{from};
    for (int x = from + 1; x < to - 1; ++x) {
        const double here = columnInk[std::size_t(x)];
        const bool edge = paper(x) && (!paper(x - 1) || !paper(x + 1));
        const bool valley =
            !paper(x) && here <= columnInk[std::size_t(x - 1)] && here < columnInk[std::size_t(x + 1)];
        if ((edge || valley) && x - cuts.back() >= 2)
            cuts.push_back(x);
    }
    cuts.push_back(to);
    // Characters blurred into each other leave no light column between them: a stretch between
    // light columns wide enough for two or more is cut near its even parts as well.
    const std::size_t valleys = cuts.size();
    for (std::size_t i = 0; i + 1 < valleys; ++i) {
        const int a = cuts[i];
        const int span = cuts[i + 1] - a;
        for (int parts = 2; parts <= 4 && span >= parts * EvenPartWidth * height; ++parts) {
            for (int k = 1; k < parts; ++k) {
                for (const int shift : {-3, 0, 3})
                    cuts.push_back(a + span * k / parts + shift);
            }
        }
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    // The windows hold characters: none is laid on the paper, where the classifier, asked what
    // a stretch of blank is, may well answer 1 ("TEL 050" read as 11TEL05).
    std::vector<double> summed(columnInk.size() + 1, 0);
    double rowInk = 0;
    int inked = 0;
    for (std::size_t x = 0; x < columnInk.size(); ++x) {
        summed[x + 1] = summed[x] + columnInk[x];
        if (!paper(int(x))) {
            rowInk += columnInk[x];
            ++inked;
        }
    }
    rowInk = inked > 0 ? rowInk / inked : 0;
    std::vector<cv::Rect> boxes;
    for (std::size_t a = 0; a < cuts.size(); ++a) {
        for (std::size_t b = a + 1; b < cuts.size(); ++b) {
            const int w = cuts[b] - cuts[a];
            if (w > MaxWindowWidth * height)
                break;
            const double ink = (summed[std::size_t(cuts[b])] - summed[std::size_t(cuts[a])]) / w;
            if (w >= MinWindowWidth * height && ink >= LeastWindowInk * rowInk)
                boxes.emplace_back(cuts[a], top, w, height);
        }
    }
    std::vector<CharWindow> windows;
    for (const CharMark &mark : classifyAll(flat, boxes))
        windows.push_back({mark.box.x, mark.box.x + mark.box.width, mark.p});
    // The windows are chosen for reading well: out of so many, some read well by chance (a sign,
    // a telephone number). Their reading must be surer than one of the marks to count as much.
    std::vector<PlateReading> readings = PlateReadingsByWindows(windows, columnInk, height, limit);
    for (PlateReading &reading : readings)
        reading.confidence *= WindowsDiscount;
    return readings;
}

std::vector<PlateReading> CharReader::read(const cv::Mat &greyField, int limit, int *markCount,
                                           bool windows) const
{
    if (markCount)
        *markCount = 0;
    if (m_networks.empty() || greyField.empty())
        return {};
    const RowMarks row = CutRowMarks(greyField);
    const cv::Mat &flat = row.flat;
    const cv::Mat &ink = row.ink;
    const int rowHeight = row.rowHeight;
    const std::vector<cv::Rect> &boxes = row.boxes;
    if (markCount)
        *markCount = int(boxes.size());
    if (boxes.size() < 3 || boxes.size() > 10)
        return windows ? readByWindows(flat, ink, limit) : std::vector<PlateReading>();
    std::vector<CharMark> marks;
    for (const cv::Rect &box : boxes) {
        const std::vector<CharMark> parts = splitMark(flat, ink, box, rowHeight);
        marks.insert(marks.end(), parts.begin(), parts.end());
    }
    // Mud and screws are left out when the classifier is sure they are no character.
    marks.erase(
        std::remove_if(marks.begin(), marks.end(), [](const CharMark &m) { return m.notACharacter > 0.6; }),
        marks.end());
    if (marks.size() < 5 || marks.size() > 9)
        return windows ? readByWindows(flat, ink, limit) : std::vector<PlateReading>();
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
    // A plate leaves a blank after its province and after its letters: a reading whose group
    // breaks do not fall on wide spaces is a telephone number or a name read as a plate.
    std::vector<MarkSpan> spans;
    for (const CharMark &mark : marks)
        spans.push_back({mark.box.x, mark.box.x + mark.box.width});
    std::vector<PlateReading> readings = PlateReadingsByPosition(probabilities, gaps, -1);
    KeepSpacedAsPlate(readings, spans);
    if (limit >= 0 && readings.size() > std::size_t(limit))
        readings.resize(std::size_t(limit));
    if (windows && (readings.empty() || readings.front().confidence < WeakReading)) {
        // A weak reading of the marks may have cut a character wrong: the windows may read better.
        std::vector<PlateReading> windowed = readByWindows(flat, ink, limit);
        if (!windowed.empty() &&
            (readings.empty() || windowed.front().confidence > readings.front().confidence))
            return windowed;
    }
    return readings;
}

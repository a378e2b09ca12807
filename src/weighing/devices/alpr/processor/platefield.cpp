#include "platefield.h"
#include "platefinder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <utility>
#include <vector>

namespace {

// The field is looked at straightened to this size, with room round it for sides found too far in.
constexpr int WorkWidth = 176;
constexpr int WorkHeight = 40;
constexpr int MarginX = 24;
constexpr int MarginY = 14;

// The field straightened to `size` with `room` on every side, and the transform that did it.
cv::Mat straightenedWithRoom(const cv::Mat &grey, const std::array<cv::Point2f, 4> &field, cv::Size size,
                             cv::Size room, cv::Mat *transform)
{
    const cv::Point2f target[4] = {{float(room.width), float(room.height)},
                                   {float(room.width + size.width), float(room.height)},
                                   {float(room.width + size.width), float(room.height + size.height)},
                                   {float(room.width), float(room.height + size.height)}};
    *transform = cv::getPerspectiveTransform(field.data(), target);
    cv::Mat work;
    cv::warpPerspective(grey, work, *transform, size + room + room, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    return work;
}

struct Line
{
    double a = 0; // y = a * x + b (a side running along the field)
    double b = 0;
    double at(double x) const { return a * x + b; }
};

// A line through the points, the far ones left out; false when the points do not lie on one.
bool fitSide(const std::vector<cv::Point2f> &points, int columns, Line *line)
{
    if (points.size() < std::size_t(columns) * 2 / 5)
        return false;
    cv::Vec4f fitted;
    cv::fitLine(points, fitted, cv::DIST_HUBER, 0, 0.01, 0.01);
    if (std::abs(fitted[0]) < 1e-3)
        return false;
    Line fit;
    fit.a = fitted[1] / fitted[0];
    fit.b = fitted[3] - fit.a * fitted[2];
    // A side of the field is nearly level once straightened; its edge points agree closely.
    if (std::abs(fit.a) > 0.15)
        return false;
    std::vector<double> residuals;
    for (const cv::Point2f &p : points)
        residuals.push_back(std::abs(p.y - fit.at(p.x)));
    std::nth_element(residuals.begin(), residuals.begin() + std::ptrdiff_t(residuals.size() / 2),
                     residuals.end());
    if (residuals[residuals.size() / 2] > 1.5)
        return false;
    *line = fit;
    return true;
}

// Per column, the strongest rise of brightness going down (`sign` 1: dark above, white below) or
// going up (`sign` -1) between rows `from` and `to`.
std::vector<cv::Point2f> edgePoints(const cv::Mat &dy, int from, int to, float sign)
{
    std::vector<cv::Point2f> points;
    std::vector<float> strengths;
    for (int x = MarginX + WorkWidth / 12; x < MarginX + WorkWidth * 11 / 12; x += 2) {
        float best = 0;
        int bestY = -1;
        for (int y = std::max(1, from); y <= std::min(dy.rows - 2, to); ++y) {
            const float value = sign * dy.at<float>(y, x);
            if (value > best) {
                best = value;
                bestY = y;
            }
        }
        if (bestY >= 0) {
            points.emplace_back(float(x), float(bestY));
            strengths.push_back(best);
        }
    }
    if (strengths.empty())
        return points;
    // Columns where the edge is faint (a character's stroke, mud over the rim) say little.
    std::vector<float> sorted = strengths;
    std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(sorted.size() / 2), sorted.end());
    const float floor = sorted[sorted.size() / 2] * 0.5f;
    std::vector<cv::Point2f> strong;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (strengths[i] >= floor)
            strong.push_back(points[i]);
    }
    return strong;
}

// Share of each column's pixels on the white paper in the bands just inside the top and bottom,
// above and below the characters.
std::vector<double> paperProfile(const cv::Mat &paper, const Line &top, const Line &bottom)
{
    std::vector<double> share(std::size_t(paper.cols), 0);
    for (int x = 0; x < paper.cols; ++x) {
        const double yTop = top.at(x);
        const double height = bottom.at(x) - yTop;
        int white = 0;
        int all = 0;
        for (const auto &[from, to] : {std::pair{0.04, 0.10}, std::pair{0.90, 0.96}}) {
            for (int y = int(std::lround(yTop + from * height)); y <= int(std::lround(yTop + to * height));
                 ++y) {
                if (y < 0 || y >= paper.rows)
                    continue;
                ++all;
                white += paper.at<uchar>(y, x) ? 1 : 0;
            }
        }
        share[std::size_t(x)] = all ? double(white) / all : 0;
    }
    return share;
}

// The first column going from `start` in `step` where the paper stops, or -1. Where it comes back
// within `gap` columns it did not stop: a blurred character reaching into the bands (a 1 at the
// end of the row) is no end of the paper.
int paperEnd(const std::vector<double> &share, int start, int step, int gap)
{
    const auto paper = [&share](int x) {
        return x < 0 || x >= int(share.size()) || share[std::size_t(x)] >= 0.5;
    };
    for (int x = start; x + step >= 0 && x + step < int(share.size()); x += step) {
        if (paper(x) || paper(x + step))
            continue;
        bool back = false;
        for (int k = 2; k <= gap && !back; ++k)
            back = x + k * step >= 0 && x + k * step < int(share.size()) && paper(x + k * step) &&
                   paper(x + (k + 1) * step);
        if (!back)
            return x;
    }
    return -1;
}

// The field is looked at for its row of characters straightened to this size, with room beyond its
// ends for characters a field found short leaves out.
constexpr int RowWidth = 200;
constexpr int RowHeight = 50;
constexpr int RowMarginX = 60;
constexpr int RowMarginY = 15;
// Ink is darker than its surroundings by this share of the field's contrast.
constexpr double RowInkContrast = 0.12;
// Paper is lighter than the ink on it by this share of the field's contrast.
constexpr double RowPaperStep = 0.3;
// Widest gap between neighbouring characters of a row, in row heights.
constexpr double RowGap = 0.8;

// A row nearer a field's end than the first share of its length may have lost a character there:
// the end is moved out beyond the row by the second share, or less where the paper stops sooner,
// but by the first at the least.
constexpr double RowEndRoom = 0.015;
constexpr double RowEndMargin = 0.025;

// Share of the band beside a field that is blue where the strip is seen there.
constexpr double MinStripBlue = 0.35;

// The leans of the characters' strokes looked at (sideways step per step down), and the least
// that is straightened: a field found skewed shows its characters leaning.
constexpr double MaxRowSlant = 0.4;
constexpr double RowSlantStep = 0.025;
constexpr double MinRowSlant = 0.1;

// Below this sharpness a field is read deblurred as well.
constexpr double BlurredSharpness = 0.45;
// The focus blurs tried, as shares of the field's height: their spread (sigma).
constexpr double FocusShares[] = {0.044, 0.056};
// A focus blur's spread (sigma, field pixels) is told from how far the field's steepest edges
// (this share of its gradients lies below them) flatten when the field, blurred by the first
// spread, is blurred by the second as well. Strokes thinner than the blur flatten less than a
// lone edge would: the spread told so is short of the true one by the factor.
constexpr double FocusPreBlur = 1.5;
constexpr double FocusReblur = 3.0;
constexpr double FocusEdgeShare = 0.98;
constexpr double FocusStrokeFactor = 1.3;
// A field blurred less than the first spread (field pixels) either way is not read with its own
// blur undone: the fixed focus blurs serve it. No blur is taken as more than the second.
constexpr double MinFocusSpread = 3.0;
constexpr double MaxFocusSpread = 9.0;
// Rounds of undoing a focus blur: more restore more of a heavy blur, and take longer.
constexpr int FocusIterations = 30;
// Noise to signal power for the Wiener filter: lower restores more and rings more.
constexpr double NoiseRatio = 0.03;

// A line along `path` (its length and direction in pixels), summing to 1.
cv::Mat smearAlong(cv::Point2f path)
{
    const double length = std::hypot(path.x, path.y);
    const int n = std::max(3, int(std::ceil(std::max(std::abs(path.x), std::abs(path.y)))) | 1);
    cv::Mat kernel(n, n, CV_32F, cv::Scalar(0));
    const cv::Point2f centre(float(n / 2), float(n / 2));
    if (length < 1) {
        kernel.at<float>(n / 2, n / 2) = 1;
        return kernel;
    }
    cv::line(kernel, centre - path / 2, centre + path / 2, cv::Scalar(1.0), 1, cv::LINE_AA);
    return kernel / cv::sum(kernel)[0];
}

cv::Mat focus(double sigma)
{
    const cv::Mat g = cv::getGaussianKernel(int(std::ceil(sigma * 3)) * 2 + 1, sigma, CV_32F);
    return g * g.t();
}

// The grey picture with a focus blur spreading by `across` and `down` (sigma, pixels) the two ways
// undone (Richardson-Lucy): the picture guessed is blurred, and brightened or darkened by how the
// picture seen compares with that, again and again. It makes fewer ripples than a Wiener filter
// round the characters' edges, and never a negative light.
cv::Mat focusUndone(const cv::Mat &grey, double across, double down)
{
    // At half the size: a blur this wide leaves no finer detail to restore, and a quarter of the
    // pixels with half as wide a blur take an eighth of the time.
    across /= 2;
    down /= 2;
    cv::Mat seen;
    cv::resize(grey, seen, cv::Size(grey.cols / 2, grey.rows / 2), 0, 0, cv::INTER_AREA);
    // Kept off 0, where a ratio would not be defined.
    seen.convertTo(seen, CV_32F, 1.0, 1.0);
    cv::Mat guess = seen.clone();
    cv::Mat blurred;
    cv::Mat ratio;
    for (int i = 0; i < FocusIterations; ++i) {
        cv::GaussianBlur(guess, blurred, cv::Size(0, 0), across, down, cv::BORDER_REFLECT);
        cv::divide(seen, cv::max(blurred, 1e-3), ratio);
        cv::GaussianBlur(ratio, ratio, cv::Size(0, 0), across, down, cv::BORDER_REFLECT);
        guess = guess.mul(ratio);
    }
    cv::Mat result;
    guess.convertTo(result, CV_8U, 1.0, -1.0);
    cv::resize(result, result, grey.size(), 0, 0, cv::INTER_LINEAR);
    return result;
}

// The grey picture deconvolved with `blur` (odd-sized, centred, summing to 1) by a Wiener filter.
// The picture is mirrored at its borders first, so its edges do not ring into it.
cv::Mat wiener(const cv::Mat &grey, const cv::Mat &blur)
{
    const int pad = std::max(blur.cols, blur.rows);
    cv::Mat padded;
    cv::copyMakeBorder(grey, padded, pad, pad, pad, pad, cv::BORDER_REFLECT);
    const cv::Size size(cv::getOptimalDFTSize(padded.cols), cv::getOptimalDFTSize(padded.rows));
    cv::copyMakeBorder(padded, padded, 0, size.height - padded.rows, 0, size.width - padded.cols,
                       cv::BORDER_REFLECT);
    padded.convertTo(padded, CV_32F);
    // The blur with its middle on the origin, wrapped round.
    cv::Mat response = cv::Mat::zeros(size, CV_32F);
    for (int y = 0; y < blur.rows; ++y) {
        for (int x = 0; x < blur.cols; ++x) {
            response.at<float>((y - blur.rows / 2 + size.height) % size.height,
                               (x - blur.cols / 2 + size.width) % size.width) += blur.at<float>(y, x);
        }
    }
    cv::Mat picture;
    cv::Mat filter;
    cv::dft(padded, picture, cv::DFT_COMPLEX_OUTPUT);
    cv::dft(response, filter, cv::DFT_COMPLEX_OUTPUT);
    // conj(H) / (|H|^2 + k), applied to the picture's spectrum.
    cv::Mat restored;
    cv::mulSpectrums(picture, filter, restored, 0, true);
    std::vector<cv::Mat> h;
    cv::split(filter, h);
    const cv::Mat power = h[0].mul(h[0]) + h[1].mul(h[1]) + NoiseRatio;
    std::vector<cv::Mat> parts;
    cv::split(restored, parts);
    for (cv::Mat &part : parts)
        part /= power;
    cv::merge(parts, restored);
    cv::Mat back;
    cv::dft(restored, back, cv::DFT_INVERSE | cv::DFT_REAL_OUTPUT | cv::DFT_SCALE);
    cv::Mat result;
    back(cv::Rect(pad, pad, grey.cols, grey.rows)).convertTo(result, CV_8U);
    return result;
}

} // namespace

std::array<cv::Point2f, 4> RefineField(const cv::Mat &grey, const std::array<cv::Point2f, 4> &field)
{
    if (grey.empty() || grey.type() != CV_8U)
        return field;
    cv::Mat toWork;
    cv::Mat work = straightenedWithRoom(grey, field, cv::Size(WorkWidth, WorkHeight),
                                        cv::Size(MarginX, MarginY), &toWork);
    cv::GaussianBlur(work, work, cv::Size(3, 3), 0);
    cv::Mat dy;
    cv::Sobel(work, dy, CV_32F, 0, 1, 3);

    const int columns = (WorkWidth * 10 / 12) / 2;
    Line top{0, double(MarginY)};
    Line bottom{0, double(MarginY + WorkHeight)};
    Line fitted;
    if (fitSide(edgePoints(dy, MarginY - WorkHeight * 3 / 10, MarginY + WorkHeight / 5, 1), columns, &fitted))
        top = fitted;
    if (fitSide(edgePoints(dy, MarginY + WorkHeight * 4 / 5, MarginY + WorkHeight * 13 / 10, -1), columns,
                &fitted))
        bottom = fitted;
    if (bottom.at(MarginX + WorkWidth / 2.0) - top.at(MarginX + WorkWidth / 2.0) < WorkHeight * 0.6)
        return field;

    // The paper: brighter than the field's own dividing level between paper and ink.
    cv::Mat paper;
    const cv::Rect inside(MarginX, MarginY, WorkWidth, WorkHeight);
    const double level = cv::threshold(work(inside), paper, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
    cv::threshold(work, paper, level, 255, cv::THRESH_BINARY);
    const std::vector<double> share = paperProfile(paper, top, bottom);
    double left = MarginX;
    double right = MarginX + WorkWidth;
    const int leftEnd = paperEnd(share, MarginX + WorkWidth * 3 / 10, -1, WorkWidth / 16);
    if (leftEnd >= MarginX / 4 && leftEnd <= MarginX + WorkWidth * 12 / 100)
        left = leftEnd + 1;
    const int rightEnd = paperEnd(share, MarginX + WorkWidth * 7 / 10, 1, WorkWidth / 16);
    if (rightEnd >= MarginX + WorkWidth * 88 / 100 && rightEnd <= MarginX * 7 / 4 + WorkWidth)
        right = rightEnd - 1;

    std::vector<cv::Point2f> corners{{float(left), float(top.at(left))},
                                     {float(right), float(top.at(right))},
                                     {float(right), float(bottom.at(right))},
                                     {float(left), float(bottom.at(left))}};
    std::vector<cv::Point2f> back;
    cv::perspectiveTransform(corners, back, toWork.inv());
    return {back[0], back[1], back[2], back[3]};
}

namespace {

// How far the characters' upright strokes in `ink` (the row's band) lean: their sideways step per
// step down, rightwards positive. The lean that stacks the ink into the fewest columns most
// steeply.
double rowSlant(const cv::Mat &ink)
{
    std::vector<cv::Point> points;
    cv::findNonZero(ink, points);
    if (points.empty())
        return 0;
    const double middle = ink.rows / 2.0;
    const int pad = ink.rows;
    double best = 0;
    double bestScore = -1;
    std::vector<int> columns(std::size_t(ink.cols + 2 * pad));
    for (double slant = -MaxRowSlant; slant <= MaxRowSlant + 1e-9; slant += RowSlantStep) {
        std::fill(columns.begin(), columns.end(), 0);
        for (const cv::Point &p : points)
            ++columns[std::size_t(std::lround(p.x - slant * (p.y - middle)) + pad)];
        double score = 0;
        for (const int n : columns)
            score += double(n) * n;
        // Ties go to the upright.
        if (score > bestScore * 1.0001 || (score >= bestScore && std::abs(slant) < std::abs(best))) {
            bestScore = score;
            best = slant;
        }
    }
    return best;
}

} // namespace

bool FindCharacterRow(const cv::Mat &grey, const std::array<cv::Point2f, 4> &field, CharacterRow *row)
{
    if (grey.empty() || grey.type() != CV_8U || !row)
        return false;
    cv::Mat toWork;
    cv::Mat work = straightenedWithRoom(grey, field, cv::Size(RowWidth, RowHeight),
                                        cv::Size(RowMarginX, RowMarginY), &toWork);
    // Ink: darker than its surroundings by a share of the field's contrast, so a shadow or a
    // bright patch over part of the field does not hide the characters there.
    cv::Mat inside = work(cv::Rect(RowMarginX, RowMarginY, RowWidth, RowHeight)).clone().reshape(1, 1);
    const std::size_t n = inside.total();
    std::nth_element(inside.ptr<uchar>(), inside.ptr<uchar>() + n / 20, inside.ptr<uchar>() + n);
    const int dark = inside.ptr<uchar>()[n / 20];
    std::nth_element(inside.ptr<uchar>(), inside.ptr<uchar>() + n * 19 / 20, inside.ptr<uchar>() + n);
    const int light = inside.ptr<uchar>()[n * 19 / 20];
    cv::Mat ink;
    cv::adaptiveThreshold(work, ink, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY_INV,
                          RowHeight / 2 * 2 + 1, std::max(2.0, (light - dark) * RowInkContrast));
    cv::Mat labels;
    cv::Mat stats;
    cv::Mat centroids;
    const int count = cv::connectedComponentsWithStats(ink, labels, stats, centroids, 8, CV_32S);
    // Marks of a character's height with their middle in the field's middle band.
    std::vector<cv::Rect> marks;
    for (int i = 1; i < count; ++i) {
        const cv::Rect box(stats.at<int>(i, cv::CC_STAT_LEFT), stats.at<int>(i, cv::CC_STAT_TOP),
                           stats.at<int>(i, cv::CC_STAT_WIDTH), stats.at<int>(i, cv::CC_STAT_HEIGHT));
        const double middle = box.y + box.height / 2.0;
        if (box.height >= RowHeight * 0.45 && box.height <= RowHeight * 0.95 && box.width >= 2 &&
            box.width <= RowHeight * 1.5 && middle >= RowMarginY + RowHeight * 0.3 &&
            middle <= RowMarginY + RowHeight * 0.7)
            marks.push_back(box);
    }
    const auto within = [](const cv::Rect &box) {
        const int middle = box.x + box.width / 2;
        return middle >= RowMarginX && middle < RowMarginX + RowWidth;
    };
    std::vector<int> tops;
    std::vector<int> bottoms;
    for (const cv::Rect &box : marks) {
        if (within(box)) {
            tops.push_back(box.y);
            bottoms.push_back(box.y + box.height);
        }
    }
    if (tops.size() < 3)
        return false;
    std::nth_element(tops.begin(), tops.begin() + std::ptrdiff_t(tops.size() / 2), tops.end());
    std::nth_element(bottoms.begin(), bottoms.begin() + std::ptrdiff_t(bottoms.size() / 2), bottoms.end());
    const int top = tops[tops.size() / 2];
    const int bottom = bottoms[bottoms.size() / 2];
    const double slack = RowHeight * 0.12;
    marks.erase(std::remove_if(marks.begin(), marks.end(),
                               [&](const cv::Rect &box) {
                                   return std::abs(box.y - top) > slack ||
                                          std::abs(box.y + box.height - bottom) > slack;
                               }),
                marks.end());
    std::sort(marks.begin(), marks.end(), [](const cv::Rect &a, const cv::Rect &b) { return a.x < b.x; });
    // The row: the marks on the field, and those beyond its ends that follow on from them.
    int left = INT_MAX;
    int right = INT_MIN;
    int inRow = 0;
    for (const cv::Rect &box : marks) {
        if (within(box)) {
            left = std::min(left, box.x);
            right = std::max(right, box.x + box.width);
            ++inRow;
        }
    }
    if (inRow < 3)
        return false;
    const double gap = (bottom - top) * RowGap;
    // A character beyond the field's end still stands on paper: lighter above and below it than
    // its ink, where the strip, the rim or a truck's paint beside a plate are as dark above and
    // below as in the row. Lighter, not light: the paper there may lie in a shadow.
    const double step = (light - dark) * RowPaperStep;
    const auto onPaper = [&](const cv::Rect &box, double inkLevel) {
        const int reach = std::max(2, int(std::lround((bottom - top) * 0.15)));
        for (const int y : {std::max(0, top - reach), bottom}) {
            const cv::Rect band = cv::Rect(box.x, y, box.width, reach) & cv::Rect(0, 0, work.cols, work.rows);
            if (band.area() == 0 || cv::mean(work(band))[0] < inkLevel + step)
                return false;
        }
        return true;
    };
    const auto inkOf = [&](const cv::Rect &box) { return cv::mean(work(box), ink(box))[0]; };
    std::vector<double> rowInk;
    for (const cv::Rect &box : marks) {
        if (within(box))
            rowInk.push_back(inkOf(box));
    }
    std::nth_element(rowInk.begin(), rowInk.begin() + std::ptrdiff_t(rowInk.size() / 2), rowInk.end());
    const double rowInkLevel = rowInk[rowInk.size() / 2];
    // Where the paper beyond a column stops going out: the first two columns whose bands above
    // and below the row are no paper; -1 where it runs on out of sight.
    // Paper is told against the ink of the marks on either side of it: one of them may lie in a
    // shadow.
    const auto paperColumn = [&](int x, double inkLevel) {
        return onPaper(cv::Rect(x, top, 1, bottom - top), inkLevel);
    };
    const auto paperEnd = [&](int from, int step, double inkLevel) {
        for (int x = from; x + step >= 0 && x + step < work.cols; x += step) {
            if (!paperColumn(x, inkLevel) && !paperColumn(x + step, inkLevel))
                return x;
        }
        return -1;
    };
    // The marks beyond that follow on from the row across paper (not across the rim).
    for (auto it = marks.rbegin(); it != marks.rend(); ++it) {
        const int end = it->x + it->width;
        const double inkLevel = inkOf(*it);
        if (end <= left && left - end <= gap && onPaper(*it, inkLevel)) {
            const int paper = paperEnd(left - 1, -1, std::min(inkLevel, rowInkLevel));
            if (paper >= 0 && paper >= end)
                break;
            left = it->x;
            ++inRow;
        }
    }
    for (const cv::Rect &box : marks) {
        const double inkLevel = inkOf(box);
        if (box.x >= right && box.x - right <= gap && onPaper(box, inkLevel)) {
            const int paper = paperEnd(right, 1, std::min(inkLevel, rowInkLevel));
            if (paper >= 0 && paper < box.x)
                break;
            right = box.x + box.width;
            ++inRow;
        }
    }
    const int leftPaper = paperEnd(left - 1, -1, rowInkLevel);
    const int rightPaper = paperEnd(right, 1, rowInkLevel);
    row->leftPaper = leftPaper < 0 ? -1.0 : double(leftPaper + 1 - RowMarginX) / RowWidth;
    row->rightPaper = rightPaper < 0 ? -1.0 : double(rightPaper - RowMarginX) / RowWidth;
    row->slant = rowSlant(ink(cv::Rect(left, top, right - left, bottom - top)));
    row->left = double(left - RowMarginX) / RowWidth;
    row->right = double(right - RowMarginX) / RowWidth;
    row->top = double(top - RowMarginY) / RowHeight;
    row->bottom = double(bottom - RowMarginY) / RowHeight;
    row->marks = inRow;
    return true;
}

std::array<cv::Point2f, 4> FieldAroundRow(const cv::Mat &grey, const std::array<cv::Point2f, 4> &field)
{
    CharacterRow row;
    const bool slanted = FindCharacterRow(grey, field, &row) && std::abs(row.slant) >= MinRowSlant;
    if (row.marks == 0 || (row.left >= RowEndRoom && row.right <= 1 - RowEndRoom && !slanted))
        return field;
    // The end goes a little beyond the row, nearer where the paper beyond it stops (the rim
    // there is not to be read as a 1), but clear of the row's last mark.
    const auto end = [](double rowEnd, double paper, double step) {
        const double room = paper < -0.5 ? RowEndMargin : (paper - rowEnd) * step;
        return rowEnd + std::clamp(room, RowEndRoom, RowEndMargin) * step;
    };
    const double left = row.left < RowEndRoom ? std::min(0.0, end(row.left, row.leftPaper, -1)) : 0.0;
    const double right = row.right > 1 - RowEndRoom ? std::max(1.0, end(row.right, row.rightPaper, 1)) : 1.0;
    const cv::Point2f unit[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const cv::Mat fromUnit = cv::getPerspectiveTransform(unit, field.data());
    // The ends lean as the characters do, so the straightened field shows them upright.
    const double lean = slanted ? row.slant * RowHeight / RowWidth : 0.0;
    const double middle = (row.top + row.bottom) / 2;
    const float up = float(lean * -middle);
    const float down = float(lean * (1 - middle));
    const std::vector<cv::Point2f> ends{
        {float(left) + up, 0}, {float(right) + up, 0}, {float(right) + down, 1}, {float(left) + down, 1}};
    std::vector<cv::Point2f> back;
    cv::perspectiveTransform(ends, back, fromUnit);
    return {back[0], back[1], back[2], back[3]};
}

namespace {

// How many pixels of the band with corners `band` (picture pixels) lie in the picture, and how
// many of them are the strip's blue.
std::pair<int, int> blueInBand(const cv::Mat &bgr, std::vector<cv::Point> band)
{
    const cv::Rect bounds = cv::boundingRect(band) & cv::Rect(0, 0, bgr.cols, bgr.rows);
    if (bounds.area() <= 0)
        return {0, 0};
    cv::Mat area = cv::Mat::zeros(bounds.size(), CV_8U);
    for (cv::Point &p : band)
        p -= bounds.tl();
    cv::fillConvexPoly(area, band, 255);
    const int total = cv::countNonZero(area);
    if (total == 0)
        return {0, 0};
    cv::Mat hsv;
    cv::cvtColor(bgr(bounds), hsv, cv::COLOR_BGR2HSV);
    cv::Mat blue;
    cv::inRange(hsv, StripBlueLow, StripBlueHigh, blue);
    cv::bitwise_and(blue, area, blue);
    return {total, cv::countNonZero(blue)};
}

} // namespace

bool StripBeside(const cv::Mat &bgr, const std::array<cv::Point2f, 4> &field)
{
    const cv::Point2f topStep = (field[1] - field[0]) * StripShare;
    const cv::Point2f bottomStep = (field[2] - field[3]) * StripShare;
    std::vector<cv::Point> band;
    for (const cv::Point2f &p : {field[0] - topStep, field[0], field[3], field[3] - bottomStep})
        band.emplace_back(cvRound(p.x), cvRound(p.y));
    const auto [total, blue] = blueInBand(bgr, band);
    return total > 0 && blue >= total * MinStripBlue;
}

bool StripEnds(const cv::Mat &bgr, const std::array<cv::Point2f, 4> &field)
{
    // The band a strip's width further left than the strip itself.
    const cv::Point2f topStep = (field[1] - field[0]) * StripShare;
    const cv::Point2f bottomStep = (field[2] - field[3]) * StripShare;
    std::vector<cv::Point> band;
    for (const cv::Point2f &p :
         {field[0] - topStep * 2, field[0] - topStep, field[3] - bottomStep, field[3] - bottomStep * 2})
        band.emplace_back(cvRound(p.x), cvRound(p.y));
    const auto [total, blue] = blueInBand(bgr, band);
    return total == 0 || blue < total / 2;
}

void ClearFieldEnds(cv::Mat &greyField, float marginX)
{
    // The ends round the field and a little of the field: the rim's inner edge goes as well.
    const int end = int(std::lround(greyField.cols * marginX)) + std::max(1, greyField.cols / 170);
    if (greyField.empty() || greyField.type() != CV_8U || 2 * end >= greyField.cols)
        return;
    // The paper's brightness: the bright end of what lies between the ends.
    cv::Mat values = greyField.colRange(end, greyField.cols - end).clone().reshape(1, 1);
    const std::size_t at = values.total() * 9 / 10;
    std::nth_element(values.ptr<uchar>(), values.ptr<uchar>() + at, values.ptr<uchar>() + values.total());
    const uchar paper = values.ptr<uchar>()[at];
    greyField.colRange(0, end).setTo(paper);
    greyField.colRange(greyField.cols - end, greyField.cols).setTo(paper);
}

cv::Mat Sharpened(const cv::Mat &grey)
{
    cv::Mat soft;
    cv::GaussianBlur(grey, soft, cv::Size(0, 0), 2.0);
    cv::Mat sharp;
    cv::addWeighted(grey, 2.0, soft, -1.0, 0, sharp);
    return sharp;
}

namespace {

// The field's inside, clear of its ends and rim, as FieldSharpness looks at it.
cv::Mat fieldInside(const cv::Mat &greyField)
{
    return greyField(
        cv::Rect(greyField.cols / 20, greyField.rows / 8, greyField.cols * 9 / 10, greyField.rows * 3 / 4));
}

// The `share` percentile of a float picture's values.
double percentile(cv::Mat values, double share)
{
    values = values.clone().reshape(1, 1);
    const std::size_t at = std::size_t(double(values.total() - 1) * share);
    std::nth_element(values.ptr<float>(), values.ptr<float>() + at, values.ptr<float>() + values.total());
    return double(values.ptr<float>()[at]);
}

// The steepest rises of brightness on a field's inside (the 98th percentile of each gradient),
// sideways and up or down.
std::array<double, 2> steepestEdges(const cv::Mat &inside)
{
    std::array<double, 2> steepest{};
    for (const int down : {0, 1}) {
        cv::Mat gradient;
        cv::Sobel(inside, gradient, CV_32F, 1 - down, down, 3);
        steepest[std::size_t(down)] = percentile(cv::abs(gradient), 0.98);
    }
    return steepest;
}

// Whether a field is large enough to tell its blur from.
bool measurable(const cv::Mat &greyField)
{
    return greyField.type() == CV_8U && greyField.cols >= 20 && greyField.rows >= 8;
}

// The sharpness of a field's inside (FieldSharpness) whose steepest edges are `steepest`: those
// edges over the contrast; a Sobel answers a sharp step with 4 times its height. A smear blurs one
// way only: the blurrier way counts.
double sharpnessOf(const cv::Mat &inside, const std::array<double, 2> &steepest)
{
    cv::Mat light;
    inside.convertTo(light, CV_32F);
    const double contrast = std::max(10.0, percentile(light, 0.95) - percentile(light, 0.05));
    return std::min(steepest[0], steepest[1]) / 4.0 / contrast;
}

} // namespace

double FieldSharpness(const cv::Mat &greyField)
{
    if (!measurable(greyField))
        return 0;
    const cv::Mat inside = fieldInside(greyField);
    return sharpnessOf(inside, steepestEdges(inside));
}

namespace {

// The spread of the blur one way (`across` true: along the rows, sideways) on the field's inside
// (grey, float) from how much its steepest edges flatten when blurred further by a known spread:
// a step blurred with sigma s rises at most 1 / s high per pixel. The picture is blurred a little
// before it is measured as well, so noise does not steepen its edges.
double blurSpread(const cv::Mat &inside, bool across)
{
    const double least = FocusPreBlur;
    const double more = std::sqrt(least * least + FocusReblur * FocusReblur);
    const auto steepest = [&](double sigma) {
        cv::Mat blurred;
        if (across)
            cv::GaussianBlur(inside, blurred, cv::Size(0, 0), sigma, 0.01);
        else
            cv::GaussianBlur(inside, blurred, cv::Size(0, 0), 0.01, sigma);
        cv::Mat gradient;
        cv::Sobel(blurred, gradient, CV_32F, across ? 1 : 0, across ? 0 : 1, 3);
        return percentile(cv::abs(gradient), FocusEdgeShare);
    };
    // Blurred by `least`, an edge blurred by s rises as 1 / sqrt(s^2 + least^2); blurred by
    // `more`, as 1 / sqrt(s^2 + more^2). The ratio r of the two gives
    // s^2 = (more^2 - least^2) / (r^2 - 1) - least^2.
    const double ratio = steepest(least) / std::max(1e-3, steepest(more));
    if (ratio <= 1.0001)
        return MaxFocusSpread;
    const double spread =
        std::sqrt(std::max(0.0, FocusReblur * FocusReblur / (ratio * ratio - 1) - least * least));
    return std::min(spread * FocusStrokeFactor, MaxFocusSpread);
}

// A field whose brightness rises clearly less steeply sideways than up or down was smeared
// sideways (a moving vehicle); out of focus, both soften alike.
constexpr double SidewaysSmearSharpness = 0.9;

} // namespace

FocusBlur EstimateFocusBlur(const cv::Mat &greyField)
{
    FocusBlur blur;
    if (!measurable(greyField))
        return blur;
    cv::Mat inside;
    fieldInside(greyField).convertTo(inside, CV_32F);
    blur.across = blurSpread(inside, true);
    blur.down = blurSpread(inside, false);
    return blur;
}

std::vector<cv::Mat> Deblurred(const cv::Mat &greyField)
{
    std::vector<cv::Mat> looks;
    if (FieldSharpness(greyField) >= BlurredSharpness)
        return looks;
    const double height = greyField.rows;
    for (const double share : FocusShares)
        looks.push_back(wiener(greyField, focus(height * share)));
    const FocusBlur blur = EstimateFocusBlur(greyField);
    if (std::min(blur.across, blur.down) >= MinFocusSpread)
        looks.push_back(focusUndone(greyField, blur.across, blur.down));
    return looks;
}

cv::Mat Desmeared(const cv::Mat &greyField, cv::Point2f path)
{
    return wiener(greyField, smearAlong(path));
}

namespace {

// The smears looked for: across the field at most this far from level either way (a tilted
// plate turns a level smear), and this long in the field's heights.
constexpr double MaxSmearTurn = 40 * CV_PI / 180;
constexpr double SmearTurnStep = 2 * CV_PI / 180;
constexpr double MinSmearShare = 0.1;
constexpr double MaxSmearShare = 0.45;
// The smear is measured on the field's middle, without this share of its height above and
// below: the rim's edges there run the field's length, and the width of its line would pass for a
// steep smear.
constexpr double SmearRimShare = 0.15;

// A correlation with its lag 0 on the origin, wrapped round, moved to have it in the middle.
cv::Mat centred(const cv::Mat &r)
{
    const int cx = r.cols / 2;
    const int cy = r.rows / 2;
    cv::Mat out(r.size(), r.type());
    const int w = r.cols - cx;
    const int h = r.rows - cy;
    r(cv::Rect(0, 0, w, h)).copyTo(out(cv::Rect(cx, cy, w, h)));
    r(cv::Rect(w, 0, cx, h)).copyTo(out(cv::Rect(0, cy, cx, h)));
    r(cv::Rect(0, h, w, cy)).copyTo(out(cv::Rect(cx, 0, w, cy)));
    r(cv::Rect(w, h, cx, cy)).copyTo(out(cv::Rect(0, 0, cx, cy)));
    return out;
}

} // namespace

Smear EstimateSmear(const cv::Mat &greyField)
{
    Smear found;
    if (greyField.empty() || greyField.type() != CV_8U || greyField.rows < 8)
        return found;
    const int cut = int(std::lround(greyField.rows * SmearRimShare));
    cv::Mat light;
    greyField.rowRange(cut, greyField.rows - cut).convertTo(light, CV_32F);
    const double height = greyField.rows;
    const double longest = height * MaxSmearShare;
    cv::Mat gx;
    cv::Mat gy;
    cv::Sobel(light, gx, CV_32F, 1, 0, 3);
    cv::Sobel(light, gy, CV_32F, 0, 1, 3);
    // Room beyond the field for the longest lag, so the correlations do not wrap onto themselves.
    const int room = int(std::ceil(longest)) + 2;
    const int roomDown = int(std::ceil(longest * std::sin(MaxSmearTurn))) + 2;
    const cv::Size size(cv::getOptimalDFTSize(light.cols + room),
                        cv::getOptimalDFTSize(light.rows + roomDown));
    const auto spectrum = [&size](const cv::Mat &g) {
        cv::Mat padded = cv::Mat::zeros(size, CV_32F);
        g.copyTo(padded(cv::Rect(0, 0, g.cols, g.rows)));
        cv::Mat f;
        cv::dft(padded, f);
        return f;
    };
    const cv::Mat fx = spectrum(gx);
    const cv::Mat fy = spectrum(gy);
    const auto correlation = [](const cv::Mat &a, const cv::Mat &b) {
        cv::Mat product;
        cv::mulSpectrums(a, b, product, 0, true);
        cv::Mat r;
        cv::dft(product, r, cv::DFT_INVERSE | cv::DFT_REAL_OUTPUT);
        return r;
    };
    const cv::Mat rxx = centred(correlation(fx, fx));
    const cv::Mat ryy = centred(correlation(fy, fy));
    const cv::Mat rxy = centred(correlation(fx, fy));
    // The directional derivative's correlation along each turn, at lag 0 and at the lags looked
    // at: cos^2 Rxx(v) + sin^2 Ryy(v) + cos sin (Rxy(v) + Rxy(-v)), sampled between pixels.
    const int turns = int(std::lround(2 * MaxSmearTurn / SmearTurnStep)) + 1;
    const float shortest = float(height * MinSmearShare);
    const int lags = int((longest - shortest) / 0.5) + 1;
    const cv::Point2f middle(float(rxx.cols / 2), float(rxx.rows / 2));
    cv::Mat forth(turns, lags + 1, CV_32FC2);
    cv::Mat back(turns, lags + 1, CV_32FC2);
    for (int t = 0; t < turns; ++t) {
        const double turn = -MaxSmearTurn + t * SmearTurnStep;
        const cv::Point2f way(float(std::cos(turn)), float(std::sin(turn)));
        for (int l = 0; l <= lags; ++l) {
            const float lag = l == 0 ? 0.0f : shortest + 0.5f * float(l - 1);
            forth.at<cv::Point2f>(t, l) = middle + way * lag;
            back.at<cv::Point2f>(t, l) = middle - way * lag;
        }
    }
    const auto sampled = [](const cv::Mat &r, const cv::Mat &at) {
        cv::Mat values;
        cv::remap(r, values, at, cv::noArray(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, 0);
        return values;
    };
    const cv::Mat xx = sampled(rxx, forth);
    const cv::Mat yy = sampled(ryy, forth);
    const cv::Mat xy = sampled(rxy, forth) + sampled(rxy, back);
    cv::Mat depth(turns, lags, CV_32F, cv::Scalar(0));
    for (int t = 0; t < turns; ++t) {
        const double turn = -MaxSmearTurn + t * SmearTurnStep;
        const float c = float(std::cos(turn));
        const float s = float(std::sin(turn));
        const auto along = [&](int l) {
            return c * c * xx.at<float>(t, l) + s * s * yy.at<float>(t, l) + c * s * xy.at<float>(t, l);
        };
        const float zero = along(0);
        if (zero <= 0)
            continue;
        for (int l = 0; l < lags; ++l)
            depth.at<float>(t, l) = -along(l + 1) / zero;
    }
    // The deepest dip. One on the edge of the turns or lags looked at is the flank of one outside
    // them: the strokes' own widths across the field, not a smear.
    for (int t = 1; t + 1 < turns; ++t) {
        for (int l = 1; l + 1 < lags; ++l) {
            const float d = depth.at<float>(t, l);
            if (d <= found.depth)
                continue;
            double around = 0;
            for (int dt = -1; dt <= 1; ++dt) {
                for (int dl = -1; dl <= 1; ++dl)
                    around = std::max(around, double(depth.at<float>(t + dt, l + dl)));
            }
            if (around > d)
                continue;
            const double turn = -MaxSmearTurn + t * SmearTurnStep;
            const float lag = shortest + 0.5f * float(l);
            found.depth = d;
            found.path = cv::Point2f(float(std::cos(turn)) * lag, float(std::sin(turn)) * lag);
        }
    }
    return found;
}

cv::Mat Desmeared(const cv::Mat &greyField)
{
    if (!measurable(greyField))
        return {};
    // Blurred, and sideways more than up or down.
    const cv::Mat inside = fieldInside(greyField);
    const std::array<double, 2> steepest = steepestEdges(inside);
    if (sharpnessOf(inside, steepest) >= BlurredSharpness ||
        steepest[0] >= steepest[1] * SidewaysSmearSharpness)
        return {};
    const Smear smear = EstimateSmear(greyField);
    if (smear.depth <= 0)
        return {};
    return Desmeared(greyField, smear.path);
}

#include "glyphsamples.h"
#include "charfeatures.h"
#include "charreader.h"
#include "platefaces.h"
#include "platesyntax.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstring>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <random>

namespace {

using Random = std::mt19937;

// Share of the characters drawn in a row with neighbours, cut out as a window would be.
constexpr double NeighbourShare = 0.3;
// Marks cut out of whole plate rows, as a share of the other samples.
constexpr double RowShare = 0.3;
// Windows slid along rows whose characters run together, as a share of the samples before them.
constexpr double RowWindowShare = 0.15;
// The field the reader straightens a plate to.
const cv::Size FieldSize(352, 80);

double between(Random &random, double a, double b)
{
    return std::uniform_real_distribution<double>(a, b)(random);
}

cv::Mat toGrey(const QImage &image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    return cv::Mat(grey.height(), grey.width(), CV_8U, const_cast<uchar *>(grey.constBits()),
                   size_t(grey.bytesPerLine()))
        .clone();
}

// The grey picture as it comes back from a JPEG of the given quality; as it was where it cannot be
// stored so.
cv::Mat storedAsJpeg(const cv::Mat &grey, int quality)
{
    std::vector<uchar> jpeg;
    if (!cv::imencode(".jpg", grey, jpeg, {cv::IMWRITE_JPEG_QUALITY, quality}))
        return grey;
    const cv::Mat decoded = cv::imdecode(jpeg, cv::IMREAD_GRAYSCALE);
    return decoded.empty() ? grey : decoded;
}

// The mark drawn dark on light at about `height` pixels, with a border round it. With `focus` (a
// box in the path's units, the mark's own when the path holds neighbours as well), its place in the
// picture goes to `focusBox`.
cv::Mat drawMark(const QPainterPath &path, double height, Random &random, const QRectF *focus = nullptr,
                 cv::Rect *focusBox = nullptr)
{
    const QRectF bounds = focus ? *focus : path.boundingRect();
    const double sy = height / std::max(1.0, bounds.height());
    const double sx = sy * between(random, 0.8, 1.25);
    QTransform transform;
    transform.rotate(between(random, -5, 5));
    transform.shear(between(random, -0.12, 0.12), 0);
    transform.scale(sx, sy);
    transform.translate(-bounds.center().x(), -bounds.center().y());
    const QPainterPath mark = transform.map(path);
    const int border = int(height / 3) + 4;
    const QRectF box = mark.boundingRect();
    QImage image(int(box.width()) + 2 * border, int(box.height()) + 2 * border, QImage::Format_Grayscale8);
    const int paper = int(between(random, 170, 255));
    const int ink = int(between(random, 0, std::min(110, paper - 60)));
    image.fill(QColor(paper, paper, paper));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(border - box.left(), border - box.top());
    // Thicker or thinner strokes than the face's.
    const double weight = between(random, -0.06, 0.08) * height;
    painter.setBrush(QColor(ink, ink, ink));
    if (weight > 0)
        painter.setPen(QPen(QColor(ink, ink, ink), weight));
    else
        painter.setPen(Qt::NoPen);
    painter.drawPath(mark);
    if (weight < 0) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(paper, paper, paper), -weight));
        painter.drawPath(mark);
    }
    painter.end();
    if (focus && focusBox) {
        const QRectF placed = transform.map(QPolygonF(*focus))
                                  .boundingRect()
                                  .translated(border - box.left(), border - box.top());
        *focusBox = cv::Rect(int(std::lround(placed.left())), int(std::lround(placed.top())),
                             int(std::lround(placed.width())), int(std::lround(placed.height())));
    }
    return toGrey(image);
}

// Blur, low resolution, noise, uneven light; then cut to the mark's box (`focus` when given, else
// the box of its dark), a little off.
cv::Mat spoil(cv::Mat grey, double height, Random &random, const cv::Rect *focus = nullptr)
{
    const double blur = between(random, 0, 0.09) * height;
    if (blur > 0.4)
        cv::GaussianBlur(grey, grey, cv::Size(), blur);
    // A moving truck or a shaking camera: smeared along a line, most often about level.
    if (between(random, 0, 1) < 0.25) {
        const int length = int(between(random, 0.05, 0.3) * height) | 1;
        if (length >= 3) {
            cv::Mat kernel(length, length, CV_32F, cv::Scalar(0));
            const double angle = between(random, -0.5, 0.5) + (between(random, 0, 1) < 0.2 ? CV_PI / 2 : 0);
            const cv::Point2d centre(length / 2.0, length / 2.0);
            const cv::Point2d reach(std::cos(angle) * length / 2.0, std::sin(angle) * length / 2.0);
            cv::line(kernel, cv::Point(centre - reach), cv::Point(centre + reach), cv::Scalar(1.0));
            kernel /= cv::sum(kernel)[0];
            cv::filter2D(grey, grey, -1, kernel, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
        }
    }
    // Seen at 10-40 pixels high, whatever it was drawn at, and stored as a JPEG now and then.
    const double seen = between(random, 10, 40);
    if (seen < height) {
        cv::Mat small;
        cv::resize(grey, small, cv::Size(), seen / height, seen / height, cv::INTER_AREA);
        if (between(random, 0, 1) < 0.5)
            small = storedAsJpeg(small, int(between(random, 25, 90)));
        cv::resize(small, grey, grey.size(), 0, 0, cv::INTER_LINEAR);
    }
    cv::Mat light(grey.size(), CV_32F);
    const double slope = between(random, -0.4, 0.4);
    for (int x = 0; x < grey.cols; ++x)
        light.col(x).setTo(1.0 + slope * (double(x) / grey.cols - 0.5));
    cv::Mat values;
    grey.convertTo(values, CV_32F);
    values = values.mul(light);
    cv::Mat noise(grey.size(), CV_32F);
    cv::randn(noise, 0, between(random, 0, 14));
    values += noise;
    values.convertTo(grey, CV_8U);

    cv::Mat ink;
    cv::threshold(grey, ink, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
    cv::Rect box = focus ? *focus : cv::boundingRect(ink);
    if (box.area() == 0)
        return grey;
    const int jitter = std::max(1, int(box.height * 0.06));
    std::uniform_int_distribution<int> off(-jitter, jitter);
    box.x += off(random);
    box.y += off(random);
    box.width += off(random);
    box.height += off(random);
    box &= cv::Rect(0, 0, grey.cols, grey.rows);
    return box.area() > 0 ? grey(box).clone() : grey;
}

// A mark that is no character: a blotch, a piece of the rim, a screw, part of a character.
QPainterPath junk(const QPainterPath &character, Random &random)
{
    QPainterPath path;
    switch (std::uniform_int_distribution<int>(0, 4)(random)) {
    case 0:
        path.addEllipse(QRectF(0, 0, between(random, 20, 100), between(random, 20, 100)));
        break;
    case 1: // a piece of the rim: a long bar, maybe bent at a corner
        path.addRect(QRectF(0, 0, between(random, 4, 12), 100));
        if (between(random, 0, 1) < 0.5)
            path.addRect(QRectF(0, 0, between(random, 20, 60), between(random, 4, 12)));
        break;
    case 2: // a screw and its head
        path.addEllipse(QRectF(0, 0, 30, 30));
        path.addEllipse(QRectF(0, 50, 20, 20));
        break;
    case 3: { // a part of a character: its top, bottom, left or right
        const QRectF b = character.boundingRect();
        const double share = between(random, 0.2, 0.45);
        QRectF part;
        switch (std::uniform_int_distribution<int>(0, 3)(random)) {
        case 0:
            part = QRectF(b.left(), b.top(), b.width(), b.height() * share);
            break;
        case 1:
            part = QRectF(b.left(), b.bottom() - b.height() * share, b.width(), b.height() * share);
            break;
        case 2:
            part = QRectF(b.left(), b.top(), b.width() * share, b.height());
            break;
        default:
            part = QRectF(b.right() - b.width() * share, b.top(), b.width() * share, b.height());
        }
        QPainterPath cut;
        cut.addRect(part);
        path = character.intersected(cut);
        break;
    }
    default: // a blob of mud
        for (int i = 0; i < 4; ++i)
            path.addEllipse(QRectF(between(random, 0, 40), between(random, 0, 60), between(random, 15, 50),
                                   between(random, 15, 50)));
        path = path.simplified();
    }
    return path;
}

// A character with neighbours of the same face beside it, as a window slid along a blurred row
// sees it: `left` and `right` (either may be empty) are set a narrow space away.
QPainterPath withNeighbours(const QPainterPath &character, const QPainterPath &left,
                            const QPainterPath &right, Random &random)
{
    const QRectF b = character.boundingRect();
    QPainterPath row = character;
    for (const QPainterPath *side : {&left, &right}) {
        if (side->isEmpty())
            continue;
        const QRectF n = side->boundingRect();
        const double gap = between(random, 0.04, 0.2) * b.height();
        // Level with the character, scaled to its height.
        QTransform place;
        const double dx = side == &left ? b.left() - gap - n.right() * b.height() / n.height()
                                        : b.right() + gap - n.left() * b.height() / n.height();
        place.translate(dx, b.top() - n.top() * b.height() / n.height());
        place.scale(b.height() / n.height(), b.height() / n.height());
        row.addPath(place.map(*side));
    }
    return row;
}

// A plate's text, blanks between its groups: a province, then a letter group and a digit group of
// an issued layout.
std::string plateText(Random &random)
{
    const auto pick = [&random](const char *from) {
        return from[std::uniform_int_distribution<std::size_t>(0, std::strlen(from) - 1)(random)];
    };
    const int province = std::uniform_int_distribution<int>(1, 81)(random);
    std::string text{char('0' + province / 10), char('0' + province % 10), ' '};
    int letters = 0;
    int digits = 0;
    do {
        letters = std::uniform_int_distribution<int>(1, 3)(random);
        digits = std::uniform_int_distribution<int>(2, 5)(random);
    } while (!IssuedLayout(letters, digits));
    for (int i = 0; i < letters; ++i)
        text += pick(PlateLetters);
    text += ' ';
    for (int i = 0; i < digits; ++i)
        text += pick(PlateDigits);
    return text;
}

// A picture smeared along a line `length` pixels long at `angle`; `doubled` weighs the line's ends
// more (a moving truck caught twice, its strokes doubled).
cv::Mat smear(const cv::Mat &values, int length, double angle, bool doubled)
{
    cv::Mat kernel(length, length, CV_32F, cv::Scalar(0));
    const cv::Point2d centre(length / 2.0, length / 2.0);
    const cv::Point2d reach(std::cos(angle) * length / 2.0, std::sin(angle) * length / 2.0);
    cv::line(kernel, cv::Point(centre - reach), cv::Point(centre + reach), cv::Scalar(1.0));
    if (doubled) {
        cv::circle(kernel, cv::Point(centre - reach), 0, cv::Scalar(length / 4.0), -1);
        cv::circle(kernel, cv::Point(centre + reach), 0, cv::Scalar(length / 4.0), -1);
    }
    kernel /= cv::sum(kernel)[0];
    cv::Mat smeared;
    cv::filter2D(values, smeared, -1, kernel, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
    return smeared;
}

// The whole row spoilt as a camera in a yard spoils it: uneven light, haze, out of focus, smeared
// level, seen small and enlarged to the field, noisy, stored as a JPEG.
cv::Mat spoilRow(const cv::Mat &grey, double glyphHeight, Random &random)
{
    cv::Mat values;
    grey.convertTo(values, CV_32F);
    const double slopeX = between(random, -0.4, 0.4);
    const double slopeY = between(random, -0.2, 0.2);
    const bool shadow = between(random, 0, 1) < 0.2;
    const double shadowEdge = between(random, 0.2, 0.8) * values.cols;
    const double shadowDepth = between(random, 0.5, 0.85);
    for (int y = 0; y < values.rows; ++y) {
        float *row = values.ptr<float>(y);
        for (int x = 0; x < values.cols; ++x) {
            double light =
                1.0 + slopeX * (double(x) / values.cols - 0.5) + slopeY * (double(y) / values.rows - 0.5);
            if (shadow && x + 0.3 * y < shadowEdge)
                light *= shadowDepth;
            row[x] = float(row[x] * light);
        }
    }
    if (between(random, 0, 1) < 0.3) {
        const double haze = between(random, 0.2, 0.6);
        values = values * (1 - haze) + between(random, 120, 230) * haze;
    }
    if (between(random, 0, 1) < 0.7) {
        const double blur = between(random, 0.01, 0.08) * glyphHeight;
        if (blur > 0.4)
            cv::GaussianBlur(values, values, cv::Size(), blur);
    }
    if (between(random, 0, 1) < 0.6) {
        const int length = int(between(random, 0.1, 0.5) * glyphHeight) | 1;
        if (length >= 3)
            values = smear(values, length, between(random, -0.1, 0.1), between(random, 0, 1) < 0.3);
    }
    // Seen 90-320 pixels wide, then enlarged to the field.
    const double seen = between(random, 0.25, 0.9);
    cv::Mat small;
    cv::resize(values, small, cv::Size(), seen, seen, cv::INTER_AREA);
    cv::Mat noise(small.size(), CV_32F);
    cv::randn(noise, 0, between(random, 0, 12));
    small += noise;
    small.convertTo(small, CV_8U);
    if (between(random, 0, 1) < 0.6)
        small = storedAsJpeg(small, int(between(random, 20, 85)));
    cv::Mat spoilt;
    cv::resize(small, spoilt, grey.size(), 0, 0,
               between(random, 0, 1) < 0.5 ? cv::INTER_LINEAR : cv::INTER_CUBIC);
    return spoilt;
}

DrawnRow drawRow(const PlateFace &face, const std::string &text, bool spoilt, Random &random)
{
    DrawnRow row;
    const QPainterPath eight = PlateFaceText(face, QStringLiteral("8"), 100);
    if (eight.isEmpty())
        return row;
    std::vector<QPainterPath> paths;
    std::vector<bool> breaks; // a blank before the character
    bool blank = false;
    for (const char c : text) {
        if (c == ' ') {
            blank = true;
            continue;
        }
        paths.push_back(PlateFaceText(face, QString(QChar::fromLatin1(c)), 100));
        if (paths.back().isEmpty())
            return row;
        breaks.push_back(blank && paths.size() > 1);
        blank = false;
        row.text += c;
    }
    // The characters stand on one line at the face's own heights, a narrow space apart in a
    // group and a wide one between groups, the row filling most of the field; a tail below the
    // feet (a J of some makers) is within the row's height, as the plate maker fits it in.
    const QRectF capital = eight.boundingRect();
    double below = 0;
    for (const QPainterPath &path : paths)
        below = std::max(below, path.boundingRect().bottom() - capital.bottom());
    const double height = between(random, 0.5, 0.72) * FieldSize.height;
    const double sy = height / (capital.height() + below);
    double sx = sy * between(random, 0.8, 1.2);
    double gap = between(random, 0.04, 0.2) * height;
    double groupGap = between(random, 0.3, 0.7) * height;
    const auto rowWidth = [&] {
        double width = 0;
        for (std::size_t i = 0; i < paths.size(); ++i)
            width += paths[i].boundingRect().width() * sx + (i == 0 ? 0 : breaks[i] ? groupGap : gap);
        return width;
    };
    const double widest = between(random, 0.82, 0.94) * FieldSize.width;
    if (rowWidth() > widest) {
        const double squeeze = widest / rowWidth();
        sx *= squeeze;
        gap *= squeeze;
        groupGap *= squeeze;
    }
    const double width = rowWidth();
    double x = (FieldSize.width - width) / 2 * (1 + between(random, -0.4, 0.4));
    const double top = (FieldSize.height - height) / 2 + between(random, -0.06, 0.06) * FieldSize.height;

    QImage image(FieldSize.width, FieldSize.height, QImage::Format_Grayscale8);
    const int paper = int(between(random, 150, 255));
    const int ink = int(between(random, 0, std::min(110, paper - 70)));
    image.fill(QColor(paper, paper, paper));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The plate's rim round the field, now and then.
    if (between(random, 0, 1) < 0.7) {
        const double inset = between(random, 0, 4);
        const int rim = int(between(random, ink, (ink + paper) / 2));
        painter.setPen(QPen(QColor(rim, rim, rim), between(random, 1, 4)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(
            QRectF(inset, inset, FieldSize.width - 2 * inset, FieldSize.height - 2 * inset),
            between(random, 0, 8), between(random, 0, 8));
    }
    // Seen a little turned and slanted.
    QTransform field;
    field.translate(FieldSize.width / 2.0, FieldSize.height / 2.0);
    field.rotate(between(random, -2, 2));
    field.shear(between(random, -0.1, 0.1), 0);
    field.translate(-FieldSize.width / 2.0, -FieldSize.height / 2.0);
    // Thicker or thinner strokes than the face's.
    const double weight = between(random, -0.05, 0.07) * height;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        x += i == 0 ? 0 : breaks[i] ? groupGap : gap;
        const QRectF b = paths[i].boundingRect();
        QTransform place;
        place.translate(x, top);
        place.scale(sx, sy);
        place.translate(-b.left(), -capital.top());
        const QPainterPath mark = (place * field).map(paths[i]);
        x += b.width() * sx;
        painter.setBrush(QColor(ink, ink, ink));
        painter.setPen(weight > 0 ? QPen(QColor(ink, ink, ink), weight) : QPen(Qt::NoPen));
        painter.drawPath(mark);
        if (weight < 0) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(QColor(paper, paper, paper), -weight));
            painter.drawPath(mark);
        }
        const QRectF box = mark.boundingRect();
        row.characters.emplace_back(int(std::lround(box.left())), int(std::lround(box.top())),
                                    int(std::lround(box.width())), int(std::lround(box.height())));
    }
    painter.end();
    row.grey = toGrey(image);
    if (spoilt)
        row.grey = spoilRow(row.grey, height, random);
    return row;
}

} // namespace

DrawnRow DrawPlateRow(const PlateFace &face, const std::string &text, bool spoilt, std::uint32_t seed)
{
    Random random(seed);
    return drawRow(face, text, spoilt, random);
}

std::vector<GlyphSample> LabelRowMarks(const DrawnRow &row)
{
    std::vector<GlyphSample> samples;
    if (row.grey.empty())
        return samples;
    const RowMarks marks = CutRowMarks(row.grey);
    // A row cut into fewer or more marks than a plate could be is read through windows, not marks.
    if (marks.boxes.size() < 3 || marks.boxes.size() > 10)
        return samples;
    // The characters a box covers most of, and whether it holds a part of another one as well.
    const auto covered = [&row](const cv::Rect &box, bool *part, bool *offAll) {
        std::vector<std::size_t> over;
        *part = false;
        *offAll = true;
        for (std::size_t i = 0; i < row.characters.size(); ++i) {
            const cv::Rect both = box & row.characters[i];
            if (both.empty())
                continue;
            *offAll = false;
            if (both.width >= 0.6 * row.characters[i].width && both.height >= 0.6 * row.characters[i].height)
                over.push_back(i);
            else if (both.width > 0.25 * row.characters[i].width)
                *part = true;
        }
        return over;
    };
    const auto take = [&](const cv::Rect &box, int label) {
        // The mark as the reader hands it to the classifier: a pixel round its box.
        const cv::Rect padded =
            (box + cv::Size(2, 2) - cv::Point(1, 1)) & cv::Rect(0, 0, marks.flat.cols, marks.flat.rows);
        samples.push_back({marks.flat(padded).clone(), label});
    };
    const auto labelOf = [&row](std::size_t character) {
        return int(std::strchr(CharClasses, row.text[character]) - CharClasses);
    };
    // Each drawn character gives one sample at most: where blur joins one character's parts to
    // both its neighbours, two marks overlap over it and each would take it.
    std::vector<bool> labelled(row.characters.size(), false);
    for (const cv::Rect &box : marks.boxes) {
        bool part = false;
        bool offAll = false;
        const std::vector<std::size_t> over = covered(box, &part, &offAll);
        if (offAll) {
            take(box, NotACharacter);
            continue;
        }
        if (part || over.empty() ||
            std::any_of(over.begin(), over.end(), [&labelled](std::size_t i) { return labelled[i]; }))
            continue;
        if (over.size() == 1) {
            take(box, labelOf(over.front()));
            labelled[over.front()] = true;
            continue;
        }
        // Characters run together: split as the reader splits them, each part one character.
        const int parts = int(over.size());
        if (parts > 4 || box.width <= marks.rowHeight * 0.7 || box.width < marks.rowHeight * 0.3 * parts)
            continue;
        const std::vector<cv::Rect> pieces = MarkParts(marks.ink, box, parts);
        std::vector<int> labels;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const std::vector<std::size_t> one = covered(pieces[i], &part, &offAll);
            if (part || one.size() != 1 || one.front() != over[i])
                break;
            labels.push_back(labelOf(one.front()));
        }
        if (!pieces.empty() && labels.size() == pieces.size()) {
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                take(pieces[i], labels[i]);
                labelled[over[i]] = true;
            }
        }
    }
    // A row whose characters mostly do not come out as marks of their own is spoilt past reading:
    // what does come out is no character a person would tell either.
    const auto characters = std::count_if(samples.begin(), samples.end(), [](const GlyphSample &sample) {
        return sample.label != NotACharacter;
    });
    if (2 * std::size_t(characters) < row.text.size())
        samples.clear();
    return samples;
}

std::vector<GlyphSample> LabelRowWindows(const DrawnRow &row, std::uint32_t seed)
{
    std::vector<GlyphSample> samples;
    if (row.grey.empty() || row.characters.size() < 2)
        return samples;
    Random random(seed);
    const RowMarks marks = CutRowMarks(row.grey);
    const cv::Rect field(0, 0, marks.flat.cols, marks.flat.rows);
    // The row's band: from the top of its highest character to the foot of its lowest, a little
    // more or less where blur and smear widen the dark.
    int top = field.height;
    int bottom = 0;
    for (const cv::Rect &character : row.characters) {
        top = std::min(top, character.y);
        bottom = std::max(bottom, character.y + character.height);
    }
    const int height = bottom - top;
    const auto jitter = [&random, height](double share) {
        return int(std::lround(between(random, -share, share) * height));
    };
    top += jitter(0.08);
    bottom += jitter(0.08);
    // The middle of the space before and after each character (at the row's ends, as far out).
    const std::size_t count = row.characters.size();
    std::vector<int> middles(count + 1);
    for (std::size_t i = 1; i < count; ++i)
        middles[i] = (row.characters[i - 1].x + row.characters[i - 1].width + row.characters[i].x) / 2;
    middles[0] = row.characters[0].x - (row.characters[1].x - middles[1]);
    middles[count] = row.characters[count - 1].x + row.characters[count - 1].width +
                     (middles[count - 1] - row.characters[count - 2].x - row.characters[count - 2].width);
    const auto take = [&](int left, int right, int label) {
        // As the reader hands a window to the classifier: a pixel round it.
        const cv::Rect box = cv::Rect(left - 1, top - 1, right - left + 2, bottom - top + 2) & field;
        if (box.width >= 3 && box.height >= 3)
            samples.push_back({marks.flat(box).clone(), label});
    };
    for (std::size_t i = 0; i < count; ++i) {
        const char character = row.text[i];
        take(middles[i] + jitter(0.06), middles[i + 1] + jitter(0.06),
             int(std::strchr(CharClasses, character) - CharClasses));
    }
    // Across a space, half of each character beside it: no character.
    const std::size_t i = std::uniform_int_distribution<std::size_t>(1, count - 1)(random);
    take(row.characters[i - 1].x + row.characters[i - 1].width / 2 + jitter(0.06),
         row.characters[i].x + row.characters[i].width / 2 + jitter(0.06), NotACharacter);
    return samples;
}

std::vector<GlyphSample> RenderGlyphSamples(int perCharacter, std::uint32_t seed)
{
    Random random(seed);
    std::vector<GlyphSample> samples;
    std::vector<QPainterPath> characters;
    const int characterClasses = int(std::strlen(CharClasses)) - 1;
    for (const PlateFace &face : PlateFaces()) {
        if (!face.trained)
            continue;
        std::vector<QPainterPath> faceCharacters;
        for (int label = 0; label < characterClasses; ++label)
            faceCharacters.push_back(
                PlateFaceText(face, QString(QChar::fromLatin1(CharClasses[label])), 100));
        const auto anyOf = [&]() -> const QPainterPath & {
            return faceCharacters[std::uniform_int_distribution<std::size_t>(0, faceCharacters.size() -
                                                                                    1)(random)];
        };
        for (int label = 0; label < characterClasses; ++label) {
            const QPainterPath &path = faceCharacters[std::size_t(label)];
            if (path.isEmpty())
                continue;
            characters.push_back(path);
            for (int i = 0; i < perCharacter; ++i) {
                const double height = between(random, 14, 56);
                // Now and then a spot of mud stuck to its side.
                QPainterPath drawn = path;
                if (between(random, 0, 1) < 0.15) {
                    const QRectF b = path.boundingRect();
                    const double r = b.height() * between(random, 0.06, 0.15);
                    const double x = between(random, 0, 1) < 0.5 ? b.left() - r * 0.6 : b.right() - r * 1.4;
                    drawn.addEllipse(
                        QRectF(x, b.top() + between(random, 0, 1) * (b.height() - 2 * r), 2 * r, 2 * r));
                    drawn = drawn.simplified();
                }
                if (between(random, 0, 1) < NeighbourShare) {
                    // Cut out of a row: the window a little off the character, taking in a sliver
                    // of the space or a neighbour's edge.
                    const QRectF b = path.boundingRect();
                    const bool left = between(random, 0, 1) < 0.7;
                    const bool right = !left || between(random, 0, 1) < 0.6;
                    drawn = withNeighbours(drawn, left ? anyOf() : QPainterPath(),
                                           right ? anyOf() : QPainterPath(), random);
                    const QRectF focus = b.adjusted(-between(random, -0.04, 0.12) * b.height(), 0,
                                                    between(random, -0.04, 0.12) * b.height(), 0);
                    cv::Rect box;
                    const cv::Mat grey = drawMark(drawn, height, random, &focus, &box);
                    samples.push_back({spoil(grey, height, random, &box), label});
                    continue;
                }
                samples.push_back({spoil(drawMark(drawn, height, random), height, random), label});
            }
        }
        // Windows across the space between two characters, half of each: no character.
        for (int i = 0; i < perCharacter; ++i) {
            const QPainterPath &middle = anyOf();
            if (middle.isEmpty())
                continue;
            const QPainterPath row = withNeighbours(middle, QPainterPath(), anyOf(), random);
            const QRectF b = middle.boundingRect();
            const double centre = b.right() + between(random, 0.0, 0.15) * b.height();
            const double half = between(random, 0.15, 0.35) * b.height();
            const QRectF focus(centre - half, b.top(), 2 * half, b.height());
            const double height = between(random, 14, 56);
            cv::Rect box;
            const cv::Mat grey = drawMark(row, height, random, &focus, &box);
            samples.push_back({spoil(grey, height, random, &box), NotACharacter});
        }
    }
    const int junkCount = characters.empty() ? 0 : int(samples.size()) / characterClasses;
    for (int i = 0; i < junkCount; ++i) {
        const QPainterPath &character =
            characters[std::uniform_int_distribution<std::size_t>(0, characters.size() - 1)(random)];
        const double height = between(random, 8, 56);
        samples.push_back(
            {spoil(drawMark(junk(character, random), height, random), height, random), NotACharacter});
    }
    // Marks cut out of whole rows by the reader's own cutting, from rows of their own random (the
    // samples above stay as they were).
    std::vector<const PlateFace *> trained;
    for (const PlateFace &face : PlateFaces()) {
        if (face.trained)
            trained.push_back(&face);
    }
    Random rows(seed * 7919u + 1);
    const std::size_t wanted = samples.empty() ? 0 : std::size_t(double(samples.size()) * RowShare);
    const std::size_t wantedWindows = std::size_t(double(samples.size()) * RowWindowShare);
    std::vector<GlyphSample> cut;
    std::vector<GlyphSample> windows;
    for (std::size_t drawn = 0; !trained.empty() && cut.size() < wanted && drawn < wanted; ++drawn) {
        const DrawnRow row = drawRow(*trained[drawn % trained.size()], plateText(rows), true, rows);
        const std::vector<GlyphSample> marks = LabelRowMarks(row);
        cut.insert(cut.end(), marks.begin(), marks.end());
        // A row whose characters do not all come out as marks of their own is read through
        // windows.
        const auto characters = std::count_if(marks.begin(), marks.end(), [](const GlyphSample &sample) {
            return sample.label != NotACharacter;
        });
        if (std::size_t(characters) < row.characters.size() && windows.size() < wantedWindows) {
            const std::vector<GlyphSample> slid = LabelRowWindows(row, seed * 104729u + std::uint32_t(drawn));
            windows.insert(windows.end(), slid.begin(), slid.end());
        }
    }
    samples.insert(samples.end(), cut.begin(), cut.end());
    samples.insert(samples.end(), windows.begin(), windows.end());
    return samples;
}

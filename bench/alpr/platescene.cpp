/*
 * Draws yard pictures from a seed and returns each as JPEG bytes together with the plate's text,
 * corners and face. A scene first draws its conditions, then paints the background and a flat
 * plate with Qt, and hands both to OpenCV, which warps the plate into place and adds mud. Light,
 * blur, noise and JPEG compression follow in that order over the whole picture. One seeded
 * generator is passed by reference through the helpers, so adding, removing or reordering a draw
 * changes what the later draws give. Only the plate text and the pixel noise are seeded apart from
 * it.
 */
#include "platescene.h"
#include "platefaces.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <random>

namespace {

// Holds 23 letters, without Q, W and X. RandomPlateText picks indices 0 to 22, so a change in
// length must be matched there.
const char *const Letters = "ABCDEFGHIJKLMNOPRSTUVYZ";

using Random = std::mt19937;

// Stretches a draw from 0..1 over a..b. It takes from the generator even when the result goes
// unused, which moves the later draws on.
double between(Random &random, double a, double b)
{
    return a + (b - a) * std::uniform_real_distribution<double>(0.0, 1.0)(random);
}

// Both ends are included, so an index into a table needs its size minus one as `b`.
int pick(Random &random, int a, int b)
{
    return std::uniform_int_distribution<int>(a, b)(random);
}

bool chance(Random &random, double p)
{
    return between(random, 0, 1) < p;
}

QColor randomColour(Random &random)
{
    return QColor(pick(random, 0, 255), pick(random, 0, 255), pick(random, 0, 255));
}

// What one scene suffers from.
struct Conditions
{
    // Also sets the scale of the shadow's offset and of its soft edge.
    double plateWidth = 300; // pixels
    double angle = 0;        // degrees
    // Each corner coordinate moves by up to this share: 0.2 on a plate 55 pixels high is up to 11
    // pixels either way.
    double perspective = 0;  // corner jitter as a share of the plate height
    double focusBlur = 0;    // Gaussian sigma
    double motionBlur = 0;   // length of the smear in pixels
    double noise = 2;
    int quality = 90;
    double shadow = 0; // darkening of the shaded part, 0 for none
    int dirt = 0;      // mud blotches on the plate
    double haze = 0;   // share of grey light over the scene
    double dusk = 0;   // share of the light gone
};

// Fields that a case does not set keep the defaults of Conditions, where 0 turns an effect off.
// DrawPlateScene calls this before any other draw from the scene's generator.
Conditions conditionsFor(SceneDifficulty difficulty, Random &random)
{
    Conditions c;
    // The direction of the tilt is drawn once, so the strong tilt of a hard scene leans the same
    // way as the mild one it replaces.
    const double sign = chance(random, 0.5) ? 1 : -1;
    switch (difficulty) {
    case SceneDifficulty::Clean:
        c.plateWidth = between(random, 240, 400);
        c.angle = sign * between(random, 0, 4);
        c.perspective = between(random, 0, 0.04);
        c.focusBlur = between(random, 0, 0.6);
        c.noise = 2;
        c.quality = pick(random, 85, 95);
        c.shadow = chance(random, 0.15) ? between(random, 0.15, 0.3) : 0;
        c.dirt = chance(random, 0.15) ? pick(random, 1, 3) : 0;
        break;
    case SceneDifficulty::Moderate:
        c.plateWidth = between(random, 160, 300);
        c.angle = sign * between(random, 0, 12);
        c.perspective = between(random, 0, 0.15);
        c.focusBlur = between(random, 0, 1.3);
        c.motionBlur = chance(random, 0.3) ? between(random, 2, 5) : 0;
        c.noise = 5;
        c.quality = pick(random, 60, 90);
        c.shadow = chance(random, 0.4) ? between(random, 0.25, 0.55) : 0;
        c.dirt = chance(random, 0.4) ? pick(random, 2, 7) : 0;
        c.haze = chance(random, 0.15) ? between(random, 0.1, 0.3) : 0;
        c.dusk = chance(random, 0.15) ? between(random, 0.2, 0.5) : 0;
        break;
    // Sets mild values first; the hardships chosen below then overwrite some of them. A small
    // plate, for instance, replaces the width of 160 to 260 with one of 110 to 150.
    case SceneDifficulty::Hard: {
        c.plateWidth = between(random, 160, 260);
        c.angle = sign * between(random, 0, 12);
        c.perspective = between(random, 0.05, 0.2);
        c.focusBlur = between(random, 0, 1.0);
        c.noise = 8;
        c.quality = pick(random, 50, 75);
        c.shadow = chance(random, 0.35) ? between(random, 0.3, 0.6) : 0;
        c.dirt = chance(random, 0.35) ? pick(random, 3, 9) : 0;
        // Two or three of the four hardships.
        std::array<int, 4> order{0, 1, 2, 3};
        // Shuffling and taking the front of the list gives different hardships without repeats:
        // order {2, 0, 3, 1} with a count of 2 means a small plate and strong blur.
        std::shuffle(order.begin(), order.end(), random);
        const int count = chance(random, 0.7) ? 2 : 3;
        for (int i = 0; i < count; ++i) {
            switch (order[std::size_t(i)]) {
            case 0: // strong blur
                // The motion branch leaves the mild focus blur in place, so such a picture can
                // carry both kinds of blur.
                if (chance(random, 0.5))
                    c.focusBlur = between(random, 1.5, 2.4);
                else
                    c.motionBlur = between(random, 6, 10);
                break;
            case 1: // haze or dusk
                if (chance(random, 0.5))
                    c.haze = between(random, 0.35, 0.6);
                else
                    c.dusk = between(random, 0.55, 0.8);
                break;
            case 2: // small plate
                c.plateWidth = between(random, 110, 150);
                break;
            default: // strong tilt
                c.angle = sign * between(random, 15, 20);
                c.perspective = between(random, 0.15, 0.3);
            }
        }
        break;
    }
    // No tilt, shadow or mud is set here: these belong to a plate, and the plate step is skipped
    // for this difficulty.
    case SceneDifficulty::NoPlate:
        c.focusBlur = between(random, 0, 1.5);
        c.noise = 5;
        c.quality = pick(random, 55, 92);
        c.haze = chance(random, 0.2) ? between(random, 0.1, 0.5) : 0;
        c.dusk = chance(random, 0.2) ? between(random, 0.2, 0.7) : 0;
        break;
    }
    return c;
}

// The ranges fix the number of digits in each group: 212, 345, 67 and 89 give "0212 345 67 89".
QString randomPhone(Random &random)
{
    return QStringLiteral("0%1 %2 %3 %4")
        .arg(pick(random, 212, 555))
        .arg(pick(random, 100, 999))
        .arg(pick(random, 10, 99))
        .arg(pick(random, 10, 99));
}

QString randomCompany(Random &random)
{
    static const char *const names[] = {"KARATAS", "OZKAN", "YILDIZ", "DEMIR CELIK", "EGE BETON",
                                        "MARMARA", "AKSOY", "TOROS",  "ANADOLU",     "KUZEY"};
    static const char *const kinds[] = {"NAKLIYAT", "LOJISTIK", "INSAAT", "HAFRIYAT", "TICARET LTD"};
    // The upper bounds 9 and 4 are the last indices of the two tables and must follow them when
    // entries are added or removed.
    return QStringLiteral("%1 %2").arg(QLatin1String(names[pick(random, 0, 9)]),
                                       QLatin1String(kinds[pick(random, 0, 4)]));
}

// Draws the text as an outline in a random face, scaled evenly to fit the box and centred in it.
void drawWriting(QPainter &painter, const QRectF &box, const QString &text, const QColor &colour,
                 Random &random)
{
    const std::vector<PlateFace> &faces = PlateFaces();
    QPainterPath path = PlateFaceText(faces[std::size_t(pick(random, 0, int(faces.size()) - 1))], text, 100);
    // A face that yields no outline falls back to a system font, so the bounds below are not those
    // of an empty path.
    if (path.isEmpty()) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(100);
        path.addText(0, 0, font, text);
    }
    const QRectF bounds = path.boundingRect();
    // The tighter side decides: a box of 200 x 50 and an outline of 400 x 70 give min(0.45, 0.5) =
    // 0.45, so the text becomes 180 pixels wide.
    const double scale = std::min(box.width() * 0.9 / bounds.width(), box.height() * 0.7 / bounds.height());
    QTransform transform;
    // Qt applies the last call first: the outline's centre moves to the origin, is scaled there
    // and then goes to the middle of the box.
    transform.translate(box.center().x(), box.center().y());
    transform.scale(scale, scale);
    transform.translate(-bounds.center().x(), -bounds.center().y());
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(transform.map(path));
}

// The yard: buildings, signs with company names and telephone numbers, white and blue patches,
// lines and shapes.
void drawYard(QPainter &painter, const QSize &size, Random &random)
{
    // Keeps shapes in proportion to the picture: 1 at a width of 1280 and 1.5 at 1920.
    const double k = size.width() / 1280.0;
    QLinearGradient gradient(0, 0, between(random, 0, size.width()), size.height());
    gradient.setColorAt(0, randomColour(random));
    gradient.setColorAt(1, randomColour(random));
    painter.fillRect(QRect(QPoint(0, 0), size), gradient);
    painter.setRenderHint(QPainter::Antialiasing);
    // Later shapes paint over earlier ones, and a start as low as -100 lets some be cut off by the
    // left or top edge.
    for (int i = 0; i < 40; ++i) {
        const QRectF box(between(random, -100, size.width()), between(random, -100, size.height()),
                         between(random, 20, 400) * k, between(random, 15, 200) * k);
        switch (pick(random, 0, 7)) {
        case 0:
            painter.fillRect(box, randomColour(random));
            break;
        case 1:
            // Pen and brush carry over from one shape to the next, so each branch that strokes or
            // fills through them sets what it needs.
            painter.setPen(Qt::NoPen);
            painter.setBrush(randomColour(random));
            painter.drawEllipse(box);
            break;
        case 2:
            painter.setPen(QPen(randomColour(random), between(random, 1, 8) * k));
            painter.drawLine(box.topLeft(), box.bottomRight());
            break;
        case 3: { // a sign with a company name
            // The sign's size follows from the box width alone: a box 200 wide at k = 1 gives a
            // sign of 380 x 70.
            const QRectF sign(box.topLeft(), QSizeF(box.width() * 1.5 + 80 * k, box.width() * 0.25 + 20 * k));
            painter.fillRect(sign, chance(random, 0.6) ? QColor(238, 238, 236) : QColor(250, 210, 40));
            drawWriting(painter, sign, randomCompany(random), QColor(20, 20, 30), random);
            break;
        }
        case 4: { // a white card with a telephone number: the size and look of a plate
            // Measured in plain pixels without `k`, as plateWidth is, so the card stays in the
            // range of plate sizes on the larger picture too.
            const double w = between(random, 120, 380);
            const QRectF card(box.topLeft(), QSizeF(w, w * between(random, 0.2, 0.3)));
            painter.fillRect(card, QColor(240, 240, 240));
            painter.setPen(QPen(Qt::black, 2));
            // Without this, the outline would be filled with the brush left by an earlier shape
            // and hide the card's white.
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(card);
            drawWriting(painter, card, randomPhone(random), Qt::black, random);
            break;
        }
        case 5: // a blue patch beside a white one
            // Imitates the blue strip and white field of a plate, with no text to read.
            painter.fillRect(box, QColor(20, 50, 160));
            painter.fillRect(box.translated(box.width(), 0), QColor(240, 240, 240));
            break;
        case 6: { // a plain white rectangle
            const double w = between(random, 80, 400);
            painter.fillRect(QRectF(box.topLeft(), QSizeF(w, w * between(random, 0.15, 0.5))),
                             QColor(235, 235, 235));
            break;
        }
        default: {
            // Written straight onto the background without a card, so its contrast depends on the
            // colours beneath.
            QRectF line(box.topLeft(), QSizeF(between(random, 150, 500) * k, between(random, 18, 50) * k));
            drawWriting(painter, line, QStringLiteral("TEL %1").arg(randomPhone(random)),
                        randomColour(random), random);
        }
        }
    }
}

// The plate at 1040 x 220 pixels (twice its millimetres over 2.17): white field, black rim or
// none, blue strip with "TR", the characters in `face`.
QImage drawPlate(const QString &text, const PlateFace &face, Random &random)
{
    // Has the same 520 to 110 proportion that DrawPlateScene uses for the plate's size in the
    // scene, so the warp does not stretch the characters.
    QImage plate(1040, 220, QImage::Format_RGB32);
    const int white = pick(random, 225, 250);
    // Lowers only the blue channel, by up to 12, which gives some plates a faint yellow tint.
    plate.fill(QColor(white, white, white - pick(random, 0, 12)));
    QPainter painter(&plate);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(0, 0, 88, 220),
                     QColor(pick(random, 0, 20), pick(random, 40, 70), pick(random, 140, 175)));
    // Drawn after the blue strip so that the rim runs over the strip's edge as well.
    if (chance(random, 0.7)) {
        painter.setPen(QPen(Qt::black, between(random, 4, 9)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(4, 4, 1032, 212), 16, 16);
    }
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setBold(true);
    small.setPixelSize(44);
    painter.setFont(small);
    painter.setPen(Qt::white);
    painter.drawText(QRect(8, 140, 80, 68), Qt::AlignCenter, QStringLiteral("TR"));

    QPainterPath path = PlateFaceText(face, text, 200);
    if (path.isEmpty()) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPixelSize(200);
        path.addText(0, 0, font, text);
    }
    const QRectF bounds = path.boundingRect();
    // Characters 60-75% of the plate's height, as narrow as the face draws them, not wider than
    // the field.
    const double height = 220 * between(random, 0.6, 0.75);
    // Starts 22 pixels right of the blue strip and ends 20 before the plate's right edge.
    const QRectF field(110, 0, 910, 220);
    const double sy = height / bounds.height();
    // Only the width gives way when the text is too long: an outline 1000 wide at sy = 1 is
    // limited to 873.6 / 1000, about 0.87, while the height stays as drawn.
    const double sx = std::min(sy * between(random, 0.95, 1.15), field.width() * 0.96 / bounds.width());
    QTransform transform;
    // The shift stays inside the field: text at the full 873.6 pixels leaves 18.2 on each side,
    // more than the 15 it can move.
    transform.translate(field.center().x() + between(random, -15, 15),
                        field.center().y() + between(random, -6, 6));
    transform.scale(sx, sy);
    transform.translate(-bounds.center().x(), -bounds.center().y());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(pick(random, 0, 30), pick(random, 0, 30), pick(random, 0, 30)));
    painter.drawPath(transform.map(path));
    return plate;
}

// Copies a Qt picture into OpenCV's blue-green-red channel order, which the later colour steps and
// the JPEG writer work in.
cv::Mat toMat(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // Borrows the memory of `rgb` without a copy. The row length is passed because Qt may pad
    // rows; assuming width x 3 would skew the picture. The conversion below writes to memory of
    // its own, so the result outlives `rgb`.
    cv::Mat mat(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar *>(rgb.constBits()),
                size_t(rgb.bytesPerLine()));
    cv::Mat bgr;
    cv::cvtColor(mat, bgr, cv::COLOR_RGB2BGR);
    return bgr;
}

// A soft-edged mask (0..1) of a half-plane through the plate: a shadow falling across part of it.
cv::Mat shadowMask(cv::Size size, cv::Point2f centre, double plateWidth, Random &random)
{
    // The mask is 1 on the shaded side and 0 on the other. The edge of the shade passes within 0.3
    // plate widths of `centre`, at any angle.
    cv::Mat mask(size, CV_32F, cv::Scalar(0));
    const double angle = between(random, 0, CV_PI);
    const cv::Point2f direction(float(std::cos(angle)), float(std::sin(angle)));
    const cv::Point2f through = centre + direction * float(between(random, -0.3, 0.3) * plateWidth);
    const cv::Point2f along(-direction.y, direction.x);
    // Width plus height is longer than the picture's diagonal, so the far sides of the polygon
    // fall outside and only the edge through `through` shows.
    const float far = float(size.width + size.height);
    std::vector<cv::Point> polygon{through + along * far, through + along * far + direction * far,
                                   through - along * far + direction * far, through - along * far};
    cv::fillConvexPoly(mask, polygon, cv::Scalar(1.0));
    // The softness grows with the plate: a width of 300 and a share of 0.01 give a sigma of 3
    // pixels, and it is never under 1.
    cv::GaussianBlur(mask, mask, cv::Size(), std::max(1.0, plateWidth * between(random, 0.005, 0.03)));
    return mask;
}

// Blends soft-edged brown ellipses into the scene one after another, so overlapping blotches build
// up. The corners must run clockwise from the top left.
void dirty(cv::Mat &scene, const std::array<cv::Point2f, 4> &corners, double plateWidth, int blotches,
           Random &random)
{
    for (int i = 0; i < blotches; ++i) {
        // Anywhere on the plate, the rim included.
        const double u = between(random, -0.05, 1.05);
        const double v = between(random, -0.1, 1.1);
        // Goes `u` of the way along the top and the bottom edge, then `v` of the way between those
        // two points. This follows tilt and perspective; values just outside 0..1 reach past the
        // rim.
        const cv::Point2f top = corners[0] + (corners[1] - corners[0]) * float(u);
        const cv::Point2f bottom = corners[3] + (corners[2] - corners[3]) * float(u);
        const cv::Point2f at = top + (bottom - top) * float(v);
        const double r = plateWidth * between(random, 0.01, 0.04);
        cv::Mat mask(scene.size(), CV_8U, cv::Scalar(0));
        cv::ellipse(mask, at, cv::Size2f(float(r * between(random, 1, 2.5)), float(r)),
                    between(random, 0, 180), 0, 360, cv::Scalar(255), cv::FILLED);
        cv::GaussianBlur(mask, mask, cv::Size(), std::max(0.8, r * 0.3));
        const cv::Scalar mud(between(random, 40, 90), between(random, 60, 110), between(random, 80, 130));
        cv::Mat layer(scene.size(), CV_8UC3, mud);
        const double alpha = between(random, 0.5, 0.9);
        cv::Mat weight;
        // Turns the mask into mud's share of each pixel: with alpha 0.8, a mask of 255 gives 80%
        // mud over 20% scene, and a blurred edge gives less.
        mask.convertTo(weight, CV_32F, alpha / 255.0);
        cv::Mat w3;
        // The per-pixel product needs the weight in as many channels as the colours it multiplies.
        cv::merge(std::vector<cv::Mat>{weight, weight, weight}, w3);
        cv::Mat a, b;
        scene.convertTo(a, CV_32FC3);
        layer.convertTo(b, CV_32FC3);
        a = a.mul(cv::Scalar::all(1.0) - w3) + b.mul(w3);
        a.convertTo(scene, CV_8UC3);
    }
}

// Averages each pixel along a short line. `length` is in pixels and `angle` in radians.
void motionBlur(cv::Mat &scene, double length, double angle)
{
    // Forces an odd size of at least 3, so that the kernel has a middle pixel: a length of 6 gives
    // 7, and 8.2 gives 9.
    const int n = std::max(3, int(std::ceil(length)) | 1);
    cv::Mat kernel(n, n, CV_32F, cv::Scalar(0));
    const cv::Point2f centre(float(n / 2), float(n / 2));
    const cv::Point2f d(float(std::cos(angle) * length / 2), float(std::sin(angle) * length / 2));
    cv::line(kernel, centre - d, centre + d, cv::Scalar(1.0), 1, cv::LINE_AA);
    // Makes the weights add up to 1, so the smear leaves the brightness as it was.
    kernel /= cv::sum(kernel)[0];
    cv::filter2D(scene, scene, -1, kernel);
}

} // namespace

// Uses a generator of its own, so the text depends on the seed alone: scenes of different
// difficulty with the same seed show the same plate.
QString RandomPlateText(std::uint32_t seed)
{
    Random random(seed);
    const int province = pick(random, 1, 81);
    const int letters = pick(random, 1, 3);
    // One letter goes with four digits, two with three or four, three with two or three.
    const int digits = letters == 1 ? 4 : letters == 2 ? pick(random, 3, 4) : pick(random, 2, 3);
    // Pads the province to two digits: 6 becomes "06".
    QString text = QStringLiteral("%1 ").arg(province, 2, 10, QLatin1Char('0'));
    for (int i = 0; i < letters; ++i)
        text += QChar::fromLatin1(Letters[pick(random, 0, 22)]);
    text += u' ';
    for (int i = 0; i < digits; ++i)
        text += QChar(u'0' + pick(random, 0, 9));
    return text;
}

PlateScene DrawPlateScene(SceneDifficulty difficulty, std::uint32_t seed, const QString &plateText, int face)
{
    // Mixes in the difficulty, so one seed gives a different scene for each. The multiplication
    // wraps at 32 bits, which is well defined for unsigned numbers.
    Random random(seed * 2654435761u + std::uint32_t(difficulty));
    const Conditions c = conditionsFor(difficulty, random);
    const QSize size = chance(random, 0.5) ? QSize(1280, 720) : QSize(1920, 1080);
    QImage yard(size, QImage::Format_RGB32);
    {
        // The inner block ends the painter before toMat reads the picture.
        QPainter painter(&yard);
        drawYard(painter, size, random);
    }
    cv::Mat scene = toMat(yard);

    PlateScene result;
    cv::Point2f centre(float(size.width() / 2), float(size.height() / 2));
    std::array<cv::Point2f, 4> target{};
    if (difficulty != SceneDifficulty::NoPlate) {
        const std::vector<PlateFace> &faces = PlateFaces();
        // Consecutive seeds go through the faces in turn: with 8 faces, seed 1003 takes face 3. A
        // given index wraps round in the same way, so the list must not be empty.
        const int faceIndex = face >= 0 ? face % int(faces.size()) : int(seed % faces.size());
        result.face = faceIndex;
        const QString text = plateText.isEmpty() ? RandomPlateText(seed) : plateText;
        // The drawn text keeps its blanks, but the expected answer has none, since readings are
        // compared with it as plain strings.
        result.plate = QString(text).remove(u' ');
        const cv::Mat plate = toMat(drawPlate(text, faces[std::size_t(faceIndex)], random));
        const double width = c.plateWidth;
        const double height = width * 110.0 / 520.0;
        // These margins, one plate width at the sides and three heights above and below, keep the
        // whole plate in the picture even at the strongest tilt and corner jitter.
        centre = cv::Point2f(float(between(random, width, size.width() - width)),
                             float(between(random, height * 3, size.height() - height * 3)));
        // The truck: its body, the bumper the plate sits on, a grille above.
        const cv::Scalar body(between(random, 0, 255), between(random, 0, 255), between(random, 0, 255));
        cv::rectangle(scene,
                      cv::Rect(int(centre.x - width * 1.8), int(centre.y - height * 5), int(width * 3.6),
                               int(height * 6.5)),
                      body, cv::FILLED);
        cv::rectangle(scene,
                      cv::Rect(int(centre.x - width * 1.8), int(centre.y - height * 1.2), int(width * 3.6),
                               int(height * 2.4)),
                      body * between(random, 0.3, 0.8), cv::FILLED);
        // The bars lie 4.5 down to 2 plate heights above the centre, clear of the bumper, which
        // begins at 1.2.
        for (int i = 0; i < 6; ++i) {
            const int y = int(centre.y - height * (4.5 - i * 0.5));
            cv::line(scene, {int(centre.x - width), y}, {int(centre.x + width), y}, body * 0.4,
                     std::max(1, int(height * 0.12)));
        }
        const double angle = c.angle * CV_PI / 180.0;
        // Half the plate's width and half its height as turned vectors. At angle 0 and width 260
        // they are (130, 0) and (0, 27.5), so the top left corner is the centre minus both.
        const cv::Point2f along(float(std::cos(angle) * width / 2), float(std::sin(angle) * width / 2));
        const cv::Point2f across(float(-std::sin(angle) * height / 2), float(std::cos(angle) * height / 2));
        target = {centre - along - across, centre + along - across, centre + along + across,
                  centre - along + across};
        for (cv::Point2f &corner : target) {
            corner.x += float(between(random, -1, 1) * c.perspective * height);
            corner.y += float(between(random, -1, 1) * c.perspective * height);
        }
        // Recorded after the jitter, so the result holds the corners where the plate is really
        // drawn.
        for (const cv::Point2f &corner : target)
            result.corners << QPointF(corner.x, corner.y);
        // Must list the corners in the same order as `target`, as the transform pairs them by
        // index; another order would turn or mirror the plate.
        const cv::Point2f source[4] = {{0, 0}, {1040, 0}, {1040, 220}, {0, 220}};
        const cv::Mat transform = cv::getPerspectiveTransform(source, target.data());
        cv::Mat small;
        // Shrunk first, so the warp does not alias the strokes.
        const double shrink = std::max(1.0, 1040.0 / (width * 1.5));
        // Leaves the plate at 1.5 times its final size: for a width of 208 the divisor is 3.33 and
        // the small plate is 312 x 66.
        cv::resize(plate, small, cv::Size(), 1 / shrink, 1 / shrink, cv::INTER_AREA);
        // The right-hand matrix acts first and takes small-plate coordinates back to 1040 x 220,
        // which is what `transform` expects.
        const cv::Mat scaled = transform * (cv::Mat_<double>(3, 3) << shrink, 0, 0, 0, shrink, 0, 0, 0, 1);
        cv::Mat warped, mask;
        cv::warpPerspective(small, warped, scaled, scene.size(), cv::INTER_LINEAR);
        // A white picture sent through the same warp marks the pixels the plate covers; without
        // the mask, the black around the warped plate would wipe out the scene.
        cv::warpPerspective(cv::Mat(small.size(), CV_8U, cv::Scalar(255)), mask, scaled, scene.size());
        warped.copyTo(scene, mask);
        // Mud goes on before the light steps, so shadow, dusk and haze fall on it as on the plate.
        if (c.dirt > 0)
            dirty(scene, target, width, c.dirt, random);
    }

    cv::Mat light;
    // Floating point keeps the light steps from rounding or clipping in between; values are cut to
    // 0..255 only on the way back to 8 bits.
    scene.convertTo(light, CV_32FC3);
    if (c.shadow > 0) {
        const cv::Mat mask = shadowMask(scene.size(), centre, c.plateWidth, random);
        cv::Mat factor = 1.0 - mask * c.shadow;
        cv::Mat f3;
        cv::merge(std::vector<cv::Mat>{factor, factor, factor}, f3);
        light = light.mul(f3);
    }
    if (c.dusk > 0) {
        // Blue, the first channel, loses less than the others, which gives a bluish dusk: at 0.5
        // it keeps 60% and green and red keep 50%.
        light = light.mul(cv::Scalar(1.0 - c.dusk * 0.8, 1.0 - c.dusk, 1.0 - c.dusk));
    }
    if (c.haze > 0) {
        const double grey = between(random, 170, 220);
        // Pulls colours towards one grey, so contrast shrinks: with haze 0.5 and grey 200, pixels
        // of 40 and 240 become 120 and 220. Coming after dusk, the haze is not darkened by it.
        light = light * (1.0 - c.haze) + cv::Scalar::all(grey * c.haze);
    }
    light *= between(random, 0.9, 1.1);
    light.convertTo(scene, CV_8UC3);
    if (c.focusBlur > 0.3)
        cv::GaussianBlur(scene, scene, cv::Size(), c.focusBlur);
    // The angle is in radians, up to about 23 degrees either way, so the smear is mostly sideways.
    if (c.motionBlur > 1)
        motionBlur(scene, c.motionBlur, between(random, -0.4, 0.4));
    // Noise comes after the blurs, which would smooth it away, and is held in signed 16 bits
    // because half of it is negative.
    cv::Mat noise(scene.size(), CV_16SC3);
    // Seeds OpenCV's default generator for this thread, which makes the noise repeatable; later
    // users of that generator on the thread continue from this state.
    cv::theRNG().state = seed * 7919u + 1u;
    // Darker scenes get more noise: a level of 8 with dusk 0.75 gives a deviation of 14.
    cv::randn(noise, 0, c.noise * (1 + c.dusk));
    cv::Mat noisy;
    scene.convertTo(noisy, CV_16SC3);
    noisy += noise;
    noisy.convertTo(scene, CV_8UC3);

    std::vector<uchar> bytes;
    // Compression comes last, so its artefacts lie over the noise and blur, as in a picture sent
    // by a camera.
    cv::imencode(".jpg", scene, bytes, {cv::IMWRITE_JPEG_QUALITY, c.quality});
    result.jpeg = QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    return result;
}

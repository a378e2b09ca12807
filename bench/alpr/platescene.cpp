#include "platescene.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <random>

namespace {

const char *const Letters = "ABCDEFGHIJKLMNOPRSTUVYZ";

struct Settings
{
    int minWidth, maxWidth;
    double maxAngle;
    double perspective; // corner jitter as a share of the plate height
    double maxBlur;     // Gaussian sigma
    double noise;       // sigma of added noise
    int minQuality, maxQuality;
    double minLight, maxLight;
};

Settings settingsFor(SceneDifficulty difficulty)
{
    switch (difficulty) {
    case SceneDifficulty::Clean:
        return {260, 420, 4, 0.0, 0.0, 2, 85, 95, 0.95, 1.05};
    case SceneDifficulty::Moderate:
        return {180, 340, 12, 0.12, 1.0, 5, 60, 90, 0.8, 1.1};
    case SceneDifficulty::Hard:
        return {110, 220, 12, 0.3, 2.0, 10, 50, 70, 0.55, 1.2};
    case SceneDifficulty::NoPlate:
        break;
    }
    return {0, 0, 0, 0, 0, 4, 50, 95, 0.7, 1.1};
}

QColor randomColour(std::mt19937 &random)
{
    std::uniform_int_distribution<int> c(0, 255);
    return QColor(c(random), c(random), c(random));
}

// Shapes, lines, bright signs with writing and blue patches: what a yard camera sees.
void drawClutter(QPainter &painter, std::mt19937 &random)
{
    std::uniform_int_distribution<int> x(-100, 1280), y(-100, 720), size(20, 400), kind(0, 5);
    std::uniform_int_distribution<int> letter(0, 22), digit(0, 9), length(2, 8);
    for (int i = 0; i < 45; ++i) {
        const QRect box(x(random), y(random), size(random), size(random) / 2 + 10);
        switch (kind(random)) {
        case 0:
            painter.fillRect(box, randomColour(random));
            break;
        case 1:
            painter.setPen(Qt::NoPen);
            painter.setBrush(randomColour(random));
            painter.drawEllipse(box);
            break;
        case 2:
            painter.setPen(QPen(randomColour(random), 1 + size(random) / 60));
            painter.drawLine(box.topLeft(), box.bottomRight());
            break;
        case 3: { // a white sign with dark writing
            painter.fillRect(box, QColor(235, 235, 235));
            QString text;
            const int n = length(random);
            for (int k = 0; k < n; ++k)
                text +=
                    (k % 3 == 0) ? QChar(u'0' + digit(random)) : QChar::fromLatin1(Letters[letter(random)]);
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setBold(true);
            font.setPixelSize(std::max(8, box.height() * 2 / 3));
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(box, Qt::AlignCenter, text);
            break;
        }
        case 4: // blue patches, some beside white ones
            painter.fillRect(box, QColor(20, 50, 160));
            painter.fillRect(box.translated(box.width(), 0), QColor(240, 240, 240));
            break;
        default: {
            QFont font(QStringLiteral("Liberation Sans"));
            font.setPixelSize(12 + size(random) / 10);
            painter.setFont(font);
            painter.setPen(randomColour(random));
            painter.drawText(box.topLeft(), QStringLiteral("KANTAR %1").arg(digit(random) * 37));
        }
        }
    }
}

// The plate at 520 x 110 pixels: white field, black rim, blue strip with "TR", black characters.
QImage drawPlate(const QString &text)
{
    QImage plate(520, 110, QImage::Format_RGB32);
    plate.fill(Qt::white);
    QPainter painter(&plate);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(0, 0, 44, 110), QColor(0, 51, 153));
    painter.setPen(QPen(Qt::black, 4));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(2, 2, 516, 106), 8, 8);
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setBold(true);
    small.setPixelSize(22);
    painter.setFont(small);
    painter.setPen(Qt::white);
    painter.drawText(QRect(4, 70, 40, 34), Qt::AlignCenter, QStringLiteral("TR"));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(78);
    font.setStretch(QFont::SemiCondensed);
    painter.setFont(font);
    painter.setPen(Qt::black);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    const QRectF field(58, 14, 450, 82);
    const double sx = std::min(1.0, field.width() / bounds.width());
    const double sy = field.height() / bounds.height();
    QTransform transform;
    transform.translate(field.center().x(), field.center().y());
    transform.scale(sx, sy);
    transform.translate(-bounds.center().x(), -bounds.center().y());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPath(transform.map(path));
    return plate;
}

cv::Mat toMat(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    cv::Mat mat(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar *>(rgb.constBits()),
                size_t(rgb.bytesPerLine()));
    cv::Mat bgr;
    cv::cvtColor(mat, bgr, cv::COLOR_RGB2BGR);
    return bgr;
}

} // namespace

QString RandomPlateText(std::uint32_t seed)
{
    std::mt19937 random(seed);
    const int province = std::uniform_int_distribution<int>(1, 81)(random);
    const int letters = std::uniform_int_distribution<int>(1, 3)(random);
    // One letter goes with four digits, two with three or four, three with two or three.
    const int digits = letters == 1   ? 4
                       : letters == 2 ? std::uniform_int_distribution<int>(3, 4)(random)
                                      : std::uniform_int_distribution<int>(2, 3)(random);
    QString text = QStringLiteral("%1 ").arg(province, 2, 10, QLatin1Char('0'));
    std::uniform_int_distribution<int> letter(0, 22), digit(0, 9);
    for (int i = 0; i < letters; ++i)
        text += QChar::fromLatin1(Letters[letter(random)]);
    text += u' ';
    for (int i = 0; i < digits; ++i)
        text += QChar(u'0' + digit(random));
    return text;
}

PlateScene DrawPlateScene(SceneDifficulty difficulty, std::uint32_t seed, const QString &plateText)
{
    std::mt19937 random(seed * 2654435761u + std::uint32_t(difficulty));
    const Settings s = settingsFor(difficulty);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto between = [&](double a, double b) { return a + (b - a) * unit(random); };

    QImage sceneImage(1280, 720, QImage::Format_RGB32);
    {
        QPainter painter(&sceneImage);
        QLinearGradient gradient(0, 0, between(0, 1280), 720);
        gradient.setColorAt(0, randomColour(random));
        gradient.setColorAt(1, randomColour(random));
        painter.fillRect(sceneImage.rect(), gradient);
        drawClutter(painter, random);
    }
    cv::Mat scene = toMat(sceneImage);

    PlateScene result;
    if (difficulty != SceneDifficulty::NoPlate) {
        const QString text = plateText.isEmpty() ? RandomPlateText(seed) : plateText;
        result.plate = QString(text).remove(u' ');
        const cv::Mat plate = toMat(drawPlate(text));
        // A car body behind the plate.
        const double width = between(s.minWidth, s.maxWidth);
        const double height = width * 110.0 / 520.0;
        const cv::Point2f centre(float(between(width * 0.7, 1280 - width * 0.7)),
                                 float(between(height * 1.5, 720 - height * 1.5)));
        cv::rectangle(
            scene,
            cv::Rect(int(centre.x - width), int(centre.y - height * 1.6), int(width * 2), int(height * 3.2)),
            cv::Scalar(between(0, 255), between(0, 255), between(0, 255)), cv::FILLED);
        const double angle = between(-s.maxAngle, s.maxAngle) * CV_PI / 180.0;
        const cv::Point2f along(float(std::cos(angle) * width / 2), float(std::sin(angle) * width / 2));
        const cv::Point2f across(float(-std::sin(angle) * height / 2), float(std::cos(angle) * height / 2));
        cv::Point2f target[4] = {centre - along - across, centre + along - across, centre + along + across,
                                 centre - along + across};
        for (cv::Point2f &corner : target) {
            corner.x += float(between(-1, 1) * s.perspective * height);
            corner.y += float(between(-1, 1) * s.perspective * height);
        }
        for (const cv::Point2f &corner : target)
            result.corners << QPointF(corner.x, corner.y);
        const cv::Point2f source[4] = {{0, 0}, {520, 0}, {520, 110}, {0, 110}};
        const cv::Mat transform = cv::getPerspectiveTransform(source, target);
        cv::Mat warped, mask;
        cv::warpPerspective(plate, warped, transform, scene.size(), cv::INTER_AREA);
        cv::warpPerspective(cv::Mat(plate.size(), CV_8U, cv::Scalar(255)), mask, transform, scene.size());
        warped.copyTo(scene, mask);
    }

    const double light = between(s.minLight, s.maxLight);
    scene.convertTo(scene, -1, light, 0);
    const double blur = between(0, s.maxBlur);
    if (blur > 0.3)
        cv::GaussianBlur(scene, scene, cv::Size(), blur);
    cv::Mat noise(scene.size(), CV_16SC3);
    cv::theRNG().state = seed * 7919u + 1u;
    cv::randn(noise, 0, s.noise);
    cv::Mat noisy;
    scene.convertTo(noisy, CV_16SC3);
    noisy += noise;
    noisy.convertTo(scene, CV_8UC3);

    const int quality = int(between(s.minQuality, s.maxQuality + 1));
    std::vector<uchar> bytes;
    cv::imencode(".jpg", scene, bytes, {cv::IMWRITE_JPEG_QUALITY, quality});
    result.jpeg = QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    return result;
}

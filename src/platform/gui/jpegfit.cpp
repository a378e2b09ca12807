/*
 * Decodes a JPEG, scales it onto a background-coloured box and encodes the box as JPEG again. The
 * work happens in memory; the file variant wraps it with a read before and an atomic write after.
 * An empty result stands for failure, with the reason in the optional error text.
 */
#include "jpegfit.h"

#include "atomicfile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace {

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

QByteArray FitJpegData(const QByteArray &jpeg, int width, int height, quint32 background, QString *error)
{
    // The comma stores the error text, drops the returned false and hands back an empty array.
    if (width <= 0)
        return fail(error, QStringLiteral("Invalid Width")), QByteArray();
    if (height <= 0)
        return fail(error, QStringLiteral("Invalid Height")), QByteArray();
    QImage picture;
    if (!picture.loadFromData(jpeg, "JPEG") || picture.height() <= 0)
        return fail(error, QStringLiteral("Invalid JPEG")), QByteArray();

    const double ratio = double(picture.width()) / double(picture.height());
    QRect place;
    // Halves round to the even neighbour (nearbyint in the default rounding mode).
    if (ratio > 1) {
        // A 1600 × 1200 picture in a 400 × 400 box gets the full width and 400 / 1.333 = 300 rows,
        // placed 50 below the top. A half such as 2.5 becomes 2.
        const int drawn = int(std::nearbyint(width / ratio));
        place = QRect(0, (height - drawn) / 2, width, drawn);
    } else {
        // Square and upright pictures take the full height: 600 × 800 in the same box is 300 wide,
        // 50 from the left.
        const int drawn = int(std::nearbyint(ratio * height));
        place = QRect((width - drawn) / 2, 0, drawn, height);
    }
    // This format has no transparency, so the alpha part of the background has no effect.
    QImage box(width, height, QImage::Format_RGB32);
    box.fill(QColor::fromRgba(background));
    {
        // The inner scope ends the painter before the box is saved.
        QPainter painter(&box);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(place, picture);
    }
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    if (!box.save(&buffer, "JPEG"))
        return fail(error, QStringLiteral("JPEG write failed")), QByteArray();
    return out;
}

bool FitJpegFile(const QString &source, const QString &target, int width, int height, quint32 background,
                 QString *error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(error, source + QStringLiteral(" YOK"));
    const QByteArray fitted = FitJpegData(in.readAll(), width, height, background, error);
    // The error text was already set by FitJpegData().
    if (fitted.isEmpty())
        return false;
    if (QString reason; !WriteFileAtomically(target, fitted, &reason))
        return fail(error, reason);
    return true;
}

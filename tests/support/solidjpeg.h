#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

// A JPEG picture of one colour, as a camera or the maker's server would send one.
inline QByteArray solidJpeg(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

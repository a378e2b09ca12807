#pragma once

#include <QImage>
#include <QRect>

class QPainter;
class QPixmap;

// Pictures on printer pages and copies of the screen (ticket logos, the template editor's print).

// Draws the image scaled by `factor` with its top left at (x, y), as 24-bit colour; a null image or
// a factor below 1 draws nothing.
void PrintImageScaled(QPainter *canvas, const QImage &image, int x, int y, int factor);
// Stretches the whole bitmap, converted to device-independent 24-bit colour, into the rectangle
// (printer canvases draw such images reliably).
void StretchBitmapToCanvas(QPainter *canvas, const QRect &rect, const QImage &bitmap);
// Copies the screen area at (x, y) of width × height into the bitmap; with a width or height of
// 0 or less the bitmap stays as it is and the result is false.
bool CaptureScreenArea(int x, int y, int width, int height, QPixmap *bitmap);

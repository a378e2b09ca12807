/*
 * Draws images onto a painter as 24-bit RGB and copies screen areas into pixmaps. Scaled printing
 * only works out the target rectangle and leaves the drawing to the stretching function. Missing
 * painters, null images and empty sizes end a call before anything is touched.
 */
#include "imagehelpers.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

void PrintImageScaled(QPainter *canvas, const QImage &image, int x, int y, int factor)
{
    if (canvas == nullptr || image.isNull() || factor < 1)
        return;
    const QImage bitmap = image.convertToFormat(QImage::Format_RGB888);
    // A 200 × 80 image with factor 3 fills 600 × 240 units of the canvas.
    StretchBitmapToCanvas(canvas, QRect(x, y, bitmap.width() * factor, bitmap.height() * factor), bitmap);
}

void StretchBitmapToCanvas(QPainter *canvas, const QRect &rect, const QImage &bitmap)
{
    if (canvas == nullptr || bitmap.isNull() || rect.isEmpty())
        return;
    const QImage source =
        bitmap.format() == QImage::Format_RGB888 ? bitmap : bitmap.convertToFormat(QImage::Format_RGB888);
    canvas->drawImage(rect, source, source.rect());
}

bool CaptureScreenArea(int x, int y, int width, int height, QPixmap *bitmap)
{
    if (bitmap == nullptr || width <= 0 || height <= 0)
        return false;
    // The top left corner alone picks the screen; a corner outside every screen falls back to the
    // primary one.
    QScreen *screen = QGuiApplication::screenAt(QPoint(x, y));
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return false;
    // grabWindow(0) takes desktop coordinates relative to the screen's own top left.
    const QPoint origin = screen->geometry().topLeft();
    // On a screen whose left edge is at 1920, a desktop x of 2000 becomes 80.
    QPixmap grabbed = screen->grabWindow(0, x - origin.x(), y - origin.y(), width, height);
    if (grabbed.isNull())
        return false;
    if (grabbed.size() != QSize(width, height)) {
        // An area partly off the screen still gives a bitmap of the asked size.
        QPixmap sized(width, height);
        // Black fills whatever the grab did not cover.
        sized.fill(Qt::black);
        QPainter painter(&sized);
        painter.drawPixmap(0, 0, grabbed);
        painter.end();
        grabbed = sized;
    }
    *bitmap = grabbed;
    return true;
}

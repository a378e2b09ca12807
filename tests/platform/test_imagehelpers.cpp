/*
 * Checks the image helpers by the pixels they leave behind. The two drawing helpers paint onto a
 * white in-memory page, which is then probed just inside and just outside the expected area.
 * Screen capture needs a real window on the screen, filled with one known colour.
 */
#include "imagehelpers.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QRasterWindow>
#include <QtTest>

namespace {

// A window painted in one colour, so that a copy of its screen area can be recognised.
class SolidWindow final : public QRasterWindow
{
public:
    QColor colour = QColor(10, 200, 30);

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(QPoint(), size()), colour);
    }
};

} // namespace

class TestImageHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The 4 x 3 logo at factor 3 covers 12 x 9 pixels from (5, 6), so its last pixel is (16, 14).
    // Column 17 and row 15 must still be white.
    void printImageScaled_drawsFactorTimesTheSize()
    {
        QImage logo(4, 3, QImage::Format_ARGB32);
        logo.fill(QColor(200, 0, 0));
        QImage page(40, 40, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        PrintImageScaled(&painter, logo, 5, 6, 3);
        PrintImageScaled(&painter, logo, 30, 30, 0); // no factor, nothing drawn
        PrintImageScaled(&painter, QImage(), 0, 0, 2);
        painter.end();
        QCOMPARE(page.pixelColor(5, 6), QColor(200, 0, 0));
        QCOMPARE(page.pixelColor(5 + 11, 6 + 8), QColor(200, 0, 0));
        QCOMPARE(page.pixelColor(5 + 12, 6), QColor(Qt::white));
        QCOMPARE(page.pixelColor(5, 6 + 9), QColor(Qt::white));
        QCOMPARE(page.pixelColor(31, 31), QColor(Qt::white));
    }

    void stretchBitmapToCanvas_fillsTheRectangle()
    {
        QImage bitmap(2, 2, QImage::Format_Indexed8);
        bitmap.setColorTable({qRgb(0, 0, 255), qRgb(255, 255, 0)});
        // In an indexed image fill and setPixel take colour table indexes: all pixels become blue,
        // then the bottom right one yellow.
        bitmap.fill(0);
        bitmap.setPixel(1, 1, 1);
        QImage page(20, 20, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        StretchBitmapToCanvas(&painter, QRect(2, 2, 10, 10), bitmap);
        painter.end();
        // The rectangle covers 2 to 11 in both directions, so (11, 11) is its last pixel and (12,
        // 12) lies outside.
        QCOMPARE(page.pixelColor(2, 2), QColor(0, 0, 255));
        QCOMPARE(page.pixelColor(11, 11), QColor(255, 255, 0));
        QCOMPARE(page.pixelColor(12, 12), QColor(Qt::white));
    }

    void captureScreenArea_copiesThatArea()
    {
        SolidWindow window;
        window.setGeometry(100, 100, 120, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QPixmap bitmap;
        QVERIFY(!CaptureScreenArea(110, 110, 0, 20, &bitmap));
        QVERIFY(bitmap.isNull());
        // An exposed window may not have reached the screen with its colour yet, so the capture is
        // repeated until it matches. Pixel (15, 10) of the copy is screen point (125, 120), well
        // inside the window.
        QTRY_VERIFY(CaptureScreenArea(110, 110, 30, 20, &bitmap) &&
                    bitmap.toImage().pixelColor(15, 10) == window.colour);
        QCOMPARE(bitmap.size(), QSize(30, 20));
    }
};

QTEST_MAIN(TestImageHelpers)
#include "test_imagehelpers.moc"

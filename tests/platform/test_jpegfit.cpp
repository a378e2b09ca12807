/*
 * Checks fitting a JPEG into a fixed box: the picture keeps its proportions, sits in the middle,
 * and the rest takes the background colour. Single-coloured pictures go through the file version
 * and the result is probed on both sides of the picture's edge. Invalid box sizes are tried on the
 * in-memory version.
 */
#include "jpegfit.h"
#include "solidjpeg.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QImage>
#include <QtTest>

namespace {

// JPEG is lossy, so colours are compared with a margin of under 40 per channel. The two colours
// tested differ by about 200 in red and blue, so one cannot pass for the other.
bool near(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) < 40 && qAbs(qGreen(a) - qGreen(b)) < 40 && qAbs(qBlue(a) - qBlue(b)) < 40;
}

} // namespace

class TestJpegFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void picture_isCentredInTheBox_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<QPoint>("inPicture");
        QTest::addColumn<QPoint>("inBackground");
        // 1600 x 1200 into 400 x 400: drawn 400 x 300 from top 50.
        QTest::newRow("landscape") << 1600 << 1200 << QPoint(200, 56) << QPoint(200, 44);
        // The lower edge is at 50 + 300 = 350. JPEG codes 8 x 8 blocks, and 343 and 356 lie in the
        // blocks on either side of the one holding the edge.
        QTest::newRow("landscape bottom") << 1600 << 1200 << QPoint(200, 343) << QPoint(200, 356);
        // 1200 x 1600: drawn 300 x 400 from left 50.
        QTest::newRow("portrait") << 1200 << 1600 << QPoint(56, 200) << QPoint(44, 200);
    }
    void picture_isCentredInTheBox()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(QPoint, inPicture);
        QFETCH(QPoint, inBackground);
        TestHome home;
        home.write("in.jpg", solidJpeg(w, h, qRgb(220, 20, 20)));
        QString error;
        // The background is given as ARGB: 0x10, 0x20 and 0xE0 are the 16, 32 and 224 expected
        // below.
        QVERIFY2(FitJpegFile(home.file("in.jpg"), home.file("out.jpg"), 400, 400, 0xFF1020E0, &error),
                 qPrintable(error));
        QImage out;
        QVERIFY(out.loadFromData(home.read("out.jpg"), "JPEG"));
        QCOMPARE(out.size(), QSize(400, 400));
        QVERIFY(near(out.pixel(inPicture), qRgb(220, 20, 20)));
        QVERIFY(near(out.pixel(inBackground), qRgb(16, 32, 224)));
    }

    void invalidBox_isRefused()
    {
        const QByteArray jpeg = solidJpeg(10, 10, qRgb(0, 0, 0));
        QString error;
        QVERIFY(FitJpegData(jpeg, 0, 10, 0, &error).isEmpty());
        QCOMPARE(error, QString("Invalid Width"));
        QVERIFY(FitJpegData(jpeg, 10, -1, 0, &error).isEmpty());
        QCOMPARE(error, QString("Invalid Height"));
    }
};

TOVRELT_TEST_MAIN_CORE(TestJpegFit)
#include "test_jpegfit.moc"

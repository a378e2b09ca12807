/*
 * Checks how convertStatusHtml() splits old status markup into rich text and a background colour,
 * by sending a table of inputs through one comparison.
 */
#include "statushtml.h"
#include "testhome.h"

#include <QApplication>
#include <QtTest>

class TestStatusHtml : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void convert_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("rich");
        QTest::addColumn<QColor>("background");
        // The BODY tag disappears from the text and its clLime becomes the background; the other
        // tags keep their letter case.
        QTest::newRow("database") << R"(<p align="center"><B><BODY BGCOLOR="clLime">MS SQL</BODY></b></p>)"
                                  << R"(<p align="center"><B>MS SQL</b></p>)" << QColor(0, 255, 0);
        // Colour names inside the text become hex values, and center becomes an aligned div.
        QTest::newRow("printer")
            << R"(<BODY BGCOLOR="clBlue"><FONT color="clInfoBk"><B><center>HP</center></B></FONT></BODY>)"
            << R"(<FONT color="#ffffe1"><B><div align="center">HP</div></B></FONT>)" << QColor(0, 0, 255);
        // Without a BODY tag the text is unchanged and the colour stays invalid.
        QTest::newRow("plain text") << "Giriş Fiş No :"
                                    << "Giriş Fiş No :" << QColor();
    }
    void convert()
    {
        QFETCH(QString, html);
        QFETCH(QString, rich);
        QFETCH(QColor, background);
        const StatusHtml out = convertStatusHtml(html);
        QCOMPARE(out.richText, rich);
        QCOMPARE(out.background, background);
    }
};

TOVRELT_TEST_MAIN(TestStatusHtml)
#include "test_statushtml.moc"

/*
 * Checks three small rules that need no window: sharing a grid's width among its columns, choosing
 * direction and character set for a language code, and reading the maker's location link from a
 * data file. The first two are plain calculations on their arguments. The link test writes a file
 * into a TestHome folder and expects the built-in address whenever the content can't be used.
 */
#include "layoutrules.h"
#include "makerlinks.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QtTest>

class TestLayoutRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fitColumnWidths_data()
    {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<int>("gridWidth");
        QTest::addColumn<QList<int>>("expected");
        // The widths add up to 400, so a column of 100 gets 100 * 800 / 400 = 200, less the margin
        // of 3 = 197.
        QTest::newRow("shares less the margin")
            << QList<int>{100, 100, 200} << 800 << QList<int>{197, 197, 397};
        QTest::newRow("narrower grid shrinks") << QList<int>{300, 100} << 200 << QList<int>{147, 47};
        // The second share is 2 * 10 / 3 = 6.67, cut to 6, less 3 = 3; rounding would give 4.
        QTest::newRow("truncated, not rounded") << QList<int>{1, 2} << 10 << QList<int>{0, 3};
        QTest::newRow("no columns") << QList<int>{} << 800 << QList<int>{};
        // There are no proportions to share by, and dividing by the sum would be a division by
        // zero.
        QTest::newRow("sum of zero unchanged") << QList<int>{0, 0} << 800 << QList<int>{0, 0};
        // The first share is 100 / 1001, cut to 0; less 3 it would be negative, so it stops at 0.
        QTest::newRow("never below zero") << QList<int>{1, 1000} << 100 << QList<int>{0, 96};
    }
    void fitColumnWidths()
    {
        QFETCH(QList<int>, widths);
        QFETCH(int, gridWidth);
        QFETCH(QList<int>, expected);
        QCOMPARE(FitColumnWidths(widths, gridWidth, 3), expected);
    }

    void fitColumnWidths_onlyTheFirst255Columns()
    {
        const QList<int> widths(300, 10);
        // The first 255 widths add up to 2550, so each gives 10 - 3 = 7. Counting all 300 would
        // give 8 - 3 = 5, so the later columns stay out of the sum as well as keeping their width.
        const QList<int> fitted = FitColumnWidths(widths, 2550, 3);
        QCOMPARE(fitted.at(0), 7);
        QCOMPARE(fitted.at(254), 7);
        QCOMPARE(fitted.at(255), 10);
    }

    void richEditStyle_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<int>("charset");
        // Codes match in either case; anything not listed falls back to 162, left to right.
        QTest::newRow("ar") << "ar" << true << 178;
        QTest::newRow("FA") << "FA" << true << 178;
        QTest::newRow("RU") << "RU" << false << 204;
        QTest::newRow("en") << "en" << false << 1;
        QTest::newRow("az takes Turkish") << "az" << false << 162;
        QTest::newRow("unknown takes Turkish") << "XX" << false << 162;
    }
    void richEditStyle()
    {
        QFETCH(QString, code);
        QFETCH(bool, rightToLeft);
        QFETCH(int, charset);
        const RichEditLanguageStyle style = RichEditStyleForLanguage(code);
        QCOMPARE(style.rightToLeft, rightToLeft);
        QCOMPARE(style.charset, charset);
    }

    // The location page comes from the maker data file only when it holds a packed web address.
    void makerLocationLink_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        const QString builtIn = MakerLinks().locationPage.toString();
        QTest::newRow("packed address") << PackMakerLocationLink(QUrl("https://harita.example.com/yer?id=7"))
                                        << "https://harita.example.com/yer?id=7";
        // A valid web address in plain text is still ignored, because it was not packed.
        QTest::newRow("plain text is not packed") << QByteArray("https://evil.example.com\n") << builtIn;
        QTest::newRow("broken base64") << QByteArray("TOVLINK1:@@@@\n") << builtIn;
        // This one is packed properly, so the refusal comes from checking the address after
        // unpacking.
        QTest::newRow("local file refused")
            << PackMakerLocationLink(QUrl("file:///usr/bin/xterm")) << builtIn;
        QTest::newRow("no host refused") << PackMakerLocationLink(QUrl("https:")) << builtIn;
        QTest::newRow("empty file") << QByteArray() << builtIn;
    }
    void makerLocationLink()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        TestHome home;
        home.write("Tovrelt3.dat", content);
        QCOMPARE(GetMakerLocationLink(home.file("Tovrelt3.dat")).toString(), expected);
        // A caller may give a fallback of its own, which is used in place of the built-in address.
        QCOMPARE(GetMakerLocationLink(home.file("missing.dat"), QUrl("https://a.example/")),
                 QUrl("https://a.example/"));
    }
};

QTEST_GUILESS_MAIN(TestLayoutRules)
#include "test_layoutrules.moc"

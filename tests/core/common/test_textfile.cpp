/*
 * Checks reading and writing of text files: splitting lines, turning rich text into plain text,
 * and saving as UTF-8. The first two take and return strings, with "\n" as the line end in the
 * plain text. Saving goes to a TestHome folder and is compared byte by byte, because the BOM and
 * the CRLF ends are part of the format.
 */
#include "testhome.h"
#include "textfile.h"

#include <QCoreApplication>
#include <QtTest>

class TestTextFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // CRLF counts as one break, and a break at the end closes the last line without starting
        // an empty third one.
        QTest::newRow("crlf") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("lf without final end") << "a\nb" << QStringList{"a", "b"};
        QTest::newRow("cr") << "a\rb\r" << QStringList{"a", "b"};
        QTest::newRow("empty line kept") << "a\n\nb\n" << QStringList{"a", "", "b"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void splitLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(SplitTextLines(text), lines);
    }

    void richText_data()
    {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("text");
        QTest::newRow("wordpad lines")
            << R"({\rtf1\ansi\ansicpg1254\deff0{\fonttbl{\f0\fnil\fcharset162 Tahoma;}}
{\colortbl ;\red0\green0\blue0;}
{\*\generator Riched20 10.0;}\viewkind4\uc1\pard\f0\fs16 AL\'DD VEL\'DD\par
\u350?OF\'d6R\par
}
)"
            << "ALİ VELİ\nŞOFÖR\n";
        // The blank after \tab and \line ends the control word and is not text.
        QTest::newRow("escapes") << R"({\rtf1 a\\b\{c\}\tab d\line e})"
                                 << "a\\b{c}\td\ne";
        // \* marks a group that a reader may skip whole if it doesn't know the word, so its
        // content must not leak into the text.
        QTest::newRow("hidden star group") << R"({\rtf1{\*\unknown secret}shown\par})"
                                           << "shown\n";
    }
    void richText()
    {
        QFETCH(QString, rtf);
        QFETCH(QString, text);
        QVERIFY(IsRichText(rtf));
        QCOMPARE(RichTextToPlainText(rtf), text);
    }

    void save_writesBomAndCrlfLines()
    {
        TestHome home;
        QString error;
        QVERIFY(SaveTextToUtf8File(home.file("Temp.prn"), "Çıkış\nNet: 12\n", &error));
        QCOMPARE(home.read("Temp.prn"), QByteArray("\xEF\xBB\xBF"
                                                   "Çıkış\r\nNet: 12\r\n"));
        QVERIFY(error.isEmpty());

        // Saving again replaces the file, and a text without a final line end is given one.
        QVERIFY(SaveTextToUtf8File(home.file("Temp.prn"), "bir", &error));
        QCOMPARE(home.read("Temp.prn"), QByteArray("\xEF\xBB\xBF"
                                                   "bir\r\n"));
    }

    void save_unwritable_returnsMessage()
    {
        TestHome home;
        QString error;
        QVERIFY(!SaveTextToUtf8File(home.file("missing-folder/x.prn"), "a", &error));
        QVERIFY2(error.startsWith(QStringLiteral("Kayıt hatası: ")), qPrintable(error));
        // A reason must follow the fixed words.
        QVERIFY(error.size() > QStringLiteral("Kayıt hatası: ").size());
        // The error argument may be left out, and the failure is still reported by the result.
        QVERIFY(!SaveTextToUtf8File(home.file("missing-folder/x.prn"), "a"));
    }
};

TOVRELT_TEST_MAIN_CORE(TestTextFile)
#include "test_textfile.moc"

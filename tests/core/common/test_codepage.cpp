/*
 * Checks conversion between QString and the bytes of a named code page, and the detection of a
 * text file's encoding. The tests cover exact bytes both ways, characters a page lacks, pages with
 * several bytes per character, unknown pages and long input. DecodeTextFile is given bytes alone
 * and has to find the encoding from them.
 */
#include "codepage.h"
#include "testhome.h"
#include "textfile.h"
#include "texthelpers.h"

#include <QCoreApplication>
#include <QtTest>

class TestCodePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this slot first and skips the other tests if it fails, so a system without
    // these pages gives one clear failure.
    void initTestCase()
    {
        QVERIFY(CodePage::isAvailable("CP857"));
        QVERIFY(CodePage::isAvailable("CP1254"));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("codePage");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("cp857 word") << QByteArray("CP857") << "ŞIĞIR" << QByteArray("\x9E\x49\xA6\x49\x52");
        QTest::newRow("cp857 letters") << QByteArray("CP857") << "ÇüçıöİÖÜŞşĞğ"
                                       << QByteArray("\x80\x81\x87\x8D\x94\x98\x99\x9A\x9E\x9F\xA6\xA7");
        QTest::newRow("cp1254 letters") << QByteArray("CP1254") << "ÇĞİÖŞÜçğıöşü"
                                        << QByteArray("\xC7\xD0\xDD\xD6\xDE\xDC\xE7\xF0\xFD\xF6\xFE\xFC");
        QTest::newRow("ascii") << QByteArray("CP1254") << "Tovrelt 3 [ok]" << QByteArray("Tovrelt 3 [ok]");
        QTest::newRow("empty") << QByteArray("CP857") << "" << QByteArray();
    }
    void roundTrip()
    {
        QFETCH(QByteArray, codePage);
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(CodePage::encode(text, codePage.constData()), bytes);
        QCOMPARE(CodePage::decode(bytes, codePage.constData()), text);
    }

    void encode_agreesWithToDosTurkish()
    {
        const QString text = QStringLiteral("Çıkış Ağırlığı: İŞ ÖĞÜ üç");
        const QString dos = ToDosTurkish(text);
        QByteArray oneBytePerChar;
        for (const QChar c : dos)
            oneBytePerChar.append(static_cast<char>(c.unicode()));
        QCOMPARE(CodePage::encode(text, "CP857"), oneBytePerChar);
    }

    // The emoji takes two UTF-16 units but must give a single question mark, so the 8 units of the
    // first text become 7 bytes.
    void missingCharacters_becomeQuestionMarks()
    {
        // Euro sign is in CP1254 but not CP857; the Arabic letter and the emoji are in neither.
        QCOMPARE(CodePage::encode(QStringLiteral("a€bعc😀d"), "CP857"), QByteArray("a?b?c?d"));
        // The literal is split because b is a hex digit and would otherwise be read as part of the
        // \x80 escape.
        QCOMPARE(CodePage::encode(QStringLiteral("a€bع"), "CP1254"), QByteArray("a\x80"
                                                                                "b?"));
        // 0x81 is not defined in CP1254.
        QCOMPARE(CodePage::decode(QByteArray("x\x81y\xFE"), "CP1254"), QStringLiteral("x?yş"));
    }

    // Pages of more than one byte per character are decoded whole, not byte by byte.
    void multiByteCodePage_decodesWhole()
    {
        // C5 9E and C4 9F are one letter each, so five bytes give three characters.
        QCOMPARE(CodePage::decode(QByteArray("a\xC5\x9E\xC4\x9F"), "UTF-8"), QStringLiteral("aŞğ"));
        QCOMPARE(CodePage::decode(QByteArray("a\x82\xA0"), "CP932"), QStringLiteral("aあ"));
    }

    void unknownCodePage_givesEmpty()
    {
        QVERIFY(!CodePage::isAvailable("NO-SUCH-PAGE"));
        // Empty is also the result for empty text, so only isAvailable tells the two cases apart.
        QCOMPARE(CodePage::encode("abc", "NO-SUCH-PAGE"), QByteArray());
        QCOMPARE(CodePage::decode("abc", "NO-SUCH-PAGE"), QString());
    }

    void longText_convertsWhole()
    {
        const QString text = QString(QStringLiteral("ŞeKeR€")).repeated(5000);
        const QByteArray bytes = CodePage::encode(text, "CP857");
        // CP857 uses one byte per character, so 6 characters repeated 5000 times give 30000 bytes.
        // The euro sign comes back as a question mark.
        QCOMPARE(bytes.size(), text.size());
        QCOMPARE(CodePage::decode(bytes, "CP857"), QString(QStringLiteral("ŞeKeR?")).repeated(5000));
    }

    void decodeTextFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBFŞOFÖR") << QStringLiteral("ŞOFÖR");
        QTest::newRow("utf-8 without bom") << QByteArray("ŞOFÖR") << QStringLiteral("ŞOFÖR");
        // DE would start a two-byte UTF-8 sequence, but the O after it can't continue one, so the
        // bytes are not valid UTF-8 and are read as CP1254.
        QTest::newRow("cp1254") << QByteArray("\xDEOF\xD6R") << QStringLiteral("ŞOFÖR");
        // The size is given because the bytes contain a zero, at which the constructor would
        // otherwise stop.
        QTest::newRow("utf-16le bom") << QByteArray("\xFF\xFE\x5E\x01O\0", 6) << QStringLiteral("ŞO");
        QTest::newRow("utf-16be bom") << QByteArray("\xFE\xFF\x01\x5E\0O", 6) << QStringLiteral("ŞO");
    }
    void decodeTextFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(DecodeTextFile(bytes), text);
    }
};

TOVRELT_TEST_MAIN_CORE(TestCodePage)
#include "test_codepage.moc"

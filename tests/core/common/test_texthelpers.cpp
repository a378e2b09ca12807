/*
 * Checks the text rules for plates, numbers, weights, money, dates, file names, ticket lines and
 * typed quantities. Most tests are tables of input and expected text, each row pinning one edge of
 * a rule, so a changed row means changed output for the callers. The functions are called directly
 * and share no state here, apart from the format settings passed to or returned by some of them.
 * Note that weights use a point for thousands and a comma for decimals, while money text does the
 * opposite.
 */
#include "quantitytext.h"
#include "testhome.h"
#include "texthelpers.h"

#include <QCoreApplication>
#include <QtTest>

class TestTextHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void normalizePlate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Blanks are put where a run of digits meets a run of other characters.
        QTest::newRow("digits letters digits") << "34abc123"
                                               << "34 ABC 123";
        QTest::newRow("typed with blanks") << "34 ab 1234"
                                           << "34 AB 1234";
        // Typed blanks are all taken out before the runs are split, so their number and place
        // don't matter.
        QTest::newRow("extra blanks removed") << "  34  AB   1234 "
                                              << "34 AB 1234";
        // The blank before the letter run is written even when no digits come first, hence the
        // leading one.
        QTest::newRow("letter first keeps one blank") << "ab123"
                                                      << " AB 123";
        // Anything that is not a digit belongs to the letter run, so the hyphens stay and "-AB-"
        // is one run.
        QTest::newRow("hyphen joins the letter run") << "16-AB-123"
                                                     << "16 -AB- 123";
        QTest::newRow("blanks only") << "   "
                                     << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("digits only") << "06123"
                                     << "06123";
        // Both ı and i become the plain I; Turkish upper-casing would turn i into İ and give a
        // second spelling of the same plate.
        QTest::newRow("dotless i upper-cased") << "34ıi12"
                                               << "34 II 12";
        QTest::newRow("already normal is stable") << "34 ABC 123"
                                                  << "34 ABC 123";
    }
    void normalizePlate()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(NormalizePlateText(text), expected);
        // Normalizing twice must change nothing more, so stored plates can be passed through
        // again. The row with the leading blank tests this hardest.
        QCOMPARE(NormalizePlateText(NormalizePlateText(text)), expected);
    }

    void stripLeadingZeros_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("007") << "007"
                             << "7";
        // At least one digit is left, and an empty text also reads as "0".
        QTest::newRow("000") << "000"
                             << "0";
        QTest::newRow("empty") << ""
                               << "0";
        // Only zeros at the very start are removed; a blank before them ends the search at once.
        QTest::newRow("blank stops") << " 07"
                                     << " 07";
        // Once the zeros are gone only blanks remain, which count as empty and give "0".
        QTest::newRow("zeros then blanks") << "00  "
                                           << "0";
        QTest::newRow("inner zeros stay") << "01020"
                                          << "1020";
    }
    void stripLeadingZeros()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(StripLeadingZeros(text), expected);
    }

    void groupThousands_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("999") << "999"
                             << "999";
        QTest::newRow("1000") << "1000"
                              << "1.000";
        QTest::newRow("seven digits") << "9876543"
                                      << "9.876.543";
        QTest::newRow("15 digits") << "123456789012345"
                                   << "123.456.789.012.345";
        // Fifteen characters is the longest text that gets grouped; a longer one gives "0", not a
        // shortened number.
        QTest::newRow("16 digits") << "1234567890123456"
                                   << "0";
        // A text that already holds a comma is returned as it came.
        QTest::newRow("comma unchanged") << "12,5"
                                         << "12,5";
        // Grouping this again would count the point as a character and give "1..234".
        QTest::newRow("already grouped") << "1.234"
                                         << "1.234";
        QTest::newRow("empty") << ""
                               << "";
        // The sign is set aside first. Counted as a character, it would form a group of its own
        // and give "-.123.456".
        QTest::newRow("sign stays in front") << "-123456"
                                             << "-123.456";
        QTest::newRow("sign and three digits") << "-123"
                                               << "-123";
        QTest::newRow("sign and four digits") << "-1234"
                                              << "-1.234";
        QTest::newRow("plus sign") << "+1234"
                                   << "+1.234";
        // The sign doesn't count towards the limit of 15 either.
        QTest::newRow("sign and 15 digits") << "-123456789012345"
                                            << "-123.456.789.012.345";
        // Characters are counted from the right without checking that they are digits.
        QTest::newRow("every character counts") << "12a456"
                                                << "12a.456";
    }
    void groupThousands()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(GroupThousands(text), expected);
    }

    // One rule for every weight: whole kilograms grouped, the decimals the value has after ",".
    void formatWeight_data()
    {
        QTest::addColumn<double>("kg");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << 15940.0 << "15.940";
        QTest::newRow("quarter") << 11029.25 << "11.029,25";
        // The sum has no exact binary form, yet it must show one decimal and no trailing noise.
        QTest::newRow("a tenth from a sum") << 1000.4 + 1000.4 << "2.000,8";
        QTest::newRow("grams") << 0.125 << "0,125";
        // Rounded to three decimals this is 12.000; the zeros and the comma are then dropped.
        QTest::newRow("below a gram rounds") << 12.0004 << "12";
        QTest::newRow("small") << 980.0 << "980";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative") << -1500.5 << "-1.500,5";
        // This is above 2147483647, so the whole part must not pass through a signed 32-bit
        // integer.
        QTest::newRow("billions") << 3000015340.0 << "3.000.015.340";
    }
    void formatWeight()
    {
        QFETCH(double, kg);
        QFETCH(QString, expected);
        QCOMPARE(FormatWeight(kg), expected);
    }

    void formatMoney_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withDecimals");
        QTest::addColumn<QString>("expected");
        // A whole number gets ".00", but decimals that are there are not filled up, as the next
        // row shows.
        QTest::newRow("whole number") << "1234" << true << "1,234.00";
        QTest::newRow("one decimal not padded") << "12.5" << true << "12.5";
        // Further decimals are cut off; rounding would give .1235 at the end.
        QTest::newRow("at most four decimals") << "1234567.123456" << true << "1,234,567.1234";
        // With an integer part of zero the result is "0" and the decimals are not shown.
        QTest::newRow("zero integer part") << "0.5" << true << "0";
        QTest::newRow("zero integer part 0.75") << "0.75" << true << "0";
        // The comma is taken out before the text is read as a number, and grouping then puts it
        // back.
        QTest::newRow("first comma removed") << "1,234.5" << true << "1,234.5";
        QTest::newRow("negative") << "-1234.5" << true << "-1,234.5";
        // The decimals are cut, not rounded, so .9 doesn't raise the last digit.
        QTest::newRow("without decimals") << "1234567.9" << false << "1,234,567";
        QTest::newRow("zero without decimals is empty") << "0" << false << "";
        QTest::newRow("below thousand") << "999" << true << "999.00";
    }
    void formatMoney()
    {
        QFETCH(QString, text);
        QFETCH(bool, withDecimals);
        QFETCH(QString, expected);
        // Starts as false, so the true checked below must have been set by the call.
        bool ok = false;
        QCOMPARE(FormatMoneyText(text, withDecimals, &ok), expected);
        QVERIFY(ok);
    }

    void formatMoney_notANumber_reportsFailure()
    {
        // Starts as true, so the first call has to clear it. A failure gives an empty text, and
        // since a zero without decimals is empty too, the flag is what tells them apart.
        bool ok = true;
        QCOMPARE(FormatMoneyText("12a.5", true, &ok), QString());
        QVERIFY(!ok);
        QCOMPARE(FormatMoneyText("", true, &ok), QString());
        QVERIFY(!ok);
    }

    void realToIntViaText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("positive fraction") << 12.9 << qint64(12);
        // The fraction is dropped toward zero; rounding down would give -13.
        QTest::newRow("negative toward zero") << -12.9 << qint64(-12);
        QTest::newRow("whole") << 1500.0 << qint64(1500);
        // With 15 significant digits the text reads 3, so the result is 3, where a plain cast
        // would give 2.
        QTest::newRow("15 significant digits round up") << 2.9999999999999996 << qint64(3);
        // As text this is 1 with a negative exponent; taking the digits in front as the integer
        // would give 1.
        QTest::newRow("tiny value in exponent form") << 0.000001 << qint64(0);
        // The exponent must be applied here too, or 1.5e16 would end as 1.
        QTest::newRow("large value in exponent form") << 1.5e16 << qint64(15000000000000000);
    }
    void realToIntViaText()
    {
        QFETCH(double, value);
        QFETCH(qint64, expected);
        QCOMPARE(RealToIntViaText(value), expected);
    }

    void numberChecks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("digitsOnly");
        QTest::addColumn<bool>("decimal");
        QTest::newRow("digits") << "12340" << true << true;
        // Neither check trims its text, so a caller that allows blanks must remove them first.
        QTest::newRow("leading blank") << " 12" << false << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("blanks") << "  " << false << false;
        QTest::newRow("decimal") << "12.5" << false << true;
        QTest::newRow("negative decimal") << "-12.5" << false << true;
        QTest::newRow("two separators") << "1.2.5" << false << false;
        QTest::newRow("two signs") << "--12" << false << false;
        // A sign is accepted only as the first character, and only once.
        QTest::newRow("sign inside") << "12-5" << false << false;
        QTest::newRow("sign alone") << "-" << false << false;
        // A sign or a separator needs digits with it to count as a number.
        QTest::newRow("separator alone") << "." << false << false;
        QTest::newRow("comma is no decimal separator") << "12,5" << false << false;
        QTest::newRow("letter") << "12a" << false << false;
        // Only 0 to 9 count. QChar::isDigit would accept these digits too, so it can't be the
        // whole test.
        QTest::newRow("arabic-indic digits") << "١٢" << false << false;
    }
    void numberChecks()
    {
        QFETCH(QString, text);
        QFETCH(bool, digitsOnly);
        QFETCH(bool, decimal);
        QCOMPARE(IsDigitsOnly(text), digitsOnly);
        QCOMPARE(IsDecimalText(text), decimal);
    }

    void isDecimalText_followsDecimalSeparator()
    {
        // The separator comes from the settings passed in, and the other mark is then refused; no
        // text passes with both.
        FormatSettings comma;
        comma.decimalSeparator = u',';
        QVERIFY(IsDecimalText("12,5", comma));
        QVERIFY(!IsDecimalText("12.5", comma));
    }

    void separators_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("withoutDots");
        QTest::addColumn<QString>("separatorsOnce");
        QTest::newRow("version") << "3.1.20.7"
                                 << "31207"
                                 << "31.20.7";
        // RemoveDots takes out four dots at most, so the fifth stays. RemoveSeparatorsOnce takes
        // out just the first dot.
        QTest::newRow("fifth dot stays") << "1.2.3.4.5.6"
                                         << "12345.6"
                                         << "12.3.4.5.6";
        QTest::newRow("weight") << "12.340"
                                << "12340"
                                << "12340";
        // RemoveSeparatorsOnce removes the first dot, the first comma and the first blank, one of
        // each: "1.2,3 4" becomes "1234" and the rest is left alone.
        QTest::newRow("one of each") << "1.2,3 4.5,6 7"
                                     << "12,3 45,6 7"
                                     << "1234.5,6 7";
        QTest::newRow("none") << "123"
                              << "123"
                              << "123";
    }
    void separators()
    {
        QFETCH(QString, text);
        QFETCH(QString, withoutDots);
        QFETCH(QString, separatorsOnce);
        QCOMPARE(RemoveDots(text), withoutDots);
        QCOMPARE(RemoveSeparatorsOnce(text), separatorsOnce);
    }

    void formatSettings_startupAndDayFirst()
    {
        const FormatSettings startup = ApplyFormatSettings();
        QCOMPARE(startup.thousandsSeparator, QChar(u','));
        QCOMPARE(startup.decimalSeparator, QChar(u'.'));
        QCOMPARE(startup.timeSeparator, QChar(u':'));
        const QDateTime t(QDate(2026, 12, 5), QTime(9, 8, 7));
        QCOMPARE(startup.formatDate(t.date()), QString("2026-12-05"));
        QCOMPARE(startup.formatTime(t.time()), QString("09:08:07"));
        // Day-first settings change the order and separator of the date, but the decimal separator
        // stays a point.
        QCOMPARE(FormatSettings::dayMonthYear().formatDate(t.date()), QString("05.12.2026"));
        QCOMPARE(FormatSettings::dayMonthYear().decimalSeparator, QChar(u'.'));
    }

    void timestamps()
    {
        const QDateTime t(QDate(2026, 12, 15), QTime(10, 11, 12));
        // True gives a two-digit year and 12 digits in all; false gives the full year and 14
        // digits.
        QCOMPARE(TimestampDigits(true, t), QString("261215101112"));
        QCOMPARE(TimestampDigits(false, t), QString("20261215101112"));
        // Month, day and time parts below 10 keep their zero, so the length is fixed and stamps of
        // one kind sort by time as text.
        const QDateTime early(QDate(2027, 1, 2), QTime(3, 4, 5));
        QCOMPARE(TimestampDigits(true, early), QString("270102030405"));
        QCOMPARE(TimestampDigits(false, QDateTime(QDate(2026, 6, 1), QTime(23, 0, 0))),
                 QString("20260601230000"));
        QCOMPARE(MonthYearStamp(QDate(2026, 12, 15)), QString("12_2026"));
        QCOMPARE(MonthYearStamp(QDate(2027, 3, 1)), QString("03_2027"));
    }

    void toDosTurkish()
    {
        const QString word = ToDosTurkish(QStringLiteral("ŞIĞIR"));
        QCOMPARE(word.size(), 5);
        const QList<int> expected{158, 73, 166, 73, 82};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(word.at(i).unicode(), expected.at(i));

        const QString letters = QStringLiteral("ÇüçıöİÖÜŞşĞğIi a1");
        // The codes stand in the order of the letters above. ı and İ have codes of their own, and
        // the plain I, i, blank, letter and digit pass through unchanged.
        const QList<int> codes{0x80, 0x81, 0x87, 0x8D, 0x94, 0x98, 0x99, 0x9A, 0x9E,
                               0x9F, 0xA6, 0xA7, 'I',  'i',  ' ',  'a',  '1'};
        const QString converted = ToDosTurkish(letters);
        // The lengths are compared first, because a failed QCOMPARE leaves the test and so keeps
        // the loop from reading past the end.
        QCOMPARE(converted.size(), codes.size());
        for (int i = 0; i < codes.size(); ++i)
            QCOMPARE(converted.at(i).unicode(), codes.at(i));
    }

    void mechanicalText()
    {
        QCOMPARE(PadLeftBlanks("abc", 6), QString("   abc"));
        // The number is the total width to reach, and a longer text is never cut.
        QCOMPARE(PadLeftBlanks("abcdefg", 3), QString("abcdefg"));
        // Here the number is how many blanks to add, whatever the length of the text.
        QCOMPARE(PrefixSpaces("ab", 3), QString("   ab"));
        // A text of nothing but blanks gives an empty result, with no blanks put in front.
        QCOMPARE(PrefixSpaces("   ", 3), QString());
        QCOMPARE(ReplaceAllText("Kg kg KG x", "kg", "Ton"), QString("Ton Ton Ton x"));
        // An empty search text matches everywhere, so it must leave the text as it is.
        QCOMPARE(ReplaceAllText("abc", "", "x"), QString("abc"));
        QVERIFY(StartsWithText("  Tovrelt", "tov", true));
        // The last argument says whether case is ignored; leading blanks are skipped either way,
        // as the next check shows.
        QVERIFY(!StartsWithText("  Tovrelt", "tov", false));
        QVERIFY(StartsWithText("  Tovrelt", "Tov", false));
        // Only the first ampersand, the shortcut mark, is removed; the one between the words is
        // text.
        QCOMPARE(RemoveAmpersand("&Kaydet & Çık"), QString("Kaydet & Çık"));
        QCOMPARE(RemoveAmpersand("Kaydet"), QString("Kaydet"));
        QCOMPARE(BoolToOkText(true), QString("OK"));
        QCOMPARE(BoolToOkText(false), QString("NOTOK"));
        QCOMPARE(BoolToDigit(true), QString("1"));
        QCOMPARE(BoolToDigit(false), QString("0"));
        QCOMPARE(ByteToHex(10), QString("0A"));
        QCOMPARE(ByteToHex(255), QString("FF"));
        QCOMPARE(ByteToHex(0), QString("00"));
        QCOMPARE(MaxOfReals({1.5, -2, 7.25, 7.0}), 7.25);
        // With all values negative, a search that starts from 0 would wrongly give 0.
        QCOMPARE(MaxOfIntegers({-5, -2, -9}), qint64(-2));
        // -0.0 and 0.0 compare as equal, so the first one must be kept, and only its sign bit can
        // show that.
        QVERIFY(std::signbit(MaxOfReals({-0.0, 0.0})));
        // An empty list gives 0 and is not an error.
        QCOMPARE(MaxOfReals({}), 0.0);
    }

    void fileNamePart_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("withExtension");
        QTest::addColumn<QString>("expected");
        // The key chooses the part in upper or lower case; withExtension decides between the two
        // forms of the name.
        QTest::newRow("name with extension") << "/data/Temp/log.txt"
                                             << "AD" << true << "log.txt";
        QTest::newRow("name without extension") << "/data/Temp/log.txt"
                                                << "ad" << false << "log";
        QTest::newRow("last dot is the extension") << "/d/a.tar.gz"
                                                   << "AD" << false << "a.tar";
        // DIR leaves out the final separator, while PATH in the next row keeps it.
        QTest::newRow("dir") << "/data/Temp/log.txt"
                             << "Dir" << true << "/data/Temp";
        QTest::newRow("path") << "/data/Temp/log.txt"
                              << "PATH" << true << "/data/Temp/";
        QTest::newRow("ext") << "/data/Temp/log.txt"
                             << "ext" << true << ".txt";
        QTest::newRow("no ext") << "/data/Temp/log"
                                << "EXT" << true << "";
        // Backslashes are separators on every system, so Windows paths can also be taken apart
        // elsewhere.
        QTest::newRow("windows dir") << "C:\\Tovrelt\\Temp\\a.prn"
                                     << "DIR" << true << "C:\\Tovrelt\\Temp";
        QTest::newRow("windows path") << "C:\\Tovrelt\\a.prn"
                                      << "PATH" << true << "C:\\Tovrelt\\";
        // Without its separator the root would be an empty text, and "C:" would no longer name the
        // root of the drive, so DIR keeps it for both.
        QTest::newRow("root dir keeps separator") << "/a.txt"
                                                  << "DIR" << true << "/";
        QTest::newRow("drive root keeps separator") << "C:\\a.txt"
                                                    << "DIR" << true << "C:\\";
        QTest::newRow("bare name has no dir") << "a.txt"
                                              << "DIR" << true << "";
        // The dot has to be looked for after the last separator, or ".x/name" would be taken for
        // the extension.
        QTest::newRow("dot in folder is no extension") << "/d.x/name"
                                                       << "EXT" << true << "";
        // An unknown key gives this fixed message and not an empty text, which is a normal answer
        // for a missing part.
        QTest::newRow("unknown key") << "/d/a.txt"
                                     << "NAME" << true << "HATALI BILGI";
    }
    void fileNamePart()
    {
        QFETCH(QString, path);
        QFETCH(QString, key);
        QFETCH(bool, withExtension);
        QFETCH(QString, expected);
        QCOMPARE(FileNamePart(path, key, withExtension), expected);
    }

    void isValidFileName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("full path") << "/data/Temp/Tovrelt3_Error_26_12.txt" << true;
        // The colon of the drive is allowed because only the part after the last separator is
        // judged.
        QTest::newRow("windows path") << "C:\\Temp\\x.txt" << true;
        QTest::newRow("folder only") << "/data/Temp/" << false;
        // A name made of blanks counts as no name.
        QTest::newRow("blank name") << "/data/Temp/  " << false;
        QTest::newRow("colon in name") << "/data/a:b.txt" << false;
        QTest::newRow("empty") << "" << false;
    }
    void isValidFileName()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(IsValidFileName(text), valid);
    }

    // One rule turns ticket lines around for right-to-left languages, on paper and in the editor.
    void swapColonSides_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        // Both sides are trimmed and joined again with " : ", whatever blanks stood around the
        // colon before.
        QTest::newRow("label colon value") << "Plaka: 34 ABC 123"
                                           << "34 ABC 123 : Plaka";
        QTest::newRow("no blanks") << "Net:1250"
                                   << "1250 : Net";
        // Turning at a colon would tear a clock time apart, so a line with a time stays as it is,
        // label included.
        QTest::newRow("time keeps it") << "Tarih : 15.12.2026 10:42"
                                       << "Tarih : 15.12.2026 10:42";
        // Without a colon the line comes back unchanged, outer blanks too, so rulers and centred
        // lines keep their place.
        QTest::newRow("no colon") << "  ----  "
                                  << "  ----  ";
        // The value side is empty, yet the separator is still written whole, which leaves a blank
        // at the front.
        QTest::newRow("empty value") << "Şoför :"
                                     << " : Şoför";
    }
    void swapColonSides()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QCOMPARE(SwapColonSides(line), expected);
    }
    void swapColonSidesInText_keepsLineBreaks()
    {
        // Every line is turned on its own and its break is put back as it was: CRLF stays CRLF, LF
        // stays LF, and the empty line remains.
        QCOMPARE(SwapColonSidesInText(QStringLiteral("Plaka: 34 AB 1\r\nSaat 10:42:00\r\n\nNet:5")),
                 QStringLiteral("34 AB 1 : Plaka\r\nSaat 10:42:00\r\n\n5 : Net"));
        QCOMPARE(SwapColonSidesInText(QString()), QString());
    }

    // Typed and imported quantities: one rule for every window and import.
    void typedQuantity_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("read");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("why");
        // The last column holds a word that the refusal text must contain; it is empty for
        // quantities that are read.
        QTest::newRow("plain") << "1250" << true << 1250.0 << "";
        QTest::newRow("point decimals") << "12.5" << true << 12.5 << "";
        QTest::newRow("comma decimals") << "12,5" << true << 12.5 << "";
        // Four digits after a single mark can't be a thousands group, so the mark is a decimal
        // one.
        QTest::newRow("four decimals") << "1.2500" << true << 1.25 << "";
        // When both marks occur, the last one is the decimal mark and the other groups thousands,
        // so 1.250,5 and 1,250.5 are the same number.
        QTest::newRow("both marks, comma last") << "1.250,5" << true << 1250.5 << "";
        QTest::newRow("both marks, point last") << "1,250.5" << true << 1250.5 << "";
        // A mark that occurs twice can't be a decimal one, so 1.250.000 is read as groups.
        QTest::newRow("one mark repeated groups") << "1.250.000" << true << 1250000.0 << "";
        QTest::newRow("blanks around") << " 40 " << true << 40.0 << "";
        // This could mean 1.25 or 1250. It is refused as ambiguous, because a guess could be wrong
        // by a factor of a thousand.
        QTest::newRow("point and three digits") << "1.250" << false << 0.0 << "belirsiz";
        QTest::newRow("comma and three digits") << "1,250" << false << 0.0 << "belirsiz";
        // With the comma as decimal mark, the point has to group thousands, but only two digits
        // follow it.
        QTest::newRow("bad groups") << "12.50,5" << false << 0.0 << "sayı olmayan";
        // The point comes last and would be the decimal mark, yet it occurs twice.
        QTest::newRow("two decimal marks") << "1,250.5.1" << false << 0.0 << "sayı olmayan";
        QTest::newRow("sign") << "-3" << false << 0.0 << "sayı olmayan";
        QTest::newRow("letters") << "12kg" << false << 0.0 << "sayı olmayan";
        QTest::newRow("mark without digits") << "12." << false << 0.0 << "sayı olmayan";
        QTest::newRow("empty") << "  " << false << 0.0 << "boş";
    }
    void typedQuantity()
    {
        QFETCH(QString, typed);
        QFETCH(bool, read);
        QFETCH(double, value);
        QFETCH(QString, why);
        const TypedQuantity q = TypedQuantity::read(typed);
        // Checked before the value is read: on a mismatch QCOMPARE leaves the test, so an empty
        // optional is never dereferenced.
        QCOMPARE(q.value.has_value(), read);
        if (read)
            QCOMPARE(*q.value, value);
        QVERIFY2(q.why.contains(why), qPrintable(q.why));
        // Every text contains an empty one, so the check above proves nothing for quantities that
        // are read; this one makes sure that a reason is given exactly when there is no value.
        QCOMPARE(q.why.isEmpty(), read);
    }
};

TOVRELT_TEST_MAIN_CORE(TestTextHelpers)
#include "test_texthelpers.moc"

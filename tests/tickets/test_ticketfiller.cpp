/*
 * Checks how template lines turn into ticket text. A line with bracketed placeholders, a fill
 * profile and a record's values go into TicketFiller, and the text that comes back is compared
 * with rows written out by hand. Each slot whose name ends in _data builds the table for the slot
 * of the same name, which Qt Test then runs once per row. In fill() the profile's name picks the
 * path: raw profiles go through fillRaw(), which may turn one line into several, the others
 * through fillLine(), which gives one text with two font flags. The remaining slots cover padding
 * and cutting to fixed widths, ticket numbers, and date and time texts.
 */
#include "testhome.h"
#include "ticketfiller.h"
#include "ticketrecords.h"

#include <QtTest>

class TestTicketFiller : public QObject
{
    Q_OBJECT

private:
    // Rows name their profile as text, and this turns the name back into the profile. The
    // comparison is exact, and a name that matches none of the six falls through to the test
    // printer's profile, so a new profile needs its own branch here before rows can use it.
    static TicketFillProfile profile(const QString &name)
    {
        if (name == u"entryPrinter")
            return TicketFillProfile::entryPrinter();
        if (name == u"entryRaw")
            return TicketFillProfile::entryRaw();
        if (name == u"exitPrinter")
            return TicketFillProfile::exitPrinter();
        if (name == u"exitRaw")
            return TicketFillProfile::exitRaw();
        if (name == u"reprintPrinter")
            return TicketFillProfile::reprintPrinter();
        if (name == u"reprintRaw")
            return TicketFillProfile::reprintRaw();
        return TicketFillProfile::testPrinter();
    }
    // The ending alone decides which path fill() takes, in exact case, so the name of a raw
    // profile has to end in "Raw".
    static bool isRaw(const QString &name) { return name.endsWith(u"Raw"); }

private slots:
    void fill_data();
    void fill();
    void fixedWidths_data();
    void fixedWidths();
    void yazdirmaList_marksInFront();
    void rawFill_usesEveryLine();
    void reprintTicketNo_dropsLeadingC();
    void dateAndTimeTexts_data();
    void dateAndTimeTexts();
};

// Each row streams its values in the order of the columns below: profile, tricky, line, expected,
// font1, font2. Qt Test checks the type of each value against its column, but the two neighbouring
// font flags are both bool, so swapping them goes unnoticed until the comparison.
void TestTicketFiller::fill_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<bool>("tricky");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("expected"); // raw: the lines; printer: the one line's text
    QTest::addColumn<bool>("font1");
    QTest::addColumn<bool>("font2");

    // Control characters have no visible form, so they are built from their codes and joined into
    // the expected strings: [#27] in a raw template must come out as the one character esc.
    const QString esc(QChar(27));
    const QString so(QChar(14));
    const QString dc2(QChar(18));
    const QString si(QChar(15));
    // The return type is spelled out because QTestData cannot be copied: the lambda has to hand on
    // the reference that newRow() gives, so that the values streamed after it land in that row.
    auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };

    // Letter case of placeholders.
    row("printer/upper plate") << "entryPrinter" << false << "P: [PLAKANO]" << QStringList{"P: 34 ŞĞ 1234"}
                               << false << false;
    row("printer/lower plate") << "entryPrinter" << false << "P: [plakano]" << QStringList{"P: 34 ŞĞ 1234"}
                               << false << false;
    // Raw matching keeps to the letter case: the same lower-case name that the printer profile
    // fills in the row above is plain text here, brackets included.
    row("raw/lower plate stays") << "entryRaw" << false << "P: [plakano]" << QStringList{"P: [plakano]"}
                                 << false << false;
    // Only the inner pair belongs to the placeholder. The outer brackets are ordinary text and
    // stay round the value.
    row("printer/brackets round a placeholder")
        << "entryPrinter" << false << "[[plakano]]" << QStringList{"[34 ŞĞ 1234]"} << false << false;
    // Without its closing bracket the name is no placeholder, and the rest of the line must
    // survive as typed.
    row("printer/placeholder cut at the end")
        << "entryPrinter" << false << "x[PLAKAN" << QStringList{"x[PLAKAN"} << false << false;
    row("printer/every occurrence") << "exitPrinter" << false << "[FISNO]-[fisno]" << QStringList{"125-125"}
                                    << false << false;

    // Markup: system printer only.
    row("printer/F1 first removed") << "entryPrinter" << false << "<F1>[PLAKANO]<F1>"
                                    << QStringList{"34 ŞĞ 1234<F1>"} << true << false;
    // The mark may stand inside the text: it is taken out, "ab" and "c" close up, and the flag
    // applies to the line as a whole.
    row("printer/F2") << "entryPrinter" << false << "ab<F2>c" << QStringList{"abc"} << false << true;
    row("printer/F1 and F2") << "entryPrinter" << false << "<F2><F1>x" << QStringList{"x"} << true << true;
    // Both <b> marks become ESC, the opening and the closing one alike. The next row shows that
    // </b> and <B> are not taken for it.
    row("printer/bold is ESC") << "entryPrinter" << false << "<b>A<b>" << QStringList{esc + "A" + esc}
                               << false << false;
    row("printer/other tags as written")
        << "entryPrinter" << false << "<i>x</b></i><B>" << QStringList{"<i>x</b></i><B>"} << false << false;
    row("printer/codes as text") << "entryPrinter" << false << "[#27][#13]" << QStringList{"[#27][#13]"}
                                 << false << false;
    row("raw/markup as text") << "entryRaw" << false << "<F1><b>x" << QStringList{"<F1><b>x"} << false
                              << false;

    // Printer codes: raw only.
    row("raw/codes") << "entryRaw" << false << "[#27][#14]A[#18][#15]"
                     << QStringList{esc + so + "A" + dc2 + si} << false << false;
    // A break code ends the output line, so one template line gives two list entries and the code
    // itself is gone from both.
    row("raw/CR splits") << "exitRaw" << false << "a[#13]b" << QStringList{"a", "b"} << false << false;
    row("raw/CR LF one break") << "exitRaw" << false << "a[#13][#10]b" << QStringList{"a", "b"} << false
                               << false;
    // The order matters: CR followed by LF counts as one break, but LF followed by CR counts as
    // two, which leaves an empty line between "a" and "b".
    row("raw/LF CR two breaks") << "exitRaw" << false << "a[#10][#13]b" << QStringList{"a", "", "b"} << false
                                << false;
    // A break opens a new line even when nothing follows it, hence the empty last entry.
    row("raw/break at end") << "exitRaw" << false << "a[#10]" << QStringList{"a", ""} << false << false;

    // The entry ticket's values.
    row("entry printer/weights") << "entryPrinter" << false << "[TARTIM1]|[TARTIM2]|[NET]"
                                 << QStringList{"12340 Kg.|12340 Kg.|12340 Kg."} << false << false;
    // Weights are set right-aligned in 10 places before the unit, so 12340 gets five blanks in
    // front. The second weight is a dash although the same record holds 4210, as the exit rows
    // show, and the net repeats the first weight.
    row("entry raw/weights") << "entryRaw" << false << "[TARTIM1]|[TARTIM2]|[NET]"
                             << QStringList{"     12340Kg.|-|     12340Kg."} << false << false;
    // The entry and exit placeholders both give the current moment here, not the record's stored
    // entry time of 14.12.2026 08:05:09.
    row("entry printer/now") << "entryPrinter" << false << "[GTARIHI] [GSAATI] [CTARIHI] [CSAATI]"
                             << QStringList{"15.12.2026 10:11:12 15.12.2026 10:11:12"} << false << false;
    // The raw entry ticket fills the exit date with 10 blanks and the exit time with 8, the
    // lengths of a printed date and time, so text after them keeps its column. The destination
    // shrinks to one blank.
    row("entry raw/exit blanks") << "entryRaw" << false << "[GTARIHI]|[CTARIHI]|[CSAATI]|[GIDECEGIYER]"
                                 << QStringList{"15.12.2026|          |        | "} << false << false;
    // These placeholders give fixed words from the profile instead of the record's values: compare
    // [MUSTERIVD], which is "Gölcük" on the exit ticket below.
    row("entry printer/fixed texts")
        << "entryPrinter" << false << "[MALKOD] [MUSTERIKOD] [MUSTERIADRES] [MUSTERIVD] [MUSTERIVDNO] [FIRMA]"
        << QStringList{"MalKodu MüsteriKodu MüsteriAdres MüsteriVD MüsteriVDNO Firma"} << false << false;
    row("entry printer/destination is origin")
        << "entryPrinter" << false << "[GIDECEGIYER]" << QStringList{"GÜNEŞLİ OCAK"} << false << false;
    row("entry raw/unknown stays") << "entryRaw" << false << "[MALKOD][FIRMA][PLAKA]"
                                   << QStringList{"[MALKOD][FIRMA][PLAKA]"} << false << false;
    // Known to the profile but without a value: they become blanks of fixed length, 45, 20 and 17,
    // rather than staying as typed like the unknown ones above.
    row("entry raw/blank fields") << "entryRaw" << false << "[ADRES]|[VD]|[KOD]"
                                  << QStringList{QString(45, ' ') + "|" + QString(20, ' ') + "|" +
                                                 QString(17, ' ')}
                                  << false << false;
    // The plate has exactly 10 characters and gets no padding; the officer's name has 10 and is
    // filled up to 18. The closing bar makes the blanks at the end visible in a failure message.
    row("entry raw/plate and officer widths")
        << "entryRaw" << false << "[PLAKANO]|[KANTARMEMURU]|" << QStringList{"34 ŞĞ 1234|Ayşe Çelik        |"}
        << false << false;
    row("entry raw/fills dotted I") << "entryRaw" << false << "[IRSALIYENO]" << QStringList{"İR-778"} << false
                                    << false;

    // The exit ticket's values.
    row("exit printer/tax fields") << "exitPrinter" << false << "[MUSTERIVD]/[MUSTERIVDNO]"
                                   << QStringList{"Gölcük/1234567890"} << false << false;
    // Entry date and time come from the record, exit date and time from the current moment, so the
    // two pairs must differ.
    row("exit printer/entry and now")
        << "exitPrinter" << false << "[GTARIHI] [GSAATI] > [CTARIHI] [CSAATI]"
        << QStringList{"14.12.2026 08:05:09 > 15.12.2026 10:11:12"} << false << false;
    row("exit printer/weights as shown") << "exitPrinter" << false << "[TARTIM1] [TARTIM2] [NET]"
                                         << QStringList{"12340 4210 8130"} << false << false;
    row("exit raw/weights") << "exitRaw" << false << "[TARTIM2]" << QStringList{"      4210Kg."} << false
                            << false;
    // [PLAKA] is filled here although the raw entry profile leaves it alone. The seven blanks are
    // the template's own one plus six that bring 8130 up to 10 places.
    row("reprint raw/old plate, no unit")
        << "reprintRaw" << false << "[PLAKA] [NET]" << QStringList{"34 ŞĞ 1234       8130"} << false << false;
    // A reprint shows the exit time stored in the record, 09:10:11, and not the current 10:11:12
    // that the exit ticket prints.
    row("reprint printer/exit time stored") << "reprintPrinter" << false << "[CTARIHI] [CSAATI] [MALKOD]"
                                            << QStringList{"15.12.2026 09:10:11 [MALKOD]"} << false << false;

    // Values that look like template items stay text.
    row("tricky printer/value # is no mark")
        << "entryPrinter" << true << "[PLAKANO]" << QStringList{"#34 AB 1"} << false << false;
    // Font marks count only when the template holds them. Tags that arrive inside a value are
    // printed as text and leave both flags false.
    row("tricky printer/value tags") << "entryPrinter" << true << "[GELISYERI]" << QStringList{"£5 <F1><b>"}
                                     << false << false;
    // Filled values are not searched again: the customer's name reads "[FISNO]" and stays so,
    // while the template's own [FISNO] becomes 125.
    row("tricky printer/placeholder in value")
        << "entryPrinter" << true << "[MUSTERIADI] [FISNO]" << QStringList{"[FISNO] 125"} << false << false;
    // The template's [#27] turns into ESC, but the same notation inside the driver's name is kept
    // as text, so its [#13] does not start a new line.
    row("tricky raw/code in value") << "entryRaw" << true << "[#27][SOFORADI]"
                                    << QStringList{esc + "[#27][#14]X[#13]Y"} << false << false;
    // The width counts the characters of the value as text: "[#27]E" has 6, so four blanks follow.
    row("tricky raw/plate code") << "entryRaw" << true << "[PLAKANO]|" << QStringList{"[#27]E    |"} << false
                                 << false;
    row("tricky raw/control characters")
        << "entryRaw" << true << "[KANTARMEMURU]|" << QStringList{" E                |"} << false << false;
    row("tricky raw/hash") << "entryRaw" << true << "[MALCINSI][GELISYERI]" << QStringList{"#£5 <F1><b>"}
                           << false << false;
}

void TestTicketFiller::fill()
{
    QFETCH(QString, profile);
    QFETCH(bool, tricky);
    QFETCH(QString, line);
    QFETCH(QStringList, expected);
    QFETCH(bool, font1);
    QFETCH(bool, font2);

    const TicketValues values = tricky ? trickyRecord() : turkishRecord();
    // The fetched variable profile hides the static function of the same name, so the call needs
    // the class name in front.
    const TicketFillProfile p = TestTicketFiller::profile(profile);
    if (isRaw(profile)) {
        // The whole list is compared, because the number of lines is part of the result. The font
        // columns of raw rows are not looked at.
        QCOMPARE(TicketFiller::fillRaw({line}, p, values), expected);
    } else {
        const FilledLine filled = TicketFiller::fillLine(line, p, values);
        // value(0) gives an empty string for an empty list, where at(0) would stop the program.
        QCOMPARE(filled.text, expected.value(0));
        QCOMPARE(filled.font1, font1);
        QCOMPARE(filled.font2, font2);
    }
}

// Widths travel as plain int and are cast back to TicketWidth in fixedWidths(). For weights, 10 is
// a minimum: shorter ones get blanks in front, and one of 12 digits comes through whole, since a
// cut number would be a wrong number.
void TestTicketFiller::fixedWidths_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const int weight = int(TicketWidth::Weight10);
    const int plate = int(TicketWidth::Plate10);
    const int name = int(TicketWidth::Name18);
    QTest::newRow("weight right-aligned") << weight << "12340"
                                          << "     12340";
    QTest::newRow("weight of 10 whole") << weight << "1234567890"
                                        << "1234567890";
    QTest::newRow("weight longer whole") << weight << "123456789012"
                                         << "123456789012";
    QTest::newRow("weight empty") << weight << ""
                                  << "          ";
    QTest::newRow("plate of 5") << plate << "AB 12"
                                << "AB 12     ";
    // A plate has two limits: it is padded to 10, yet may grow to 18 before it is cut. So 14
    // characters stay as they are, and in the next row 20 lose their last two.
    QTest::newRow("plate of 14 kept") << plate << "34 ABC 1234 XY"
                                      << "34 ABC 1234 XY";
    QTest::newRow("plate of 20 cut") << plate << "34 ABC 1234 XYZ 9876"
                                     << "34 ABC 1234 XYZ 98";
    QTest::newRow("name padded") << name << "Ali"
                                 << "Ali               ";
    // Names are padded and cut at the same 18, counted in characters and not bytes: Ö and ü take
    // one place each.
    QTest::newRow("name cut") << name << "Mehmet Ali Öztürkoğlu"
                              << "Mehmet Ali Öztürko";
}

void TestTicketFiller::fixedWidths()
{
    QFETCH(int, width);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // With the field set to Fixed the text comes from the rule itself, so default values are
    // enough and the width is the one thing that shapes the result.
    const PlaceholderRule rule{QStringLiteral("[X]"), TicketField::Fixed, text, {}, TicketWidth(width)};
    QCOMPARE(TicketFiller::valueFor(rule, {}), expected);
}

// The same filling as one string, with the font flags written as leading characters: # for <F1>
// and £ for <F2>. With both, £ comes first, wherever the marks stood in the template.
void TestTicketFiller::yazdirmaList_marksInFront()
{
    const TicketValues values = turkishRecord();
    const TicketFillProfile p = TicketFillProfile::entryPrinter();
    QCOMPARE(TicketFiller::YazdirmaList("<F1>[FISNO]", p, values), QStringLiteral("#125"));
    QCOMPARE(TicketFiller::YazdirmaList("<F2>[FISNO]", p, values), QStringLiteral("£125"));
    QCOMPARE(TicketFiller::YazdirmaList("<F1>x<F2>", p, values), QStringLiteral("£#x"));
}

// Thirty lines go in and thirty must come out, the last one filled as well. Counting starts at 0,
// so that line is L29.
void TestTicketFiller::rawFill_usesEveryLine()
{
    QStringList lines;
    for (int i = 0; i < 30; ++i)
        lines << QStringLiteral("L%1 [FISNO]").arg(i);
    const QStringList filled = TicketFiller::fillRaw(lines, TicketFillProfile::exitRaw(), turkishRecord());
    QCOMPARE(filled.size(), 30);
    QCOMPARE(filled.last(), QStringLiteral("L29 125"));
}

// Blanks round the number are trimmed before the capital C is looked for, so " C7 " gives 7. A
// small c is not the prefix and stays.
void TestTicketFiller::reprintTicketNo_dropsLeadingC()
{
    QCOMPARE(TicketValues::reprintTicketNo(QStringLiteral("C125")), QStringLiteral("125"));
    QCOMPARE(TicketValues::reprintTicketNo(QStringLiteral("125")), QStringLiteral("125"));
    QCOMPARE(TicketValues::reprintTicketNo(QStringLiteral(" C7 ")), QStringLiteral("7"));
    QCOMPARE(TicketValues::reprintTicketNo(QStringLiteral("c9")), QStringLiteral("c9"));
}

// Day, month and time parts are padded to two digits and the year to four. An invalid date or time
// gives an empty text, which leaves just the joining blank in the last row.
void TestTicketFiller::dateAndTimeTexts_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("expected");
    QTest::newRow("padded") << QDate(2026, 1, 5) << QTime(7, 3, 9) << "05.01.2026 07:03:09";
    QTest::newRow("last of the day") << QDate(2026, 12, 31) << QTime(23, 59, 59) << "31.12.2026 23:59:59";
    QTest::newRow("year 1 and midnight") << QDate(1, 1, 1) << QTime(0, 0) << "01.01.0001 00:00:00";
    QTest::newRow("year 9999") << QDate(9999, 12, 31) << QTime(12, 0) << "31.12.9999 12:00:00";
    QTest::newRow("invalid") << QDate() << QTime() << " ";
}

void TestTicketFiller::dateAndTimeTexts()
{
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(QString, expected);
    QCOMPARE(TicketValues::dateText(date) + u' ' + TicketValues::timeText(time), expected);
    // The same texts as the date and time formatter gives, for any date the formatter takes.
    QCOMPARE(TicketValues::dateText(date), date.toString(QStringLiteral("dd.MM.yyyy")));
    QCOMPARE(TicketValues::timeText(time), time.toString(QStringLiteral("hh:mm:ss")));
}

TOVRELT_TEST_MAIN_CORE(TestTicketFiller)
#include "test_ticketfiller.moc"

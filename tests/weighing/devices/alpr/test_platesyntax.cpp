#include "platesyntax.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QtTest>
#include <cstring>

namespace {

// Symbols from "<char><confidence>[alternatives]" words: "3 99", "O 60 0".
std::vector<ReadSymbol> symbols(const QString &text)
{
    std::vector<ReadSymbol> out;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = word.split(u':');
        ReadSymbol symbol;
        symbol.best = parts.at(0).at(0).toLatin1();
        symbol.confidence = parts.size() > 1 ? parts.at(1).toFloat() : 95;
        for (const QChar c : parts.value(2))
            symbol.alternatives.push_back(c.toLatin1());
        out.push_back(symbol);
    }
    return out;
}

// Marks from words: "7" is sure of 7; "O|0" holds O and 0 equally. One blank between marks is a
// narrow space, two a wide one (a break between the plate's groups).
void marks(const QString &text, std::vector<CharProbabilities> *out, std::vector<double> *gaps)
{
    const QString all = QStringLiteral("0123456789") + QLatin1String(PlateLetters);
    const QStringList words = text.split(u' ');
    double gap = 0;
    for (const QString &word : words) {
        if (word.isEmpty()) {
            gap += 2;
            continue;
        }
        if (!out->empty())
            gaps->push_back(gap + 1);
        gap = 0;
        const QStringList chars = word.split(u'|');
        CharProbabilities p;
        p.fill(0.1 / 33);
        for (const QString &c : chars)
            p[std::size_t(all.indexOf(c))] += 0.9 / chars.size();
        out->push_back(p);
    }
}

// Windows along a row from the same words: each mark a window 10 columns wide, a narrow space 3
// columns, a wide one 9; the marks' columns dark. With `halves`, a window over each half of every
// mark that is sure of I (the stroke of an O, the stem of a P); with `echoes`, a copy of every
// window shifted by 4 columns.
void windows(const QString &text, bool halves, bool echoes, std::vector<CharWindow> *out,
             std::vector<double> *columnInk)
{
    std::vector<CharProbabilities> read;
    std::vector<double> gaps;
    marks(text, &read, &gaps);
    CharProbabilities stroke;
    stroke.fill(0.03 / 32);
    stroke[10 + std::size_t(std::strchr(PlateLetters, 'I') - PlateLetters)] = 0.97;
    int left = 3;
    for (std::size_t i = 0; i < read.size(); ++i) {
        out->push_back({left, left + 10, read[i]});
        if (halves) {
            out->push_back({left, left + 5, stroke});
            out->push_back({left + 5, left + 10, stroke});
        }
        if (echoes)
            out->push_back({left + 4, left + 14, read[i]});
        left += 10 + (i < gaps.size() ? (gaps[i] > 1 ? 9 : 3) : 0);
    }
    columnInk->assign(std::size_t(left + 3), 0.0);
    for (const CharWindow &w : *out)
        std::fill(columnInk->begin() + w.left, columnInk->begin() + std::min(w.right, left + 3), 0.4);
}

} // namespace

class TestPlateSyntax : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void turkishPlate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("plate");
        QTest::newRow("three letters, three digits") << "34ABC123" << true;
        QTest::newRow("one letter, four digits") << "06B1234" << true;
        QTest::newRow("three letters, two digits") << "01ABC12" << true;
        QTest::newRow("province 81") << "81AB123" << true;
        QTest::newRow("province 00") << "00AB123" << false;
        QTest::newRow("province 82") << "82AB123" << false;
        QTest::newRow("four letters") << "34ABCD12" << false;
        QTest::newRow("one digit at the end") << "34ABC1" << false;
        QTest::newRow("one letter, five digits") << "34A12345" << true;
        QTest::newRow("one letter, two digits") << "34A12" << false;
        QTest::newRow("two letters, two digits") << "34AB12" << false;
        QTest::newRow("two letters, five digits") << "34AB12345" << false;
        QTest::newRow("three letters, four digits") << "34ABC1234" << false;
        QTest::newRow("letter not on plates") << "34AQ123" << false;
        QTest::newRow("digit among the letters") << "34A1B123" << false;
        QTest::newRow("blank inside") << "34 AB 123" << false;
        QTest::newRow("empty") << "" << false;
    }
    void turkishPlate()
    {
        QFETCH(QString, text);
        QFETCH(bool, plate);
        QCOMPARE(IsTurkishPlate(text.toStdString()), plate);
    }

    // Readings as "text@confidence" (confidence rounded), most confident first.
    void readings_data()
    {
        QTest::addColumn<QString>("read");
        QTest::addColumn<QStringList>("readings");
        QTest::newRow("clean reading") << "3 4 A B C 1 2 3" << QStringList{"34ABC123@95"};
        QTest::newRow("letter O read where a digit belongs")
            << "3 4 A B C 1 2 O" << QStringList{"34ABC120@77"};
        QTest::newRow("digit 8 read where a letter belongs") << "0 6 8 1 2 3 4" << QStringList{"06B1234@77"};
        // An unsure character costs less to replace, its own alternative less than a look-alike.
        QTest::newRow("every split that fits, cheapest first")
            << "3 4 A 1:40:Z 1 2 3" << QStringList{"34A1123@87", "34AZ123@79", "34AZI23@61"};
        QTest::newRow("too many swaps: nothing") << "O O O O O O O" << QStringList();
        // A sign "ZG77" with a mark before it: two confident swaps make no plate of it.
        QTest::newRow("two confident look-alikes: nothing") << "I:91 Z:98 G 7 7" << QStringList();
        QTest::newRow("too short") << "3 4 A 1" << QStringList();
        QTest::newRow("province out of range") << "9 9 A B 1 2 3" << QStringList();
    }
    void readings()
    {
        QFETCH(QString, read);
        QFETCH(QStringList, readings);
        QStringList got;
        for (const PlateReading &r : PlateReadings(symbols(read), 5))
            got << QStringLiteral("%1@%2").arg(QString::fromStdString(r.text)).arg(qRound(r.confidence));
        QCOMPARE(got.join(u' '), readings.join(u' '));
    }

    // The best reading by position; the look-alikes go where the plate's layout puts them.
    void readingsByPosition_data()
    {
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("best");
        QTest::newRow("sure marks") << "3 4  J K  1 2 3"
                                    << "34JK123";
        QTest::newRow("O or 0, B or 8 by place: two letters") << "3 4  O|0 B|8  1|I 0|O 8|B"
                                                              << "34OB108";
        QTest::newRow("the same marks, one letter") << "3 4  O|0  B|8 1|I 0|O 8|B"
                                                    << "34O8108";
        QTest::newRow("look-alikes in the province") << "O|0 I|1  A B C  1 2"
                                                     << "01ABC12";
        QTest::newRow("too few marks") << "3 4  A  1"
                                       << "";
        QTest::newRow("too many marks") << "3 4  A B C  1 2 3 4 5"
                                        << "";
    }
    void readingsByPosition()
    {
        QFETCH(QString, marks);
        QFETCH(QString, best);
        std::vector<CharProbabilities> probabilities;
        std::vector<double> gaps;
        ::marks(marks, &probabilities, &gaps);
        const std::vector<PlateReading> read = PlateReadingsByPosition(probabilities, gaps, 5);
        QCOMPARE(read.empty() ? QString() : QString::fromStdString(read.front().text), best);
        QVERIFY(read.size() <= 5);
        for (std::size_t i = 1; i < read.size(); ++i)
            QVERIFY(read[i - 1].confidence >= read[i].confidence);
    }

    // A row read through windows: the run of windows that reads as a plate, each character once.
    void readingsByWindows_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("halves");
        QTest::addColumn<bool>("echoes");
        QTest::addColumn<QString>("best");
        QTest::newRow("sure windows") << "3 4  J K  1 2 3" << false << false << "34JK123";
        // The halves are surer than the blurred O they cut: one window must still beat two.
        QTest::newRow("a wide letter is not read as its halves")
            << "4 9  O|0  9 3 0 4" << true << false << "49O9304";
        QTest::newRow("windows sharing most of a character are not both read")
            << "3 4  A  1 2 3 4" << false << true << "34A1234";
        QTest::newRow("look-alikes by the wide spaces: two letters")
            << "3 4  O|0 B|8  1|I 0|O 8|B" << false << false << "34OB108";
        QTest::newRow("look-alikes by the wide spaces: one letter")
            << "3 4  O|0  B|8 1|I 0|O 8|B" << false << false << "34O8108";
        QTest::newRow("too few windows for a plate") << "3 4  A  1" << false << false << "";
        // Windows that read well as a plate but whose wide space is not between its groups (a
        // telephone number, a sign): no plate.
        QTest::newRow("groups not parted by the wide spaces") << "3 4 A  1 2 3 4" << false << false << "";
        QTest::newRow("wide spaces inside a group") << "3 4  A B  1  2 3" << false << false << "";
    }
    void readingsByWindows()
    {
        QFETCH(QString, row);
        QFETCH(bool, halves);
        QFETCH(bool, echoes);
        QFETCH(QString, best);
        std::vector<CharWindow> found;
        std::vector<double> columnInk;
        windows(row, halves, echoes, &found, &columnInk);
        const std::vector<PlateReading> read = PlateReadingsByWindows(found, columnInk, 20, 5);
        QCOMPARE(read.empty() ? QString() : QString::fromStdString(read.front().text), best);
        for (std::size_t i = 1; i < read.size(); ++i)
            QVERIFY(read[i - 1].confidence >= read[i].confidence);
    }

    // The readings of one field's looks, each look's first: "text@confidence", looks apart by
    // blanks, the surest look first. A look that lost the last character is passed over for one
    // that read it, unless that one is much less sure.
    void wholeReading_data()
    {
        QTest::addColumn<QString>("looks");
        QTest::addColumn<QString>("reading");
        QTest::newRow("last character lost in the surest look") << "28YJ759@91 28YJ7593@81 28YJ7693@60"
                                                                << "28YJ7593";
        QTest::newRow("the whole reading much less sure") << "28YJ759@91 28YJ7593@70"
                                                          << "28YJ759";
        QTest::newRow("one more character, but another reading") << "28YJ759@91 28YJ7583@85"
                                                                 << "28YJ759";
        // The rim's side beside the last character reads as a 1: no character the surest look lost.
        QTest::newRow("one more character, a 1") << "72OSJ24@93 72OSJ241@87"
                                                 << "72OSJ24";
        QTest::newRow("one more character in front") << "12AB345@90 112AB345@88"
                                                     << "12AB345";
        QTest::newRow("two more characters") << "34AB12@90 34AB1234@89"
                                             << "34AB12";
        QTest::newRow("a look that read nothing") << "34AB123@90 -"
                                                  << "34AB123";
        QTest::newRow("no reading at all") << "- 34AB1234@60"
                                           << "";
    }
    void wholeReading()
    {
        QFETCH(QString, looks);
        QFETCH(QString, reading);
        std::vector<std::vector<PlateReading>> read;
        for (const QString &look : looks.split(u' ')) {
            read.emplace_back();
            if (look == u"-")
                continue;
            const QStringList parts = look.split(u'@');
            read.back().push_back({parts.at(0).toStdString(), parts.at(1).toDouble()});
        }
        const std::vector<PlateReading> whole = WholeReading(read.front(), read);
        QCOMPARE(whole.empty() ? QString() : QString::fromStdString(whole.front().text), reading);
    }

    void readingsLimitedToTopN()
    {
        QCOMPARE(PlateReadings(symbols("3 4 A B C 1 2 3"), 1).size(), std::size_t(1));
        QCOMPARE(PlateReadings(symbols("3 4 A B C 1 2 3"), 0).size(), std::size_t(0));
    }
};

int main(int argc, char **argv)
{
    fixTestEnvironment();
    QCoreApplication app(argc, argv);
    TestPlateSyntax tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "test_platesyntax.moc"

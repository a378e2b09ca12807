/*
 * Tests the dispatch report on a fresh database: which rows a selection takes, how their count and
 * weight total are written, deletion, photo paths and the printed list. Tests that need the sample
 * rows build a Fixture, run a selection on a DispatchReport and read the results from the report,
 * its grid model or the PDF painted from it. The expected figures are worked out from the Seed
 * rows, so a change there shifts counts, totals, row positions and page texts across several
 * tests. Slots ending in _data feed the slot of the same name through QFETCH.
 */
#include "dispatchreport.h"
#include "freshdatabase.h"
#include "languagefile.h"
#include "languagetable.h"
#include "listpage.h"
#include "pdftext.h"
#include "testhome.h"

#include <QPdfWriter>
#include <QTest>

namespace {

struct Row
{
    // Read as UTF-8, while ticket and date go through Latin-1, so those two must stay ASCII to
    // arrive unchanged.
    const char *plate;
    const char *ticket;
    const char *exitDate;
    double net;
};

// Three days of dispatches; Ids follow the order of insertion, so the last row is the newest.
const Row Seed[] = {
    {"34 AB 100", "C1", "2026-12-01", 1000},      {"34 AB 101", "C2", "2026-12-02", 2500},
    {"06 XY 7", "C3", "2026-12-02", 12340},       {"=HYPERLINK(1)", "C4", "2026-12-03", -500},
    {"16 KL 55", "C5", "2026-12-03", 1500000000}, {"16 KL 56", "C6", "2026-12-03", 1500000000},
};

// One database per test, filled from Seed before the test body goes on. IlkKg is 100 and SonKg is
// the net plus 100, so the two differ by exactly NetKg: C2 has 100, 2600 and 2500.
struct Fixture
{
    FreshDatabase fresh;
    LanguageTable table;

    Fixture()
    {
        for (const Row &r : Seed) {
            fresh.db->exec(
                QStringLiteral("INSERT INTO CIndexData (Plaka, Fisno, CTarih, CSaat, NetKg, IlkKg, SonKg, "
                               "Cins, Mu, CYer) VALUES (?, ?, ?, '10:15:00', ?, 100, ?, 'KUM', 'ACME', "
                               "'ŞANTİYE')"),
                {QString::fromUtf8(r.plate), QString::fromLatin1(r.ticket), QString::fromLatin1(r.exitDate),
                 r.net, r.net + 100});
        }
    }
};

QDate day(int d)
{
    return QDate(2026, 12, d);
}

} // namespace

class TestDispatchReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Totals are sums of Seed nets. Day 2 has 2500 + 12340 = 14840, days 1 to 2 add 1000 for
    // 15840, and day 3 gives -500 + 1500000000 + 1500000000 = 2999999500, above the 2147483647 a
    // signed 32-bit integer can hold. The last case adds both parts: 15840 + 2999999500 =
    // 3000015340.
    void selections_countAndTotal_data()
    {
        QTest::addColumn<int>("selection");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("title");
        QTest::newRow("today") << 0 << day(2) << day(2) << qint64(2) << 14840.0 << "02.12.2026";
        QTest::newRow("today without rows") << 0 << day(9) << day(9) << qint64(0) << 0.0 << "09.12.2026";
        QTest::newRow("range") << 1 << day(1) << day(2) << qint64(3) << 15840.0
                               << "01.12.2026  ....  02.12.2026";
        // Beyond 32 bits: a busy quarry's day.
        QTest::newRow("range over 2^31 kg")
            << 1 << day(3) << day(3) << qint64(3) << 2999999500.0 << "03.12.2026  ....  03.12.2026";
        // The bounds are not swapped: a range from day 3 to day 1 is a successful selection with
        // no rows, and its title keeps the dates in the order given.
        QTest::newRow("reversed range")
            << 1 << day(3) << day(1) << qint64(0) << 0.0 << "03.12.2026  ....  01.12.2026";
        QTest::newRow("all") << 2 << QDate() << QDate() << qint64(6) << 3000015340.0 << "TÜM LİSTE";
    }
    void selections_countAndTotal()
    {
        QFETCH(int, selection);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(qint64, count);
        QFETCH(double, total);
        QFETCH(QString, title);
        Fixture f;
        DispatchReport report(*f.fresh.db, &f.table, false);
        // The numbers 0, 1 and 2 choose the call here and are compared with lastSelection() below,
        // so the test also fixes the numeric values of the selection enum. The day is passed in,
        // which keeps the "today" case independent of the clock.
        const bool ok = selection == 0   ? report.selectToday(first)
                        : selection == 1 ? report.selectRange(first, last)
                                         : report.selectAll();
        QVERIFY(ok);
        QCOMPARE(int(report.lastSelection()), selection);
        QCOMPARE(report.rowCount(), count);
        QCOMPARE(report.totalKg(), total);
        QCOMPARE(report.countText(), QString::number(count));
        QCOMPARE(report.title(QStringLiteral("TÜM LİSTE")), title);
    }

    // The flag passed as true here is false in the other tests; the total, the cell and the footer
    // must still come out in kilograms with dots between the thousands.
    void totals_formattedInKilograms_evenInTonnes()
    {
        Fixture f;
        DispatchReport report(*f.fresh.db, &f.table, true);
        QVERIFY(report.selectAll());
        QCOMPARE(report.totalText(), QStringLiteral("3.000.015.340"));
        SqlGridModel &m = report.model();
        // The model loads rows in batches, so fetch until none are left before reading a row by
        // position. The order is C6, C5, C4, C3, which puts C3 at index 3.
        while (m.canFetchMore())
            m.fetchMore();
        // Newest first: the 12340 kg row is the fourth.
        QCOMPARE(m.index(3, CIndexData::NetKg).data().toString(), QStringLiteral("12.340"));
        QCOMPARE(m.index(3, CIndexData::CTarih).data().toString(), QStringLiteral("02.12.2026"));
        QCOMPARE(m.footerText(CIndexData::NetKg), QStringLiteral("3.000.015.340"));

        QVERIFY(report.selectToday(day(9)));
        QCOMPARE(report.totalText(), QStringLiteral("0"));
    }

    // The total is the exact sum of the stored weights, written as the grid's cells and footer
    // write every weight.
    void total_exactSum_oneFormatForLabelFooterAndCells_data()
    {
        QTest::addColumn<QList<double>>("nets");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("firstCell");
        // The default locale is C in this program, so the dots between thousands and the decimal
        // commas come from the report's own formatting. 1000.4 + 1000.4 must give 2.000,8, which
        // rounding each row to 1000 first would lose, and whole sums get no decimals.
        QTest::newRow("fractions add up") << QList<double>{1000.4, 1000.4} << "2.000,8"
                                          << "1.000,4";
        QTest::newRow("whole kilograms") << QList<double>{15940, 4520} << "20.460"
                                         << "4.520";
        QTest::newRow("quarters") << QList<double>{11029.25, 0.5} << "11.029,75"
                                  << "0,5";
        QTest::newRow("a negative net") << QList<double>{-1500.5, 100} << "-1.400,5"
                                        << "100";
    }
    void total_exactSum_oneFormatForLabelFooterAndCells()
    {
        QFETCH(QList<double>, nets);
        QFETCH(QString, total);
        QFETCH(QString, firstCell);
        FreshDatabase fresh;
        for (double net : nets)
            fresh.db->exec(QStringLiteral("INSERT INTO CIndexData (Plaka, CTarih, NetKg) VALUES ('P', "
                                          "'2026-12-01', ?)"),
                           {net});
        DispatchReport report(*fresh.db, nullptr, false);
        QVERIFY(report.selectAll());
        QCOMPARE(report.totalText(), total);
        QCOMPARE(report.model().footerText(CIndexData::NetKg), total);
        while (report.model().canFetchMore())
            report.model().fetchMore();
        // Newest first.
        QCOMPARE(report.model().index(0, CIndexData::NetKg).data().toString(), firstCell);
        QString listed;
        // Returning false ends the walk after the first row. If it went on, listed would end up
        // holding the oldest net: in the whole-kilogram case 15.940 instead of 4.520.
        report.forEachListRow([&](const ListPageRow &row) {
            listed = row.net;
            return false;
        });
        QCOMPARE(listed, firstCell);
    }

    // In these cases deletion is allowed just for rank 3 with an id that has text; blanks count as
    // no id. mayDelete is static, so the rule is checked without a database or a selection.
    void deleteRule_data()
    {
        QTest::addColumn<int>("rank");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("manager") << 3 << "5" << true;
        QTest::newRow("operator") << 0 << "5" << false;
        QTest::newRow("other rank") << 1 << "5" << false;
        QTest::newRow("manager without row") << 3 << "" << false;
        QTest::newRow("blank id") << 3 << "  " << false;
    }
    void deleteRule()
    {
        QFETCH(int, rank);
        QFETCH(QString, id);
        QFETCH(bool, allowed);
        QCOMPARE(DispatchReport::mayDelete(rank, id), allowed);
    }

    // Days 2 to 3 hold five rows, C2 to C6, so after C2 goes the rerun selection must count four.
    // The StokHData row that names C2 in FisNoC has to survive, because deleting a dispatch does
    // not undo its stock movement.
    void delete_rerunsTheSameSelection_andLeavesTheStockMovement()
    {
        Fixture f;
        f.fresh.db->exec(QStringLiteral("INSERT INTO StokHData (UrunName, FisNoC) VALUES ('KUM', 'C2')"));
        DispatchReport report(*f.fresh.db, &f.table, false);
        QVERIFY(report.selectRange(day(2), day(3)));
        const qint64 id =
            f.fresh.scalar(QStringLiteral("SELECT Id FROM CIndexData WHERE Fisno = 'C2'")).toLongLong();
        QVERIFY(report.deleteDispatch(id).ok());
        QCOMPARE(int(report.lastSelection()), int(ReportSelection::Range));
        QCOMPARE(report.firstDate(), day(2));
        QCOMPARE(report.lastDate(), day(3));
        QCOMPARE(report.rowCount(), qint64(4));
        QCOMPARE(f.fresh.count(QStringLiteral("StokHData")), 1);
        QCOMPARE(DispatchReport::deleteQuestion(QStringLiteral("7")),
                 QStringLiteral(
                     "'7' Nolu Kayıt Silinecektir.\rVazgeçmek istiyorsanız;\rVazgeç Tuşuna Tıklayınız."));
    }

    void failedQuery_clearsTheGridAndSaysSo()
    {
        Fixture f;
        DispatchReport report(*f.fresh.db, &f.table, false);
        QVERIFY(report.selectAll());
        // Rows must be in the grid before the failure; otherwise the zero checked below would
        // prove nothing.
        report.model().fetchMore();
        QVERIFY(report.model().rowCount() > 0);
        f.fresh.db->exec(QStringLiteral("DROP TABLE CIndexData"));
        QVERIFY(!report.selectToday(day(2)));
        QCOMPARE(report.model().rowCount(), 0);
        QCOMPARE(report.rowCount(), qint64(0));
        QCOMPARE(report.totalKg(), qint64(0));
        QVERIFY(!report.error().isEmpty());
        QVERIFY(f.fresh.logText().contains(QStringLiteral("CIndexData")));
    }

    // The folder is the month and year of the exit date and the file name joins plate and ticket:
    // 2026-12-05 with 34AB100 and C12 gives 12_2026/34AB100_C12.jpg. Blanks in a plate are kept.
    // In these cases a slash, a backslash or ".." in a part, or a missing date, gives an empty
    // path instead of a file name.
    void photoPath_data()
    {
        QTest::addColumn<QString>("plate");
        QTest::addColumn<QString>("ticket");
        QTest::addColumn<QString>("exitDate");
        QTest::addColumn<QString>("path");
        QTest::newRow("december") << "34AB100"
                                  << "C12"
                                  << "2026-12-05"
                                  << "/home/Data/12_2026/34AB100_C12.jpg";
        QTest::newRow("plate with blanks") << "34 AB 1"
                                           << "C1"
                                           << "2026-01-31"
                                           << "/home/Data/01_2026/34 AB 1_C1.jpg";
        QTest::newRow("slash in plate") << "../../etc"
                                        << "C1"
                                        << "2026-12-05"
                                        << "";
        QTest::newRow("slash in ticket") << "34AB"
                                         << "a/b"
                                         << "2026-12-05"
                                         << "";
        QTest::newRow("backslash") << "34AB"
                                   << "..\\x"
                                   << "2026-12-05"
                                   << "";
        QTest::newRow("dots") << ".."
                              << "C1"
                              << "2026-12-05"
                              << "";
        QTest::newRow("no date") << "34AB"
                                 << "C1"
                                 << ""
                                 << "";
    }
    void photoPath()
    {
        QFETCH(QString, plate);
        QFETCH(QString, ticket);
        QFETCH(QString, exitDate);
        QFETCH(QString, path);
        QCOMPARE(DispatchReport::photoPath(QStringLiteral("/home"), plate, ticket, exitDate), path);
    }

    void listPage_numbersRowsNewestFirst_andPrintsTheTitleBand()
    {
        if (!pdfTextAvailable())
            QSKIP("pdftotext is not installed");
        Fixture f;
        DispatchReport report(*f.fresh.db, &f.table, false);
        QVERIFY(report.selectRange(day(1), day(2)));
        ListPageTexts texts = ListPageTexts::fromLanguage(f.table);
        texts.title = QStringLiteral("SEVK RAPORU");
        texts.countValue = report.countText();
        texts.totalValue = report.totalText();
        // The print date lies outside the selected days, so 04.12.2026 in the text has to come
        // from the page's own date and not from a row.
        texts.printedAt = QDateTime(day(4), QTime(9, 30, 0));
        const QString pdf = f.fresh.home.file(QStringLiteral("list.pdf"));
        {
            // The inner block destroys the writer before pdfText reads the file, so the PDF is
            // complete by then.
            QPdfWriter writer(pdf);
            const ExportOutcome out = PaintListPage(
                writer, texts, [&](const auto &visit) { return report.forEachListRow(visit); },
                report.rowCount());
            QVERIFY(out.ok);
            QCOMPARE(out.rows, qint64(3));
            QCOMPARE(out.pages, 1);
        }
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("SEVK RAPORU")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("SAYFA NO : 1")));
        QVERIFY(text.contains(QStringLiteral("04.12.2026")));
        QVERIFY(text.contains(QStringLiteral("KAYIT SAYISI : 3")));
        QVERIFY(text.contains(QStringLiteral("15.840")));
        // Row 1 is the newest of the range (C3), row 3 the oldest (C1), net grouped by thousands.
        const QStringList lines = text.split(u'\n');
        // The ticket is the last column, so a row is found by how its line ends. simplified()
        // turns the variable gaps between columns into single blanks, and an unknown ticket gives
        // an empty string, which makes the checks below fail.
        const auto lineOf = [&](const QString &ticket) {
            for (const QString &l : lines)
                if (l.trimmed().endsWith(ticket))
                    return l.simplified();
            return QString();
        };
        QVERIFY2(
            lineOf(QStringLiteral("C3")).startsWith(QStringLiteral("1 06 XY 7 KUM 02.12.2026 10:15:00 ACME")),
            qPrintable(lineOf(QStringLiteral("C3"))));
        QVERIFY(lineOf(QStringLiteral("C3")).contains(QStringLiteral("12.340")));
        QVERIFY(lineOf(QStringLiteral("C1")).startsWith(QStringLiteral("3 34 AB 100")));
    }

    // Every column of the list page is headed by its own caption, the grid's for the same values.
    void listPage_columnCaptions_inEveryLanguage_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("date");
        QTest::newRow("TR") << "Tr.lng2"
                            << QStringList{"No",      "Plaka No",     "Ürün Cinsi", "Çıkış Tarihi",
                                           "Müşteri", "Gideceği Yer", "Net KG",     "Fiş No"}
                            << "Tarihi";
        QTest::newRow("EN") << "En.lng2"
                            << QStringList{"No",       "Plate No",          "Product Type", "Exit Date",
                                           "Customer", "Destination Point", "Net KG",       "Ticket No"}
                            << "Date";
        QTest::newRow("AR") << "Ar.lng2"
                            << QStringList{"رقم",    "اللوحة رقم",    "المنتج النوع", "الخروج التاريخ",
                                           "العميل", "الوجهة المكان", "صافي KG",      "الإيصال رقم"}
                            << "التاريخ";
    }
    void listPage_columnCaptions_inEveryLanguage()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, columns);
        QFETCH(QString, date);
        LanguageTable table;
        // Loads the language file from the source tree, so a caption changed there has to be
        // changed here too. Comparing whole lists also checks the order of the eight columns.
        QVERIFY(LanguageFile::load(sourceDir() + QStringLiteral("/lng/") + file, table));
        const ListPageTexts texts = ListPageTexts::fromLanguage(table);
        QCOMPARE(texts.columns, columns);
        QCOMPARE(texts.date, date);
    }

    void listPage_printsEvenWithoutRows_andOverManyPages()
    {
        Fixture f;
        ListPageTexts texts = ListPageTexts::fromLanguage(f.table);
        const QString pdf = f.fresh.home.file(QStringLiteral("empty.pdf"));
        QPdfWriter writer(pdf);
        // A source that visits nothing and returns true is a finished list: it still gives one
        // page.
        ExportOutcome out = PaintListPage(writer, texts, [](const auto &) { return true; });
        QVERIFY(out.ok);
        QCOMPARE(out.pages, 1);

        QPdfWriter many(f.fresh.home.file(QStringLiteral("many.pdf")));
        // The first progress call would raise this to 1, and 1 < 1 is false, so the callback would
        // ask to stop at once.
        int calls = 0;
        out = PaintListPage(
            many, texts,
            [](const auto &visit) {
                // The source passes on a refusal from the visitor by returning false; true means
                // that it reached the end.
                ListPageRow row;
                for (int i = 1; i <= 300; ++i) {
                    row.number = i;
                    if (!visit(row))
                        return false;
                }
                return true;
            },
            300, [&](qint64, qint64) { return ++calls < 1; });
        // The progress was asked once, at 500 rows it would be: 300 rows never ask, so all print.
        QVERIFY(out.ok);
        QVERIFY(out.pages > 3);
    }
};

TOVRELT_TEST_MAIN(TestDispatchReport)
#include "test_dispatchreport.moc"

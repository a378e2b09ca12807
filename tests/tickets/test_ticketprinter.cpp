/*
 * Checks the way from filled lines to a printed ticket. The numbers of TicketPainter's layout are
 * compared directly, its painting is judged by the inked area of images at two resolutions, and
 * whole tickets go through TicketOutput and TicketPrinter into PDF files whose text is compared
 * with stored references. Choosing a printer by name and wording the reason for a failed start are
 * tested with plain values, so no real printer is needed. main() prepares the environment first
 * and then creates a QGuiApplication, which fonts and painting require.
 */
#include "pdftext.h"
#include "referencefile.h"
#include "testhome.h"
#include "ticketoutput.h"
#include "ticketrecords.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QtTest>

class TestTicketPrinter : public QObject
{
    Q_OBJECT

private slots:
    void arial_isMetricCompatible();
    void layout_data();
    void layout();
    void layout_fontMarksHoldUntilNextMark();
    void choosePrinterName_data();
    void choosePrinterName();
    void page_logoOnlyWhenFileExists();
    void paint_sameLayoutAt96And600Dpi();
    void entryTicket_pdf_matchesReferenceText();
    void rightToLeftTicket_pdf_matchesReferenceText();
    void printerThatCannotStart_isReported();
    void startFailureText_data();
    void startFailureText();
};

namespace {

// Line i reads "Line i : i*10". The " : " matters: it separates label and value, which the
// right-to-left layout swaps.
QList<FilledLine> plainLines(int count)
{
    QList<FilledLine> lines;
    for (int i = 0; i < count; ++i)
        lines << FilledLine{QStringLiteral("Line %1 : %2").arg(i).arg(i * 10)};
    return lines;
}

// Mixes what the printer path must handle: both font marks, a lower-case placeholder, <b> marks,
// and a raw printer code that has to stay text on this path.
const QStringList EntryTemplate = {
    QStringLiteral("<F2>TOVRELT KANTAR"),
    QStringLiteral("<F1>GİRİŞ FİŞİ  No: [FISNO]"),
    QStringLiteral("PLAKA        [plakano]"),
    QStringLiteral("TARİH        [GTARIHI] [GSAATI]"),
    QStringLiteral("MÜŞTERİ      [MUSTERIADI]"),
    QStringLiteral("MALZEME      [MALCINSI]"),
    QStringLiteral("ŞOFÖR        [SOFORADI]"),
    QStringLiteral("<F2>TARTIM 1     [TARTIM1]"),
    QStringLiteral("<b>KOD<b>        [#27][MALKOD]"),
};

// Holds lines with label, " : " and value as well as lines without that separator, so both kinds
// go through the right-to-left layout.
const QStringList ArabicTemplate = {
    QStringLiteral("<F2>محطة الوزن"),        QStringLiteral("رقم اللوحة : [PLAKANO]"),
    QStringLiteral("الزبون : [MUSTERIADI]"), QStringLiteral("الوزن : [TARTIM1]"),
    QStringLiteral("الوقت [GSAATI]"),
};

// The box holding every non-white pixel.
QRect inkBox(const QImage &image)
{
    // Starts as a null rectangle, and uniting that with the first inked pixel gives just that
    // pixel. An image without ink therefore returns an empty box, which the caller can test for.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        // Reading a row as QRgb needs 32 bits per pixel, which holds for the Format_RGB32 images
        // that render() makes.
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Counts pixels darker than half gray. The pale rim that antialiasing leaves round
            // letters stays outside, which makes boxes from different resolutions comparable.
            if (qGray(row[x]) < 128)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Paints the same stretch of page at any resolution: 500 x 500 pixels at 96 dpi, and 3125 x 3125
// at 600 dpi, where the scale is 6.25.
QImage render(int dpi, const QList<FilledLine> &lines, const TicketPage &page, bool rightToLeft)
{
    const double scale = dpi / 96.0;
    QImage image(int(500 * scale), int(500 * scale), QImage::Format_RGB32);
    // QImage stores its resolution in dots per metre, so 600 dpi becomes 23622. It is set before
    // the painter opens, because point sizes turn into pixels by the resolution of the device
    // painted on.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    // A new QImage holds undefined pixels; without the fill they could count as ink.
    image.fill(Qt::white);
    QPainter painter(&image);
    TicketPainter::paint(painter, lines, page, rightToLeft);
    // The painter has to let go of the image before it is returned.
    painter.end();
    return image;
}

// A 600 dpi PDF file in place of the printer.
void printToPdf(QPrinter &printer, const QString &pdf)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    // A fixed resolution keeps the run independent of the printer mode's default.
    printer.setResolution(600);
    printer.setOutputFileName(pdf);
}

// Copies the printed file to the folder TOVRELT_KEEP_PDF names, where it is set, to be looked at.
void keepPdf(const QString &pdf, const QString &name)
{
    // QFile::copy() does not overwrite, so a PDF of that name already in the folder stays as it
    // was; remove it to see the new one.
    if (qEnvironmentVariableIsSet("TOVRELT_KEEP_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("TOVRELT_KEEP_PDF") + QLatin1Char('/') + name);
}

} // namespace

// The line widths in the other tests depend on which font stands in for Arial. QFontInfo reports
// the font really found, not the one asked for, and Liberation Sans has the same character widths
// as Arial.
void TestTicketPrinter::arial_isMetricCompatible()
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(12);
    QCOMPARE(QFontInfo(arial).family(), QStringLiteral("Liberation Sans"));
}

void TestTicketPrinter::layout_data()
{
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<QList<double>>("ys");
    // Top 25, step 13, h 50: the first line stands at the top, the second one h lower.
    QTest::newRow("left to right") << false << QList<double>{25, 88, 101};
    // Right to left: 100 below the top, then h + step + 5 per line.
    QTest::newRow("right to left") << true << QList<double>{125, 193, 261};
}

void TestTicketPrinter::layout()
{
    QFETCH(bool, rightToLeft);
    QFETCH(QList<double>, ys);
    TicketPage page;
    page.top = 25;
    // Both steps are 13, so the same page serves both directions and the expected positions differ
    // by the layout rule alone.
    page.lineStep = 13;
    page.rtlStep = 13;
    page.left = 40;
    page.rtlWidth = 300;
    const QList<PlacedLine> placed = TicketPainter::layout(plainLines(3), page, rightToLeft, 50);
    // Checked before the loop, since at() with an index past the end would stop the program.
    QCOMPARE(placed.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(placed.at(i).y, ys.at(i));
        // Right to left, x stays 0 and the left margin is not used: the line's width and right
        // alignment set where the text ends.
        QCOMPARE(placed.at(i).x, rightToLeft ? 0.0 : 40.0);
        QCOMPARE(placed.at(i).rightAligned, rightToLeft);
    }
    if (rightToLeft) {
        // Value and label change sides; blanks in front up to 50 characters.
        QCOMPARE(placed.at(1).text, QStringLiteral("10 : Line 1").rightJustified(50, QLatin1Char(' ')));
        QCOMPARE(placed.at(1).width, 300.0);
    } else {
        QCOMPARE(placed.at(1).text, QStringLiteral("Line 1 : 10"));
    }
}

// A font mark changes the size from its own line onward until another mark comes. Of seven lines,
// number 1 carries <F1>, number 3 <F2> and number 4 both.
void TestTicketPrinter::layout_fontMarksHoldUntilNextMark()
{
    TicketPage page;
    page.fontSize1 = 16;
    page.fontSize2 = 9;
    page.left = 40;
    page.rtlWidth = 300;
    page.maxLines = 5;
    QList<FilledLine> lines = plainLines(7);
    lines[1].font1 = true;
    lines[3].font2 = true;
    lines[4].font1 = true;
    lines[4].font2 = true;

    const QList<PlacedLine> ltr = TicketPainter::layout(lines, page, false, 18);
    QCOMPARE(ltr.size(), 5); // only the first maxLines lines print
    QList<int> sizes;
    for (const PlacedLine &line : ltr)
        sizes << line.pointSize;
    QCOMPARE(sizes, (QList<int>{12, 16, 16, 9, 9}));
    QCOMPARE(ltr.at(2).x, 40.0);

    // The editor's test print moves marked lines left; right to left the width shrinks.
    page.testShift = true;
    QCOMPARE(TicketPainter::layout(lines, page, false, 18).at(2).x, 40.0 - 16);
    const QList<PlacedLine> rtl = TicketPainter::layout(lines, page, true, 18);
    // The first line comes before any mark and keeps its full width, even with the shift on.
    QCOMPARE(rtl.at(0).width, 300.0);
    QCOMPARE(rtl.at(2).width, 300.0 - 16);
    // In the second font the width shrinks by 18, to 282, although that font's size is 9; in the
    // first font it shrinks by 16, the size itself.
    QCOMPARE(rtl.at(3).width, 300.0 - 18);
    QCOMPARE(rtl.at(4).pointSize, 16); // both marks: right to left takes <F1>
}

void TestTicketPrinter::choosePrinterName_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("expected");
    const QStringList installed = {"HP_LaserJet_M15", "EPSON_TM-T20II", "Epson_LX-350"};
    // The wanted name may be a part of an installed one, in any letter case. Two installed names
    // contain "epson", and the first in the list wins.
    QTest::newRow("part in other case") << installed << "epson"
                                        << "EPSON_TM-T20II";
    QTest::newRow("exact") << installed << "Epson_LX-350"
                           << "Epson_LX-350";
    QTest::newRow("unknown: default") << installed << "Zebra"
                                      << "HP_LaserJet_M15";
    QTest::newRow("empty: default") << installed << ""
                                    << "HP_LaserJet_M15";
    // With nothing installed the default's name is still returned, not an empty one.
    QTest::newRow("none installed") << QStringList() << "epson"
                                    << "HP_LaserJet_M15";
}

void TestTicketPrinter::choosePrinterName()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, wanted);
    QFETCH(QString, expected);
    QCOMPARE(TicketPrinter::choosePrinterName(installed, wanted, QStringLiteral("HP_LaserJet_M15")),
             expected);
}

// The order of the steps is the test: the setting is on from the start, but the logo file is
// written only after the first check, so that check must say no.
void TestTicketPrinter::page_logoOnlyWhenFileExists()
{
    TestHome home;
    TicketSettings settings;
    settings.Fis_G_Resim = true;
    settings.Fis_GR_Resim = home.file(QStringLiteral("logo.png"));
    settings.FisSol_G1 = 11;
    settings.FisSol_C1 = 22;
    QVERIFY(!TicketPage::forTicket(settings, TicketKind::Entry).logo);
    QImage(10, 10, QImage::Format_RGB32).save(settings.Fis_GR_Resim);
    QVERIFY(TicketPage::forTicket(settings, TicketKind::Entry).logo);
    // The entry ticket's logo settings do not carry over to the exit ticket, which also takes its
    // left margin from FisSol_C1 (22) and not FisSol_G1 (11).
    QVERIFY(!TicketPage::forTicket(settings, TicketKind::Exit).logo);
    QCOMPARE(TicketPage::forTicket(settings, TicketKind::Exit).left, 22);
}

// Paints one page at 96 and at 600 dpi and compares the inked boxes. The logo lies above and to
// the left of the text, so it sets the top left corner, while the text decides the right and
// bottom edges.
void TestTicketPrinter::paint_sameLayoutAt96And600Dpi()
{
    TestHome home;
    QImage logo(60, 20, QImage::Format_RGB32);
    logo.fill(Qt::black);
    QVERIFY(logo.save(home.file(QStringLiteral("logo.png"))));

    TicketPage page;
    page.top = 30;
    page.lineStep = 24;
    page.left = 50;
    page.fontSize1 = 16;
    page.rtlWidth = 420;
    page.rtlStep = 4;
    page.logo = true;
    page.logoFile = home.file(QStringLiteral("logo.png"));
    page.logoLeft = 5; // drawn at 4 x 5 = 20
    page.logoTop = 2;  // drawn at 5 x 2 = 10
    QList<FilledLine> lines = plainLines(8);
    lines[2].font1 = true;

    for (const bool rightToLeft : {false, true}) {
        const QRect low = inkBox(render(96, lines, page, rightToLeft));
        const QRect high = inkBox(render(600, lines, page, rightToLeft));
        QVERIFY(!low.isEmpty());
        const double s = 600 / 96.0;
        // The logo starts the ink at its place; the rest may differ by the rounding of glyphs.
        QCOMPARE(low.topLeft(), QPoint(20, 10));
        // With a scale of 6.25 the corner (20, 10) becomes (125, 62.5), rounded to (125, 63).
        QCOMPARE(high.topLeft(), QPoint(qRound(20 * s), qRound(10 * s)));
        // The high-resolution edge is scaled back first, so the tolerance of 3 means 96 dpi pixels
        // in both checks.
        QVERIFY2(qAbs(high.right() / s - low.right()) <= 3,
                 qPrintable(QStringLiteral("%1 vs %2").arg(high.right() / s).arg(low.right())));
        QVERIFY2(qAbs(high.bottom() / s - low.bottom()) <= 3,
                 qPrintable(QStringLiteral("%1 vs %2").arg(high.bottom() / s).arg(low.bottom())));
    }
}

void TestTicketPrinter::entryTicket_pdf_matchesReferenceText()
{
    if (!pdfTextAvailable())
        QSKIP("pdftotext (poppler-utils) is not installed");
    TestHome home;
    QImage logo(120, 30, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QVERIFY(logo.save(home.file(QStringLiteral("logo.png"))));

    TicketSettings settings;
    // A name that matches no installed printer: the ticket must still reach the PDF file set on
    // the QPrinter.
    settings.SeciliYazici = QStringLiteral("no printer has this name");
    settings.Yazici_G = 2;
    settings.FisUst = 60;
    settings.FisAra = 24;
    settings.FisSol_G1 = 40;
    settings.FisFont1 = 16;
    settings.FisFont2 = 10;
    settings.Fis_G_Resim = true;
    settings.Fis_GR_Resim = home.file(QStringLiteral("logo.png"));
    settings.Fis_GR_Sol = 10;
    settings.Fis_GR_Ust = 2;

    // The QPrinter is declared before the two objects built on it, so it also outlives them. The
    // test keeps hold of it to read the copy count afterwards.
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = home.file(QStringLiteral("entry.pdf"));
    printToPdf(printer, pdf);
    TicketPrinter ticketPrinter(printer);
    TicketOutput output(settings, home.path(), QStringLiteral("TR"), false, ticketPrinter);

    const TicketResult result = output.printEntry(EntryTemplate, turkishRecord());
    QVERIFY2(result.ok, qPrintable(result.error));
    // The two copies come from Yazici_G, set above for the entry ticket.
    QCOMPARE(printer.copyCount(), 2);
    const QString text = pdfText(pdf);
    QVERIFY(pageWords(text).contains(QStringLiteral("34 ŞĞ 1234")));
    QVERIFY(text.contains(QStringLiteral("[#27]MalKodu"))); // printer codes are text here
    QCOMPARE(pageLines(text),
             pageLines(referenceText(QStringLiteral("tickets/data/entry_ticket_tr.pdf.txt"), text)));
    // Kept at this point because the reprint below prints to the same output file.
    keepPdf(pdf, QStringLiteral("entry_tr.pdf"));

    // The reprint keeps the copies last set in this run.
    settings.Yazici_C = 5;
    QVERIFY(output.printReprint(EntryTemplate, turkishRecord()).ok);
    // Yazici_C is 5 by now, but a reprint does not read it: the 2 from the entry ticket remains.
    QCOMPARE(printer.copyCount(), 2);
}

void TestTicketPrinter::rightToLeftTicket_pdf_matchesReferenceText()
{
    if (!pdfTextAvailable())
        QSKIP("pdftotext (poppler-utils) is not installed");
    TestHome home;
    TicketSettings settings;
    settings.FisUst = 20;
    settings.FisAra = 8;
    settings.FisGMax = 600;
    settings.FisFont2 = 14;

    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = home.file(QStringLiteral("entry_ar.pdf"));
    printToPdf(printer, pdf);
    TicketPrinter ticketPrinter(printer);
    TicketOutput output(settings, home.path(), QStringLiteral("AR"), true, ticketPrinter);

    const TicketResult result = output.printEntry(ArabicTemplate, arabicRecord());
    QVERIFY2(result.ok, qPrintable(result.error));
    const QString text = pdfText(pdf);
    // Digits run left to right even within Arabic text, so the time must come out of the PDF
    // unreversed.
    QVERIFY(text.contains(QStringLiteral("10:11:12")));
    QCOMPARE(pageLines(text),
             pageLines(referenceText(QStringLiteral("tickets/data/entry_ticket_ar.pdf.txt"), text)));
    keepPdf(pdf, QStringLiteral("entry_ar.pdf"));
}

void TestTicketPrinter::printerThatCannotStart_isReported()
{
    TestHome home;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so the file cannot be created and printing fails at its very
    // start.
    printer.setOutputFileName(home.file(QStringLiteral("no-such-folder/x.pdf")));
    TicketPrinter ticketPrinter(printer);
    const TicketResult result = ticketPrinter.print(plainLines(2), TicketPage(), false);
    QVERIFY(!result.ok);
    // The expected message is built by the same function, with the output file given and the
    // printer name left empty. Its exact wording is pinned down in the table below.
    QCOMPARE(result.error, TicketPrinter::startFailureText({}, printer.outputFileName(), {}, false));
}

// The rows walk through the causes of a failed start: no printer installed, none chosen, the
// chosen one not installed, the chosen one reporting an error, and, with none of these true, a
// refused job.
void TestTicketPrinter::startFailureText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<bool>("inError");
    QTest::addColumn<QString>("expected");
    const QString lead = QStringLiteral("Yazıcı başlatılamadı: ");
    QTest::newRow("no printer at all")
        << ""
        << "" << QStringList() << false << lead + "bu bilgisayarda kurulu yazıcı yok.";
    QTest::newRow("none chosen, no default")
        << ""
        << "" << QStringList{"Fis"} << false
        << lead + "yazıcı seçilmemiş ve varsayılan yazıcı yok (Yazici Ayari).";
    QTest::newRow("chosen one removed")
        << "Eski"
        << "" << QStringList{"Fis"} << false << lead + "\"Eski\" adlı yazıcı kurulu değil.";
    QTest::newRow("printer in fault")
        << "Fis"
        << "" << QStringList{"Fis"} << true
        << lead + "\"Fis\" hata bildiriyor (kapalı, kağıt yok ya da bağlantı kesik).";
    QTest::newRow("job refused") << "Fis"
                                 << "" << QStringList{"Fis"} << false
                                 << lead + "\"Fis\" yazdırma işini kabul etmedi.";
    // A file name takes precedence: without it, an empty printer name with "Fis" installed would
    // give the "none chosen" text above.
    QTest::newRow("file cannot be written")
        << ""
        << "/x/y.pdf" << QStringList{"Fis"} << false << lead + "\"/x/y.pdf\" dosyası yazılamıyor.";
}

void TestTicketPrinter::startFailureText()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    QFETCH(QStringList, installed);
    QFETCH(bool, inError);
    QFETCH(QString, expected);
    QCOMPARE(TicketPrinter::startFailureText(name, file, installed, inError), expected);
}

int main(int argc, char **argv)
{
    // Has to come before the application object, which reads environment variables such as
    // QT_QPA_PLATFORM while it is being built.
    fixTestEnvironment();
    QGuiApplication app(argc, argv);
    TestTicketPrinter tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "test_ticketprinter.moc"

#include "exportsource.h"
#include "freshdatabase.h"
#include "gridpages.h"
#include "htmlexport.h"
#include "pdftext.h"
#include "sqlgridmodel.h"
#include "xlsxexport.h"

#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

enum Column
{
    Plate,
    Net,
    Tonnes,
    Time,
};

struct Fixture
{
    FreshDatabase fresh;
    std::unique_ptr<SqlGridModel> model;

    explicit Fixture(int rows = 0)
    {
        const auto add = [&](const QString &plate, double net) {
            fresh.db->exec(
                QStringLiteral("INSERT INTO CIndexData (Plaka, NetKg, CSaat) VALUES (?, ?, '10:15:00.123')"),
                {plate, net});
        };
        fresh.db->beginTransaction();
        add(QStringLiteral("=HYPERLINK(\"x\")"), 12340);
        add(QStringLiteral("<b>34 & \"AB\"</b>"), 500);
        for (int i = 0; i < rows; ++i)
            add(QStringLiteral("P%1").arg(i), i);
        fresh.db->commitTransaction();
        GridQuery q;
        q.from = QStringLiteral("CIndexData");
        q.key = QStringLiteral("Id");
        q.keyOrder = Qt::AscendingOrder;
        q.columns = {
            {Plate,
             QStringLiteral("Plaka"),
             {},
             QStringLiteral("PLAKA <NO>"),
             Qt::AlignLeft,
             GridFormat::Text,
             GridTotal::Count},
            {Net,
             QStringLiteral("NetKg"),
             {},
             QStringLiteral("NET KG"),
             Qt::AlignRight,
             GridFormat::GroupedNumber,
             GridTotal::Sum},
            {Tonnes,
             QStringLiteral("NetKg"),
             {},
             QStringLiteral("NET TON"),
             Qt::AlignRight,
             GridFormat::Tonnes},
            {Time, QStringLiteral("CSaat"), {}, QStringLiteral("SAAT"), Qt::AlignCenter, GridFormat::Time8},
        };
        model = std::make_unique<SqlGridModel>(*fresh.db, q);
        model->refresh();
    }
};

QString unzipEntry(const QString &zip, const QString &entry)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, entry});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestGridExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void xlsx_readBack_numbersAsNumbers_textAsText()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
            QSKIP("unzip is not installed");
        Fixture f;
        SqlGridExportSource source(*f.model, {Plate, Net, Tonnes, Time});
        const QString path = f.fresh.home.file(QStringLiteral("Temp/rapor.xlsx"));
        QDir().mkpath(f.fresh.home.file(QStringLiteral("Temp")));
        const ExportOutcome out = WriteXlsx(path, source);
        QVERIFY2(out.ok, qPrintable(out.error));
        QCOMPARE(out.rows, qint64(2));
        const QString sheet = unzipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY2(!sheet.isEmpty(), "sheet missing");
        const auto cell = [&](const QString &ref) {
            const QRegularExpression re(QStringLiteral("<c r=\"%1\"[^>]*?(/>|>.*?</c>)").arg(ref));
            return re.match(sheet).captured(0);
        };
        // The caption, then a formula-looking plate written as an inline text, never as <f>.
        QVERIFY2(cell(QStringLiteral("A1")).contains(QStringLiteral("PLAKA &lt;NO&gt;")),
                 qPrintable(cell("A1")));
        QVERIFY(cell(QStringLiteral("A2")).contains(QStringLiteral("t=\"inlineStr\"")));
        QVERIFY(cell(QStringLiteral("A2")).contains(QStringLiteral("=HYPERLINK(&quot;x&quot;)")) ||
                cell(QStringLiteral("A2")).contains(QStringLiteral("=HYPERLINK(\"x\")")));
        QVERIFY(!sheet.contains(QStringLiteral("<f>")));
        // Weights as numbers, tonnes as their number.
        QVERIFY2(cell(QStringLiteral("B2")).contains(QStringLiteral("<v>12340</v>")), qPrintable(cell("B2")));
        QVERIFY(!cell(QStringLiteral("B2")).contains(QStringLiteral("inlineStr")));
        QVERIFY2(cell(QStringLiteral("C2")).contains(QStringLiteral("<v>12.34</v>")), qPrintable(cell("C2")));
        QVERIFY(cell(QStringLiteral("D2")).contains(QStringLiteral("10:15:00")));
        // The footer row after the rows: count and sum.
        QVERIFY(cell(QStringLiteral("A4")).contains(QStringLiteral(">2<")));
        QVERIFY(cell(QStringLiteral("B4")).contains(QStringLiteral("12.840")));
    }

    void html_everyCellEscaped()
    {
        Fixture f;
        SqlGridExportSource source(*f.model, {Plate, Net});
        const QString path = f.fresh.home.file(QStringLiteral("rapor.html"));
        const ExportOutcome out = WriteHtml(path, source, QStringLiteral("<script>1</script>"));
        QVERIFY2(out.ok, qPrintable(out.error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        QVERIFY(html.contains(QStringLiteral("<title>&lt;script&gt;1&lt;/script&gt;</title>")));
        QVERIFY(html.contains(QStringLiteral("<th>PLAKA &lt;NO&gt;</th>")));
        QVERIFY(html.contains(QStringLiteral("&lt;b&gt;34 &amp; &quot;AB&quot;&lt;/b&gt;")));
        QVERIFY(!html.contains(QStringLiteral("<b>")));
        QVERIFY(html.contains(QStringLiteral("12.340")));
        QVERIFY(html.contains(QStringLiteral("<tfoot>")));
    }

    void extension_appendedOnlyWhenMissing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("result");
        QTest::newRow("html typed") << "rapor.html"
                                    << ".html"
                                    << "rapor.html";
        QTest::newRow("html upper") << "rapor.HTML"
                                    << ".html"
                                    << "rapor.HTML";
        QTest::newRow("html missing") << "rapor"
                                      << ".html"
                                      << "rapor.html";
        QTest::newRow("xlsx missing") << "rapor"
                                      << ".xlsx"
                                      << "rapor.xlsx";
        QTest::newRow("xlsx inside the name") << "rapor.xlsx.bak"
                                              << ".xlsx"
                                              << "rapor.xlsx.bak.xlsx";
        QTest::newRow("pdf") << "02.12.2026"
                             << ".pdf"
                             << "02.12.2026.pdf";
    }
    void extension_appendedOnlyWhenMissing()
    {
        QFETCH(QString, name);
        QFETCH(QString, extension);
        QFETCH(QString, result);
        QCOMPARE(WithExtension(name, extension), result);
    }

    void pdf_headerFooterCaptionsAndTotals_fittedToTheWidth()
    {
        if (!pdfTextAvailable())
            QSKIP("pdftotext is not installed");
        Fixture f(120);
        SqlGridExportSource source(*f.model, {Plate, Net, Time});
        GridPageLayout layout;
        layout.orientation = QPageLayout::Portrait;
        layout.headerText = QStringLiteral("SEVK RAPORU");
        layout.footerText = QStringLiteral("TOVREL");
        layout.headerLeft = QStringLiteral("Ürün Adi : KUM");
        layout.footerRight = QStringLiteral("STOK");
        const QString path = f.fresh.home.file(QStringLiteral("grid.pdf"));
        const ExportOutcome out = WriteGridPdf(path, source, layout);
        QVERIFY2(out.ok, qPrintable(out.error));
        QVERIFY(out.pages >= 2);
        const QString text = pageWords(pdfText(path));
        QCOMPARE(text.count(QStringLiteral("SEVK RAPORU")), out.pages);
        QCOMPARE(text.count(QStringLiteral("TOVREL")), out.pages);
        QCOMPARE(text.count(QStringLiteral("Ürün Adi : KUM")), out.pages);
        QCOMPARE(text.count(QStringLiteral("STOK")), out.pages);
        QCOMPARE(text.count(QStringLiteral("PLAKA <NO>")), out.pages);
        QVERIFY(text.contains(QStringLiteral("P119")));
        QVERIFY(text.contains(QStringLiteral("19.980"))); // 12340 + 500 + 0..119
    }

    void cancelledExport_leavesNoFile()
    {
        Fixture f(2500);
        SqlGridExportSource source(*f.model, {Plate, Net});
        const QString xlsx = f.fresh.home.file(QStringLiteral("big.xlsx"));
        ExportOutcome out = WriteXlsx(
            xlsx, source, {}, [](qint64 done, qint64 total) { return !(done >= 1000 && total == 2502); });
        QVERIFY(out.cancelled);
        QVERIFY(!out.ok);
        QVERIFY(out.error.isEmpty());
        QVERIFY(!QFile::exists(xlsx));
        const QString html = f.fresh.home.file(QStringLiteral("big.html"));
        out = WriteHtml(html, source, QString(), false, [](qint64, qint64) { return false; });
        QVERIFY(out.cancelled);
        QVERIFY(!QFile::exists(html));
    }

    void fitWidths_data()
    {
        QTest::addColumn<QList<double>>("content");
        QTest::addColumn<double>("available");
        QTest::addColumn<QList<double>>("widths");
        QTest::newRow("shrunk") << QList<double>{100, 300} << 200.0 << QList<double>{50, 150};
        QTest::newRow("spread") << QList<double>{10, 30} << 80.0 << QList<double>{20, 60};
        QTest::newRow("empty content") << QList<double>{0, 0} << 80.0 << QList<double>{40, 40};
    }
    void fitWidths()
    {
        QFETCH(QList<double>, content);
        QFETCH(double, available);
        QFETCH(QList<double>, widths);
        QCOMPARE(FitWidths(content, available), widths);
    }
};

TOVRELT_TEST_MAIN(TestGridExport)
#include "test_gridexport.moc"

/*
 * Checks the grid exports to xlsx, pdf and html by writing real files and reading them back. A
 * Fixture fills a fresh database and puts a grid model over it; a SqlGridExportSource picks
 * columns of that model, and a write function turns the source into a file and answers with an
 * ExportOutcome. The tests of failing exports first write a small file and then a large one over
 * it while space is short, and compare the bytes left at the path. Where a needed tool or mount is
 * missing, a test skips itself. The width and file name tests call plain functions and touch no
 * file.
 */
#include "exportsource.h"
#include "freshdatabase.h"
#include "fulldisk.h"
#include "gridpages.h"
#include "htmlexport.h"
#include "pdftext.h"
#include "sqlgridmodel.h"
#include "xlsxexport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <cmath>

namespace {

// Ids that tie the grid's column definitions to the lists the tests pass to an export source. Such
// a list sets which columns are written and in what order, and it may name one column several
// times.
enum Column
{
    Plate,
    Net,
    Tonnes,
    Time,
};

// A database with two awkward plates followed by `rows` plain ones, P0, P1 and so on, each
// weighing its own number. Fixture(3000) therefore holds 3002 rows. Members are destroyed in
// reverse order, so the model goes before the database it refers to; keep `fresh` declared first.
struct Fixture
{
    FreshDatabase fresh;
    std::unique_ptr<SqlGridModel> model;

    explicit Fixture(int rows = 0)
    {
        // Plate and weight are bound as parameters, so the quotes and markup in a plate reach the
        // table unchanged.
        const auto add = [&](const QString &plate, double net) {
            fresh.db->exec(
                QStringLiteral("INSERT INTO CIndexData (Plaka, NetKg, CSaat) VALUES (?, ?, '10:15:00.123')"),
                {plate, net});
        };
        // One transaction covers all the inserts, so 3000 rows cost one commit and not 3000.
        fresh.db->beginTransaction();
        // One plate looks like a spreadsheet formula, the next carries HTML markup, an ampersand
        // and quotes. Their weights, 12340 and 500, are the base of the sums expected below.
        add(QStringLiteral("=HYPERLINK(\"x\")"), 12340);
        add(QStringLiteral("<b>34 & \"AB\"</b>"), 500);
        for (int i = 0; i < rows; ++i)
            add(QStringLiteral("P%1").arg(i), i);
        fresh.db->commitTransaction();
        GridQuery q;
        q.from = QStringLiteral("CIndexData");
        q.key = QStringLiteral("Id");
        // Ascending ids keep the rows in the order of insertion, and the tests that look up cells
        // by address rely on that.
        q.keyOrder = Qt::AscendingOrder;
        // Plate asks for a count and Net for a sum, which fill the footer. Tonnes and Time name no
        // total. Tonnes reads the same NetKg field as Net and differs by its format.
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
        // Loads the rows inserted above. A test that inserts more of them afterwards has to call
        // refresh again before it exports.
        model->refresh();
    }
};

// A file that cannot be opened gives an empty array, just like an empty file. Two failed reads
// would compare equal, so a caller should check that the first one found something.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns one entry of a zip file as text; -p makes unzip send the bare content to standard
// output. A missing entry or a failed run gives an empty or partial string and no error, so
// callers check the content.
QString unzipEntry(const QString &zip, const QString &entry)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, entry});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The fixture's plate, net and time columns written as `format` ("xlsx", "pdf" or "html").
ExportOutcome exportAs(const QString &format, const Fixture &f, const QString &path)
{
    const SqlGridExportSource source(*f.model, {Plate, Net, Time});
    if (format == QLatin1String("xlsx"))
        return WriteXlsx(path, source);
    if (format == QLatin1String("pdf"))
        return WriteGridPdf(path, source, GridPageLayout());
    // A name that is neither xlsx nor pdf ends up here, so a mistyped format would be written as
    // HTML.
    return WriteHtml(path, source, QStringLiteral("rapor"));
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
        // The outcome counts data rows alone, without the caption row and the footer row.
        QCOMPARE(out.rows, qint64(2));
        const QString sheet = unzipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY2(!sheet.isEmpty(), "sheet missing");
        // Returns the XML of one cell, either self-closed or up to the nearest </c>. The lazy
        // match keeps it from running on into the next cell. A cell that is not there gives an
        // empty string, which fails the contains checks.
        const auto cell = [&](const QString &ref) {
            const QRegularExpression re(QStringLiteral("<c r=\"%1\"[^>]*?(/>|>.*?</c>)").arg(ref));
            return re.match(sheet).captured(0);
        };
        // The caption, then a formula-looking plate written as an inline text, never as <f>.
        QVERIFY2(cell(QStringLiteral("A1")).contains(QStringLiteral("PLAKA &lt;NO&gt;")),
                 qPrintable(cell("A1")));
        QVERIFY(cell(QStringLiteral("A2")).contains(QStringLiteral("t=\"inlineStr\"")));
        // In XML text a quote may stand bare or as an entity; both mean the same character, so
        // both are accepted.
        QVERIFY(cell(QStringLiteral("A2")).contains(QStringLiteral("=HYPERLINK(&quot;x&quot;)")) ||
                cell(QStringLiteral("A2")).contains(QStringLiteral("=HYPERLINK(\"x\")")));
        QVERIFY(!sheet.contains(QStringLiteral("<f>")));
        // Weights as numbers, tonnes as their number.
        QVERIFY2(cell(QStringLiteral("B2")).contains(QStringLiteral("<v>12340</v>")), qPrintable(cell("B2")));
        QVERIFY(!cell(QStringLiteral("B2")).contains(QStringLiteral("inlineStr")));
        // The column reads the 12340 kg of B2 and shows tonnes: 12340 / 1000 = 12.34.
        QVERIFY2(cell(QStringLiteral("C2")).contains(QStringLiteral("<v>12.34</v>")), qPrintable(cell("C2")));
        QVERIFY(cell(QStringLiteral("D2")).contains(QStringLiteral("10:15:00")));
        // The footer row after the rows: count and sum, as numbers.
        QVERIFY2(cell(QStringLiteral("A4")).contains(QStringLiteral("<v>2</v>")), qPrintable(cell("A4")));
        // The caption is row 1 and the two plates are rows 2 and 3, so the totals stand in row 4:
        // 12340 + 500 = 12840.
        QVERIFY2(cell(QStringLiteral("B4")).contains(QStringLiteral("<v>12840</v>")), qPrintable(cell("B4")));
    }

    // A weight's cell keeps its decimals on screen: its format shows as many as the value has.
    void xlsx_weightsKeepTheirDecimals()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
            QSKIP("unzip is not installed");
        Fixture f;
        f.fresh.db->exec(QStringLiteral("INSERT INTO CIndexData (Plaka, NetKg) VALUES ('Q', 11029.25)"));
        // The row came after the fixture's own refresh, so the model has to load again.
        f.model->refresh();
        SqlGridExportSource source(*f.model, {Plate, Net});
        const QString path = f.fresh.home.file(QStringLiteral("kesir.xlsx"));
        const ExportOutcome out = WriteXlsx(path, source);
        QVERIFY2(out.ok, qPrintable(out.error));
        const QString sheet = unzipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        const QString styles = unzipEntry(path, QStringLiteral("xl/styles.xml"));
        // The new row is the third, so its weight is in B4 and the sum in B5: 12340 + 500 +
        // 11029.25 = 23869.25. Both patterns capture the cell's s attribute, which is an index
        // into the cellXfs list of styles.xml.
        const QRegularExpression fraction(QStringLiteral("<c r=\"B4\" s=\"(\\d+)\"[^>]*><v>11029.25</v>"));
        const QRegularExpression sum(QStringLiteral("<c r=\"B5\" s=\"(\\d+)\"[^>]*><v>23869.25</v>"));
        QVERIFY2(fraction.match(sheet).hasMatch(), qPrintable(sheet));
        QVERIFY2(sum.match(sheet).hasMatch(), qPrintable(sheet));
        // The style of both cells names a format with two decimals.
        const QRegularExpression twoDecimals(
            QStringLiteral("<numFmt numFmtId=\"(\\d+)\" formatCode=\"#,##0.00\"/>"));
        const QString formatId = twoDecimals.match(styles).captured(1);
        QVERIFY2(!formatId.isEmpty(), qPrintable(styles));
        // Cuts out the cellXfs list alone. The stylesheet can hold other lists of <xf> entries,
        // and counting those too would shift the indexes.
        const QString xfs =
            styles.section(QStringLiteral("<cellXfs"), 1).section(QStringLiteral("</cellXfs>"), 0, 0);
        // The part before the first <xf is the rest of the list's opening tag. Dropping it makes
        // entries[n] the style with index n.
        const QStringList entries = xfs.split(QStringLiteral("<xf "), Qt::SkipEmptyParts).mid(1);
        for (const QRegularExpression &re : {fraction, sum}) {
            const int style = re.match(sheet).captured(1).toInt();
            // value() gives an empty string for an index out of range, so a wrong style fails the
            // check and does not stop the program.
            QVERIFY2(entries.value(style).contains(QStringLiteral("numFmtId=\"%1\"").arg(formatId)),
                     qPrintable(entries.value(style)));
        }
    }

    // An export that cannot be written whole says so and leaves the file that was there: a real
    // full disk where the machine lets the test mount one, a file-size limit everywhere.
    void failedExport_keepsTheOldFile_andSaysWhy_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("fullDisk");
        // Each format is tried with both causes, which makes six rows.
        for (const char *format : {"xlsx", "pdf", "html"}) {
            QTest::addRow("%s, file size limit", format) << QString::fromLatin1(format) << false;
            QTest::addRow("%s, disk full", format) << QString::fromLatin1(format) << true;
        }
    }
    void failedExport_keepsTheOldFile_andSaysWhy()
    {
        QFETCH(QString, format);
        QFETCH(bool, fullDisk);
        Fixture small;
        Fixture big(3000);
        // Declared outside the branch so that the mounted folder lives to the end of the test;
        // `path` points into it.
        std::unique_ptr<TmpfsFolder> disk;
        QString folder = big.fresh.home.file(QStringLiteral("Temp"));
        QVERIFY(QDir().mkpath(folder));
        if (fullDisk) {
            disk = std::make_unique<TmpfsFolder>(TmpfsFolder::Writable, 1024);
            if (!disk->isValid())
                QSKIP(qPrintable(disk->whyNot()));
            folder = disk->path();
        }
        const QString path = folder + QStringLiteral("/rapor.") + format;
        const auto write = [&](const Fixture &f) { return exportAs(format, f, path); };
        // The small export is written while there is still room. It is the old file that must
        // survive the failed one.
        QVERIFY(write(small).ok);
        const QByteArray old = readFile(path);
        // An unreadable old file would also be empty, and the comparison at the end would then
        // prove nothing.
        QVERIFY(!old.isEmpty());
        ExportOutcome out;
        {
            std::unique_ptr<FileSizeLimit> limit;
            // The shortage begins only now, after the old file is in place. The big export has to
            // need more than 64 KiB for the limit to stop it. The limit object ends with this
            // block, before the results are checked.
            if (disk)
                disk->fill();
            else
                limit = std::make_unique<FileSizeLimit>(64 * 1024);
            out = write(big);
        }
        QVERIFY(!out.ok);
        // The message has to name the file, so that the user can tell which export failed.
        QVERIFY2(out.error.contains(path), qPrintable(out.error));
        QCOMPARE(readFile(path), old);
        // Hidden files are listed too, because an unfinished export can be a dot file. Apart from
        // the ballast, the old export alone may be in the folder, so a failed write has to clear
        // away its own partial file.
        QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        left.removeAll(QStringLiteral("ballast"));
        QCOMPARE(left, QStringList{QStringLiteral("rapor.") + format});
    }

    // Near a full disk, at free-space levels from half the file's size to well over what its
    // writing needs at most: an export either says it failed and leaves the old file, or writes
    // the whole file. A workbook that closed over a failed write of the library's own temporary
    // files is not reported as written.
    void nearlyFullDisk_successOnlyOverAWholeFile_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("most"); // the highest level, in file sizes
        // A workbook is compressed, and the temporary files beside it can need far more room than
        // the finished file. Its levels therefore go up to 24 file sizes, against 4 for the other
        // formats.
        QTest::newRow("xlsx") << "xlsx" << 24.0;
        QTest::newRow("pdf") << "pdf" << 4.0;
        QTest::newRow("html") << "html" << 4.0;
    }
    void nearlyFullDisk_successOnlyOverAWholeFile()
    {
        QFETCH(QString, format);
        QFETCH(double, most);
        if (format == QLatin1String("xlsx") &&
            QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
            QSKIP("unzip is not installed");
        Fixture small;
        Fixture big(3000);
        const auto write = [&](const Fixture &f, const QString &path) { return exportAs(format, f, path); };
        // Tells whether a file holds the big export from start to end. For a workbook that is 3004
        // rows: the caption, two awkward plates, 3000 plain ones and the footer. The last plate
        // and the closing tag show that nothing was cut off. A PDF is judged by its first and last
        // marks, with a trailing line break allowed.
        const auto whole = [&](const QString &path) {
            if (format == QLatin1String("xlsx")) {
                const QString sheet = unzipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml"));
                return sheet.count(QStringLiteral("<row r=")) == 3000 + 4 &&
                       sheet.contains(QStringLiteral(">P2999<")) &&
                       sheet.endsWith(QStringLiteral("</worksheet>"));
            }
            const QByteArray bytes = readFile(path);
            if (format == QLatin1String("pdf"))
                return bytes.startsWith("%PDF") && bytes.trimmed().endsWith("%%EOF");
            return bytes.contains(">P2999<") && bytes.trimmed().endsWith("</html>");
        };
        const QString measured = big.fresh.home.file(QStringLiteral("rapor.") + format);
        // This export goes to the ordinary test folder with nothing in its way. Its size is the
        // measure for the free-space levels and for the size of the small disk.
        QVERIFY(write(big, measured).ok);
        const qint64 size = QFileInfo(measured).size();

        // Room to spare: the library leaves the temporary files of a workbook that failed open
        // (deleted, still taking their space) until the process ends.
        TmpfsFolder disk(TmpfsFolder::Writable, int(size * (most + 4) * 4 / 1024) + 1024);
        if (!disk.isValid())
            QSKIP(qPrintable(disk.whyNot()));
        const QString path = disk.file(QStringLiteral("rapor.") + format);
        constexpr int Levels = 20;
        int failures = 0;
        for (int level = 0; level < Levels; ++level) {
            // The levels grow by a constant factor, from half the file's size at level 0 to `most`
            // times its size at level 19. For a PDF that is 0.5 to 4 sizes, a factor of about 1.12
            // a step, so the steps are finest where space is shortest.
            const qint64 free = qint64(size * 0.5 * std::pow(most / 0.5, double(level) / (Levels - 1)));
            // The order matters. The filler of the last round goes first, so that the small export
            // has room. Filling comes after that export, because the old file takes space too and
            // `free` is meant as what is left beside it.
            disk.empty();
            QFile::remove(path);
            QVERIFY(write(small, path).ok);
            const QByteArray old = readFile(path);
            disk.fillLeaving(free);
            const ExportOutcome out = write(big, path);
            // The filler goes before the checks, so that the folder listing below can expect the
            // export as its one file.
            disk.empty();
            const QString at = QStringLiteral("%1 bytes free: ").arg(free);
            if (out.ok) {
                QVERIFY2(whole(path), qPrintable(at + "reported written, but not whole"));
            } else {
                ++failures;
                QVERIFY2(out.error.contains(path), qPrintable(at + out.error));
                QVERIFY2(readFile(path) == old, qPrintable(at + "the old file is gone"));
            }
            // Holds for success and failure alike: no temporary file may stay beside the export.
            QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"rapor." + format});
        }
        // The levels reach from failing to writing.
        QVERIFY(failures > 0);
        QVERIFY(failures < Levels);
    }

    // The workbook's temporary files go beside it: a full system temp folder takes no row away.
    void xlsx_fullSystemTempFolder_takesNoRows()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
            QSKIP("unzip is not installed");
        TmpfsFolder temp;
        if (!temp.isValid())
            QSKIP(qPrintable(temp.whyNot()));
        temp.fill();
        // Built before TMPDIR is changed, so the fixture's own files do not depend on the full
        // folder.
        Fixture f(3000);
        // qgetenv gives an empty array both for an unset variable and for an empty one, so whether
        // it was set is kept apart.
        const bool hadTemp = qEnvironmentVariableIsSet("TMPDIR");
        const QByteArray previous = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        const QString path = f.fresh.home.file(QStringLiteral("rapor.xlsx"));
        const ExportOutcome out = WriteXlsx(path, SqlGridExportSource(*f.model, {Plate, Net}));
        // TMPDIR belongs to the whole process. It is put back before the first check, because a
        // failed QVERIFY returns at once and would leave later tests with the full folder.
        if (hadTemp)
            qputenv("TMPDIR", previous);
        else
            qunsetenv("TMPDIR");
        QVERIFY2(out.ok, qPrintable(out.error));
        QCOMPARE(out.rows, qint64(3002));
        const QString sheet = unzipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        // The caption is row 1 and the 3002 data rows follow, so the last plate, P2999, stands in
        // row 3003.
        QVERIFY(sheet.contains(QStringLiteral("<c r=\"A3003\" t=\"inlineStr\"><is><t>P2999</t></is></c>")));
    }

    // What an export killed half way left in a folder goes with the next export to that folder;
    // other files stay.
    void export_removesWhatAnInterruptedOneLeft()
    {
        Fixture f;
        const QString folder = f.fresh.home.file(QStringLiteral("Temp"));
        QVERIFY(QDir().mkpath(folder));
        // Names of unfinished exports: a dot file ending in .part after an export extension, in
        // either case of letters, or an export name followed by .tovtmp- and some characters.
        const QStringList leftovers = {QStringLiteral(".rapor.xlsx.part"), QStringLiteral(".eski.PDF.part"),
                                       QStringLiteral("rapor.html.tovtmp-a1B2c3")};
        // Near misses that have to stay: a .part file with no export extension, a hidden file
        // without .part, and an export name with a different ending.
        const QStringList kept = {QStringLiteral("notlar.part"), QStringLiteral(".gizli"),
                                  QStringLiteral("rapor.xlsx.yedek")};
        for (const QString &name : leftovers + kept)
            f.fresh.home.write(QStringLiteral("Temp/") + name, "x");
        SqlGridExportSource source(*f.model, {Plate, Net});
        // The export is a PDF, yet the leftovers of a workbook and an HTML page have to go as
        // well.
        QVERIFY(WriteGridPdf(folder + QStringLiteral("/yeni.pdf"), source, GridPageLayout()).ok);
        QStringList expected = kept;
        expected << QStringLiteral("yeni.pdf");
        expected.sort();
        QStringList found = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        // Both lists are sorted by the same rule, since the order of a folder listing may differ
        // from it.
        found.sort();
        QCOMPARE(found, expected);
    }

    void html_everyCellEscaped()
    {
        Fixture f;
        SqlGridExportSource source(*f.model, {Plate, Net});
        const QString path = f.fresh.home.file(QStringLiteral("rapor.html"));
        // The title comes from outside like the cells do, so it is given markup to escape as well.
        const ExportOutcome out = WriteHtml(path, source, QStringLiteral("<script>1</script>"));
        QVERIFY2(out.ok, qPrintable(out.error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        QVERIFY(html.contains(QStringLiteral("<title>&lt;script&gt;1&lt;/script&gt;</title>")));
        QVERIFY(html.contains(QStringLiteral("<th>PLAKA &lt;NO&gt;</th>")));
        QVERIFY(html.contains(QStringLiteral("&lt;b&gt;34 &amp; &quot;AB&quot;&lt;/b&gt;")));
        // The fixture's plate holds a <b> tag. The check covers the whole page, so the page's own
        // markup must not use a bare <b> either.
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
        // The comparison ignores case, and the name keeps the letters as they were typed.
        QTest::newRow("html upper") << "rapor.HTML"
                                    << ".html"
                                    << "rapor.HTML";
        QTest::newRow("html missing") << "rapor"
                                      << ".html"
                                      << "rapor.html";
        QTest::newRow("xlsx missing") << "rapor"
                                      << ".xlsx"
                                      << "rapor.xlsx";
        // Just the end of the name counts; an extension in the middle does not stop a new one from
        // being added.
        QTest::newRow("xlsx inside the name") << "rapor.xlsx.bak"
                                              << ".xlsx"
                                              << "rapor.xlsx.bak.xlsx";
        // A name may have dots of its own. What follows the last one is not taken for an extension
        // to replace.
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
        // 122 rows are meant to need more than one page, which makes the counts per page below
        // worth checking.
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
        // Each of these texts has to appear once on every page, the column caption included, so
        // the count must equal the number of pages.
        QCOMPARE(text.count(QStringLiteral("SEVK RAPORU")), out.pages);
        QCOMPARE(text.count(QStringLiteral("TOVREL")), out.pages);
        QCOMPARE(text.count(QStringLiteral("Ürün Adi : KUM")), out.pages);
        QCOMPARE(text.count(QStringLiteral("STOK")), out.pages);
        QCOMPARE(text.count(QStringLiteral("PLAKA <NO>")), out.pages);
        // P119 is the last data row, so the table ran to its end. The plain rows weigh 7140
        // together, which makes the total 12840 + 7140 = 19980.
        QVERIFY(text.contains(QStringLiteral("P119")));
        QVERIFY(text.contains(QStringLiteral("19.980"))); // 12340 + 500 + 0..119
    }

    // Numbers, dates and times keep the width their longest value needs; free text wraps. Nothing
    // is cut to "…".
    void pdf_numbersWhole_textWraps()
    {
        if (!pdfTextAvailable())
            QSKIP("pdftotext is not installed");
        Fixture f;
        const QString longName =
            QStringLiteral("ÇOK UZUN BİR MÜŞTERİ ADI OLAN İNŞAAT TAAHHÜT SANAYİ VE TİCARET "
                           "ANONİM ŞİRKETİ ŞUBESİ");
        f.fresh.db->exec(QStringLiteral("INSERT INTO CIndexData (Plaka, NetKg, CSaat) VALUES (?, 11029.25, "
                                        "'23:59:59')"),
                         {longName});
        f.model->refresh();
        // Columns are repeated to crowd the page: Net three times, Time twice and the long plate
        // at both ends. The counts below follow from that.
        SqlGridExportSource source(*f.model, {Plate, Net, Net, Net, Tonnes, Time, Time, Plate});
        GridPageLayout layout;
        layout.orientation = QPageLayout::Portrait;
        const QString path = f.fresh.home.file(QStringLiteral("genis.pdf"));
        const ExportOutcome out = WriteGridPdf(path, source, layout);
        QVERIFY2(out.ok, qPrintable(out.error));
        // The wrapping text gives up enough width for the numbers to fit, so the page does not
        // have to turn.
        QVERIFY(!out.landscape);
        // With the variable set, the PDF is also copied to that folder to be looked at; the test
        // checks nothing about the copy.
        if (const QString dir = qEnvironmentVariable("TOVRELT_SCREENSHOTS"); !dir.isEmpty())
            QFile::copy(path, dir + QStringLiteral("/grid_portrait.pdf"));
        const QString text = pdfText(path);
        QVERIFY2(!text.contains(QChar(0x2026)), qPrintable(text));
        QCOMPARE(text.count(QStringLiteral("11.029,25")), 3);
        QCOMPARE(text.count(QStringLiteral("23:59:59")), 2);
        // The long name is all there, over several lines.
        QString words = text.simplified();
        // Words are looked up one by one, because wrapping and the neighbouring columns put other
        // text between them.
        for (const QString &word : longName.split(u' '))
            QVERIFY2(words.contains(word), qPrintable(word));
    }

    // The rows go through the means of fitting in turn: share spare room, narrow the text, turn
    // the page, then scale everything. In the first row 100 + 50 takes half of 300, so both widths
    // double.
    void pageFit_data()
    {
        QTest::addColumn<QList<double>>("content");
        QTest::addColumn<QList<bool>>("givesWay");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QList<double>>("widths");
        // Minimum 50, portrait 300 wide, landscape 500.
        QTest::newRow("fits: the spare is shared")
            << QList<double>{100, 50} << QList<bool>{true, false} << false << 1.0 << QList<double>{200, 100};
        // The two number columns keep 60 each, and the text gets the rest: 300 - 120 = 180.
        QTest::newRow("text gives way, numbers keep")
            << QList<double>{400, 60, 60} << QList<bool>{true, false, false} << false << 1.0
            << QList<double>{180, 60, 60};
        // The numbers take 200 of 300, which leaves 50 for each text column, exactly the minimum,
        // so portrait still holds.
        QTest::newRow("text down to its minimum")
            << QList<double>{400, 400, 120, 80} << QList<bool>{true, true, false, false} << false << 1.0
            << QList<double>{50, 50, 120, 80};
        // The numbers and the text minimum need 450, too much for 300 but not for 500. Across, the
        // text has 500 - 400 = 100, its full content.
        QTest::newRow("numbers too wide: landscape")
            << QList<double>{100, 200, 200} << QList<bool>{true, false, false} << true << 1.0
            << QList<double>{100, 200, 200};
        // Even with the text at its minimum the columns need 850, more than the 500 across. All
        // widths, the minimum included, are multiplied by 500 / 850, about 0.59, and fill the page
        // exactly.
        QTest::newRow("too wide across: smaller")
            << QList<double>{100, 400, 400} << QList<bool>{true, false, false} << true << 500.0 / 850.0
            << QList<double>{50 * 500.0 / 850.0, 400 * 500.0 / 850.0, 400 * 500.0 / 850.0};
    }
    void pageFit()
    {
        QFETCH(QList<double>, content);
        QFETCH(QList<bool>, givesWay);
        QFETCH(bool, landscape);
        QFETCH(double, scale);
        QFETCH(QList<double>, widths);
        // Portrait goes in as the wanted orientation; the result says which one the columns need.
        const GridColumnFit fit =
            FitGridColumnsToPage(content, givesWay, 50, 300, 500, QPageLayout::Portrait);
        QCOMPARE(fit.orientation == QPageLayout::Landscape, landscape);
        QVERIFY2(std::fabs(fit.scale - scale) < 1e-9, qPrintable(QString::number(fit.scale)));
        // The sizes are compared first, since a failed QCOMPARE returns and so keeps the loop from
        // reading past the end of the result.
        QCOMPARE(fit.widths.size(), widths.size());
        for (qsizetype i = 0; i < widths.size(); ++i)
            QVERIFY2(std::fabs(fit.widths[i] - widths[i]) < 1e-6,
                     qPrintable(QStringLiteral("%1: %2").arg(i).arg(fit.widths[i])));
    }

    void cancelledExport_leavesNoFile()
    {
        Fixture f(2500);
        SqlGridExportSource source(*f.model, {Plate, Net});
        const QString xlsx = f.fresh.home.file(QStringLiteral("big.xlsx"));
        // Returning false from the progress callback cancels the export. This one does so after
        // 1000 rows, and only if the total is reported as 2500 + 2 = 2502; with a wrong total the
        // export would run to its end and the next check would fail.
        ExportOutcome out = WriteXlsx(
            xlsx, source, {}, [](qint64 done, qint64 total) { return !(done >= 1000 && total == 2502); });
        QVERIFY(out.cancelled);
        QVERIFY(!out.ok);
        // Cancelling is the user's choice and not a fault, so `ok` is false but there is no error
        // text.
        QVERIFY(out.error.isEmpty());
        QVERIFY(!QFile::exists(xlsx));
        const QString html = f.fresh.home.file(QStringLiteral("big.html"));
        // Here the first progress call already cancels.
        out = WriteHtml(html, source, QString(), false, [](qint64, qint64) { return false; });
        QVERIFY(out.cancelled);
        QVERIFY(!QFile::exists(html));
    }

    void fitWidths_data()
    {
        QTest::addColumn<QList<double>>("content");
        QTest::addColumn<double>("available");
        QTest::addColumn<QList<double>>("widths");
        // Widths keep their proportions and fill the available space: 100 + 300 = 400 into 200
        // halves both, and in the next row 40 into 80 doubles both.
        QTest::newRow("shrunk") << QList<double>{100, 300} << 200.0 << QList<double>{50, 150};
        QTest::newRow("spread") << QList<double>{10, 30} << 80.0 << QList<double>{20, 60};
        // With a content sum of zero there is no proportion to keep or divide by, so the space is
        // shared equally.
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

// The dispatch report on a file of 1,000,000 dispatches made here:
//   P1      the "all" selection up to the first screen of rows with count and total, against the
//           same SELECT, COUNT and SUM through sqlite3 directly; resident memory afterwards;
//   P1sort  re-sorting by plate against the same ORDER BY ... LIMIT through sqlite3;
//   P5      100,000 rows exported to .xlsx against libxlsxwriter alone writing the same cells.
// Each ratio is the best of a few runs of each side.
#include "database.h"
#include "databasestartup.h"
#include "dispatchfile.h"
#include "dispatchreport.h"
#include "errorlog.h"
#include "exportsource.h"
#include "xlsxexport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <cmath>
#include <sqlite3.h>
#include <xlsxwriter.h>

namespace {

// Fills a temporary dispatch file, then times each task twice, once through DispatchReport and its
// grid model and once through sqlite3 or libxlsxwriter alone. Both sides read the same file, the
// report through db and the plain side through the raw handle. The sections share one report
// object, so their order counts: the full selection is measured first, the sort section changes
// its order, and the export section drops that sort and narrows the selection to a day. Times are
// printed as each section ends, the ratios last.
int Rows = 1000000; // TOVRELT_BENCH_ROWS may make it smaller for a quick look
constexpr int Runs = 3;
constexpr int Page = SqlGridModel::DefaultPageSize;

// Resident memory in megabytes. The status file gives it in kB, so "VmRSS: 204800 kB" returns 200.
// Returns -1 where the file cannot be opened or has no such line.
double rssMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // An unset or non-numeric variable reads as 0 and leaves the default in place.
    if (const int rows = qEnvironmentVariableIntValue("TOVRELT_BENCH_ROWS"); rows > 0)
        Rows = rows;
    QTemporaryDir dir;
    QTextStream out(stdout);
    const QString path = dir.filePath(QStringLiteral("Tovrelt3.db"));
    ErrorLog log(dir.path(), QStringLiteral("Tovrelt3"));
    Database db(QStringLiteral("ZConnection1"), DatabaseKind::Sqlite, &log);
    out << "filling " << Rows << " dispatch rows..." << Qt::endl;
    PrepareDispatchFile(db, log, path, Rows);
    out << "file_mb=" << QFileInfo(path).size() / 1048576 << Qt::endl;

    sqlite3 *raw = nullptr;
    // A second connection, opened only after the filling is done, so the direct side does not go
    // through db.
    sqlite3_open(path.toUtf8().constData(), &raw);
    const QByteArray columns = DispatchColumnList();

    // P1: the all selection up to the first screen with count and total.
    DispatchReport report(db, nullptr, false);
    qint64 count = 0;
    const double ours = BestOf(Runs, [&] {
        report.selectAll();
        report.model().fetchMore();
        // Reading both figures inside the timed run charges them to our side, as COUNT and SUM are
        // charged to the direct side; their sum has no meaning of its own.
        count = report.rowCount() + report.totalKg();
    });
    const double direct = BestOf(Runs, [&] {
        ReadAllRows(raw, "SELECT COUNT(*), SUM(NetKg) FROM CIndexData");
        ReadAllRows(raw, "SELECT " + columns + " FROM CIndexData ORDER BY Id DESC LIMIT " +
                             QByteArray::number(Page) + " OFFSET 0");
    });
    out << "P1 ours_ms=" << ours << " sqlite3_ms=" << direct << " rows=" << report.rowCount() << Qt::endl;
    const double p1 = ours / direct;
    // Taken before the sort and export sections, so that their memory does not count.
    const double rss = rssMb();

    // P1sort: re-sorting by plate.
    const int plate = CIndexData::Plaka;
    // Flipped after each run, so no run asks for the order the run before it left.
    bool ascending = true;
    const double oursSort = BestOf(Runs, [&] {
        report.model().sort(plate, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        report.model().fetchMore();
        ascending = !ascending;
    });
    // Id settles the order among rows of the same plate.
    const double directSort = BestOf(Runs, [&] {
        ReadAllRows(raw, "SELECT " + columns + " FROM CIndexData ORDER BY Plaka ASC, Id ASC LIMIT " +
                             QByteArray::number(Page) + " OFFSET 0");
    });
    out << "P1sort ours_ms=" << oursSort << " sqlite3_ms=" << directSort << Qt::endl;

    // P5: one day (100,000 rows) to .xlsx, the grid's visible columns.
    report.model().sort(-1);
    // A fixed day inside the generated data, so the selection does not depend on when the
    // benchmark runs.
    report.selectToday(QDate(2026, 11, 1));
    const QList<int> visible = {CIndexData::FisNo,  CIndexData::Irno,   CIndexData::Plaka, CIndexData::CYer,
                                CIndexData::GTarih, CIndexData::CTarih, CIndexData::CSaat, CIndexData::Cins,
                                CIndexData::Mu,     CIndexData::IlkKg,  CIndexData::SonKg, CIndexData::NetKg};
    const SqlGridExportSource source(report.model(), visible);
    const QString xlsx = dir.filePath(QStringLiteral("ours.xlsx"));
    qint64 exported = 0;
    // Stays false once any run has failed, so a fast failing run cannot pass as the best time.
    bool written = true;
    const double oursXlsx = BestOf(Runs, [&] {
        const ExportOutcome outcome = WriteXlsx(xlsx, source);
        exported = outcome.rows;
        written = written && outcome.ok;
    });
    if (!written) {
        out << "P5 the export failed" << Qt::endl;
        return 1;
    }

    // The same cells, held in memory, written by libxlsxwriter alone.
    QList<QStringList> texts;
    // Runs parallel to texts: values[r][c] is the typed value of the cell whose text is
    // texts[r][c]. Both are gathered before the clock starts, so the direct side is timed on
    // writing alone.
    QList<QVariantList> values;
    source.forEachRow([&](const QStringList &t, const QVariantList &v) {
        texts << t;
        values << v;
        return true;
    });
    const QList<ExportColumn> heads = source.columns();
    const QStringList footTexts = source.footer();
    const QVariantList footValues = source.footerValues();
    const QByteArray alone = QFile::encodeName(dir.filePath(QStringLiteral("alone.xlsx")));
    // Its temporary files beside the workbook, as the export puts them.
    const QByteArray tmp = QFile::encodeName(dir.path());
    // Decimals needed to show v, at most three, found by counting in thousandths: 12.5 becomes
    // 12500, divisible by 100 but not by 1000, giving 1; 12.125 becomes 12125 and gives 3. The
    // result indexes the patterns and both format arrays.
    const auto decimalsOf = [](double v) {
        const long long t = std::llabs(std::llround(v * 1000.0));
        return t % 1000 == 0 ? 0 : t % 100 == 0 ? 1 : t % 10 == 0 ? 2 : 3;
    };
    const char *patterns[] = {"#,##0", "#,##0.0", "#,##0.00", "#,##0.000"};
    const double directXlsx = BestOf(Runs, [&] {
        lxw_workbook_options options{};
        // In this mode the library flushes each row as the next one begins, so cells must be
        // written row by row from the top.
        options.constant_memory = LXW_TRUE;
        options.tmpdir = const_cast<char *>(tmp.constData());
        lxw_workbook *book = workbook_new_opt(alone.constData(), &options);
        lxw_worksheet *sheet = workbook_add_worksheet(book, "Sheet1");
        lxw_format *bold = workbook_add_format(book);
        format_set_bold(bold);
        // Formats belong to their workbook and are freed with it, so each run makes its own set.
        lxw_format *weight[4];
        lxw_format *boldWeight[4];
        for (int d = 0; d < 4; ++d) {
            weight[d] = workbook_add_format(book);
            format_set_num_format(weight[d], patterns[d]);
            boldWeight[d] = workbook_add_format(book);
            format_set_num_format(boldWeight[d], patterns[d]);
            format_set_bold(boldWeight[d]);
        }
        for (int c = 0; c < heads.size(); ++c)
            worksheet_write_string(sheet, 0, lxw_col_t(c), heads[c].caption.toUtf8().constData(), bold);
        lxw_row_t row = 1;
        for (int r = 0; r < texts.size(); ++r, ++row) {
            for (int c = 0; c < heads.size(); ++c) {
                // Only doubles become number cells. Other types go out as their text, and an empty
                // text leaves the cell unwritten.
                if (values[r][c].typeId() == QMetaType::Double) {
                    const double n = values[r][c].toDouble();
                    worksheet_write_number(sheet, row, lxw_col_t(c), n, weight[decimalsOf(n)]);
                } else if (const QByteArray text = texts[r][c].toUtf8(); !text.isEmpty()) {
                    worksheet_write_string(sheet, row, lxw_col_t(c), text.constData(), nullptr);
                }
            }
        }
        for (int c = 0; c < footTexts.size(); ++c) {
            // Here row is one past the last data row. value(c) yields an invalid variant when
            // footValues is shorter than footTexts, which sends the cell to the text branch.
            if (footValues.value(c).typeId() == QMetaType::Double) {
                const double n = footValues[c].toDouble();
                worksheet_write_number(sheet, row, lxw_col_t(c), n, boldWeight[decimalsOf(n)]);
            } else if (!footTexts[c].isEmpty()) {
                worksheet_write_string(sheet, row, lxw_col_t(c), footTexts[c].toUtf8().constData(), bold);
            }
        }
        worksheet_freeze_panes(sheet, 1, 0);
        // Closing assembles the file and frees the workbook with its formats, so it belongs inside
        // the timed run.
        workbook_close(book);
    });
    out << "P5 ours_ms=" << oursXlsx << " libxlsxwriter_ms=" << directXlsx << " rows=" << exported
        << Qt::endl;
    sqlite3_close(raw);
    (void)count;

    out << "P1 ratio=" << QString::number(p1, 'f', 2) << " rss_mb=" << QString::number(rss, 'f', 1)
        << Qt::endl;
    out << "P1sort ratio=" << QString::number(oursSort / directSort, 'f', 2) << Qt::endl;
    out << "P5 ratio=" << QString::number(oursXlsx / directXlsx, 'f', 2) << Qt::endl;
    return 0;
}

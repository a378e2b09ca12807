// The dispatch report on a file of 1,000,000 dispatches made here:
//   P1      the "all" selection up to the first screen of rows with count and total, against the
//           same SELECT, COUNT and SUM through sqlite3 directly; resident memory afterwards;
//   P1sort  re-sorting by plate against the same ORDER BY ... LIMIT through sqlite3;
//   P5      100,000 rows exported to .xlsx against libxlsxwriter alone writing the same cells.
// Each ratio is the best of a few runs of each side.
#include "database.h"
#include "databasestartup.h"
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
#include <cstdio>
#include <sqlite3.h>
#include <xlsxwriter.h>

namespace {

int Rows = 1000000;      // TOVRELT_BENCH_ROWS may make it smaller for a quick look
constexpr int Days = 10; // 100,000 rows a day
constexpr int Runs = 3;
constexpr int Page = SqlGridModel::DefaultPageSize;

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

void fill(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    // Only the making of the file is hurried: its pages stay in memory until the end.
    sqlite3_exec(db, "PRAGMA cache_size=-400000; PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY", nullptr,
                 nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO CIndexData (KantarNo, SAd, KAd, Plaka, Irno, GFisno, CTarih, CSaat, GTarih, GSaat, "
        "GeYer, CYer, IlkKg, SonKg, NetKg, Fisno, Mu, Cins) VALUES ('1', 'SOFOR', 'MEMUR', ?, ?, ?, ?, "
        "'10:15:00', ?, '09:00:00', 'OCAK', 'SANTIYE', ?, ?, ?, ?, 'MUSTERI A.S.', 'KUM')",
        -1, &st, nullptr);
    char plate[32], irno[16], gfis[16], date[16], fis[16];
    for (int i = 0; i < Rows; ++i) {
        std::snprintf(plate, sizeof plate, "%02d AB %04d", i % 81 + 1, (i * 7919) % 10000);
        std::snprintf(irno, sizeof irno, "%d", i);
        std::snprintf(gfis, sizeof gfis, "G%d", i);
        std::snprintf(date, sizeof date, "2026-11-%02d", i % Days + 1);
        std::snprintf(fis, sizeof fis, "C%d", i);
        // Every fourth net weight has a fraction, as indicators with a finer step give.
        const double first = 12000 + i % 5000, net = 5000 + (i * 37) % 30000 + (i % 4 == 3 ? 0.25 : 0.0);
        sqlite3_bind_text(st, 1, plate, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, irno, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, gfis, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, date, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 5, date, -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 6, first);
        sqlite3_bind_double(st, 7, first + net);
        sqlite3_bind_double(st, 8, net);
        sqlite3_bind_text(st, 9, fis, -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

QByteArray columnList()
{
    QStringList expressions;
    for (const GridColumn &c : CIndexData::reportQuery(false).columns)
        expressions << c.expression;
    return expressions.join(QStringLiteral(", ")).toUtf8();
}

// Steps a statement to its end, reading every column, as a grid page would.
void readAll(sqlite3 *db, const QByteArray &sql)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            (void)sqlite3_column_text(st, c);
    }
    sqlite3_finalize(st);
}

template <typename F> double best(F &&run)
{
    double fastest = 1e18;
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        fastest = std::min(fastest, double(t.nsecsElapsed()) / 1e6);
    }
    return fastest;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (const int rows = qEnvironmentVariableIntValue("TOVRELT_BENCH_ROWS"); rows > 0)
        Rows = rows;
    QTemporaryDir dir;
    QTextStream out(stdout);
    const QString path = dir.filePath(QStringLiteral("Tovrelt3.db"));
    ErrorLog log(dir.path(), QStringLiteral("Tovrelt3"));
    Database db(QStringLiteral("ZConnection1"), DatabaseKind::Sqlite, &log);
    db.openSqliteFile(path);
    DatabaseStartup::createSqliteTables(db, log, [](int) {});
    out << "filling " << Rows << " dispatch rows..." << Qt::endl;
    fill(path);
    out << "file_mb=" << QFileInfo(path).size() / 1048576 << Qt::endl;

    sqlite3 *raw = nullptr;
    sqlite3_open(path.toUtf8().constData(), &raw);
    const QByteArray columns = columnList();

    // P1: the all selection up to the first screen with count and total.
    DispatchReport report(db, nullptr, false);
    qint64 count = 0;
    const double ours = best([&] {
        report.selectAll();
        report.model().fetchMore();
        count = report.rowCount() + report.totalKg();
    });
    const double direct = best([&] {
        readAll(raw, "SELECT COUNT(*), SUM(NetKg) FROM CIndexData");
        readAll(raw, "SELECT " + columns + " FROM CIndexData ORDER BY Id DESC LIMIT " +
                         QByteArray::number(Page) + " OFFSET 0");
    });
    out << "P1 ours_ms=" << ours << " sqlite3_ms=" << direct << " rows=" << report.rowCount() << Qt::endl;
    const double p1 = ours / direct;
    const double rss = rssMb();

    // P1sort: re-sorting by plate.
    const int plate = CIndexData::Plaka;
    bool ascending = true;
    const double oursSort = best([&] {
        report.model().sort(plate, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        report.model().fetchMore();
        ascending = !ascending;
    });
    const double directSort = best([&] {
        readAll(raw, "SELECT " + columns + " FROM CIndexData ORDER BY Plaka ASC, Id ASC LIMIT " +
                         QByteArray::number(Page) + " OFFSET 0");
    });
    out << "P1sort ours_ms=" << oursSort << " sqlite3_ms=" << directSort << Qt::endl;

    // P5: one day (100,000 rows) to .xlsx, the grid's visible columns.
    report.model().sort(-1);
    report.selectToday(QDate(2026, 11, 1));
    const QList<int> visible = {CIndexData::FisNo,  CIndexData::Irno,   CIndexData::Plaka, CIndexData::CYer,
                                CIndexData::GTarih, CIndexData::CTarih, CIndexData::CSaat, CIndexData::Cins,
                                CIndexData::Mu,     CIndexData::IlkKg,  CIndexData::SonKg, CIndexData::NetKg};
    const SqlGridExportSource source(report.model(), visible);
    const QString xlsx = dir.filePath(QStringLiteral("ours.xlsx"));
    qint64 exported = 0;
    const double oursXlsx = best([&] { exported = WriteXlsx(xlsx, source).rows; });

    // The same cells, held in memory, written by libxlsxwriter alone.
    QList<QStringList> texts;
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
    const auto decimalsOf = [](double v) {
        const long long t = std::llabs(std::llround(v * 1000.0));
        return t % 1000 == 0 ? 0 : t % 100 == 0 ? 1 : t % 10 == 0 ? 2 : 3;
    };
    const char *patterns[] = {"#,##0", "#,##0.0", "#,##0.00", "#,##0.000"};
    const double directXlsx = best([&] {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        options.tmpdir = const_cast<char *>(tmp.constData());
        lxw_workbook *book = workbook_new_opt(alone.constData(), &options);
        lxw_worksheet *sheet = workbook_add_worksheet(book, "Sheet1");
        lxw_format *bold = workbook_add_format(book);
        format_set_bold(bold);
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
                if (values[r][c].typeId() == QMetaType::Double) {
                    const double n = values[r][c].toDouble();
                    worksheet_write_number(sheet, row, lxw_col_t(c), n, weight[decimalsOf(n)]);
                } else if (const QByteArray text = texts[r][c].toUtf8(); !text.isEmpty()) {
                    worksheet_write_string(sheet, row, lxw_col_t(c), text.constData(), nullptr);
                }
            }
        }
        for (int c = 0; c < footTexts.size(); ++c) {
            if (footValues.value(c).typeId() == QMetaType::Double) {
                const double n = footValues[c].toDouble();
                worksheet_write_number(sheet, row, lxw_col_t(c), n, boldWeight[decimalsOf(n)]);
            } else if (!footTexts[c].isEmpty()) {
                worksheet_write_string(sheet, row, lxw_col_t(c), footTexts[c].toUtf8().constData(), bold);
            }
        }
        worksheet_freeze_panes(sheet, 1, 0);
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

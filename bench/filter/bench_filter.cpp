// The dispatch report's filter row on a file of 1,000,000 dispatches of 50 customers made here:
//   P1filter  a "contains" filter on the customer column up to the first screen of rows with
//             count and total, against the same COUNT and SUM and the same first page through
//             sqlite3 directly with SQLite's own LIKE, which folds ASCII letters only: the ratio
//             includes what folding the Turkish letters costs.
// Each side alternates between two customers and keeps its best of a few runs.
#include "database.h"
#include "dispatchfile.h"
#include "dispatchreport.h"
#include "errorlog.h"
#include "gridfilters.h"
#include "sqldialect.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

int Rows = 1000000; // TOVRELT_BENCH_ROWS may make it smaller for a quick look
constexpr int Runs = 5;
constexpr int Page = SqlGridModel::DefaultPageSize;
const QStringList Typed{QStringLiteral("MUSTERI 17"), QStringLiteral("MUSTERI 42")};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (const int rows = qEnvironmentVariableIntValue("TOVRELT_BENCH_ROWS"); rows > 0)
        Rows = rows;
    QTemporaryDir dir;
    QTextStream out(stdout);
    const QString path = dir.filePath(QStringLiteral("Tovrelt3.db"));
    ErrorLog log(dir.path(), QStringLiteral("Tovrelt3"));
    Database db(QStringLiteral("ZConnection1"), DatabaseKind::Sqlite, &log);
    out << "filling " << Rows << " dispatch rows..." << Qt::endl;
    PrepareDispatchFile(db, log, path, Rows, 50);
    out << "file_mb=" << QFileInfo(path).size() / 1048576 << Qt::endl;

    sqlite3 *raw = nullptr;
    sqlite3_open(path.toUtf8().constData(), &raw);
    const QByteArray columns = DispatchColumnList();

    DispatchReport report(db, nullptr, false);
    report.selectAll();
    const GridColumn customer = CIndexData::reportQuery(false).columns[CIndexData::Mu];
    qint64 rows = 0;
    qint64 total = 0;
    const double ours = BestOf(Runs, [&](int run) {
        const std::optional<GridColumnFilter> filter =
            ParseColumnFilter(customer, GridFilterOperator::Contains, Typed[run % 2]);
        report.model().setColumnFilter(CIndexData::Mu, *filter);
        report.model().fetchMore();
        rows = report.rowCount();
        total = report.totalKg();
    });
    const int shown = report.model().rowCount();
    const double direct = BestOf(Runs, [&](int run) {
        const QByteArray pattern = ('%' + db.dialect().likeLiteral(Typed[run % 2]) + '%').toUtf8();
        ReadAllRows(raw, "SELECT COUNT(*), SUM(NetKg) FROM CIndexData WHERE (Mu LIKE ? ESCAPE '!')",
                    {pattern});
        ReadAllRows(raw,
                    "SELECT " + columns +
                        " FROM CIndexData WHERE (Mu LIKE ? ESCAPE '!') ORDER BY Id DESC LIMIT " +
                        QByteArray::number(Page) + " OFFSET 0",
                    {pattern});
    });
    sqlite3_close(raw);
    out << "P1filter ours_ms=" << ours << " sqlite3_ms=" << direct << " rows=" << rows << " shown=" << shown
        << " total_kg=" << total << Qt::endl;
    out << "P1filter ratio=" << QString::number(ours / direct, 'f', 2) << Qt::endl;
    return 0;
}

/*
 * Runs a grid model over a SQLite table and checks that paging, sorting, filters and totals come
 * from queries. Fixture fills the table and describes its columns in a GridQuery; refresh() or
 * setFilter() obtains the count and totals, and rows then arrive through canFetchMore() and
 * fetchMore(). Typed filter text takes its own path: ParseColumnFilter makes a stored value of it,
 * and ColumnFilterSql makes that a condition with bound values for one SQL dialect. Weight is Id +
 * 999, so it identifies a row and also reveals the key order.
 */
#include "database.h"
#include "errorlog.h"
#include "gridfilters.h"
#include "gridfootermodel.h"
#include "languagetable.h"
#include "layoutrules.h"
#include "sqldialect.h"
#include "sqlgridmodel.h"
#include "testhome.h"
#include "textisolation.h"

#include <QCoreApplication>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The values are also positions: they index the model's columns and the row lists handed to
// forEachMatchingRow, so their order must match q.columns in Fixture::query().
enum Column
{
    Plate,
    Product,
    Time,
    Weight,
};

// Divisible by three, so each product gets exactly 1000 rows, and above every page size set in
// these tests, so that fetching crosses page boundaries.
constexpr int Rows = 3000;

// A weighing table of a few thousand rows: weights 1000..3999 kg (Id + 999), products in
// three kinds, plates with a Latin and an Arabic part.
struct Fixture
{
    // The order of the members matters: log needs home.path() and db needs the address of log when
    // they are built. Destruction runs the other way, so the database goes before the log it
    // points to.
    TestHome home;
    // The fixed clock decides the name of the log file: March 2026 gives the 26_03 that the
    // failing query's test opens.
    ErrorLog log{home.path(), "Tovrelt3", [] { return QDateTime(QDate(2026, 3, 2), QTime(9, 0)); }};
    Database db{"GridTest", DatabaseKind::Sqlite, &log};
    LanguageTable captions;

    Fixture()
    {
        if (!db.openSqliteFile(home.file("grid.db")))
            qFatal("grid database");
        db.exec("CREATE TABLE Tartim (Id INTEGER PRIMARY KEY, Plaka TEXT, Cins TEXT, GSaat TEXT, Kg REAL)");
        // One transaction for all the inserts; otherwise SQLite would commit each of the 3000 rows
        // separately, which is far slower.
        db.beginTransaction();
        for (int id = 1; id <= Rows; ++id) {
            // The remainder picks the name: id 1 gives Çakıl, id 2 O'Neil Taşı and id 3 Kum. The
            // apostrophe is there for the filter test.
            const QString product = QStringList{"Kum", "Çakıl", "O'Neil Taşı"}[id % 3];
            db.exec("INSERT INTO Tartim (Id, Plaka, Cins, GSaat, Kg) VALUES (?, ?, ?, ?, ?)",
                    {id, QString("34 AB %1").arg(id), product, "10:42:07.123", double(id + 999)});
        }
        db.commitTransaction();
        // Slots 192 and 18 are filled while 167 and 16 stay empty, so Plate takes its caption from
        // the table and Product falls back to its own.
        captions.set(192, "Plaka");
        captions.set(18, "No");
    }

    // The weight's SQL can be exchanged, so that a test can name a column the table does not have.
    GridQuery query(const QString &weightExpression = "Kg") const
    {
        GridQuery q;
        q.from = "Tartim";
        // The key is not among the shown columns, yet it settles the order of equal values and is
        // what KeyRole returns.
        q.key = "Id";
        q.columns = {
            {Plate,
             "Plaka",
             {192, 18},
             "PLAKA",
             Qt::AlignLeft | Qt::AlignVCenter,
             GridFormat::Text,
             GridTotal::Count},
            {Product,
             "Cins",
             {167, 16},
             "CİNSİ",
             Qt::AlignLeft | Qt::AlignVCenter,
             GridFormat::Text,
             GridTotal::None},
            {Time, "GSaat", {}, "SAAT", Qt::AlignCenter, GridFormat::Time8, GridTotal::None},
            {Weight,
             weightExpression,
             {},
             "KG",
             Qt::AlignRight | Qt::AlignVCenter,
             GridFormat::GroupedNumber,
             GridTotal::Sum},
        };
        return q;
    }
};

// Ends when canFetchMore() turns false, so the model must also report false once nothing matches,
// or this loop would not stop.
void fetchAll(SqlGridModel &model)
{
    while (model.canFetchMore())
        model.fetchMore();
}

// Covers the rows fetched so far. ValueRole gives the plain number, where the display text is
// grouped, as in "1.000".
QList<qint64> weights(const SqlGridModel &model)
{
    QList<qint64> values;
    for (int r = 0; r < model.rowCount(); ++r)
        values << model.index(r, Weight).data(SqlGridModel::ValueRole).toLongLong();
    return values;
}

} // namespace

class TestSqlGridModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsArriveByPage_eachRowOnce()
    {
        // The fixture is declared before the model, so the model is destroyed first, while its
        // database still exists.
        Fixture f;
        SqlGridModel model(f.db, f.query());
        model.setPageSize(500);
        QVERIFY(model.refresh());
        QCOMPARE(model.rowCount(), 0); // nothing is read before the view asks
        // The count of matches is known after refresh() although no row has been read yet.
        QCOMPARE(model.matchingRows(), qint64(Rows));
        QVERIFY(model.canFetchMore());

        model.fetchMore();
        QCOMPARE(model.rowCount(), 500);
        // The query names no key order and no sort is set, so the highest Id leads: row 0 is "34
        // AB 3000".
        QCOMPARE(model.index(0, Plate).data().toString(), QString("34 AB %1").arg(Rows)); // newest first

        fetchAll(model);
        QCOMPARE(model.rowCount(), Rows);
        QVERIFY(!model.canFetchMore());
        const QList<qint64> all = weights(model);
        // Weights are unique, so 3000 different values in 3000 rows prove that the six pages of
        // 500 neither repeat nor skip a row.
        QCOMPARE(QSet<qint64>(all.begin(), all.end()).size(), Rows);
    }

    void sortRunsInSql_acrossPages_data()
    {
        // Column and order travel as int because QFETCH needs exactly the type named in addColumn.
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::newRow("weight ascending") << int(Weight) << int(Qt::AscendingOrder);
        QTest::newRow("weight descending") << int(Weight) << int(Qt::DescendingOrder);
        // 1000 rows share each product and a page holds 128, so a run of equal values crosses
        // several page boundaries. Without a tie-break, SQL may order such rows differently from
        // one query to the next.
        QTest::newRow("product (many equal values)") << int(Product) << int(Qt::AscendingOrder);
        QTest::newRow("product descending") << int(Product) << int(Qt::DescendingOrder);
    }
    void sortRunsInSql_acrossPages()
    {
        QFETCH(int, column);
        QFETCH(int, order);
        Fixture f;
        SqlGridModel model(f.db, f.query());
        model.setPageSize(128);
        model.refresh();
        // One page is loaded before sorting, so the sort has to drop rows that are already there
        // and start again from the first page.
        model.fetchMore();
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.sort(column, Qt::SortOrder(order));
        QCOMPARE(reset.count(), 1);
        fetchAll(model);
        QCOMPARE(model.rowCount(), Rows);

        // Sorted by the column, equal values in one order of the key: no row lost or repeated at
        // page boundaries.
        QSet<qint64> seen;
        for (int r = 0; r < model.rowCount(); ++r) {
            seen.insert(model.index(r, Weight).data(SqlGridModel::ValueRole).toLongLong());
            if (r == 0)
                continue;
            const QVariant a = model.index(r - 1, column).data(SqlGridModel::ValueRole);
            const QVariant b = model.index(r, column).data(SqlGridModel::ValueRole);
            // QVariant compares texts by code unit, which puts Çakıl after Kum and O'Neil Taşı;
            // the order made in SQL has to agree with that.
            const auto cmp = QVariant::compare(a, b);
            QVERIFY2(order == Qt::AscendingOrder ? cmp <= 0 : cmp >= 0, qPrintable(QString::number(r)));
            if (cmp == 0) {
                // Weight rises with Id and so stands in for the key. Rows of one product must run
                // in the direction of the sort: rising Ids when ascending, falling Ids when
                // descending.
                const qint64 wa = model.index(r - 1, Weight).data(SqlGridModel::ValueRole).toLongLong();
                const qint64 wb = model.index(r, Weight).data(SqlGridModel::ValueRole).toLongLong();
                QVERIFY(order == Qt::AscendingOrder ? wa < wb : wa > wb);
            }
        }
        QCOMPARE(seen.size(), Rows);
    }

    void everyMatchingRow_streamsInTheGridsOrder()
    {
        Fixture f;
        SqlGridModel model(f.db, f.query());
        model.setPageSize(64);
        model.sort(Weight, Qt::AscendingOrder);
        QList<qint64> streamed;
        // No page has been fetched at this point, so the walk has to bring its own rows and cannot
        // depend on what a view has loaded.
        QVERIFY(model.forEachMatchingRow([&](const QVariantList &row) {
            streamed << row[Weight].toLongLong();
            return true;
        }));
        fetchAll(model);
        // The streamed list and the one gathered in pages of 64 must be equal, so both ways have
        // to apply the same filter and order.
        QCOMPARE(streamed, weights(model));
        // A visitor that stops ends the walk and says so.
        int seen = 0;
        // Returns true for the first two rows and false on the third, which is already counted, so
        // seen ends at 3.
        QVERIFY(!model.forEachMatchingRow([&](const QVariantList &) { return ++seen < 3; }));
        QCOMPARE(seen, 3);
    }

    void filterAndTotals_comeFromSql()
    {
        Fixture f;
        SqlGridModel model(f.db, f.query());
        QSignalSpy totals(&model, &SqlGridModel::totalsChanged);
        // The operator's text travels as a value: a quote in it is data, not SQL.
        model.setFilter({"Cins = ?", {"O'Neil Taşı"}});
        // setFilter() fetches the count and totals by itself, with no refresh() call, and
        // announces them once.
        QCOMPARE(totals.count(), 1);
        QCOMPARE(model.matchingRows(), qint64(Rows / 3));
        qint64 expected = 0;
        // Ids 2, 5, ... 2999 add up to 1,500,500; 999 more for each of the 1000 rows makes
        // 2,499,500.
        for (int id = 2; id <= Rows; id += 3) // the rows of the third product
            expected += id + 999;
        QCOMPARE(model.total(Weight).toLongLong(), expected);
        QCOMPARE(model.footerText(Weight), QString("2.499.500"));
        QCOMPARE(model.footerText(Plate), QString("1.000"));
        // A column with GridTotal::None has an empty footer, not a zero.
        QCOMPARE(model.footerText(Product), QString());
        fetchAll(model);
        QCOMPARE(model.rowCount(), Rows / 3);

        // Nothing matches: zero totals and nothing to fetch.
        model.setFilter({"Kg > ?", {1e9}});
        QCOMPARE(model.matchingRows(), qint64(0));
        // SQL's SUM over no rows is NULL, yet the footer must read 0. An empty result is no
        // failure either, so lastError() stays empty.
        QCOMPARE(model.footerText(Weight), QString("0"));
        QVERIFY(!model.canFetchMore());
        QVERIFY(model.lastError().isEmpty());
    }

    void cellsAndHeaders_showFormattedTexts()
    {
        Fixture f;
        SqlGridModel model(f.db, f.query(), &f.captions);
        // Id 1 weighs 1 + 999 = 1000 kg, just enough to show a grouping mark.
        model.setFilter({"Id = ?", {1}});
        fetchAll(model);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.index(0, Weight).data().toString(), QString("1.000"));
        QCOMPARE(model.index(0, Weight).data(SqlGridModel::ValueRole).toDouble(), 1000.0);
        // The stored "10:42:07.123" is cut to its first eight characters.
        QCOMPARE(model.index(0, Time).data().toString(), QString("10:42:07"));
        QCOMPARE(model.index(0, Weight).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignRight | Qt::AlignVCenter);
        // Captions from the language table; a column whose slots are empty keeps its design caption.
        QCOMPARE(model.headerData(Plate, Qt::Horizontal).toString(), QString("Plaka No"));
        QCOMPARE(model.headerData(Product, Qt::Horizontal).toString(), QString("CİNSİ"));
        QSignalSpy header(&model, &QAbstractItemModel::headerDataChanged);
        f.captions.set(167, "Mal");
        f.captions.set(16, "Cinsi");
        // Two slots were changed but one call gives one header signal, and the model then reads
        // the new words from the table it was given by pointer.
        model.captionsChanged();
        QCOMPARE(header.count(), 1);
        QCOMPARE(model.headerData(Product, Qt::Horizontal).toString(), QString("Mal Cinsi"));

        // Right to left, each cell is its own run, so "34 AB 1" is not turned around.
        model.setRightToLeft(true);
        // U+2068 opens a run that takes its direction from its own first strong letter, and U+2069
        // closes it. The marks are part of the display text; ValueRole returns the plate without
        // them.
        QCOMPARE(model.index(0, Plate).data().toString(), QChar(0x2068) + QString("34 AB 1") + QChar(0x2069));
        QCOMPARE(model.index(0, Plate).data(SqlGridModel::ValueRole).toString(), QString("34 AB 1"));
        // A window that picks the row identifies it by its key, shown or not.
        QCOMPARE(model.index(0, Plate).data(SqlGridModel::KeyRole).toInt(), 1);
        model.setFilter({"Id = ?", {7}});
        fetchAll(model);
        // Asked through the Weight cell this time, as the key belongs to the row and not to one
        // column.
        QCOMPARE(model.index(0, Weight).data(SqlGridModel::KeyRole).toInt(), 7);
    }

    void formatValue_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole real") << QVariant(12340.0) << int(GridFormat::GroupedNumber) << "12.340";
        QTest::newRow("negative") << QVariant(-1500) << int(GridFormat::GroupedNumber) << "-1.500";
        // Grouped numbers take a period between thousands and a comma before decimals, and whole
        // values show no decimals at all.
        QTest::newRow("fraction with its decimals")
            << QVariant(11029.25) << int(GridFormat::GroupedNumber) << "11.029,25";
        QTest::newRow("text number") << QVariant("987654") << int(GridFormat::GroupedNumber) << "987.654";
        // Text that cannot be read as a number is passed through unchanged, so the stored content
        // stays visible; "yok" in a date column is treated the same way.
        QTest::newRow("not a number") << QVariant("abc") << int(GridFormat::GroupedNumber) << "abc";
        QTest::newRow("null") << QVariant() << int(GridFormat::GroupedNumber) << "";
        QTest::newRow("short time") << QVariant("10:42") << int(GridFormat::Time8) << "10:42";
        // 12340 kg reads "12.340" both as grouped kilograms and as tonnes with three decimals. The
        // row with 5 kg tells the formats apart: "0.005" and not "5".
        QTest::newRow("tonnes") << QVariant(12340.0) << int(GridFormat::Tonnes) << "12.340";
        QTest::newRow("tonnes fraction") << QVariant(5.0) << int(GridFormat::Tonnes) << "0.005";
        QTest::newRow("tonnes negative") << QVariant(-1500) << int(GridFormat::Tonnes) << "-1.500";
        QTest::newRow("date") << QVariant("2026-12-03") << int(GridFormat::Date) << "03.12.2026";
        QTest::newRow("date with time")
            << QVariant("2026-12-03 10:00:00") << int(GridFormat::Date) << "03.12.2026";
        QTest::newRow("not a date") << QVariant("yok") << int(GridFormat::Date) << "yok";
        // A server's datetime and date columns arrive as dates: shown as SQLite's texts.
        QTest::newRow("server datetime") << QVariant(QDateTime(QDate(2024, 5, 13), QTime(10, 20, 30)))
                                         << int(GridFormat::Text) << "2024-05-13 10:20:30";
        // A time of midnight is taken to mean a day without a time, so 00:00:00 is left off.
        QTest::newRow("server datetime of a day")
            << QVariant(QDateTime(QDate(2024, 5, 13), QTime(0, 0))) << int(GridFormat::Text) << "2024-05-13";
        QTest::newRow("server date") << QVariant(QDate(2024, 5, 13)) << int(GridFormat::Text) << "2024-05-13";
        QTest::newRow("server datetime as date") << QVariant(QDateTime(QDate(2024, 5, 13), QTime(10, 20, 30)))
                                                 << int(GridFormat::Date) << "13.05.2024";
    }
    void formatValue()
    {
        QFETCH(QVariant, value);
        QFETCH(int, format);
        QFETCH(QString, text);
        QCOMPARE(SqlGridModel::formatValue(value, GridFormat(format)), text);
    }

    void fitColumnWidths_data()
    {
        QTest::addColumn<QList<int>>("content");
        QTest::addColumn<int>("available");
        QTest::addColumn<QList<int>>("widths");
        // A column's share is available * content / sum, less 3: 800 * 100 / 400 = 200 gives 197,
        // and 600 gives 597.
        QTest::newRow("shares of the width, less 3") << QList<int>{100, 300} << 800 << QList<int>{197, 597};
        // 100 / 3 is cut to 33 and less 3 gives 30. Rounding up could make the columns wider
        // together than the space they have.
        QTest::newRow("truncated, never rounded up") << QList<int>{1, 1, 1} << 100 << QList<int>{30, 30, 30};
        QTest::newRow("narrower than the content") << QList<int>{200, 200} << 100 << QList<int>{47, 47};
        // The first share is 1, and 1 - 3 would be negative, so it is held at 0.
        QTest::newRow("tiny share stays at 0") << QList<int>{1, 999} << 1000 << QList<int>{0, 996};
        QTest::newRow("no columns") << QList<int>{} << 500 << QList<int>{};
        // The sum is the divisor, so a sum of 0 has to be caught before any share is worked out.
        QTest::newRow("widths summing to 0 unchanged") << QList<int>{0, 0} << 500 << QList<int>{0, 0};
    }
    void fitColumnWidths()
    {
        QFETCH(QList<int>, content);
        QFETCH(int, available);
        QFETCH(QList<int>, widths);
        QCOMPARE(FitColumnWidths(content, available, 3), widths);
    }

    void failingQuery_isLoggedAndStopsFetching()
    {
        Fixture f;
        // SQLite rejects the whole statement for the unknown name, so there is neither a count nor
        // a first page.
        SqlGridModel model(f.db, f.query("NoSuchColumn"));
        QVERIFY(!model.refresh());
        QVERIFY(!model.lastError().isEmpty());
        QVERIFY(!model.canFetchMore());
        QCOMPARE(model.rowCount(), 0);
        // The failure reached the file through the log that the database was given, with no call
        // from this test.
        const QString log = QString::fromUtf8(f.home.read("Log/Tovrelt3_Error_26_03.log"));
        QVERIFY2(log.contains("NoSuchColumn"), qPrintable(log));
    }

    void footerModel_followsTheTotals()
    {
        Fixture f;
        SqlGridModel model(f.db, f.query());
        // Declared after the model it points to, so it is destroyed before it.
        GridFooterModel footer(&model);
        model.refresh();
        QCOMPARE(footer.columnCount(), 4);
        // The footer has no rows of its own: its texts are horizontal header data, one section for
        // each grid column.
        QCOMPARE(footer.rowCount(), 0);
        QCOMPARE(footer.headerData(Plate, Qt::Horizontal).toString(), QString("3.000"));
        QSignalSpy changed(&footer, &QAbstractItemModel::headerDataChanged);
        model.setFilter({"Id <= ?", {2}});
        // The footer passes on the model's new totals as a single header change.
        QCOMPARE(changed.count(), 1);
        // Ids 1 and 2 weigh 1000 and 1001 kg, together 2001.
        QCOMPARE(footer.headerData(Weight, Qt::Horizontal).toString(), QString("2.001"));
        QCOMPARE(footer.headerData(Weight, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignRight | Qt::AlignVCenter);

        // Right to left, a total with its unit keeps its order ("2.001 Kg.", never ".Kg 2.001").
        model.setFooterText(Weight, " Kg.");
        model.setRightToLeft(true);
        QCOMPARE(footer.headerData(Weight, Qt::Horizontal).toString(), IsolateByFirstLetter("2.001 Kg."));
        QCOMPARE(model.footerText(Weight), QString("2.001 Kg.")); // exports take the text without marks
    }

    // What a filter box's text becomes: the stored value, or nothing for a wrong text.
    void columnFilter_parsesTheColumnsValues_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("typed");
        // An invalid QVariant has to be told apart from a value of 0, which would be a usable
        // filter.
        QTest::addColumn<QVariant>("expected"); // invalid: refused
        const int number = int(GridFormat::GroupedNumber);
        const int tonnes = int(GridFormat::Tonnes);
        const int date = int(GridFormat::Date);
        QTest::newRow("whole") << number << " 15940 " << QVariant(15940.0);
        QTest::newRow("grouped twice") << number << "1.215.940" << QVariant(1215940.0);
        QTest::newRow("decimal comma") << number << "12,5" << QVariant(12.5);
        QTest::newRow("both marks") << number << "1.250,5" << QVariant(1250.5);
        QTest::newRow("negative") << number << "-40" << QVariant(-40.0);
        // A grouped weight column reads "." as the grid shows it: grouping.
        QTest::newRow("grouped once, as shown") << number << "15.940" << QVariant(15940.0);
        QTest::newRow("grouped, three decimals") << number << "1.234.567,125" << QVariant(1234567.125);
        // A comma before exactly three digits could group thousands or start decimals, so it is
        // refused. In "1.234.567,125" the periods already do the grouping, which leaves one
        // meaning for the comma.
        QTest::newRow("ambiguous comma") << number << "1,250" << QVariant();
        QTest::newRow("no number") << number << "12 kg" << QVariant();
        // Tonnes are typed as shown but compared with stored kilograms, so the number is
        // multiplied by 1000: "12.340" becomes 12340 and "0,25" becomes 250. Here a period and a
        // comma both mark decimals.
        QTest::newRow("tonnes as shown") << tonnes << "12.340" << QVariant(12340.0);
        QTest::newRow("tonnes, comma") << tonnes << "0,25" << QVariant(250.0);
        QTest::newRow("day as shown") << date << "17.12.2026" << QVariant(QDate(2026, 12, 17));
        QTest::newRow("stored form") << date << "2026-12-17" << QVariant(QDate(2026, 12, 17));
        // The text has the right form, but February has no 30th day, so the form alone is not
        // enough.
        QTest::newRow("no such day") << date << "30.02.2026" << QVariant();
    }
    void columnFilter_parsesTheColumnsValues()
    {
        QFETCH(int, format);
        QFETCH(QString, typed);
        QFETCH(QVariant, expected);
        GridColumn column{0, "X", {}, "X", Qt::AlignLeft, GridFormat(format)};
        const std::optional<GridColumnFilter> f = ParseColumnFilter(column, GridFilterOperator::Equal, typed);
        // A refused text gives an empty optional, and the value is compared only when there is
        // one.
        QCOMPARE(f.has_value(), expected.isValid());
        if (f)
            QCOMPARE(f->value, expected);
    }

    // "Contains" folds letter case as a Turkish reader expects, on the file itself.
    void columnFilter_containsFoldsTurkishLetters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        const QStringList cimsa{"ÇİMSA ÇİMENTO"};
        QTest::newRow("lower case") << "çimsa" << cimsa;
        QTest::newRow("title case") << "Çimsa" << cimsa;
        QTest::newRow("upper case") << "ÇİMSA" << cimsa;
        QTest::newRow("ASCII") << "kum" << QStringList{"KUM", "kum ocağı"};
        // All forms of i fold to one letter, so "ışık" finds "işik" as well as "IŞIK". Strict
        // Turkish casing would miss "işik", and in the last row "kim" would miss "KIM".
        QTest::newRow("dotless and dotted i are one") << "ışık" << QStringList{"IŞIK", "işik"};
        QTest::newRow("Ğ Ö Ş Ü") << "ğöşü" << QStringList{"ĞÖŞÜ"};
        QTest::newRow("ASCII I") << "kim" << QStringList{"KIM"};
    }
    void columnFilter_containsFoldsTurkishLetters()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        Fixture f;
        f.db.exec("CREATE TABLE Firma (Id INTEGER PRIMARY KEY, Ad TEXT)");
        for (const char *name : {"ÇİMSA ÇİMENTO", "KUM", "kum ocağı", "IŞIK", "işik", "ĞÖŞÜ", "KIM", "CAM"})
            QVERIFY(f.db.exec("INSERT INTO Firma (Ad) VALUES (?)", {QString::fromUtf8(name)}).ok());
        GridQuery q;
        q.from = "Firma";
        q.key = "Id";
        // Rising keys return the names in the order they were inserted, which is the order the
        // expected lists use.
        q.keyOrder = Qt::AscendingOrder;
        q.columns = {{0, "Ad", {}, "AD"}};
        SqlGridModel model(f.db, q);
        model.setColumnFilter(0, *ParseColumnFilter(q.columns[0], GridFilterOperator::Contains, typed));
        QVERIFY(model.refresh());
        while (model.canFetchMore())
            model.fetchMore();
        QStringList names;
        for (int r = 0; r < model.rowCount(); ++r)
            names << model.index(r, 0).data().toString();
        QCOMPARE(names, found);
    }

    // The server reads '[' in LIKE as a character class; its text and its days are written so
    // that the value still matches literally and a date-and-time column matches the whole day.
    void columnFilter_serverSql()
    {
        const SqlServerDialect server;
        const SqliteDialect sqlite;
        const GridColumn text{0, "Mu", {}, "MU"};
        const GridColumnFilter contains{GridFilterOperator::Contains, "[A]_5%!", {}};
        // The server folds case through the collation, while SQLite calls tovrelt_fold on the
        // column. In both the typed text is bound as a value and does not appear in the SQL.
        QCOMPARE(ColumnFilterSql(text, contains, server).where,
                 QString("CAST(Mu AS nvarchar(4000)) COLLATE Turkish_CI_AS LIKE ? ESCAPE '!'"));
        // Letters are lowered and '!' is put before '[', '_', '%' and '!' itself, so "[A]_5%!"
        // becomes "![a]!_5!%!!" between two open '%'. SQLite gives '[' no meaning in LIKE, so it
        // stays bare there.
        QCOMPARE(ColumnFilterSql(text, contains, server).values, QVariantList{"%![a]!_5!%!!%"});
        QCOMPARE(ColumnFilterSql(text, contains, sqlite).where,
                 QString("tovrelt_fold(Mu) LIKE ? ESCAPE '!'"));
        QCOMPARE(ColumnFilterSql(text, contains, sqlite).values, QVariantList{"%[a]!_5!%!!%"});
        // The Turkish collation folds the Turkish pairs; the four i letters are one class.
        const GridColumnFilter turkish{GridFilterOperator::Contains, "ÇİMSA Iı", {}};
        // Each i of the typed text becomes a class of all four letters. These brackets are meant
        // as a pattern, so they are not escaped like a typed '['.
        QCOMPARE(ColumnFilterSql(text, turkish, server).values, QVariantList{"%ç[iİıI]msa [iİıI][iİıI]%"});
        // SQLite needs no class, as the column and the typed text are both folded to a plain i.
        QCOMPARE(ColumnFilterSql(text, turkish, sqlite).values, QVariantList{"%çimsa ii%"});
        // A box that could not be read matches no row.
        GridColumnFilter refused;
        refused.refused = true;
        QCOMPARE(ColumnFilterSql(text, refused, server).where, QString("1 = 0"));

        // The value kind Date brings in the handling of days here; the display format is Text.
        GridColumn day{
            0, "Tarih", {}, "T", Qt::AlignLeft, GridFormat::Text, GridTotal::None, {}, GridValueKind::Date};
        const GridFilter equal =
            ColumnFilterSql(day, {GridFilterOperator::Equal, QDate(2026, 12, 31), {}}, server);
        // From the day itself up to, but not including, the next one, so any time on 31 December
        // matches. The upper end has to carry over into 2027.
        QCOMPARE(equal.where, QString("Tarih >= ? AND Tarih < ?"));
        QCOMPARE(equal.values, (QVariantList{"2026-12-31", "2027-01-01"}));
        const GridFilter atMost =
            ColumnFilterSql(day, {GridFilterOperator::LessEqual, QDate(2026, 12, 31), {}}, server);
        // "Up to the 31st" includes its last hour, so the limit is again the start of the next
        // day.
        QCOMPARE(atMost.where, QString("Tarih < ?"));
        QCOMPARE(atMost.values, QVariantList{"2027-01-01"});
        // A default filter sets no condition and lets all rows through, the opposite of a refused
        // one.
        QVERIFY(ColumnFilterSql(day, {}, server).where.isEmpty());
    }
};

TOVRELT_TEST_MAIN_CORE(TestSqlGridModel)
#include "test_sqlgridmodel.moc"

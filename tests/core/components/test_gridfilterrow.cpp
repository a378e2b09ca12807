/*
 * Runs the grid's filter row, operators, footer and navigator against a real SQLite table. Text
 * typed into a box under a column caption becomes a condition of the SqlGridModel, whose row
 * count, totals and fetched rows are then compared with figures worked out from the table's
 * regular pattern. Each test builds its own Fixture, so filters do not carry over between tests.
 * The grid texts are shared by the whole program, however, and are set back to Turkish after each
 * test.
 */
#include "database.h"
#include "errorlog.h"
#include "gridtexts.h"
#include "gridview.h"
#include "sqlgridmodel.h"
#include "testhome.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The values double as model column numbers and as logical header sections, so they must keep the
// order of the columns in the query.
enum Column
{
    Plate,
    Weight,
    Day,
};

// A list window's grid with the filter row over a few hundred weighings: plates "34 AB <n>",
// every tenth "50% <n>"; weights n * 100 kg; days 1..10 of March 2026 in turn.
struct Fixture
{
    // The order of these members matters. The log writes under home and the database reports to
    // the log, so each must outlive the next. The grid and the model are children of the window,
    // which is declared later and so destroyed first, while the database is still open.
    TestHome home;
    // A fixed clock keeps the log independent of the day the test runs.
    ErrorLog log{home.path(), "Tovrelt3", [] { return QDateTime(QDate(2026, 3, 2), QTime(9, 0)); }};
    Database db{"FilterRowTest", DatabaseKind::Sqlite, &log};
    QWidget window;
    QTableView *grid = new QTableView(&window);
    SqlGridModel *model = nullptr;
    GridFilterHeader *header = nullptr;

    explicit Fixture(const QString &dil = "TR", int rows = 300)
    {
        if (!db.openSqliteFile(home.file("grid.db")))
            qFatal("grid database");
        db.exec("CREATE TABLE Tartim (Id INTEGER PRIMARY KEY, Plaka TEXT, Kg REAL, Tarih TEXT)");
        // One transaction for all the inserts spares SQLite a commit for each row.
        db.beginTransaction();
        // For example n = 10 gives "50% 10", 1000 kg and 10 March, and n = 11 gives "34 AB 11",
        // 1100 kg and 1 March again. The expected counts and sums below rest on this pattern.
        for (int n = 1; n <= rows; ++n)
            db.exec("INSERT INTO Tartim (Id, Plaka, Kg, Tarih) VALUES (?, ?, ?, ?)",
                    {n, QString(n % 10 == 0 ? "50% %1" : "34 AB %1").arg(n), n * 100.0,
                     QDate(2026, 3, (n - 1) % 10 + 1).toString(Qt::ISODate)});
        db.commitTransaction();
        GridQuery q;
        q.from = "Tartim";
        q.key = "Id";
        q.columns = {{Plate, "Plaka", {}, "PLAKA", Qt::AlignLeft, GridFormat::Text, GridTotal::Count},
                     {Weight, "Kg", {}, "KG", Qt::AlignRight, GridFormat::GroupedNumber, GridTotal::Sum},
                     {Day, "Tarih", {}, "TARİH", Qt::AlignCenter, GridFormat::Date}};
        model = new SqlGridModel(db, q, nullptr, &window);
        // 300 rows at 50 a page make six pages, so a test that looks at rows beyond the first page
        // has to fetch them.
        model->setPageSize(50);
        window.setLayoutDirection(dil == "AR" ? Qt::RightToLeft : Qt::LeftToRight);
        auto *box = new QVBoxLayout(&window);
        box->addWidget(grid);
        GridLook look;
        look.filterRow = true;
        ShowGrid(grid, model, dil, look);
        // ShowGrid must have run with filterRow set before this cast, since the filter header is
        // what it puts on the grid.
        header = qobject_cast<GridFilterHeader *>(grid->horizontalHeader());
        window.resize(600, 300);
        window.show();
        model->refresh();
    }

    QLineEdit *edit(int column, const char *name = "value") const
    {
        // The filter box is either the line edit itself, in which case the name is ignored, or a
        // container whose edits are told apart by the names "value" and "upTo".
        QWidget *box = header->filterBox(column);
        if (auto *e = qobject_cast<QLineEdit *>(box))
            return e;
        return box->findChild<QLineEdit *>(name);
    }

    void type(int column, const QString &text, const char *name = "value") const
    {
        QLineEdit *e = edit(column, name);
        e->setText(text);
        // setText does not emit editingFinished, so it is sent by hand, as if the user had left
        // the box.
        emit e->editingFinished();
    }
};

} // namespace

class TestGridFilterRow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, so a language set by one does
    // not reach the next.
    void cleanup() { SetGridTextsTR(); }

    // Every box runs its condition in SQL: the count, the total and the rows follow.
    void boxes_narrowTheRowsInSql_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("op"); // -1: the column's own (contains, equals)
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("upTo");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<qint64>("totalKg");
        // Plates 29 and 291 to 299 match; 290 does not, being "50% 290". Their numbers add up to
        // 2684, times 100 kg.
        QTest::newRow("contains") << int(Plate) << -1 << "AB 29"
                                  << "" << qint64(10) << qint64(268400);
        // Only the thirty "50%" plates contain this text. Taken as a wildcard, the percent sign
        // would also let in plates such as "34 AB 101".
        QTest::newRow("percent is literal") << int(Plate) << -1 << "0%"
                                            << "" << qint64(30) << qint64(465000);
        // Matches 10 and 100, 110 up to 190: 11 rows whose numbers add up to 1460.
        QTest::newRow("percent matches itself") << int(Plate) << -1 << "50% 1"
                                                << "" << qint64(11) << qint64(146000);
        // The text is compared as a plain value, so it matches no plate; were it read as SQL, it
        // would match every row.
        QTest::newRow("a quote is a value") << int(Plate) << -1 << "' OR 1=1 --"
                                            << "" << qint64(0) << qint64(0);
        QTest::newRow("equals a grouped weight as shown") << int(Weight) << -1 << "12.500,0"
                                                          << "" << qint64(1) << qint64(12500);
        // The point groups thousands here: 15900 kg is row 159, and not 15.9.
        QTest::newRow("grouped once, as shown") << int(Weight) << -1 << "15.900"
                                                << "" << qint64(1) << qint64(15900);
        // Rows 1 to 4 weigh 100 to 400 kg, together 1000; the row of exactly 500 kg is left to the
        // next case.
        QTest::newRow("less") << int(Weight) << int(GridFilterOperator::Less) << "500"
                              << "" << qint64(4) << qint64(1000);
        QTest::newRow("at most") << int(Weight) << int(GridFilterOperator::LessEqual) << "500"
                                 << "" << qint64(5) << qint64(1500);
        QTest::newRow("more") << int(Weight) << int(GridFilterOperator::Greater) << "29800"
                              << "" << qint64(2) << qint64(59900);
        QTest::newRow("at least") << int(Weight) << int(GridFilterOperator::GreaterEqual) << "29800"
                                  << "" << qint64(3) << qint64(89700);
        QTest::newRow("between") << int(Weight) << int(GridFilterOperator::Between) << "1000"
                                 << "1200" << qint64(3) << qint64(3300);
        // An empty lower bound leaves that side open, so rows 1 and 2 with 100 and 200 kg remain.
        QTest::newRow("between, one bound") << int(Weight) << int(GridFilterOperator::Between) << ""
                                            << "200" << qint64(2) << qint64(300);
        // Rows 3, 13 up to 293 fall on 3 March: 30 rows whose numbers add up to 4440.
        QTest::newRow("a day as shown") << int(Day) << -1 << "03.03.2026"
                                        << "" << qint64(30) << qint64(444000);
        // One bound is in ISO form and the other in the dotted form, and both must be understood.
        // The two days have 30 rows each, with sums of 4620 and 4650.
        QTest::newRow("days between") << int(Day) << int(GridFilterOperator::Between) << "2026-03-09"
                                      << "10.03.2026" << qint64(60) << qint64(927000);
        // Day and month may be written without leading zeros.
        QTest::newRow("before a day") << int(Day) << int(GridFilterOperator::Less) << "2.3.2026"
                                      << "" << qint64(30) << qint64(438000);
    }
    void boxes_narrowTheRowsInSql()
    {
        QFETCH(int, column);
        QFETCH(int, op);
        QFETCH(QString, text);
        QFETCH(QString, upTo);
        QFETCH(qint64, count);
        QFETCH(qint64, totalKg);
        Fixture f;
        // The operator is set before any typing, because the upper box belongs to Between. With -1
        // the column keeps its own operator.
        if (op >= 0)
            f.header->setOperator(column, GridFilterOperator(op));
        f.type(column, text);
        if (!upTo.isEmpty())
            f.type(column, upTo, "upTo");
        QCOMPARE(f.model->matchingRows(), count);
        QCOMPARE(f.model->total(Weight).toLongLong(), totalKg);
        // The rows shown are the ones counted.
        while (f.model->canFetchMore())
            f.model->fetchMore();
        // rowCount covers only the pages read so far, so it can equal the count only after the
        // loop above.
        QCOMPARE(qint64(f.model->rowCount()), count);
        QVERIFY(f.model->lastError().isEmpty());

        // Emptying the box shows every row again.
        f.type(column, QString());
        // Each bound narrows by itself, so the upper one has to be emptied as well before all 300
        // rows return.
        if (!upTo.isEmpty())
            f.type(column, QString(), "upTo");
        QCOMPARE(f.model->matchingRows(), qint64(300));
    }

    // A wrong or ambiguous value is marked, says why, and shows no rows (never the whole file);
    // the window's selection, the find panel and the boxes narrow together; clearing the window's
    // filters empties the boxes.
    void boxes_combineAndClear()
    {
        Fixture f;
        f.type(Weight, "1,250"); // one and a quarter, or a thousand and a quarter
        QVERIFY(f.edit(Weight)->property("wrongValue").toBool());
        QCOMPARE(f.edit(Weight)->toolTip(), QString("Geçersiz değer"));
        QCOMPARE(f.model->matchingRows(), qint64(0));
        QCOMPARE(f.model->total(Weight).toLongLong(), qint64(0));
        f.type(Weight, "");
        QCOMPARE(f.model->matchingRows(), qint64(300));
        f.type(Plate, "AB");
        // Written like a date, but February has no 31st day, so it is refused like any other wrong
        // value.
        f.type(Day, "31.02.2026");
        QVERIFY(f.edit(Day)->property("wrongValue").toBool());
        QCOMPARE(f.model->matchingRows(), qint64(0));
        f.type(Day, "");
        f.type(Plate, "");
        QVERIFY(!f.edit(Day)->property("wrongValue").toBool());
        QVERIFY(f.edit(Day)->toolTip().isEmpty());
        QCOMPARE(f.model->matchingRows(), qint64(300));
        // A refused box goes with the window's clearing too.
        f.type(Weight, "x");
        // A refused value must go along with its mark, or the box would keep showing an error for
        // a filter no longer in force.
        f.model->setFilter({}, SqlGridModel::ColumnFilters::Clear);
        QVERIFY(f.edit(Weight)->text().isEmpty());
        QVERIFY(!f.edit(Weight)->property("wrongValue").toBool());
        QCOMPARE(f.model->matchingRows(), qint64(300));

        // Without the Clear argument this sets only the window's own selection, with 100 bound to
        // the placeholder.
        f.model->setFilter({"Id > ?", {100}});
        f.type(Plate, "AB");
        f.header->setOperator(Weight, GridFilterOperator::LessEqual);
        f.type(Weight, "15000");
        QCOMPARE(f.model->matchingRows(), qint64(45)); // 101..150 less every tenth
        f.model->setFindText("AB 12");
        QCOMPARE(f.model->matchingRows(), qint64(9)); // 120 is "50% 120"

        // Created after the boxes were filled, so it counts the clearing alone: two boxes are
        // emptied, but the signal must come once.
        QSignalSpy cleared(f.model, &SqlGridModel::columnFiltersChanged);
        f.model->setFilter({}, SqlGridModel::ColumnFilters::Clear);
        QCOMPARE(cleared.count(), 1);
        QVERIFY(f.edit(Plate)->text().isEmpty());
        QVERIFY(f.edit(Weight)->text().isEmpty());
        QVERIFY(!f.model->hasColumnFilters());
        QCOMPARE(f.model->matchingRows(), qint64(10)); // the find panel stays: "34 AB 12", 121..129
    }

    // The boxes sit under their columns' captions, follow width, order, hiding and scrolling, in
    // either direction; the footer keeps the captions' height.
    void boxes_followTheColumns_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::newRow("left to right") << "TR";
        QTest::newRow("right to left") << "AR";
    }
    void boxes_followTheColumns()
    {
        QFETCH(QString, dil);
        Fixture f(dil);
        GridFilterHeader *h = f.header;
        // Compares each box with its header section and is repeated after every change of layout.
        // Boxes of hidden columns must be hidden too, and their geometry is not compared.
        const auto check = [&] {
            for (int c = 0; c < h->count(); ++c) {
                QWidget *box = h->filterBox(c);
                QCOMPARE(box->isVisibleTo(h), !h->isSectionHidden(c));
                if (h->isSectionHidden(c))
                    continue;
                QCOMPARE(box->geometry().left(), h->sectionViewportPosition(c));
                QCOMPARE(box->width(), h->sectionSize(c));
                // QRect::bottom() is the last row inside the rectangle, hence the height less one.
                QCOMPARE(box->geometry().bottom(), h->height() - 1);
            }
        };
        // The header gets its extra height only once it is laid out, so the first check waits for
        // that.
        QTRY_VERIFY(h->height() > f.header->filterRowHeight());
        check();
        const bool rtl = dil == "AR";
        // Plate is the first column, so it lies left of Weight, except in Arabic, where the
        // columns run from the right.
        QCOMPARE(h->sectionViewportPosition(Plate) > h->sectionViewportPosition(Weight), rtl);
        h->resizeSection(Plate, 400);
        check();
        // moveSection works on visual positions, so the logical number of Day is translated first.
        h->moveSection(h->visualIndex(Day), 0);
        check();
        f.grid->horizontalScrollBar()->setValue(f.grid->horizontalScrollBar()->maximum());
        check();
        f.grid->setColumnHidden(Weight, true);
        check();
        auto *footer = f.window.findChild<QHeaderView *>(f.grid->objectName() + "_Footer");
        QVERIFY(footer != nullptr);
        // The footer has no filter row, so its height is that of the header less the boxes' row.
        QTRY_COMPARE(footer->height(), h->height() - f.header->filterRowHeight());

        // A click on the boxes' row sorts nothing.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(Plate) + 2, h->height() - 2));
        QCOMPARE(f.model->sortColumn(), -1);
    }

    // The operators carry the names of the grid's language, whatever another window set last.
    void operators_inTheGridsLanguage_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("contains");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("TR") << "TR"
                            << "içerir" << QStringList{"=  eşittir",
                                                       "<  küçüktür",
                                                       "<=  küçük ya da eşittir",
                                                       ">  büyüktür",
                                                       ">=  büyük ya da eşittir",
                                                       "..  arasında"};
        QTest::newRow("AR") << "AR"
                            << "يحتوي على" << QStringList{"=  يساوي",
                                                          "<  أقل من",
                                                          "<=  أقل من أو يساوي",
                                                          ">  أكبر من",
                                                          ">=  أكبر من أو يساوي",
                                                          "..  بين"};
    }
    void operators_inTheGridsLanguage()
    {
        QFETCH(QString, dil);
        QFETCH(QString, contains);
        QFETCH(QStringList, names);
        // Sets the shared texts to a language that neither row uses, so names taken from there
        // instead of from the grid's own language would fail.
        SetGridTextsEN();
        Fixture f(dil);
        QCOMPARE(f.edit(Plate)->placeholderText(), contains);
        auto *op = f.header->filterBox(Weight)->findChild<QToolButton *>("operator");
        QStringList shown;
        for (const QAction *a : op->menu()->actions())
            shown << a->text();
        QCOMPARE(shown, names);
        // The last entry is Between, and choosing it must bring up the second box.
        op->menu()->actions().last()->trigger();
        QVERIFY(f.edit(Weight, "upTo")->isVisibleTo(f.header));
        // The symbol and two spaces take up the first four characters, so "..  arasında" leaves
        // "arasında" as the tooltip.
        QCOMPARE(op->toolTip(), names.last().mid(4));
        QCOMPARE(f.edit(Weight, "upTo")->placeholderText(),
                 GridTexts::text(GridTexts::languageFor(dil), "cxSFilterToCaption"));
    }

    // The navigator moves through every matching row, reading pages as it goes, and its record
    // panel counts them all; the row indicator marks the current row.
    void navigator_movesThroughEveryRow()
    {
        Fixture f("EN");
        ShowGridRowIndicator(f.grid);
        GridNavigator *nav = ShowGridNavigator(f.grid);
        QVERIFY(nav != nullptr);
        // A second call must return the navigator already there and not add another.
        QCOMPARE(ShowGridNavigator(f.grid), nav);
        auto *box = qobject_cast<QBoxLayout *>(f.window.layout());
        QVERIFY(box->indexOf(nav) > box->indexOf(f.grid));
        QVERIFY(f.grid->verticalHeader()->isVisible());

        // The navigator needs a first row to go to, so the first page is awaited.
        QTRY_VERIFY(f.model->rowCount() > 0);
        nav->go(GridNavigator::First);
        // The total counts matching rows, not loaded ones, so it reads 300 although a page holds
        // 50.
        QCOMPARE(nav->recordText(), QString("1 of 300"));
        QVERIFY(!nav->button(GridNavigator::Prior)->isEnabled());
        nav->go(GridNavigator::Next);
        QCOMPARE(f.grid->currentIndex().row(), 1);
        nav->go(GridNavigator::Last);
        QCOMPARE(nav->recordText(), QString("300 of 300"));
        // The rows come with the highest Id first, so the last one is the first weighing. Reaching
        // it means that the remaining pages were read on the way.
        QCOMPARE(f.grid->currentIndex().data(SqlGridModel::ValueRole).toString(), QString("34 AB 1"));
        QVERIFY(!nav->button(GridNavigator::Next)->isEnabled());
        nav->go(GridNavigator::PriorPage);
        QVERIFY(f.grid->currentIndex().row() < 299);

        f.type(Plate, "50%");
        // The new filter leaves thirty rows and no current one, which the panel shows as record 0.
        QCOMPARE(nav->recordText(), QString("0 of 30"));
        // The language can change on a grid already shown; the panel then writes a slash in place
        // of "of".
        SetGridLanguage(f.grid, "TR");
        nav->go(GridNavigator::First);
        QCOMPARE(nav->recordText(), QString("1 / 30"));
    }
};

QTEST_MAIN(TestGridFilterRow)
#include "test_gridfilterrow.moc"

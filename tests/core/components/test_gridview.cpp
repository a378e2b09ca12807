/*
 * Drives a list grid, its header menu, find panel and footer total through real widgets over a
 * SQLite file, then checks the rows the model serves. Most tests build a Fixture, so a sort,
 * filter or hidden column ends with the test that set it; the footer test builds a larger table of
 * its own. A change made through a menu or the panel reaches the model, and the result is read
 * back from the grid's model once the remaining rows are fetched. The grid texts are set by free
 * functions that take no grid, so they outlast a window and are reset after each test.
 */
#include "database.h"
#include "errorlog.h"
#include "gridtexts.h"
#include "gridview.h"
#include "sqlgridmodel.h"
#include "testhome.h"
#include "textisolation.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A list window's grid over a few weighings whose plates hold LIKE's wildcard characters.
struct Fixture
{
    // Members are destroyed in reverse order, so the window and its grid go before the database,
    // the database before the log whose address it was given, and the home directory last.
    TestHome home;
    // The clock is fixed, so the log sees the same time whatever day the test runs.
    ErrorLog log{home.path(), "Tovrelt3", [] { return QDateTime(QDate(2026, 3, 2), QTime(9, 0)); }};
    Database db{"GridViewTest", DatabaseKind::Sqlite, &log};
    QWidget window;
    QTableView *grid = new QTableView(&window);
    SqlGridModel *model = nullptr;

    explicit Fixture(const QString &dil = "TR", GridLook look = {})
    {
        // A QVERIFY here would merely return from the constructor and let the test carry on
        // without a database; qFatal ends the run instead.
        if (!db.openSqliteFile(home.file("grid.db")))
            qFatal("grid database");
        db.exec("CREATE TABLE Tartim (Id INTEGER PRIMARY KEY, Plaka TEXT, Kg REAL)");
        const QStringList plates{"34 AB 100", "34 A_ 200", "06 CD 300", "50% 400"};
        // Ids run from 1 to 4 and Kg from 1000 to 4000, so "06 CD 300" has Id 3 and Kg 3000, and
        // "50% 400" is the newest row with Id 4.
        for (int i = 0; i < plates.size(); ++i)
            db.exec("INSERT INTO Tartim (Id, Plaka, Kg) VALUES (?, ?, ?)",
                    {i + 1, plates[i], (i + 1) * 1000});
        GridQuery q;
        q.from = "Tartim";
        q.key = "Id";
        // The order here fixes the column numbers used by the tests: 0 is the plate, 1 the weight.
        q.columns = {{0, "Plaka", {}, "PLAKA"}, {1, "Kg", {}, "KG"}};
        model = new SqlGridModel(db, q, nullptr, &window);
        auto *box = new QVBoxLayout(&window);
        box->addWidget(grid);
        ShowGrid(grid, model, dil, look);
        window.resize(500, 300);
        window.show();
    }

    // Every row the grid would show once scrolled to its end.
    QStringList plates() const
    {
        // rowCount covers just the rows fetched so far, so the rest is pulled in first; otherwise
        // a long result would look shorter than it is.
        while (model->canFetchMore())
            model->fetchMore();
        QStringList shown;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            shown << grid->model()->index(r, 0).data(SqlGridModel::ValueRole).toString();
        return shown;
    }
};

// Separators have no caption to compare and are left out, so a position in this list can differ
// from the index in actions().
QStringList captions(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *a : menu->actions()) {
        if (!a->isSeparator())
            texts << a->text();
    }
    return texts;
}

// The caption must match exactly, so the text passed in has to be in the grid's own language;
// without a match the result is nullptr.
QAction *action(const QMenu *menu, const QString &caption)
{
    for (QAction *a : menu->actions()) {
        if (a->text() == caption)
            return a;
    }
    return nullptr;
}

} // namespace

class TestGridView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this after each test function and each data row, even a failed one, so a
    // language set by one test can't colour the captions of the next.
    void cleanup() { SetGridTextsTR(); }

    // A grid speaks its own window's language, whatever language another window set last.
    void headerMenu_inTheGridsLanguage_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QStringList>("expected");
        // The code is given in lower case here and in upper case below, so both spellings must
        // select their language.
        QTest::newRow("TR") << "tr"
                            << QStringList{"Artan Sırala",
                                           "Azalan Sırala",
                                           "Sıralamayı Kaldır",
                                           "Bu Sütunu Kaldır",
                                           "Alan Seçici",
                                           "En İyi Genişlik",
                                           "En İyi Genişlik (tüm sütunlar)",
                                           "Arama Panelini Göster"};
        QTest::newRow("AR") << "AR"
                            << QStringList{"ترتيب تصاعدي",
                                           "ترتيب تنازلي",
                                           "إلغاء الترتيب",
                                           "إزالة هذا العمود",
                                           "منتقي الحقول",
                                           "أفضل ملاءمة",
                                           "أفضل ملاءمة (كل الأعمدة)",
                                           "إظهار لوحة البحث"};
    }
    void headerMenu_inTheGridsLanguage()
    {
        QFETCH(QString, dil);
        QFETCH(QStringList, expected);
        Fixture f(dil);
        // The other language is set after the grid is shown and before the menu is made. A menu
        // that took the last texts set would come out in Arabic for "tr" and fail the comparison.
        SetGridTextsFor(dil.toUpper() == "AR" ? "TR" : "AR");
        std::unique_ptr<QMenu> menu(CreateGridHeaderMenu(f.grid, 0));
        QCOMPARE(captions(menu.get()), expected);
        // actions() counts separators, so 5 is not a position in the expected captions. The entry
        // there must carry a submenu listing the columns.
        QCOMPARE(captions(menu->actions()[5]->menu()), (QStringList{"PLAKA", "KG"}));
    }

    void headerMenu_sortsInSqlAndHidesColumns()
    {
        Fixture f("EN");
        std::unique_ptr<QMenu> menu(CreateGridHeaderMenu(f.grid, 0));
        action(menu.get(), "Sort Ascending")->trigger();
        QCOMPARE(f.model->sortColumn(), 0);
        // In text order '0' comes before '3' and '5', so the plate with Id 3 moves to the top.
        QCOMPARE(f.plates().value(0), QString("06 CD 300"));
        // A new menu is built after each change, as the checks below read the state a menu has
        // when it is created.
        menu.reset(CreateGridHeaderMenu(f.grid, 0));
        QVERIFY(action(menu.get(), "Sort Ascending")->isChecked());
        action(menu.get(), "Clear Sorting")->trigger();
        QCOMPARE(f.model->sortColumn(), -1);
        QCOMPARE(f.plates().value(0), QString("50% 400")); // the newest first again

        // Hiding the weight leaves the plate as the one visible column, which sets up the disabled
        // entry checked next.
        menu.reset(CreateGridHeaderMenu(f.grid, 1));
        action(menu.get(), "Remove This Column")->trigger();
        QVERIFY(f.grid->isColumnHidden(1));
        menu.reset(CreateGridHeaderMenu(f.grid, 0));
        QVERIFY(!action(menu.get(), "Remove This Column")->isEnabled()); // the last column shown stays
        // Entry 1 of the submenu stands for column 1, and its check mark tells whether that column
        // is shown. It can bring the weight back although the menu was opened on the plate's
        // header.
        QAction *kg = menu->actions()[5]->menu()->actions()[1];
        QVERIFY(!kg->isChecked());
        kg->trigger();
        QVERIFY(!f.grid->isColumnHidden(1));
    }

    void findPanel_narrowsRowsThroughBoundValues_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        // No plate has a blank before its 34, so the outer blanks must be dropped for a match. Id
        // 2 comes before Id 1 because the newest row is first.
        QTest::newRow("part of a plate") << " 34 " << QStringList{"34 A_ 200", "34 AB 100"};
        // As a wildcard the underscore would match any character after the A, and "34 AB 100"
        // would be found too.
        QTest::newRow("underscore is no wildcard") << "A_" << QStringList{"34 A_ 200"};
        // As a wildcard the percent sign would leave just the 0 to look for, and all four plates
        // contain one.
        QTest::newRow("percent is no wildcard") << "0%" << QStringList{"50% 400"};
        QTest::newRow("a number column") << "3000" << QStringList{"06 CD 300"};
        // Joined into the SQL text, this could turn the condition true for every row. As a bound
        // value it is text that no row contains, which also gives the empty result needed to see
        // the "no data" label.
        QTest::newRow("a quote stays a value") << "' OR 1=1 --" << QStringList{};
    }
    void findPanel_narrowsRowsThroughBoundValues()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        Fixture f("AR");
        GridFindPanel *panel = ShowGridFindPanel(f.grid);
        QVERIFY(panel != nullptr);
        QCOMPARE(ShowGridFindPanel(f.grid), panel); // one panel per grid
        QCOMPARE(panel->findButton()->text(), QString("بحث"));
        QCOMPARE(panel->findBox()->placeholderText(), QString("أدخل النص للبحث..."));
        QVERIFY(panel->geometry().bottom() < f.grid->geometry().top()); // above the grid

        // The label is a child of the viewport and is found by its object name; it exists from the
        // start and is merely hidden while there are rows.
        auto *noData = f.grid->viewport()->findChild<QLabel *>("noDataText");
        QVERIFY(noData != nullptr);
        QVERIFY(!noData->isVisible());
        QTest::keyClicks(panel->findBox(), typed);
        QTest::mouseClick(panel->findButton(), Qt::LeftButton);
        QCOMPARE(f.plates(), expected);
        QCOMPARE(noData->isVisible(), expected.isEmpty());
        QCOMPARE(noData->text(), QString("<لا توجد سجلات للعرض>"));

        QTest::mouseClick(panel->clearButton(), Qt::LeftButton);
        QCOMPARE(f.plates().size(), 4);
        QVERIFY(panel->findBox()->text().isEmpty());
    }

    // The find narrows the window's own filter, never widens it.
    // A footer total wider than the column's cells ("4.157.244.999,5" under cells of "831.449")
    // is shown whole, in either direction, also after the window fits its columns.
    void footerTotal_neverCut_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::newRow("left to right") << "TR";
        QTest::newRow("right to left") << "AR";
    }
    // The total has to fit after a resize to the cells' width, after a fit of all columns and
    // after a change of filter, with the footer section as wide as the header's each time.
    void footerTotal_neverCut()
    {
        QFETCH(QString, dil);
        TestHome home;
        ErrorLog log{home.path(), "Tovrelt3", [] { return QDateTime(QDate(2026, 3, 2), QTime(9, 0)); }};
        Database db{"GridFooterTest", DatabaseKind::Sqlite, &log};
        QVERIFY(db.openSqliteFile(home.file("grid.db")));
        QVERIFY(db.exec("CREATE TABLE Tartim (Id INTEGER PRIMARY KEY, Plaka TEXT, NetKg REAL)").ok());
        // One recursive statement makes 5000 rows. 4999 x 831449 + 831448.5 = 4157244999.5, so a
        // single half kilogram gives the total a decimal place on top of its extra digits.
        QVERIFY(db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                        "INSERT INTO Tartim (Id, Plaka, NetKg) SELECT i, '34 AB ' || i, "
                        "CASE WHEN i = 1 THEN 831448.5 ELSE 831449 END FROM n")
                    .ok());
        GridQuery q;
        q.from = "Tartim";
        q.key = "Id";
        q.columns = {{0, "Plaka", {}, "PLAKA", Qt::AlignLeft | Qt::AlignVCenter, GridFormat::Text},
                     {1,
                      "NetKg",
                      {},
                      "NET KG",
                      Qt::AlignRight | Qt::AlignVCenter,
                      GridFormat::GroupedNumber,
                      GridTotal::Sum}};
        QWidget window;
        auto *grid = new QTableView(&window);
        grid->setObjectName("cxGrid1");
        auto *model = new SqlGridModel(db, q, nullptr, &window);
        auto *box = new QVBoxLayout(&window);
        box->addWidget(grid);
        GridFooterView *footer = ShowGrid(grid, model, dil);
        window.resize(400, 300);
        window.show();
        QVERIFY(model->refresh());
        // Right to left the footer isolates its text; the figure inside is the same.
        const QString total = RemoveIsolation(footer->model()->headerData(1, Qt::Horizontal).toString());
        QCOMPARE(total, QString("4.157.244.999,5"));
        QHeaderView *header = grid->horizontalHeader();
        // Equal section widths keep the total under its column; the second test compares that
        // width with the text as the footer's font draws it.
        const auto whole = [&] {
            return footer->sectionSize(1) == header->sectionSize(1) &&
                   footer->sectionSize(1) >= footer->fontMetrics().horizontalAdvance(total);
        };
        // sizeHintForColumn is protected in QTableView but public in QAbstractItemView, hence the
        // cast.
        header->resizeSection(
            1, static_cast<QAbstractItemView *>(grid)->sizeHintForColumn(1)); // sized for its cells
        // QTRY_VERIFY keeps running the event loop until the condition holds or its time is up, so
        // a width corrected by a later event still counts.
        QTRY_VERIFY(whole());
        FitGridColumns(grid);
        QTRY_VERIFY(whole());
        // A narrower selection and a wider one again: the column follows the total.
        model->setFilter({"Id = ?", {2}});
        // With Id 2 alone the total is 831449, no longer than the cell, so the cells' width is
        // enough. Dropping the filter brings the long total back, and the column must grow without
        // another resize call.
        header->resizeSection(1, static_cast<QAbstractItemView *>(grid)->sizeHintForColumn(1));
        model->setFilter({});
        QTRY_VERIFY(whole());
    }

    // Kg >= 2000 keeps Ids 2 to 4, while "34" alone would match Ids 1 and 2; both together leave
    // Id 2. Clearing the find text gives three rows rather than four, as the window's filter still
    // holds.
    void findPanel_keepsTheWindowsFilter()
    {
        Fixture f;
        f.model->setFilter({"Kg >= ?", {2000}});
        f.model->setFindText("34");
        QCOMPARE(f.plates(), QStringList{"34 A_ 200"});
        f.model->setFindText({});
        QCOMPARE(f.plates().size(), 3);
    }
};

QTEST_MAIN(TestGridView)
#include "test_gridview.moc"

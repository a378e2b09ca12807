/*
 * Checks stock keeping from the typed quantity to the report that shows the result. ManualStock
 * judges a quantity and books it, which adds a movement to StokHData and changes the weight in
 * StokData; ExitSave books an exit weighing into the same two tables. StockReport supplies the
 * queries, colours, labels and margins for showing them. Tests that need a database take a
 * SaveFixture of their own, so they do not see each other's rows.
 */
#include "databasestartup.h"
#include "exitsave.h"
#include "languagetable.h"
#include "manualstock.h"
#include "savefixture.h"
#include "sqlgridmodel.h"
#include "stockreport.h"

#include <QSqlQuery>
#include <QtTest>

class TestStock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void quantityCheck_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("refusal");
        QTest::newRow("empty") << "" << int(ManualStock::Refusal::Empty);
        QTest::newRow("blanks") << "   " << int(ManualStock::Refusal::Empty);
        // 0.5 is a number but lies below the smallest quantity accepted; the row "one" shows that
        // 1 itself passes.
        QTest::newRow("below one") << "0.5" << int(ManualStock::Refusal::NotValid);
        QTest::newRow("negative") << "-5" << int(ManualStock::Refusal::NotValid);
        QTest::newRow("no number") << "12a" << int(ManualStock::Refusal::NotValid);
        // Comma and point both serve as the decimal sign: 12,5 is accepted here and 12.5 in the
        // last row.
        QTest::newRow("comma decimals") << "12,5" << int(ManualStock::Refusal::None);
        // With both signs present the reading is settled: the point groups the thousands and the
        // comma starts the decimals.
        QTest::newRow("thousands and decimals") << "1.250,5" << int(ManualStock::Refusal::None);
        // One sign followed by three digits could mean 1250 or 1.25, so the quantity is refused
        // instead of guessed.
        QTest::newRow("point and three digits") << "1.250" << int(ManualStock::Refusal::Ambiguous);
        QTest::newRow("comma and three digits") << "1,250" << int(ManualStock::Refusal::Ambiguous);
        QTest::newRow("one") << "1" << int(ManualStock::Refusal::None);
        QTest::newRow("decimals") << " 12.5 " << int(ManualStock::Refusal::None);
    }
    void quantityCheck()
    {
        QFETCH(QString, typed);
        QFETCH(int, refusal);
        QCOMPARE(int(ManualStock::check(typed)), refusal);
        SaveFixture f;
        // check() and book() have to agree: a refused quantity leaves no movement behind, an
        // accepted one adds exactly one.
        const StockBooking b =
            ManualStock(*f.db).book(true, QStringLiteral("KUM"), typed, QStringLiteral("ali"));
        QCOMPARE(b.ok(), refusal == int(ManualStock::Refusal::None));
        QCOMPARE(f.count(QStringLiteral("StokHData")), b.ok() ? 1 : 0);
    }

    // With no product chosen (an empty stock list) nothing is booked: no nameless stock row appears.
    void noProduct_booksNothing()
    {
        SaveFixture f;
        // Blanks count as no product. The quantity 100 is a plain valid number, so the refusal
        // comes from the product.
        const StockBooking b =
            ManualStock(*f.db).book(true, QStringLiteral("  "), QStringLiteral("100"), QStringLiteral("ali"));
        QVERIFY(!b.ok());
        QVERIFY(!b.result.message.isEmpty());
        QCOMPARE(f.count(QStringLiteral("StokData")), 0);
        QCOMPARE(f.count(QStringLiteral("StokHData")), 0);
    }

    // Manual bookings and an exit weighing on one product: the stock stays the opening stock plus
    // its movements; a product sharing the name's beginning is not touched.
    void manualAndExitBookings_keepStockTheSumOfMovements()
    {
        SaveFixture f;
        // Its name begins with Kum as well, and its 500 kg have to stay as they are through all
        // the bookings below.
        f.db->exec(QStringLiteral("INSERT INTO StokData (UrunAdi, NetKg) VALUES ('Kum İnce', 500)"));
        ManualStock manual(*f.db);
        // The blanks around the user name are dropped before it is stored, as the last check of
        // this test shows.
        QVERIFY(
            manual.book(true, QStringLiteral("Kum"), QStringLiteral("40000"), QStringLiteral(" ali ")).ok());
        QCOMPARE(f.count(QStringLiteral("StokData")), 2); // a product without a stock row gets one
        QVERIFY(
            manual.book(false, QStringLiteral("Kum"), QStringLiteral("250.5"), QStringLiteral("ali")).ok());

        // The entry weighing that the exit for the same plate refers to. The 17660 kg expected
        // below is the net weight of that exit.
        f.db->insertChecked(
            QStringLiteral("G1IndexData"),
            {{QStringLiteral("Plaka"), QStringLiteral("34 ABC 123")}, {QStringLiteral("Kg"), 12340.0}});
        ExitInput exit = exitOf(QStringLiteral("34 ABC 123"));
        exit.product = QStringLiteral("Kum");
        const ExitResult saved = ExitSave(*f.db, f.settings, f.ini, nullptr, &f.log).KayitIslem(exit);
        QVERIFY2(saved.saved(), qPrintable(saved.message));

        const double stock =
            f.scalar(QStringLiteral("SELECT NetKg FROM StokData WHERE UrunAdi = 'Kum'")).toDouble();
        const double in =
            f.scalar(QStringLiteral("SELECT SUM(GNetKg) FROM StokHData WHERE UrunName = 'Kum'")).toDouble();
        const double out =
            f.scalar(QStringLiteral("SELECT SUM(CNetKg) FROM StokHData WHERE UrunName = 'Kum'")).toDouble();
        // 40000 in, 250.5 out by hand and 17660 out by the exit leave 22089.5 kg.
        QCOMPARE(stock, 40000 - 250.5 - 17660);
        // GNetKg holds the weight in and CNetKg the weight out, so the stock kept in StokData has
        // to equal the difference of their sums.
        QCOMPARE(stock, in - out);
        QCOMPARE(f.scalar(QStringLiteral("SELECT NetKg FROM StokData WHERE UrunAdi = 'Kum İnce'")).toDouble(),
                 500.0);
        QCOMPARE(f.scalar(QStringLiteral("SELECT FirmaAd FROM StokHData WHERE GC = 0 AND UrunName = 'Kum'"))
                     .toString(),
                 QStringLiteral("Stok CIKI "));
        QCOMPARE(f.scalar(QStringLiteral("SELECT Kulanici FROM StokHData ORDER BY Id")).toString(),
                 QStringLiteral("ali"));
    }

    void stockLabel_data()
    {
        QTest::addColumn<QVariant>("netKg");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        // The minus sign stands apart from the number and a point groups the thousands, so -1500
        // gives "- 1.500 Kg. " with a closing blank.
        QTest::newRow("below zero") << QVariant(-1500.0) << "- 1.500 Kg. " << QColor(Qt::red);
        QTest::newRow("stock") << QVariant(2500.0) << "2.500 Kg. " << QColor(0, 0, 128);
        QTest::newRow("decimals") << QVariant(12500.5) << "12.500,5 Kg. " << QColor(0, 0, 128);
        // A null value reads as zero and gets the normal colour, not the red one.
        QTest::newRow("none") << QVariant() << "0 Kg. " << QColor(0, 0, 128);
    }
    void stockLabel()
    {
        QFETCH(QVariant, netKg);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        const StockReport::StockLabel label = StockReport::stockLabel(netKg);
        QCOMPARE(label.text, text);
        QCOMPARE(label.colour, colour);
    }

    void rowColoursAndMargins()
    {
        QVariantList stock{1, QStringLiteral("KUM"), QVariant(), 100.0, 100.0};
        QVERIFY(!StockReport::stockBackground(stock).isValid()); // equal is not below
        // Half a kilogram below the minimum of 100 is enough for red.
        stock[StockReport::StockNet] = 99.5;
        QCOMPARE(StockReport::stockBackground(stock).value<QColor>(), QColor(Qt::red));

        // Only the entry flag and the customer text are filled, since the colour follows from
        // them. An entry with a customer name and one with the manual entry text differ; with the
        // flag at 0 the exit colour wins although the entry text is still there.
        QVariantList move(12);
        move[StockReport::MoveEntry] = 1;
        move[StockReport::MoveCustomer] = QStringLiteral("ACME");
        QCOMPARE(StockReport::movementBackground(move).value<QColor>(), QColor(255, 255, 164));
        move[StockReport::MoveCustomer] = StockMovement::EntryText;
        QCOMPARE(StockReport::movementBackground(move).value<QColor>(), QColor(Qt::white));
        move[StockReport::MoveEntry] = 0;
        QCOMPARE(StockReport::movementBackground(move).value<QColor>(), QColor(255, 244, 217));

        // A margin may be stored in either of two scales: 12230 is divided by 1000 and gives 12.23
        // mm, while 1.1 and 15 are taken as they are.
        QCOMPARE(StockReport::marginMm(12230.0), 12.23);
        QCOMPARE(StockReport::marginMm(1.1), 1.1);
        QCOMPARE(StockReport::marginMm(15), 15.0);
    }

    // The movements of the current product are read by its index, also in a file made before the
    // index existed.
    // The weight columns' captions name their unit after the language's word.
    void weightCaptions_endInKg_data()
    {
        // Chooses the query in the test: 0 is the stock list, 1 the movements and 2 the manual
        // stock grid.
        QTest::addColumn<int>("grid");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("caption");
        QTest::newRow("stock net") << 0 << int(StockReport::StockNet) << "Net KG";
        QTest::newRow("stock minimum") << 0 << int(StockReport::StockMinimum) << "Min KG";
        QTest::newRow("movement exit") << 1 << int(StockReport::MoveExitKg) << "Çıkış KG";
        QTest::newRow("movement entry") << 1 << int(StockReport::MoveEntryKg) << "Giriş KG";
        QTest::newRow("manual stock minimum") << 2 << int(ManualStock::Minimum) << "Min KG";
    }
    void weightCaptions_endInKg()
    {
        QFETCH(int, grid);
        QFETCH(int, column);
        QFETCH(QString, caption);
        SaveFixture f;
        LanguageTable words;
        // The words are set without a unit, so the KG in a caption cannot come from the language
        // table.
        words.set(161, QStringLiteral("Net"));
        words.set(165, QStringLiteral("Min"));
        words.set(54, QStringLiteral("Çıkış"));
        words.set(53, QStringLiteral("Giriş"));
        const GridQuery query = grid == 0   ? StockReport::stockQuery()
                                : grid == 1 ? StockReport::movementsQuery()
                                            : ManualStock::gridQuery();
        SqlGridModel model(*f.db, query, &words);
        // The model counts sections by their place in the query, so the column constant goes
        // through indexOf() first.
        QCOMPARE(model.headerData(query.indexOf(column), Qt::Horizontal).toString(), caption);
    }

    void movements_readByProductIndex()
    {
        SaveFixture f;
        // Brings the database into the state of a file made before the index existed. Creating the
        // tables again has to add the index although the tables are already there.
        f.db->exec(QStringLiteral("DROP INDEX IX_StokHData_UrunName"));
        QVERIFY(DatabaseStartup::createSqliteTables(*f.db, f.log, {}).ok());
        const QString where = StockReport::movementsOf(QStringLiteral("KUM")).where;
        QSqlQuery q = f.db->query();
        // The condition comes from movementsOf() itself, so a change there that SQLite can no
        // longer answer by the index fails here.
        QVERIFY(q.prepare(QStringLiteral("EXPLAIN QUERY PLAN SELECT Id, FirmaAd FROM StokHData WHERE ") +
                          where + QStringLiteral(" ORDER BY Id LIMIT 50")));
        q.addBindValue(QStringLiteral("KUM"));
        QVERIFY(q.exec());
        QString plan;
        // The fourth column of a plan row holds its readable text.
        while (q.next())
            plan += q.value(3).toString() + QLatin1Char('\n');
        QVERIFY2(plan.contains(QStringLiteral("IX_StokHData_UrunName")), qPrintable(plan));
        // A temporary B-tree would mean that SQLite sorts the matches before it can apply the
        // limit; they have to arrive in Id order without that.
        QVERIFY2(!plan.contains(QStringLiteral("TEMP B-TREE")), qPrintable(plan));

        ManualStock manual(*f.db);
        manual.book(true, QStringLiteral("KUM"), QStringLiteral("10"), QString());
        // A booking of another product in between shows that rows and sums are filtered: KUM keeps
        // 2 movements, 10 in and 3 out.
        manual.book(true, QStringLiteral("ÇAKIL"), QStringLiteral("20"), QString());
        manual.book(false, QStringLiteral("KUM"), QStringLiteral("3"), QString());
        SqlGridModel movements(*f.db, StockReport::movementsQuery());
        StockReport::prepareMovements(movements);
        movements.setFilter(StockReport::movementsOf(QStringLiteral("KUM")));
        QCOMPARE(movements.matchingRows(), 2);
        QCOMPARE(movements.footerText(StockReport::MoveEntryKg), QStringLiteral("10 Kg."));
        QCOMPARE(movements.footerText(StockReport::MoveExitKg), QStringLiteral("3 Kg."));
        QCOMPARE(movements.footerText(StockReport::MoveCustomer), QStringLiteral("Toplam"));
        // With no matching row there is nothing to add up, and the footer still shows zero instead
        // of an empty text.
        movements.setFilter(StockReport::movementsOf(QStringLiteral("YOK")));
        QCOMPARE(movements.footerText(StockReport::MoveEntryKg), QStringLiteral("0 Kg."));
    }
};

TOVRELT_TEST_MAIN_CORE(TestStock)
#include "test_stock.moc"

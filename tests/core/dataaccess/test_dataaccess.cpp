/*
 * Checks the table classes for vehicles inside, fixed tares, stock, products, customers and users
 * against an SQLite database built anew in each test. Writes go through a table class, and the
 * rows are mostly read back with plain SQL through the fixture, so a class is not judged by its
 * own reads alone. A second Database on the same file plays another station, and views put in
 * place of tables play a server without row counts. Steps within a test build on each other, since
 * later ones use the ids and counts that earlier ones left behind.
 */
#include "freshdatabase.h"
#include "g1indexdata.h"
#include "kuldata.h"
#include "musteridata.h"
#include "sabitdata.h"
#include "stockbook.h"
#include "stokdata.h"
#include "urundata.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// The failed-read test looks for the third text after "Makina -->" and for the first one in
// brackets, so a change to either has to be made there too.
const QueryTag Tag{QStringLiteral("ZQueryT"), QStringLiteral("QueryT"), QStringLiteral("4")};

// Fields not set here keep the defaults of VehicleEntry. The vehicles test reads the 12000 back.
VehicleEntry entryOf(const QString &plate, const QString &ticket)
{
    VehicleEntry e;
    e.plate = plate;
    e.ticket = ticket;
    e.weight = 12000;
    return e;
}

// One movement row's columns, as text, for comparing whole rows.
QString movementRow(const FreshDatabase &f, int id)
{
    // In SQLite a NULL joined with || makes the whole text NULL, so a match with the expected text
    // also proves that none of these columns is NULL. Real numbers come out with a decimal part:
    // 250 reads "250.0".
    return f
        .scalar("SELECT FirmaAd || '|' || GC || '|' || SevkAdres || '|' || Ir_No || '|' || Plaka || '|' || "
                "UrunName || '|' || Kulanici || '|' || FisNoC || '|' || FisNoG || '|' || GNetKg || '|' || "
                "CNetKg FROM StokHData WHERE Id = ?",
                {id})
        .toString();
}

// The table's rows are written through a view, whose inserts the database reports as touching no
// row: a stand-in for a server that sends no row counts (NOCOUNT in its user options).
void withoutRowCounts(const FreshDatabase &f, const QString &table)
{
    QSqlQuery q(f.db->connection());
    QStringList columns;
    QVERIFY(q.exec("PRAGMA table_info(" + table + ")"));
    while (q.next()) {
        // Columns 1 and 5 of table_info are the name and the place in the primary key. The key is
        // left out so that the renamed table numbers new rows itself.
        if (q.value(5).toInt() == 0) // not the key
            columns << q.value(1).toString();
    }
    QStringList values;
    // A column the insert does not name is NULL in NEW and is passed on as NULL, so the table's
    // defaults do not fill rows written through the view.
    for (const QString &c : std::as_const(columns))
        values << "NEW." + c;
    const QString rows = table + "_rows";
    // The order matters: the rename frees the name for the view, and an INSTEAD OF trigger can be
    // made only on a view that exists. MusteriData, for example, becomes MusteriData_rows behind a
    // view called MusteriData.
    for (const QString &sql :
         {"ALTER TABLE " + table + " RENAME TO " + rows, "CREATE VIEW " + table + " AS SELECT * FROM " + rows,
          "CREATE TRIGGER " + table + "_add INSTEAD OF INSERT ON " + table + " BEGIN INSERT INTO " + rows +
              " (" + columns.join(", ") + ") VALUES (" + values.join(", ") + "); END"})
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
}

} // namespace

// Qt Test runs the private slots as tests and takes a slot ending in _data as the source of rows
// for the slot without that ending. No rows pass from one test to the next, so a test can also be
// run alone.
class TestDataAccess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The three removals differ in what they match: plate and ticket together, the id, or the
    // plate alone. The table goes from 3 rows to 2, 1 and 0, and each call has to report the one
    // row it took.
    void vehiclesInside_removeByPlateEntryOrId()
    {
        FreshDatabase f;
        G1IndexData inside(*f.db, Tag);
        for (const auto &[plate, ticket] : {std::pair{"06 AB 1", "G1"}, {"06 AB 1", "G2"}, {"34 CD 2", "G3"}})
            QVERIFY(inside.insert(entryOf(plate, ticket)).ok());
        const auto newest = inside.newestFirst();
        QVERIFY(newest && newest->size() == 3);
        QCOMPARE(newest->first().ticket, QString("G3"));
        QCOMPARE(newest->first().weight.toDouble(), 12000.0);

        // Starts at -1, which no removal reports, so a call that does not set it cannot pass.
        int rows = -1;
        QVERIFY(inside.removeEntry("06 AB 1", "G2", &rows).ok());
        QCOMPARE(rows, 1);
        QCOMPARE(inside.byPlate("06 AB 1")->size(), 1);
        // The list was read before the first removal, but the id in it still holds. It belongs to
        // G3, the only entry of 34 CD 2, so that plate is gone afterwards.
        QVERIFY(inside.removeId(newest->first().id, &rows).ok());
        QCOMPARE(rows, 1);
        // The expected value is an optional holding false. An empty optional is not equal to it,
        // so a missing answer cannot pass for "not inside".
        QCOMPARE(inside.contains("34 CD 2"), std::optional<bool>(false));
        QVERIFY(inside.removePlate("06 AB 1", &rows).ok());
        QCOMPARE(rows, 1);
        QCOMPARE(f.count("G1IndexData"), 0);
    }

    void failedRead_isLoggedWithTheCallersTag()
    {
        FreshDatabase f;
        // With the table gone the reads below must come back empty-handed and leave a log line,
        // not pass for a table without rows.
        QVERIFY(f.db->exec("DROP TABLE SabitData").ok());
        QVERIFY(!SabitData(*f.db, Tag).plates());
        QVERIFY(!SabitData(*f.db, Tag).contains("X"));
        const QString log = f.logText();
        QVERIFY2(log.contains("Makina -->  4 SQLite no such table: SabitData") && log.contains("[ZQueryT]"),
                 qPrintable(log));
    }

    // store() has two forms: with a plate alone it rewrites that plate's row, with an id it writes
    // the row of that id and leaves another row of the same plate as it was.
    void fixedTare_weighingRewritesThePlate_editorAndRemovalActOnTheirRowOnly()
    {
        FreshDatabase f;
        SabitData tares(*f.db, Tag);
        WeighedTare weighed;
        weighed.driver = "ALİ";
        weighed.weight = 9000;
        QVERIFY(tares.store("06 SBT 9", weighed).ok());
        QVERIFY(tares.store("06 SBT 9", weighed).ok()); // a weighing rewrites the plate's row
        QCOMPARE(f.count("SabitData"), 1);
        // Two rows of one plate (old data from two stations) stay two records.
        QVERIFY(tares.store("06 DUP 02", weighed).ok());
        // Written with plain SQL because store() by plate would rewrite the row just stored and
        // not add a second one.
        QVERIFY(
            f.db->exec("INSERT INTO SabitData (Plaka, SAd, Kg) VALUES ('06 DUP 02', 'HASAN', 7000)").ok());
        // Ids rise with each insert, so the smaller one is the row from store() and the larger one
        // is HASAN's.
        const int first = f.scalar("SELECT MIN(Id) FROM SabitData WHERE Plaka = '06 DUP 02'").toInt();
        const int second = f.scalar("SELECT MAX(Id) FROM SabitData WHERE Plaka = '06 DUP 02'").toInt();

        EditedTare edited;
        edited.driver = "VELİ";
        edited.date = "2026-03-04";
        edited.time = "08:09:10";
        edited.weight = 9100;
        QVERIFY(tares.store(first, "06 DUP 02", edited).ok());
        const auto byFirst = tares.byId(first);
        // The outer value stands for the read and the inner one for the row, so both must be there
        // before a field is used.
        QVERIFY(byFirst && *byFirst);
        QCOMPARE((*byFirst)->driver, QString("VELİ"));
        QCOMPARE((*byFirst)->weight.toDouble(), 9100.0);
        QCOMPARE((*byFirst)->date.toString(), QString("2026-03-04"));
        QCOMPARE(f.scalar("SELECT SAd FROM SabitData WHERE Id = ?", {second}).toString(), QString("HASAN"));
        QCOMPARE(f.scalar("SELECT Kg FROM SabitData WHERE Id = ?", {second}).toDouble(), 7000.0);

        int removed = -1;
        QVERIFY(tares.removeId(second, &removed).ok());
        QCOMPARE(removed, 1);
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM SabitData WHERE Plaka = '06 DUP 02'").toInt(), 1);
        // Removing an id that is already gone is no error; only the count of 0 tells it from a
        // real removal.
        QVERIFY(tares.removeId(second, &removed).ok());
        QCOMPARE(removed, 0); // the caller tells the operator
        // Edited after it was removed: stored again under its plate.
        QVERIFY(tares.store(second, "06 DUP 02", edited).ok());
        // One of the two is the row edited above, the other the row stored again. A count of 1
        // would mean that the second store() was lost or had written over the first row.
        QCOMPARE(
            f.scalar("SELECT COUNT(*) FROM SabitData WHERE Plaka = '06 DUP 02' AND SAd = 'VELİ'").toInt(), 2);
    }

    void stockBook_movesStockAndWritesTheMovement_data()
    {
        QTest::addColumn<bool>("stockRow");
        QTest::addColumn<int>("missing");
        QTest::addColumn<QVariant>("stockAfter"); // invalid: no stock row
        // The stock moves by -250: 1000 becomes 750, a row created on the way starts from nothing
        // and ends at -250, and with Leave a missing row stays missing.
        QTest::newRow("existing row") << true << int(MissingStock::Leave) << QVariant(1000.0 - 250.0);
        QTest::newRow("missing row created") << false << int(MissingStock::Create) << QVariant(-250.0);
        QTest::newRow("missing row left") << false << int(MissingStock::Leave) << QVariant();
    }
    // The movement row is the same in all three cases, so a product without a stock row still gets
    // its movement recorded.
    void stockBook_movesStockAndWritesTheMovement()
    {
        QFETCH(bool, stockRow);
        QFETCH(int, missing);
        QFETCH(QVariant, stockAfter);
        FreshDatabase f;
        if (stockRow)
            QVERIFY(StokData(*f.db, Tag).add("KUM", 1000, 5).ok());
        // The blanks around the name and the user must be gone from the stored rows. The movement
        // takes 250 without a sign, with false for outgoing, while book() takes the signed change
        // to the stock.
        const StockMovement out = StockMovement::manual(false, " KUM ", 250, " ayşe ");
        const StockBooking booking = StockBook(*f.db).book(out, -250, MissingStock(missing));
        QVERIFY(booking.ok());
        QCOMPARE(booking.stockRowCreated, !stockRow && MissingStock(missing) == MissingStock::Create);
        QCOMPARE(f.scalar("SELECT NetKg FROM StokData WHERE UrunAdi = 'KUM'"), stockAfter);
        // The 0 after the first bar marks the outgoing movement, so the weight stands in the last
        // column and the incoming weight is 0.0. The blank after CIKI is part of the stored text.
        QCOMPARE(movementRow(f, 1), QString("Stok CIKI |0|-|-|-|KUM|ayşe|-|-|0.0|250.0"));
    }

    void stockBook_keepsNeitherRowWhenTheMovementFails()
    {
        FreshDatabase f;
        QVERIFY(StokData(*f.db, Tag).add("KUM", 1000).ok());
        // The trigger makes the movement's insert fail while the stock change itself is valid.
        // Without a common rollback the stock would stay at 1040.
        QVERIFY(f.db->exec("CREATE TRIGGER no_movement BEFORE INSERT ON StokHData "
                           "BEGIN SELECT RAISE(ABORT, 'injected fault'); END")
                    .ok());
        const StockBooking booking =
            StockBook(*f.db).book(StockMovement::manual(true, "KUM", 40, "ali"), 40, MissingStock::Create);
        QVERIFY(!booking.ok());
        QCOMPARE(booking.failedTable, QString("StokHData"));
        QCOMPARE(f.scalar("SELECT NetKg FROM StokData").toDouble(), 1000.0);
        QCOMPARE(f.count("StokHData"), 0);
    }

    // One add() writes the product, its stock row and an incoming movement for the opening stock,
    // and remove() has to clear all three tables again.
    void products_addUpdateRemoveWithTheirStock()
    {
        FreshDatabase f;
        UrunData products(*f.db, Tag);
        Product kum;
        kum.name = "KUM";
        kum.unit = "KG";
        kum.minimum = 5;
        kum.stock = 40;
        QVERIFY(products.add(kum, "ali").ok());
        QCOMPARE(f.scalar("SELECT NetKg || '/' || MinKg FROM StokData WHERE UrunAdi = 'KUM'").toString(),
                 QString("40.0/5.0"));
        QCOMPARE(movementRow(f, 1), QString("Stok Giris|1|-|-|-|KUM|ali|-|-|40.0|0.0"));
        QCOMPARE(products.contains("KUM"), std::optional<bool>(true));

        // The id is read back from the table because kum was filled in here without one, and
        // update() is given the product by its id.
        kum.id = products.byName("KUM")->first().id;
        kum.minimum = 7;
        kum.description = "İNCE";
        QVERIFY(products.update(kum, "2026-03-04").ok());
        QCOMPARE(products.all()->first().description, QString("İNCE"));
        // The minimum is kept in the stock row as well, so updating the product has to carry the 7
        // over.
        QCOMPARE(f.scalar("SELECT MinKg FROM StokData").toDouble(), 7.0);

        // A second movement, so that remove() has more than the opening one to clear.
        QVERIFY(StockBook(*f.db)
                    .book(StockMovement::manual(true, "KUM", 10, "ali"), 10, MissingStock::Leave)
                    .ok());
        QVERIFY(products.remove("KUM").ok());
        for (const char *table : {"UrunData", "StokData", "StokHData"})
            QCOMPARE(f.count(table), 0);
    }

    void products_failedAddLeavesNothing()
    {
        FreshDatabase f;
        Product tooLong;
        tooLong.name = QString(41, 'U'); // fits the product table, not the stock row
        const ProductWrite r = UrunData(*f.db, Tag).add(tooLong, "ali");
        QVERIFY(!r.ok());
        // The failed table is the stock's, so the count of 0 below shows that no product is kept
        // without its stock row.
        QCOMPARE(r.failedTable, QString("StokData"));
        QCOMPARE(f.count("UrunData"), 0);
    }

    void products_anotherStationsNameOrAWeighingsStockRow_areNotDoubled()
    {
        FreshDatabase f;
        // A second station on the same database.
        Database other("Station2", DatabaseKind::Sqlite, &f.log);
        QVERIFY(other.openSqliteFile(f.dbPath()).ok());
        Product kum;
        kum.name = "KUM";
        kum.stock = 40;
        kum.minimum = 5;
        // The weighings booked the product before it was added: its stock row is taken over.
        QVERIFY(StockBook(other)
                    .book(StockMovement::manual(true, "KUM", 100, "veli"), 100, MissingStock::Create)
                    .ok());
        QVERIFY(UrunData(*f.db, Tag).add(kum, "ali").ok());
        // One stock row, 100 from the weighing plus 40 from the new product, and the minimum of 5
        // the weighing could not know.
        QCOMPARE(
            f.scalar("SELECT COUNT(*) || '/' || SUM(NetKg) || '/' || MAX(MinKg) FROM StokData").toString(),
            QString("1/140.0/5.0"));
        // The other station adds the same name after its own check: refused, nothing written.
        const ProductWrite again = UrunData(other, Tag).add(kum, "veli");
        QVERIFY(!again.ok());
        // Tells a name already in use from other failures, so the caller can word its message.
        QVERIFY(again.nameTaken);
        QCOMPARE(f.count("UrunData"), 1);
        // One movement from the weighing and one from the first add(); a third would come from the
        // refused one.
        QCOMPARE(f.count("StokHData"), 2);
        // Customers the same way.
        const Customer acme{0, "ACME", "1", "", "", "", "", ""};
        bool inserted = false;
        QVERIFY(MusteriData(*f.db, Tag).insertNew(acme, &inserted).ok());
        QVERIFY(inserted);
        // A customer already there is not a failure here, unlike a product: the call succeeds and
        // only the flag says that nothing was added.
        QVERIFY(MusteriData(other, Tag).insertNew(acme, &inserted).ok());
        QVERIFY(!inserted);
        QCOMPARE(f.count("MusteriData"), 1);
    }

    // A new product, customer or vehicle is told from one already there by the rows themselves,
    // never by the count of rows the insert reports.
    void newRows_decidedWithoutRowCounts()
    {
        FreshDatabase f;
        for (const char *table : {"UrunData", "MusteriData", "G1IndexData"})
            withoutRowCounts(f, table);
        // A QVERIFY that fails inside the helper returns from the helper only, so the test has to
        // stop itself.
        if (QTest::currentTestFailed())
            return;
        // Proves the setup first: the insert succeeds and yet reports 0 rows. The row is then
        // deleted from the table behind the view, as the view has a trigger for inserts alone.
        int counted = -1;
        QVERIFY(f.db->exec("INSERT INTO MusteriData (Ad) VALUES ('X')", {}, &counted).ok());
        QCOMPARE(counted, 0);
        QVERIFY(f.db->exec("DELETE FROM MusteriData_rows").ok());

        Product kum;
        kum.name = "KUM";
        kum.stock = 40;
        QVERIFY(UrunData(*f.db, Tag).add(kum, "ali").ok());
        const ProductWrite again = UrunData(*f.db, Tag).add(kum, "ali");
        QVERIFY(!again.ok() && again.nameTaken);
        QCOMPARE(f.count("UrunData"), 1);
        QCOMPARE(f.count("StokData"), 1);

        const Customer acme{0, "ACME", "1", "", "", "", "", ""};
        for (const bool expected : {true, false}) {
            // Starts as the opposite of what is expected, so the call has to set it in both
            // rounds.
            bool inserted = !expected;
            QVERIFY(MusteriData(*f.db, Tag).insertNew(acme, &inserted).ok());
            QCOMPARE(inserted, expected);
        }
        QCOMPARE(f.count("MusteriData"), 1);

        G1IndexData vehicles(*f.db, Tag);
        for (const bool expected : {true, false}) {
            bool inserted = !expected;
            QVERIFY(vehicles.insertUnlessInside(entryOf("34 AB 1", "G1"), &inserted).ok());
            QCOMPARE(inserted, expected);
        }
        QCOMPARE(f.count("G1IndexData"), 1);
    }

    void customers_updateById_removeByNameOrId()
    {
        FreshDatabase f;
        MusteriData customers(*f.db, Tag);
        // Gives ACME with code 1, ACME with code 2 and BETA with code 3.
        for (const char *code : {"1", "2", "3"})
            QVERIFY(
                customers.insert(Customer{0, code[0] == '3' ? "BETA" : "ACME", code, "LİMAN", "", "", "", ""})
                    .ok());
        const int second = f.scalar("SELECT Id FROM MusteriData WHERE Kod = '2'").toInt();
        // Asks whether a row other than the given id has the name. ACME counts because of the
        // customer with code 1, not because of the row asked about.
        QCOMPARE(customers.containsOther("ACME", second), std::optional<bool>(true));
        QCOMPARE(customers.containsOther("BETA", second), std::optional<bool>(true));
        QCOMPARE(customers.containsOther("GAMA", second), std::optional<bool>(false));
        int rows = -1;
        QVERIFY(customers.update(second, Customer{0, "ACME", "2", "ŞANTİYE", "", "", "", ""}, &rows).ok());
        QCOMPARE(rows, 1);
        const auto acme = customers.byName("ACME");
        QVERIFY(acme && acme->size() == 2);
        // The namesake keeps its address, so the update went by id and not by name.
        QCOMPARE(acme->at(0).address, QString("LİMAN"));
        QCOMPARE(acme->at(1).address, QString("ŞANTİYE"));
        QVERIFY(
            customers.remove(f.scalar("SELECT Id FROM MusteriData WHERE Ad = 'BETA'").toInt(), &rows).ok());
        QCOMPARE(rows, 1);
        // By name both remaining customers go at once, hence 2.
        QVERIFY(customers.removeName("ACME", &rows).ok());
        QCOMPARE(rows, 2);
        QCOMPARE(customers.names(), std::optional<QStringList>(QStringList()));
    }

    // A user is matched by name and rank together, so the right name with the wrong rank is
    // neither found nor removed.
    void users_byNameAndRank()
    {
        FreshDatabase f;
        KulData users(*f.db, Tag);
        QVERIFY(users.insert("veli", "$argon2id$stored", 3).ok());
        QVERIFY(users.insert("ali", "plain", 0).ok());
        QCOMPARE(users.contains("veli", 0), std::optional<bool>(false));
        QCOMPARE(users.contains("veli", 3), std::optional<bool>(true));
        int rows = -1;
        QVERIFY(users.remove("veli", 0, &rows).ok());
        QCOMPARE(rows, 0);
        // The list gives veli first and ali second. The last checks confirm it, as the renewed
        // text must be on the row that is left.
        const int ali = users.all()->at(1).id;
        QVERIFY(users.setStored(ali, "$argon2id$renewed").ok());
        QVERIFY(users.remove("veli", 3, &rows).ok());
        const auto left = users.all();
        QVERIFY(left && left->size() == 1);
        QCOMPARE(left->first().name, QString("ali"));
        QCOMPARE(left->first().stored, QString("$argon2id$renewed"));
    }
};

// The .moc include has to follow the class, because a Q_OBJECT class declared in a .cpp file needs
// its generated code in the same file.
TOVRELT_TEST_MAIN_CORE(TestDataAccess)
#include "test_dataaccess.moc"

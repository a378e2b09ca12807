/*
 * Exercises the rules for customers, products, users and pick lists through their book and editor
 * classes, then reads the result back with plain SQL or from the written files, so a returned
 * outcome and the stored state are checked separately. Tests that store anything build their own
 * FreshDatabase or TestHome, so no rows pass from one test to another. Inside a test the steps do
 * build on each other: expected counts, balances and ids follow from the rows added earlier, and
 * adding or moving a step changes them.
 */
#include "customerbook.h"
#include "freshdatabase.h"
#include "languagetable.h"
#include "passwordhash.h"
#include "picklisteditor.h"
#include "productbook.h"
#include "settingswriter.h"
#include "stockbook.h"
#include "useradmin.h"

#include <QtTest>

using Rows = QList<QStringList>;
using Marks = QList<RowMark>;

namespace {

const QueryTag Tag{QStringLiteral("ZQueryM"), QStringLiteral("QueryM"), QString()};

// The order is that of the column boxes: RememberImportColumns pairs key and box by position, so
// the first box ends up under Musteri_N1 and the second under Musteri_N2.
QList<const SettingKey *> customerKeys()
{
    return {&SettingKeys::Musteri_N1, &SettingKeys::Musteri_N2, &SettingKeys::Musteri_N3,
            &SettingKeys::Musteri_N4, &SettingKeys::Musteri_N5, &SettingKeys::Musteri_N6,
            &SettingKeys::Musteri_N7};
}

// Any value other than AR gives the Turkish texts. Just 159, 184 and 140 differ in Arabic; the
// other entries are the same for both languages.
LanguageTable table(const QString &dil)
{
    LanguageTable t;
    const bool ar = dil == QLatin1String("AR");
    t.set(159, ar ? QStringLiteral("موظف الميزان") : QStringLiteral("Kantar Memuru"));
    t.set(184, ar ? QStringLiteral("السائق") : QStringLiteral("Şoför"));
    t.set(140, ar ? QStringLiteral("اسم") : QStringLiteral("Adı"));
    t.set(176, QStringLiteral("Sevk"));
    t.set(82, QStringLiteral("Adres"));
    t.set(149, QStringLiteral("Geldiği"));
    t.set(145, QStringLiteral("Yer"));
    t.set(13, QStringLiteral("Sevk Şube"));
    t.set(83, QStringLiteral("Yönetim"));
    t.set(115, QStringLiteral("Operatör"));
    return t;
}

// The id is not set here. A test that needs a picked, stored customer has to fill it in itself, as
// customerRules does for BETA.
Customer cust(const QString &name, const QString &code = QString(), const QString &address = QString())
{
    Customer c;
    c.name = name;
    c.code = code;
    c.address = address;
    return c;
}

// Reads the kept balance, to be held against movementsOf, which works out the same figure from the
// history.
double stockOf(FreshDatabase &fx, const QString &product)
{
    return fx.scalar(QStringLiteral("SELECT NetKg FROM StokData WHERE UrunAdi = ?"), {product}).toDouble();
}

// Sums in minus out over the history. A movement may leave one side NULL, and NULL in a
// subtraction makes the whole difference NULL, which SUM would skip; COALESCE keeps such rows in.
// With 100 in and 30 out the result is 70.
double movementsOf(FreshDatabase &fx, const QString &product)
{
    return fx
        .scalar(QStringLiteral("SELECT SUM(COALESCE(GNetKg, 0) - COALESCE(CNetKg, 0)) FROM StokHData "
                               "WHERE UrunName = ?"),
                {product})
        .toDouble();
}

} // namespace

class TestMasterData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void columnBoxes();
    void customerRules();
    void customerImportMarksRows();
    void customerImportSettingsOnlyWhenComplete();
    // Qt Test takes a slot ending in _data as the row source of the slot with the same stem and
    // does not run it as a test of its own.
    void quantities_data();
    void quantities();
    void productRenameAndDeleteKeepStockWhole();
    void productImport();
    void userRules();
    void pickListsRoundTrip_data();
    void pickListsRoundTrip();
    void pickedLineRemoval();
};

void TestMasterData::columnBoxes()
{
    // Columns are counted from 1, which leaves 0 free to mean that no column was chosen; blank and
    // unreadable boxes both give it.
    QCOMPARE(ColumnNumber(QStringLiteral(" 3 ")), 3);
    QCOMPARE(ColumnNumber(QString()), 0);
    QCOMPARE(ColumnNumber(QStringLiteral("x")), 0);
    // Address and tax office both 3: the tax office box (index 3) is the later of the pair.
    QCOMPARE(FirstRepeatedColumn({1, 2, 3, 3, 5, 6, 7}), 3);
    // Two unused columns (0) are not a clash, and -1 says that nothing repeats.
    QCOMPARE(FirstRepeatedColumn({1, 0, 0, 4, 5, 6, 7}), -1);
    // Two pairs clash here: column 1 at indexes 0 and 5, column 5 at indexes 1 and 4. The pair
    // that starts first wins and its later index is returned, so the answer is 5 and not 4.
    QCOMPARE(FirstRepeatedColumn({1, 5, 3, 4, 5, 1, 7}), 5);
    QCOMPARE(ImportCell({QStringLiteral(" a ")}, 1), QStringLiteral("a"));
    // A column past the end of a short row reads as empty instead of failing.
    QCOMPARE(ImportCell({QStringLiteral("a")}, 9), QString());
}

void TestMasterData::customerRules()
{
    FreshDatabase fx;
    CustomerBook book(*fx.db, Tag);
    QCOMPARE(book.add(cust(QStringLiteral("  "))).outcome, CustomerBook::Outcome::EmptyName);
    // The name is trimmed before it is stored, which is why the plain ACME below is found to exist
    // although its code differs.
    QCOMPARE(book.add(cust(QStringLiteral(" ACME "), QStringLiteral("1"))).outcome,
             CustomerBook::Outcome::Done);
    QCOMPARE(book.add(cust(QStringLiteral("ACME"), QStringLiteral("2"))).outcome,
             CustomerBook::Outcome::Exists);
    // add() refuses a second ACME, so the duplicate has to be put in by SQL.
    fx.db->exec(QStringLiteral("INSERT INTO MusteriData (Ad, Kod) VALUES ('ACME', '2')"));
    int id = 0;
    // The empty customer stands for no picked row, so the lookup goes by the old name and code.
    QCOMPARE(
        book.checkUpdate(cust(QStringLiteral("ACME")), QStringLiteral("NONE"), QString(), {}, &id).outcome,
        CustomerBook::Outcome::NotFound);
    QCOMPARE(book.checkUpdate(cust(QStringLiteral(" ")), QStringLiteral("ACME"), QStringLiteral("1"), {}, &id)
                 .outcome,
             CustomerBook::Outcome::EmptyName);
    // Two customers of one name (stored before renames were checked): the update takes the one
    // whose code matches, and keeps the shared name.
    const Customer edited = cust(QStringLiteral("ACME"), QStringLiteral("2"), QStringLiteral("Yeni Adres"));
    QCOMPARE(book.checkUpdate(edited, QStringLiteral("ACME"), QStringLiteral("2"), {}, &id).outcome,
             CustomerBook::Outcome::Done);
    // Both rows are named ACME; the id handed back must be that of code 2, not simply the first
    // match.
    QCOMPARE(id, fx.scalar(QStringLiteral("SELECT Id FROM MusteriData WHERE Kod = '2'")).toInt());
    // One changed row shows that the update goes by id; by name it would have hit both ACME rows.
    QCOMPARE(book.update(id, QStringLiteral("ACME"), edited).rows, 1);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Adres FROM MusteriData WHERE Kod = '2'")).toString(),
             QStringLiteral("Yeni Adres"));
    // A rename onto another customer's name is refused, asked or not.
    QCOMPARE(book.add(cust(QStringLiteral("BETA"), QStringLiteral("3"))).outcome,
             CustomerBook::Outcome::Done);
    Customer beta = cust(QStringLiteral("BETA"), QStringLiteral("3"));
    beta.id = fx.scalar(QStringLiteral("SELECT Id FROM MusteriData WHERE Ad = 'BETA'")).toInt();
    // The blanks around the name check that it is trimmed before it is compared with the stored
    // names.
    const Customer renamed = cust(QStringLiteral(" ACME "), QStringLiteral("3"));
    QCOMPARE(book.checkUpdate(renamed, QStringLiteral("BETA"), QStringLiteral("3"), beta, &id).outcome,
             CustomerBook::Outcome::NameTaken);
    // update() is called without heeding checkUpdate, so it has to repeat the name check itself.
    QCOMPARE(book.update(beta.id, QStringLiteral("BETA"), renamed).outcome, CustomerBook::Outcome::NameTaken);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Ad FROM MusteriData WHERE Kod = '3'")).toString(),
             QStringLiteral("BETA"));
    // The picked customer is deleted by its key.
    QCOMPARE(book.remove(QStringLiteral("BETA"), beta).rows, 1);
    // A code longer than its column is refused with the reason, not cut.
    const Customer wide = cust(QStringLiteral("WIDE"), QString(26, u'9'));
    const CustomerBook::Result refused = book.add(wide);
    QCOMPARE(refused.outcome, CustomerBook::Outcome::WriteFailed);
    QVERIFY(refused.error.contains(QLatin1String("25")));
    // Delete takes every customer of the name.
    QCOMPARE(book.remove(QStringLiteral(" ACME ")).rows, 2);
    QCOMPARE(book.checkRemove(QStringLiteral("ACME")).outcome, CustomerBook::Outcome::NotFound);
}

void TestMasterData::customerImportMarksRows()
{
    FreshDatabase fx;
    CustomerBook book(*fx.db, Tag);
    QVERIFY(book.add(cust(QStringLiteral("OLD"))).outcome == CustomerBook::Outcome::Done);
    const Rows rows{
        {"Unvan", "Kod", "Adres"},
        {"NEW ONE", "11", "Cad. 1"},
        {" ", "12"},                     // blank name: skipped, no mark
        {"OLD", "13", "changed"},        // stored: left alone
        {"NEW ONE", "14"},               // the same name twice in the file: the second is "existing"
        {"SHORT"},                       // columns beyond the row read empty
        {"TOO WIDE", QString(26, u'1')}, // refused by the column width, reported
    };
    // One entry per field, giving its column counted from 1: name, code and address come from the
    // first three, and 0 leaves a field unmapped.
    const ImportReport report = book.import(rows, {1, 2, 3, 0, 0, 0, 0});
    // Complete means that the run reached the last row; a refused row does not take it away.
    QVERIFY(report.complete);
    // Marks line up with the rows of the file, header included, so index 0 is the heading and
    // stays None, as does the row with the blank name.
    QCOMPARE(report.marks, (Marks{RowMark::None, RowMark::Inserted, RowMark::None, RowMark::Existing,
                                  RowMark::Existing, RowMark::Inserted, RowMark::Refused}));
    // Inserted are NEW ONE and SHORT; existing are OLD and the second NEW ONE. With one skipped
    // and one refused that makes the six data rows.
    QCOMPARE(report.inserted, 2);
    QCOMPARE(report.existing, 2);
    QCOMPARE(report.skipped, 1);
    QCOMPARE(report.refused, 1);
    // The reported row number counts from 1 and includes the heading: TOO WIDE has index 6 and is
    // called row 7.
    QVERIFY(report.problems.value(0).startsWith(QStringLiteral("Satır 7:")));
    QCOMPARE(fx.count(QStringLiteral("MusteriData")), 3);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Adres FROM MusteriData WHERE Ad = 'NEW ONE'")).toString(),
             QStringLiteral("Cad. 1"));
    // The address "changed" from the file must not reach the stored customer.
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Adres FROM MusteriData WHERE Ad = 'OLD'")).toString(),
             QString());
}

void TestMasterData::customerImportSettingsOnlyWhenComplete()
{
    FreshDatabase fx;
    CustomerBook book(*fx.db, Tag);
    Rows rows{{"Ad"}};
    // With progress every 500 rows, 1200 rows leave work undone when the callback stops the run at
    // 500.
    for (int i = 0; i < 1200; ++i)
        rows << QStringList{QStringLiteral("C%1").arg(i)};
    const SettingsWriter settings(IniFile(fx.home.file(QStringLiteral("Tovrelt3.ini"))),
                                  SecretBox(fx.home.file(QStringLiteral("key"))));
    // The box texts behind the column list used below: the blank second box is the 0 in that list.
    const QStringList boxes{"1", "", "3", "4", "5", "6", "7"};

    // Cancelled after the first progress report: rows so far stay, no setting is written.
    QList<int> seen;
    int totals = 0;
    // Returning false from the callback cancels. It is called with 0, which goes on, and with 500,
    // which stops, so exactly 500 rows are in by then.
    const ImportReport cancelled = book.import(rows, {1, 0, 3, 4, 5, 6, 7}, [&](int done, int total) {
        seen << done;
        totals = total;
        return done < 500;
    });
    // The total leaves out the heading: 1201 rows in the list, 1200 to import.
    QCOMPARE(totals, 1200);
    QVERIFY(cancelled.cancelled);
    QVERIFY(!cancelled.complete);
    QCOMPARE(seen, (QList<int>{0, 500}));
    QCOMPARE(cancelled.inserted, 500);
    QCOMPARE(fx.count(QStringLiteral("MusteriData")), 500);
    QVERIFY(cancelled.summary().contains(QLatin1String("iptal")));
    QVERIFY(!RememberImportColumns(cancelled, customerKeys(), boxes, settings));
    // Creating the SettingsWriter does not create the file, so its absence proves that nothing was
    // written.
    QVERIFY(!QFile::exists(settings.file().path()));

    const ImportReport complete = book.import(rows, {1, 0, 3, 4, 5, 6, 7});
    QVERIFY(complete.complete);
    // The same rows again: the 500 from the cancelled run are found as existing and the other 700
    // go in, so an import can be resumed by repeating it.
    QCOMPARE(complete.inserted, 700);
    QCOMPARE(complete.existing, 500);
    QVERIFY(RememberImportColumns(complete, customerKeys(), boxes, settings));
    const IniDocument ini = settings.file().read();
    QCOMPARE(ini.readString(QStringLiteral("Ayar"), QStringLiteral("Musteri_N1"), QString()),
             QStringLiteral("1"));
    // The default "x" tells a key stored with a blank value from a key that is missing; the blank
    // box must be stored.
    QCOMPARE(ini.readString(QStringLiteral("Ayar"), QStringLiteral("Musteri_N2"), QStringLiteral("x")),
             QString());
}

void TestMasterData::quantities_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<double>("value");
    // A blank box is a valid zero, not an error.
    QTest::newRow("blank") << QString() << true << 0.0;
    QTest::newRow("point") << "12.5" << true << 12.5;
    QTest::newRow("comma") << "12,5" << true << 12.5;
    QTest::newRow("blanks around") << " 40 " << true << 40.0;
    QTest::newRow("letters") << "12kg" << false << 0.0;
    QTest::newRow("sign") << "-3" << false << 0.0;
    // With both separators present the last one is the decimal mark, so the point is dropped and
    // the result is 1234.5.
    QTest::newRow("grouped with decimals") << "1.234,5" << true << 1234.5;
    // A single point before three digits could mean 1250 or 1.25, so the text is refused rather
    // than guessed.
    QTest::newRow("ambiguous") << "1.250" << false << 0.0;
}

void TestMasterData::quantities()
{
    QFETCH(QString, text);
    QFETCH(bool, number);
    QFETCH(double, value);
    const TypedQuantity parsed = ProductBook::parseQuantity(text);
    QCOMPARE(parsed.value.has_value(), number);
    // A reason is given exactly when there is no value.
    QCOMPARE(parsed.why.isEmpty(), number);
    // Reading an empty optional is undefined, so the value is compared just for the rows that
    // parse.
    if (number)
        QCOMPARE(*parsed.value, value);
}

void TestMasterData::productRenameAndDeleteKeepStockWhole()
{
    FreshDatabase fx;
    ProductBook book(*fx.db, Tag);
    Product p;
    p.name = QStringLiteral("KUM");
    p.stock = 100;
    p.minimum = 5;
    QCOMPARE(book.add(p, QStringLiteral("ali")).outcome, ProductBook::Outcome::Done);
    // No unit was set on the product, and a single add stores KG for it. The import keeps a blank
    // unit blank, see productImport.
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Birim FROM UrunData")).toString(), QStringLiteral("KG"));
    p.name = QStringLiteral("CAKIL");
    QCOMPARE(book.add(p, QStringLiteral("ali")).outcome, ProductBook::Outcome::Done);
    QCOMPARE(book.add(p, QStringLiteral("ali")).outcome, ProductBook::Outcome::Exists);
    p.name = QString(41, u'X');
    QCOMPARE(book.add(p, QStringLiteral("ali")).outcome, ProductBook::Outcome::NameTooLong);
    // A weighing moves the stock of KUM out by 30.
    QVERIFY(StockBook(*fx.db)
                .book(StockMovement::manual(false, QStringLiteral("KUM"), 30, QStringLiteral("ali")), -30,
                      MissingStock::Leave)
                .ok());
    // 100 from the opening stock less the 30 just booked.
    QCOMPARE(stockOf(fx, QStringLiteral("KUM")), 70.0);

    const int id = fx.scalar(QStringLiteral("SELECT Id FROM UrunData WHERE UrunAdi = 'KUM'")).toInt();
    Product edited{id, {}, QStringLiteral("CAKIL"), QStringLiteral("ince"), QStringLiteral("TON"), 7, 0};
    QCOMPARE(book.edit(edited, QStringLiteral("KUM"), QStringLiteral("2024-05-01")).outcome,
             ProductBook::Outcome::NameTaken);
    // The refused rename must leave the balance under the old name.
    QCOMPARE(stockOf(fx, QStringLiteral("KUM")), 70.0);

    edited.name = QStringLiteral("KUM 0-5");
    QCOMPARE(book.edit(edited, QStringLiteral("KUM"), QStringLiteral("2024-05-01")).outcome,
             ProductBook::Outcome::Done);
    // Movements are tied to a product by name, so a rename has to carry them along; any left under
    // KUM would drop out of the new name's sum.
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM StokHData WHERE UrunName = 'KUM'")).toInt(), 0);
    QCOMPARE(stockOf(fx, QStringLiteral("KUM 0-5")), 70.0);
    // The opening 100 is itself a movement, so the history gives 100 - 30 = 70 and agrees with the
    // balance.
    QCOMPARE(movementsOf(fx, QStringLiteral("KUM 0-5")), 70.0);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT MinKg FROM StokData WHERE UrunAdi = 'KUM 0-5'")).toDouble(),
             7.0);

    QCOMPARE(book.remove(QStringLiteral("KUM 0-5")).outcome, ProductBook::Outcome::Done);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM StokHData WHERE UrunName = 'KUM 0-5'")).toInt(),
             0);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM StokData WHERE UrunAdi = 'KUM 0-5'")).toInt(), 0);
    // The neighbouring product keeps both its balance and its history when KUM 0-5 is removed.
    QCOMPARE(stockOf(fx, QStringLiteral("CAKIL")), movementsOf(fx, QStringLiteral("CAKIL")));
    QCOMPARE(fx.count(QStringLiteral("UrunData")), 1);
}

void TestMasterData::productImport()
{
    FreshDatabase fx;
    ProductBook book(*fx.db, Tag);
    Product old;
    old.name = QStringLiteral("OLD");
    old.stock = 9;
    QVERIFY(book.add(old, QStringLiteral("ali")).outcome == ProductBook::Outcome::Done);
    // After the heading come two good rows, one without a name, one whose minimum is no number,
    // one already stored and one whose name is too long.
    const Rows rows{
        {"Ad", "Oz", "Birim", "Min", "Stok"},
        {"A", "x", "", "12.5", " 40 "},
        {"B", "", "TON", "1", "12,5"},
        {"", "no name"},
        {"C", "", "", "abc", "1"},
        {"OLD", "", "", "1", "1000"},
        {QString(41, u'L')},
    };
    QList<int> progress;
    const ImportReport report =
        book.import(rows, {1, 2, 3, 4, 5}, QStringLiteral("ali"), [&progress](int done, int) {
            progress << done;
            return true;
        });
    QVERIFY(report.complete);
    // Six data rows without the heading: one call at the start and one at the end.
    QCOMPARE(progress, (QList<int>{0, 6}));
    // Marks differ from those of the customer import: the nameless row is marked Refused yet
    // counted as skipped, and the stored OLD is marked None yet counted as existing. Hence three
    // Refused marks but a refused count of 2.
    QCOMPARE(report.marks, (Marks{RowMark::None, RowMark::Inserted, RowMark::Inserted, RowMark::Refused,
                                  RowMark::Refused, RowMark::None, RowMark::Refused}));
    QCOMPARE(report.inserted, 2);
    QCOMPARE(report.existing, 1);
    QCOMPARE(report.skipped, 1);
    QCOMPARE(report.refused, 2);
    QVERIFY(report.problems.value(0).contains(QLatin1String("abc")));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Birim FROM UrunData WHERE UrunAdi = 'A'")).toString(),
             QString());
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Mmik FROM UrunData WHERE UrunAdi = 'A'")).toDouble(), 12.5);
    QCOMPARE(stockOf(fx, QStringLiteral("A")), 40.0);
    QCOMPARE(stockOf(fx, QStringLiteral("B")), 12.5);
    QCOMPARE(movementsOf(fx, QStringLiteral("B")), 12.5);
    // OLD, A and B; refused rows leave no balance behind.
    QCOMPARE(fx.count(QStringLiteral("StokData")), 3);
    // The 1000 in the file is ignored for a product that already exists.
    QCOMPARE(stockOf(fx, QStringLiteral("OLD")), 9.0);
}

void TestMasterData::userRules()
{
    FreshDatabase fx;
    UserAdmin users(*fx.db, Tag);
    const LanguageTable lang = table(QStringLiteral("TR"));
    QCOMPARE(UserAdmin::rankTexts(lang).first(), lang[83]);
    QCOMPARE(UserAdmin::rankAt(0), 3);
    QCOMPARE(UserAdmin::rankAt(UserAdmin::OperatorItem), 0);
    // An index of -1, as Qt gives when nothing is selected, falls back to the operators' rank 0
    // and not to the managers' 3.
    QCOMPARE(UserAdmin::rankAt(-1), 0);
    const SettingsWriter settings(IniFile(fx.home.file(QStringLiteral("Tovrelt3.ini"))),
                                  SecretBox(fx.home.file(QStringLiteral("key"))));
    bool yeniAc = true;

    QCOMPARE(users.add(QStringLiteral(" "), QStringLiteral("x"), 3).outcome, UserAdmin::Outcome::EmptyName);
    QCOMPARE(users.add(QStringLiteral("ali"), QStringLiteral("  "), 3).outcome,
             UserAdmin::Outcome::EmptyPassword);
    // With the two extra arguments a successful add also clears the flag and writes 0 to the
    // settings, which the next checks read back.
    QCOMPARE(users.add(QStringLiteral(" ali "), QStringLiteral(" 1234 "), 3, &yeniAc, &settings).outcome,
             UserAdmin::Outcome::Done);
    QVERIFY(!yeniAc);
    QCOMPARE(settings.file().read().readString(QStringLiteral("Tarti"), QStringLiteral("YeniAc"), QString()),
             QStringLiteral("0"));
    const QString stored = fx.scalar(QStringLiteral("SELECT S FROM KulData WHERE Ad = 'ali'")).toString();
    // The password was typed with blanks around it, so this also shows that it is trimmed before
    // it is stored.
    QVERIFY(PasswordHash::verify(stored, QStringLiteral("1234")));
    // A plain entry written before hashing counts like a hash.
    fx.db->exec(QStringLiteral("INSERT INTO KulData (Ad, S, P) VALUES ('veli', 'eski', '0')"));
    // Name and password both match, so it is the same user even though the rank differs; with
    // another password the answer becomes NameTaken.
    QCOMPARE(users.add(QStringLiteral("ali"), QStringLiteral("1234"), 0).outcome,
             UserAdmin::Outcome::SameUser);
    QCOMPARE(users.add(QStringLiteral("veli "), QStringLiteral("eski"), 0).outcome,
             UserAdmin::Outcome::SameUser);
    QCOMPARE(users.add(QStringLiteral("ali"), QStringLiteral("other"), 0).outcome,
             UserAdmin::Outcome::NameTaken);
    // Another user's password is no reason to refuse.
    QCOMPARE(users.add(QStringLiteral("ayse"), QStringLiteral("1234"), 0).outcome, UserAdmin::Outcome::Done);

    const std::optional<UserAdmin::Groups> groups = users.groups();
    QVERIFY(groups);
    // Groups follow the rank: ali was added with 3, while veli was inserted with P as 0 and ayse
    // added with 0.
    QCOMPARE(groups->managers, QStringList{"ali"});
    QCOMPARE(groups->operators, (QStringList{"veli", "ayse"}));
    // A name under the wrong rank deletes nothing.
    QCOMPARE(users.remove(QStringLiteral("ali"), 0).outcome, UserAdmin::Outcome::NotFound);
    QCOMPARE(users.remove(QStringLiteral("ali"), 3).outcome, UserAdmin::Outcome::Done);
    QCOMPARE(users.groups()->managers, QStringList());
}

void TestMasterData::pickListsRoundTrip_data()
{
    QTest::addColumn<QString>("dil");
    QTest::newRow("TR") << "TR";
    QTest::newRow("AR") << "AR";
}

void TestMasterData::pickListsRoundTrip()
{
    QFETCH(QString, dil);
    TestHome home;
    const LanguageTable lang = table(dil);
    PickLists lists(home.path(), dil);
    const QStringList names = PickListEditor::listNames(lang);
    QCOMPARE(names.size(), 5);
    // The blanks show that the name is trimmed before it is matched.
    QCOMPARE(PickListEditor::listFor(QLatin1Char(' ') + names[1] + QLatin1Char(' '), lang),
             PickList::Drivers);
    // This text is not in the language table, nor is the next one, spelled without the cedilla;
    // both must still find their list.
    QCOMPARE(PickListEditor::listFor(QStringLiteral("Exp. Location"), lang), PickList::Destinations);
    QCOMPARE(PickListEditor::listFor(QStringLiteral("Sevk Sube"), lang), PickList::ShipmentBranches);
    QVERIFY(!PickListEditor::listFor(QStringLiteral("nothing"), lang));

    // Turkish and Arabic names are saved together in both runs, so the file must hold either
    // script whatever its language.
    const QStringList officers{QStringLiteral("Ahmet Yılmaz"), QString(), QStringLiteral("محمد علي")};
    QVERIFY(lists.save(*PickListEditor::listFor(names[0], lang), officers));
    const QByteArray bytes = home.read(QStringLiteral("Dat/%1_002.Tovrelt").arg(dil));
    // These are the three bytes of the UTF-8 byte order mark.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // Blank lines are stored but offered to nobody.
    QCOMPARE(lists.entries(PickList::Officers), (QStringList{officers[0], officers[2]}));
    // Lists are kept per language, so saving one must not create the file of the other.
    QVERIFY(!QFile::exists(PickLists::filePath(
        home.path(), dil == QLatin1String("TR") ? QStringLiteral("AR") : QStringLiteral("TR"),
        PickList::Officers)));
}

void TestMasterData::pickedLineRemoval()
{
    const QStringList lines{"a", "b", "c", "b"};
    bool removed = false;
    // Line numbers count from 0, so 3 is the second "b". Searching by text alone would have
    // removed the one at index 1 and changed the order.
    QCOMPARE(PickListEditor::removeLine(lines, {3, "b"}, &removed), (QStringList{"a", "b", "c"}));
    QVERIFY(removed);
    // The lines moved since the pick (a line was typed above): the picked text goes, not the line
    // now at the picked number.
    QCOMPARE(PickListEditor::removeLine(QStringList{"new", "a", "b"}, {1, "b"}), (QStringList{"new", "a"}));
    // The flag is still true from the first call, so this also checks that it is set to false when
    // nothing matches.
    QCOMPARE(PickListEditor::removeLine(lines, {0, "z"}, &removed), lines);
    QVERIFY(!removed);
}

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// here, after the class.
TOVRELT_TEST_MAIN_CORE(TestMasterData)
#include "test_masterdata.moc"

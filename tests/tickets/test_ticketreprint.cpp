/*
 * Tests reprinting of stored dispatch records against a freshly made database. Each test builds a
 * ReprintFixture of its own, so rows added by one do not show in another. Records are reached by
 * id, by ticket or waybill number, and through the picker's list, and the resulting ReprintScreen
 * must carry the details of that record's customer. The last test sends such a screen through
 * TicketOutput along the raw path and compares the bytes written.
 */
#include "freshdatabase.h"
#include "ticketoutput.h"
#include "ticketprinter.h"
#include "ticketreprint.h"
#include "tickettemplates.h"

#include <QApplication>
#include <QPrinter>
#include <QtTest>

namespace {

// Two customers and three dispatch records: two of them share plate and waybill number.
struct ReprintFixture
{
    // Has to stay above reprint: members are built in the order of declaration, and reprint is
    // given *f.db. They are destroyed in reverse, so the database also outlasts it.
    FreshDatabase f;
    TicketReprint reprint{*f.db, "1"};

    // C125 and C126 share plate and waybill but not the customer, so a mix-up between them shows
    // in the customer's details. The customer of C127 has no row in MusteriData, which gives the
    // case without an address.
    ReprintFixture()
    {
        addCustomer("ALFA İNŞAAT", "A-1", "Alfa Sk. 1", "Gölcük", "111");
        addCustomer("BETA BETON", "B-2", "Beta Cd. 2", "İzmit", "222");
        addRecord("34 AB 1", "C125", "77", "ALFA İNŞAAT", 12340, 4210, 8130);
        addRecord("34 AB 1", "C126", "77", "BETA BETON", 15000, 5000, 10000);
        addRecord("06 XY 9", "C127", "78", "GAMA YOK", 900, 100, 800);
    }
    void addCustomer(const QString &name, const QString &code, const QString &address, const QString &office,
                     const QString &number)
    {
        // QVERIFY returns from the function it stands in, so a failed insert is recorded but ends
        // just this helper, not the test.
        QVERIFY(f.db->exec(
            "INSERT INTO MusteriData (Ad, Kod, Adres, Vd, Vn, Tel, Yet) VALUES (?, ?, ?, ?, ?, '', '')",
            {name, code, address, office, number}));
    }
    void addRecord(const QString &plate, const QString &ticket, const QString &waybill,
                   const QString &customer, double first, double second, double net)
    {
        QVERIFY(f.db->exec(
            "INSERT INTO CIndexData (KantarNo, SAd, KAd, Plaka, Irno, GFisno, CTarih, GTarih, GSaat, "
            "CSaat, GeYer, CYer, IlkKg, SonKg, NetKg, Fisno, Mu, Cins) VALUES ('1', 'Ömer', 'Ayşe', ?, "
            "?, 'G1', '2026-12-15', '2026-12-14', '08:05:09', '09:10:11', 'Ocak', 'Şantiye', ?, ?, "
            "?, ?, ?, 'KUM')",
            {plate, waybill, first, second, net, ticket, customer}));
    }
    // The database hands out the ids, so tests look them up by ticket number instead of assuming
    // them.
    qint64 idOf(const QString &ticket) const
    {
        return f.scalar("SELECT Id FROM CIndexData WHERE Fisno = ?", {ticket}).toLongLong();
    }
};

} // namespace

class TestTicketReprint : public QObject
{
    Q_OBJECT

private slots:
    void load_showsTheRecordWithItsCustomer()
    {
        ReprintFixture x;
        const ReprintScreen s = *x.reprint.load(QString::number(x.idOf("C125")));
        QCOMPARE(s.plate, "34 AB 1");
        // Stored as 2026-12-14 and shown day first; the weights below get a dot between thousands,
        // 12340 becoming "12.340".
        QCOMPARE(s.entryDate, "14.12.2026");
        QCOMPARE(s.exitTime, "09:10:11");
        QCOMPARE(s.weight1, "12.340");
        QCOMPARE(s.net, "8.130");
        QCOMPARE(s.taxOffice, "Gölcük");
        QCOMPARE(s.customerCode, "A-1");

        // No customer row: empty details. No record: an empty screen.
        const ReprintScreen gama = *x.reprint.load(QString::number(x.idOf("C127")));
        QCOMPARE(gama.customer, "GAMA YOK");
        QVERIFY(gama.address.isEmpty() && gama.taxOffice.isEmpty() && gama.taxNo.isEmpty());
        // An unknown id still yields a screen, with its fields blank, whereas findByTicket() gives
        // no screen at all for an unknown number.
        QCOMPARE(x.reprint.load("9999")->plate, QString());

        // The drop-downs' values, each once, in the order of their first record, read when asked.
        const auto keys = [&](DispatchKey key) {
            const std::unique_ptr<SqlListModel> list = x.reprint.keyList(key);
            // One row per page forces a fetch for each value, so a repeated value must also be
            // dropped when it falls on a later page.
            list->setPageSize(1);
            if (list->rowCount() != 0 || list->canFetchMore())
                return QStringList{"read before asked"};
            list->start();
            while (list->canFetchMore())
                list->fetchMore();
            return list->texts();
        };
        QCOMPARE(keys(DispatchKey::Plate), (QStringList{"34 AB 1", "06 XY 9"}));
        QCOMPARE(keys(DispatchKey::Waybill), (QStringList{"77", "78"}));
        QCOMPARE(keys(DispatchKey::Ticket), (QStringList{"C125", "C126", "C127"}));
        // A missing and an empty waybill are one empty item, at the first of them.
        QVERIFY(x.f.db->exec("INSERT INTO CIndexData (Plaka, Fisno, Irno) VALUES ('06 XY 9', 'C128', NULL), "
                             "('06 XY 9', 'C129', ''), ('34 AB 1', 'C130', '78'), ('35 Z 1', 'C131', '79')"));
        // C128 with NULL and C129 with '' share the third item, the 78 of C130 is already listed,
        // and 79 is new.
        QCOMPARE(keys(DispatchKey::Waybill), (QStringList{"77", "78", "", "79"}));
        QCOMPARE(keys(DispatchKey::Plate), (QStringList{"34 AB 1", "06 XY 9", "35 Z 1"}));
    }

    // A find switches the whole record, the customer's address and tax numbers included.
    void find_bringsTheFoundRecordsCustomer_data()
    {
        QTest::addColumn<bool>("byTicket");
        QTest::newRow("by ticket") << true;
        QTest::newRow("by waybill") << false;
    }
    // Both searches lead to C127, whose customer has no row, so the address must be empty. C126
    // then has to bring its own customer's tax number.
    void find_bringsTheFoundRecordsCustomer()
    {
        QFETCH(bool, byTicket);
        ReprintFixture x;
        const std::optional<ReprintScreen> found =
            byTicket ? x.reprint.findByTicket("C127") : x.reprint.findByWaybill("78");
        QVERIFY(found);
        QCOMPARE(found->ticket, "C127");
        QVERIFY(found->address.isEmpty());
        QCOMPARE(x.reprint.findByTicket("C126")->taxNo, "222");
        QVERIFY(!x.reprint.findByTicket("C999"));
    }

    void picker_loadsTheChosenRowById()
    {
        ReprintFixture x;
        const std::unique_ptr<SqlGridModel> rows = x.reprint.pickerModel(nullptr);
        // The blanks round the plate are part of the test: the filter must ignore them and still
        // find both records.
        rows->setFilter(DispatchRecords::pickerFilter("  34 AB 1 "));
        rows->fetchMore();
        QCOMPARE(rows->rowCount(), 2);
        const auto cell = [&](int row, PickerColumn column) { return rows->index(row, int(column)).data(); };
        QCOMPARE(cell(1, PickerColumn::Ticket), "C126");
        QCOMPARE(cell(1, PickerColumn::ExitDate), "15.12.2026");
        QCOMPARE(cell(1, PickerColumn::EntryDate), "14.12.2026");
        QCOMPARE(cell(1, PickerColumn::SecondWeight), "5.000"); // as every list shows weights
        const auto id = [&](int row) {
            // The id is read through ValueRole, as the value behind the cell and not as display
            // text.
            return rows->index(row, int(PickerColumn::Id)).data(SqlGridModel::ValueRole).toLongLong();
        };
        // The second row of the same plate and waybill loads the second record, weights as stored.
        const ReprintScreen second = *x.reprint.pick(id(1));
        QCOMPARE(second.ticket, "C126");
        // pick() gives the plain "15000", where load() formats a weight with a dot.
        QCOMPARE(second.weight1, "15000");
        QCOMPARE(second.customer, "BETA BETON");
        QCOMPARE(second.taxOffice, "İzmit");
        QCOMPARE(x.reprint.pick(id(0))->ticket, "C125");
    }

    void print_raw_printsTheFoundRecordsCustomer()
    {
        ReprintFixture x;
        x.f.home.write("Label/Tovrelt_E_TR.klp",
                       TicketTemplates::encodeLines(
                           {"FIS:[FISNO]", "MU:[MUSTERIADI]", "VD:[MUSTERIVD]/[MUSTERIVDNO]", "NET:[NET]"}));
        TicketSettings settings;
        settings.PRaporLpt = true;
        // An ordinary file stands in for the printer port, so the bytes sent to it can be read
        // back.
        settings.LptDevice = x.f.home.file("lp0");
        QPrinter qprinter;
        TicketPrinter printer(qprinter);
        TicketOutput output(settings, x.f.home.path(), "TR", false, printer);

        ReprintScreen s = *x.reprint.load(QString::number(x.idOf("C125")));
        // The screen of C125 is replaced by that of C126 before printing, so nothing of the first
        // customer may reach the paper.
        s = *x.reprint.findByTicket("C126");
        QString unit = "kg?";
        // The list passed in holds 41 empty lines; what must be printed are the four lines of the
        // template file written above.
        QVERIFY(x.reprint.print(output, QStringList(41), s, "TOVRELT", &unit).ok);
        // The C of C126 is dropped, and "10.000" is right-aligned in 10 places, hence four blanks.
        // İ goes out as the single byte 0x98, its place in code page 857. The escape ends before z
        // because z is no hex digit; a letter from a to f there would be read as part of it.
        QCOMPARE(x.f.home.read("Dat/DOKUM.TXT"),
                 QByteArray("FIS:126\r\nMU:BETA BETON\r\nVD:\x98zmit/222\r\nNET:    10.000\r\n"));
        QCOMPARE(x.f.home.read("lp0"), x.f.home.read("Dat/DOKUM.TXT"));
        QCOMPARE(unit, "kg?"); // the product has no row: the unit stays
    }
};

TOVRELT_TEST_MAIN(TestTicketReprint)
#include "test_ticketreprint.moc"

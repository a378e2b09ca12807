/*
 * Drives the general settings window: what its controls show after a load, what a save writes, and
 * what it refuses. SaveGeneralSettings is the centre: it checks the input, stores the form in the
 * file and the running settings, and calls the applied callback, or it returns false and leaves
 * them as they were. The other tests cover the error log tab, the version and support buttons and
 * the layout in two languages. Questions and file dialogs are replaced through members of the
 * window, so no test waits for a user. Settings have to be prepared before the window is built,
 * since it fills its controls from them.
 */
#include "freshdatabase.h"
#include "generalsettings.h"
#include "languagefile.h"
#include "printercatalog.h"
#include "settingsstation.h"
#include "tformayar.h"
#include "ui_tformayar.h"

#include <QApplication>
#include <QFile>
#include <QtTest>

namespace {
// Two fixed printers, so the result does not depend on the machine. The default is the second one,
// which lets a test tell taking the default from picking index 0.
class FakePrinters final : public PrinterCatalog
{
public:
    QStringList printerNames() const override
    {
        return {QStringLiteral("Epson LX"), QStringLiteral("Office")};
    }
    QString defaultPrinterName() const override { return QStringLiteral("Office"); }
};

// Keys and values of a settings file, section and key in upper case.
QMap<QString, QString> entries(const IniFile &ini)
{
    const IniDocument doc = ini.read();
    QMap<QString, QString> out;
    for (const QString &section : doc.sectionNames()) {
        // The key has just come from keyNames, so the optional value is there to dereference. Two
        // keys that differ in case alone would share one entry, and the later one would win.
        for (const QString &key : doc.keyNames(section))
            out.insert(section.toUpper() + QLatin1Char('/') + key.toUpper(), *doc.value(section, key));
    }
    return out;
}
} // namespace

class TestTFormAyar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTripChangesOnlyTheWindowsKeys();
    void plateReadingAndPort_data();
    void plateReadingAndPort();
    void refusals_data();
    void refusals();
    void loweredCounters_data();
    void loweredCounters();
    void errorLog();
    void versionCheckOffline();
    void supportButtons_data();
    void supportButtons();
    void layout_data();
    void layout();
};

void TestTFormAyar::roundTripChangesOnlyTheWindowsKeys()
{
    SettingsStation station;
    // Starting values picked to be recognised later: an empty RFID port, a GKayit of 0 that the
    // save has to carry through unchanged, and an upper margin of 12230, which the window shows as
    // 12.23.
    station.ini.write({{"Ayar", "Port", "/dev/ttyUSB0"},
                       {"Tarti", "GFisNo", "120"},
                       {"Kontrol", "PortRFID", ""},
                       {"Kontrol", "Kamera_Login", "cam"},
                       {"Sistem", "GKayit", "0"},
                       {"Prog", "Dil", "EN"},
                       {"Ayar", "Page_T", "12230"}});
    const SecretBox &secrets = station.secrets;
    station.settings = loadStationSettings(station.ini, secrets);
    // Set in memory after the load, so the file does not hold it yet. The save has to take it from
    // the settings and write it protected.
    station.settings.devices.Kamera_Pass = QStringLiteral("camera secret");
    FakePrinters printers;
    TFormAyar window(station.context, printers);
    auto &ui = window.ui();
    QCOMPARE(ui.PageControl1->currentWidget(), ui.TabSheet4);
    QCOMPARE(ui.Edit4->text(), QStringLiteral("120"));
    QVERIFY(ui.RadioButton_R5->isChecked()); // an empty port shows as COM5
    QVERIFY(ui.RadioButton_Hic->isChecked());
    // The file names no printer, so the box falls back to the default printer of the catalogue.
    QCOMPARE(ui.AdvOfficeComboBox1->currentText(), QStringLiteral("Office"));
    QCOMPARE(ui.cxSpinEdit_1->value(), 12.23);
    QVERIFY(ui.RadioButton7->isChecked());
    // The window has not been shown yet. isVisibleTo answers whether the panel would be visible
    // along with the window, where isVisible would be false for all of them.
    QVERIFY(!ui.Panel3->isVisibleTo(&window));
    // Taken after the window is built and before a control is changed, so a difference found later
    // comes from the save.
    const QMap<QString, QString> before = entries(station.ini);

    // One control of every kind.
    ui.RadioButton2->setChecked(true); // unloading station
    ui.RadioButton8->setChecked(true); // axle weighing
    ui.Edit1->setText(QStringLiteral("42"));
    ui.SpinEdit1->setValue(5);
    ui.EditFirma->setText(QStringLiteral("ÇAKIR MADENCİLİK"));
    ui.Edit4->setText(QStringLiteral("125"));
    ui.SpinEdit3->setValue(3);
    ui.RadioButton_Oto->setChecked(true);
    ui.RadioButton_R3->setChecked(true);
    ui.RadioButton_RNet->setChecked(true);
    ui.Edit10->setText(QStringLiteral("5000"));
    ui.Edit9->setText(QStringLiteral("77"));
    // Index 0 is Epson LX, not the default printer, so the stored name proves that the choice was
    // used.
    ui.AdvOfficeComboBox1->setCurrentIndex(0);
    ui.RadioButton_S->setChecked(true); // SQL Server at the next start
    ui.RadioButton50->setChecked(true); // MySQL copy for this run
    ui.RadioButton21->setChecked(true); // collapse the navigation bar, not stored
    ui.cxSpinEdit_3->setValue(7.5);
    ui.Edit11->setText(QStringLiteral("KANTAR RAPORU"));
    QVERIFY(window.SaveGeneralSettings());
    // The callback runs once for a successful save; refusals() checks that it stays at 0
    // otherwise.
    QCOMPARE(station.applied, 1);

    const QMap<QString, QString> after = entries(station.ini);
    // The keys the save may touch, spelled in upper case as entries() gives them. The list works
    // both ways below: a key outside it must keep its old value, and a key inside it must be in
    // the file afterwards. Whoever makes the window store another key has to add it here.
    const QStringList written = [] {
        QStringList keys;
        for (const char *k : {"KONTROL/KAMERAVAR",
                              "KONTROL/IP_KAMERA",
                              "SISTEM/LISANKON",
                              "SISTEM/TRATI",
                              "SISTEM/DINGIL",
                              "SISTEM/ELGIR",
                              "SISTEM/YUKLEME",
                              "SISTEM/SUBEVAR",
                              "SISTEM/GKAYIT",
                              "SISTEM/PANELMIN",
                              "KONTROL/EKTANKAPLA",
                              "SISTEM/OTOAKS",
                              "SISTEM/OTOKAPAT",
                              "SISTEM/AKSMIN",
                              "KONTROL/RAPRINT",
                              "KONTROL/RACIKTARIH",
                              "KONTROL/C_IRGOR",
                              "KONTROL/G_IRGOR",
                              "KONTROL/VERITABANIGENEL",
                              "TARTI/GIRNO",
                              "TARTI/CIRNO",
                              "KONTROL/KAMERA_LOGIN",
                              "KONTROL/KAMERA_PASS",
                              "FIS/FIRMAADI",
                              "KONTROL/ARKARESIM",
                              "KONTROL/RFID_VAR",
                              "KONTROL/RFID_NETVAR",
                              "KONTROL/SECILIYAZICIR",
                              "KONTROL/YAZICI_G",
                              "KONTROL/YAZICI_C",
                              "TARTI/GFISNO",
                              "TARTI/CFISNO",
                              "KONTROL/KANTARNO",
                              "KONTROL/KAMERA_IP1",
                              "KONTROL/KAMERA_IP2",
                              "KONTROL/KAMERA_IP3",
                              "KONTROL/KAMERA_IP4",
                              "KONTROL/KAMERA_IPPORT",
                              "KONTROL/PORTRFID",
                              "AYAR/KAMERAOTO",
                              "KONTROL/SAP_GONDER",
                              "KONTROL/MYSQL_GONDER",
                              "KONTROL/TONLISAYI",
                              "KONTROL/BAGKONTROL",
                              "SISTEM/YEDEKLEME",
                              "AYAR/PAGEHEADER",
                              "AYAR/PAGEFOOTER",
                              "AYAR/PAGE_T",
                              "AYAR/PAGE_B",
                              "AYAR/PAGE_L",
                              "AYAR/PAGE_R",
                              "AYAR/PAGE_H",
                              "AYAR/PAGE_F",
                              "AYAR/PAGE_BOOL",
                              "AYAR/BASITRAPOR",
                              "AYAR/RAPORYAZDIR",
                              "AYAR/RKANTARCI",
                              "RAPORAYAR/PAGE_DIK"})
            keys.append(QLatin1String(k));
        return keys;
    }();
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        // A key the file did not have before gives an empty string from before.value(), so an
        // unlisted new key with a value fails here too.
        if (!written.contains(it.key()))
            QCOMPARE(it.value(), before.value(it.key()));
    }
    for (const QString &key : written)
        QVERIFY2(after.contains(key), qPrintable(key));
    // 0 is the unloading station picked above; the defaults have Yukleme on.
    QCOMPARE(after.value("SISTEM/YUKLEME"), QStringLiteral("0"));
    QCOMPARE(after.value("SISTEM/TRATI"), QStringLiteral("1"));
    QCOMPARE(after.value("SISTEM/DINGIL"), QStringLiteral("5"));
    QCOMPARE(after.value("SISTEM/GKAYIT"), QStringLiteral("0"));
    QCOMPARE(after.value("KONTROL/KANTARNO"), QStringLiteral("42"));
    QCOMPARE(after.value("FIS/FIRMAADI"), QStringLiteral("ÇAKIR MADENCİLİK"));
    QCOMPARE(after.value("TARTI/GFISNO"), QStringLiteral("125"));
    QCOMPARE(after.value("KONTROL/YAZICI_G"), QStringLiteral("3"));
    QCOMPARE(after.value("KONTROL/RFID_VAR"), QStringLiteral("1"));
    // Choosing the RFID gate writes the two camera flags as 0 beside its own 1, so the file holds
    // a single way of reading plates.
    QCOMPARE(after.value("KONTROL/KAMERAVAR"), QStringLiteral("0"));
    QCOMPARE(after.value("KONTROL/IP_KAMERA"), QStringLiteral("0"));
    QCOMPARE(after.value("KONTROL/PORTRFID"), QStringLiteral("Com3"));
    QCOMPARE(after.value("KONTROL/RFID_NETVAR"), QStringLiteral("1"));
    QCOMPARE(after.value("KONTROL/KAMERA_IPPORT"), QStringLiteral("5000"));
    QCOMPARE(after.value("KONTROL/KAMERA_IP4"), QStringLiteral("77"));
    QCOMPARE(after.value("KONTROL/SECILIYAZICIR"), QStringLiteral("Epson LX"));
    QCOMPARE(after.value("KONTROL/VERITABANIGENEL"), QStringLiteral("0"));
    // No control was changed for the camera login: the save wrote back what the load had read.
    QCOMPARE(after.value("KONTROL/KAMERA_LOGIN"), QStringLiteral("cam"));
    QVERIFY(SecretBox::isProtected(after.value("KONTROL/KAMERA_PASS")));
    QCOMPARE(after.value("AYAR/PAGEHEADER"), QStringLiteral("KANTAR RAPORU"));
    QCOMPARE(after.value("AYAR/PAGE_L").toDouble(), 7.5);
    // The file held 12230 and now holds the number as shown, with its decimals.
    QCOMPARE(after.value("AYAR/PAGE_T").toDouble(), 12.23);
    // Collapsing the navigation bar goes into the session, checked below, and must leave no key
    // behind.
    QVERIFY(!after.contains("SISTEM/MENUKAPAT"));

    // The fields follow, except the database kind, which waits for the next start.
    const StationSettings &s = station.settings;
    QVERIFY(!s.behaviour.Yukleme);
    QCOMPARE(s.identity.KantarNo, QStringLiteral("42"));
    QCOMPARE(s.counters.GFisNo, 125);
    // Still true although SQL Server was chosen: the file already says 0, and the load further
    // down gives false. A running program keeps the database it started with.
    QVERIFY(s.database.ZLite);
    QVERIFY(s.database.MySql_Gonder);
    QVERIFY(station.session.MenuKapat);
    // The next start: the copy is off again, the rest as saved.
    const StationSettings next = loadStationSettings(station.ini, secrets);
    QVERIFY(!next.database.MySql_Gonder);
    QVERIFY(!next.database.ZLite);
    // The protected text opens again with the same secrets, so the save did not lose a password
    // that was never typed in the window.
    QCOMPARE(next.devices.Kamera_Pass, QStringLiteral("camera secret"));
    QCOMPARE(next.ticketPrint.Yazici_G, quint8(3));
}

void TestTFormAyar::plateReadingAndPort_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("port");
    // One digit for each flag in this order: 100 is the RFID gate, 010 the camera, 001 the IP
    // camera and 000 no plate reading. A second 1 would mean two modes stored at once.
    QTest::addColumn<QString>("flags"); // RFID_Var, KameraVar, Ip_Kamera
    QTest::addColumn<QString>("stored");
    QTest::newRow("rfid COM3") << "RadioButton_Oto"
                               << "RadioButton_R3"
                               << "100"
                               << "Com3";
    QTest::newRow("camera") << "RadioButton_Cam"
                            << "RadioButton_R1"
                            << "010"
                            << "Com1";
    QTest::newRow("ip camera") << "RadioButton_Ip"
                               << "RadioButton_R5"
                               << "001"
                               << "Com5";
    // The port is stored even when no plate reading is chosen, so it is still there when a mode is
    // switched on later.
    QTest::newRow("none") << "RadioButton_Hic"
                          << "RadioButton_R4"
                          << "000"
                          << "Com4";
}

void TestTFormAyar::plateReadingAndPort()
{
    QFETCH(QString, mode);
    QFETCH(QString, port);
    QFETCH(QString, flags);
    QFETCH(QString, stored);
    SettingsStation station;
    FakePrinters printers;
    TFormAyar window(station.context, printers);
    // Starts from the RFID gate with its network box on. For the other modes the click below then
    // has to switch the box off in what is stored; from an untouched window a 0 would prove
    // nothing.
    window.ui().RadioButton_Oto->setChecked(true);
    window.ui().RadioButton_RNet->setChecked(true);
    window.findChild<QRadioButton *>(mode)->setChecked(true);
    window.findChild<QRadioButton *>(port)->setChecked(true);
    QVERIFY(window.SaveGeneralSettings());
    const IniDocument doc = station.ini.read();
    // The three stored digits are joined in the order of the flags column. A missing key adds an
    // empty string and makes the result too short to match.
    QCOMPARE(doc.readString("Kontrol", "RFID_Var", {}) + doc.readString("Kontrol", "KameraVar", {}) +
                 doc.readString("Kontrol", "Ip_Kamera", {}),
             flags);
    QCOMPARE(doc.readString("Kontrol", "PortRFID", {}), stored);
    // Only the RFID gate keeps the network check box.
    QCOMPARE(doc.readString("Kontrol", "RFID_NetVar", {}), flags == QLatin1String("100") ? "1" : "0");
    // The address panel goes with the IP camera and is hidden in the other three modes.
    QCOMPARE(window.ui().Panel24->isVisibleTo(&window), flags == QLatin1String("001"));
}

void TestTFormAyar::refusals_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    // Digits with a letter between them, so reading just the leading 12 would not be good enough.
    QTest::newRow("entry ticket with a letter") << "Edit4"
                                                << "12a4";
    QTest::newRow("exit waybill not a number") << "Edit5"
                                               << "";
    // An octet of an IPv4 address ends at 255. The two port rows lie just below and well above the
    // range 1 to 65535.
    QTest::newRow("octet 300") << "Edit7"
                               << "300";
    QTest::newRow("port 0") << "Edit10"
                            << "0";
    QTest::newRow("port 70000") << "Edit10"
                                << "70000";
}

void TestTFormAyar::refusals()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    SettingsStation station;
    station.ini.write({{"Tarti", "GFisNo", "120"}});
    station.settings = loadStationSettings(station.ini, station.secrets);
    FakePrinters printers;
    TFormAyar window(station.context, printers);
    window.show();
    // A valid change next to the bad one. Yukleme is on by default, so it shows at the end whether
    // a refused save let part of the form through.
    window.ui().RadioButton2->setChecked(true);
    // The octet is tried with the IP camera chosen and the port with the RFID gate; the ticket
    // rows keep the mode the window starts in.
    if (edit == QLatin1String("Edit7"))
        window.ui().RadioButton_Ip->setChecked(true);
    if (edit == QLatin1String("Edit10"))
        window.ui().RadioButton_Oto->setChecked(true);
    auto *target = window.findChild<QLineEdit *>(edit);
    target->setText(typed);
    QVERIFY(!window.SaveGeneralSettings());
    QVERIFY(!window.ui().DRLabel1->text().isEmpty());
    QCOMPARE(window.ui().DRLabel1->blink(), TDRLabel::blBlink);
    // The user is taken to the edit at fault. The focus change needs the event loop and the shown
    // window, hence the repeated check.
    QTRY_COMPARE(QApplication::focusWidget(), target);
    // The seeded file has no Sistem section, so finding the key would prove that writing began
    // before all the edits were checked.
    QVERIFY(!station.ini.read().contains("Sistem", "Yukleme"));
    QVERIFY(station.settings.behaviour.Yukleme);
    QCOMPARE(station.applied, 0);
}

void TestTFormAyar::loweredCounters_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("stored"); // records already in the database, ';' between statements
    QTest::addColumn<int>("typed");
    // The answer the confirm question would get, and then whether the save has to succeed. A row
    // with answer true and saved false is one where a stored number stands in the way.
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("saved");
    // The next save after lowering to 100 issues 101.
    const char *vehicle =
        "INSERT INTO G1IndexData (KantarNo, Plaka, Fisno, Irno) VALUES ('%1', '34 A 1', 'G101', '101')";
    const char *dispatch = "INSERT INTO CIndexData (KantarNo, Plaka, Fisno, GFisno, Irno) VALUES ('%1', "
                           "'34 A 1', 'C101', 'G101', '101')";
    // Without a GFisno: its exit ticket is C101, so as an entry ticket 101 is still free.
    const char *plainDispatch =
        "INSERT INTO CIndexData (KantarNo, Plaka, Fisno, Irno) VALUES ('%1', '34 A 1', 'C101', '101')";
    // Stores 100, the typed number itself. The next save would issue 101, so this record is not in
    // the way.
    const char *typedItself =
        "INSERT INTO CIndexData (KantarNo, Plaka, Fisno, Irno) VALUES ('%1', '34 A 1', 'C100', '100')";
    // Two statements in one string; the test splits them at the semicolon.
    const char *fiveAndSeven = "INSERT INTO CIndexData (KantarNo, Plaka, Fisno) VALUES ('%1', 'X', 'C5');"
                               "INSERT INTO CIndexData (KantarNo, Plaka, Fisno) VALUES ('%1', 'X', 'C7')";
    const char *first = "INSERT INTO CIndexData (KantarNo, Plaka, Fisno, Irno) VALUES ('%1', 'X', 'C1', '1')";
    QTest::newRow("entry ticket lowered, answered No") << "Edit4"
                                                       << "" << 100 << false << false;
    QTest::newRow("entry ticket lowered, answered Yes") << "Edit4"
                                                        << "" << 100 << true << true;
    // The vehicle inside holds G101. Lowering the entry counter to 100 would issue 101 next, so
    // the save is refused although the answer would be Yes.
    QTest::newRow("entry ticket a vehicle inside carries") << "Edit4" << vehicle << 100 << true << false;
    QTest::newRow("entry ticket a dispatch came in with") << "Edit4" << dispatch << 100 << true << false;
    QTest::newRow("entry ticket only a dispatch's exit carries")
        << "Edit4" << plainDispatch << 100 << true << true;
    QTest::newRow("exit ticket a dispatch carries") << "Edit6" << dispatch << 100 << true << false;
    QTest::newRow("exit waybill a dispatch carries") << "Edit5" << dispatch << 100 << true << false;
    // Only while the exit issues no waybills of its own does a dispatch carry its entry's.
    QTest::newRow("entry waybill a dispatch carries")
        << "Edit3" << QString(dispatch) + ";exit waybills off" << 100 << true << false;
    QTest::newRow("entry waybill an exit's waybill carries") << "Edit3" << dispatch << 100 << true << true;
    QTest::newRow("the typed number itself stored") << "Edit6" << typedItself << 100 << true << true;
    QTest::newRow("another station's dispatch") << "Edit6"
                                                << "other" << 100 << true << true;
    // C5 and C7 stored: 6 would issue C7 again, 5 issues the free C6.
    QTest::newRow("C7 stored, lowered to 6") << "Edit6" << fiveAndSeven << 6 << true << false;
    QTest::newRow("C6 free, lowered to 5") << "Edit6" << fiveAndSeven << 5 << true << true;
    // Zero is a valid counter value, but the next number is then 1, which the stored record has.
    // The waybill row below meets the same limit with a number that carries no letter.
    QTest::newRow("lowered to 0 with C1 stored") << "Edit6" << first << 0 << true << false;
    QTest::newRow("waybill lowered to 0 with 1 stored") << "Edit5" << first << 0 << true << false;
}

// A counter may go back after a question (default No), never so that the next save issues a
// number a stored record carries.
void TestTFormAyar::loweredCounters()
{
    QFETCH(QString, edit);
    QFETCH(QString, stored);
    QFETCH(int, typed);
    QFETCH(bool, answer);
    QFETCH(bool, saved);
    // Declared before the station and the window, so it is destroyed after them. The context's
    // callback refers to it and must not outlive it.
    FreshDatabase fx;
    // Has a statement of its own because the loop below fills in station 1, and this record has to
    // belong to station 2.
    if (stored == QLatin1String("other"))
        QVERIFY(fx.db
                    ->exec(QStringLiteral(
                        "INSERT INTO CIndexData (KantarNo, Plaka, Fisno) VALUES ('2', 'X', 'C101')"))
                    .ok());
    bool exitWaybills = true;
    // An empty text means no records. Splitting it would still give one empty statement, and
    // running that would fail the row.
    if (stored != QLatin1String("other") && !stored.isEmpty()) {
        for (const QString &statement : stored.split(QLatin1Char(';'))) {
            if (statement == QLatin1String("exit waybills off"))
                exitWaybills = false;
            else
                QVERIFY(fx.db->exec(statement.arg(1)).ok());
        }
    }
    SettingsStation station;
    // All four counters start at 120, so a typed value lowers whichever edit the row names.
    station.ini.write({{"Tarti", "GFisNo", "120"},
                       {"Tarti", "CFisNo", "120"},
                       {"Tarti", "GIrno", "120"},
                       {"Tarti", "CIrno", "120"},
                       {"Kontrol", "KantarNo", "1"},
                       {"Kontrol", "C_IrGor", exitWaybills ? "1" : "0"}});
    station.settings = loadStationSettings(station.ini, station.secrets);
    // Replaced before the window is built, so the search for stored numbers runs in the temporary
    // database.
    station.context.database = [&fx]() -> Database & { return *fx.db; };
    FakePrinters printers;
    TFormAyar window(station.context, printers);
    QStringList questions;
    // Stands in for the question box: it keeps the text and gives the row's answer.
    window.confirm = [&](const QString &q) {
        questions << q;
        return answer;
    };
    window.findChild<QLineEdit *>(edit)->setText(QString::number(typed));
    QCOMPARE(window.SaveGeneralSettings(), saved);
    // Tells the two ways of not saving apart. With answer false the user declined, so the question
    // was asked once; with answer true and nothing saved, a stored number blocked it, and that
    // check comes before the question, so none was asked.
    const bool refused = answer && !saved;
    QCOMPARE(questions.size(), refused ? 0 : 1);
    if (!refused)
        QVERIFY(questions.first().contains(QStringLiteral("120  =>  %1").arg(typed)));
    else
        QCOMPARE(window.ui().DRLabel1->text(),
                 QStringLiteral("SAYAÇ GERI ALINAMAZ: %1 numaralı kayıt var").arg(typed + 1));
    // Read back from the file, so the result is what the next start would count from.
    const StationSettings after = loadStationSettings(station.ini, station.secrets);
    const TicketCounters &c = after.counters;
    // Picks the counter that belongs to the edit; Edit6 is the last case left. When nothing was
    // saved it has to be the 120 from the start.
    const int value = edit == QLatin1String("Edit3")   ? c.GIrno
                      : edit == QLatin1String("Edit4") ? c.GFisNo
                      : edit == QLatin1String("Edit5") ? c.CIrno
                                                       : c.CFisNo;
    QCOMPARE(value, saved ? typed : 120);
}

void TestTFormAyar::errorLog()
{
    SettingsStation station;
    // The path depends on the date, so the test asks the same helper for it instead of spelling
    // out a file name.
    const QString path =
        GeneralSettings::errorLogPath(station.home.path(), QStringLiteral("Tovrelt3"), QDate::currentDate());
    FakePrinters printers;
    TFormAyar window(station.context, printers);
    int asked = 0;
    bool answer = false;
    // Counts the questions and gives the current value of answer, which is changed further down
    // between two clicks.
    window.confirm = [&](const QString &) {
        ++asked;
        return answer;
    };
    // No file this month: nothing is asked.
    window.ui().AdvGlowButton5->click();
    QCOMPARE(asked, 0);

    // write() takes a path inside the home folder, so the folder and the slash after it are cut
    // off: the + 1 is for that slash.
    station.home.write(path.mid(station.home.path().size() + 1), "first line\nsecond line\n");
    // The window finds the new file by itself, so the test keeps the event loop running until the
    // text appears. Timer1 has to be stopped by then.
    QTRY_VERIFY(window.ui().MemoLog->toPlainText().contains(QStringLiteral("second line")));
    QVERIFY(!window.Timer1->isActive());
    // The date is written in the program's date format (digits only, the same in every language).
    QVERIFY(
        window.ui().Label_Log->text().contains(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));

    QString chosen = station.home.file(QStringLiteral("export"));
    // Captured by reference, so a new value in chosen is what the next save dialog returns.
    window.pickSaveFile = [&](const QString &, const QString &) { return chosen; };
    window.ui().AdvGlowButton6->click();
    // The chosen name had no extension and .txt was added. The content has to match byte for byte;
    // the next name brings its own extension and is used as it is.
    QCOMPARE(station.home.read(QStringLiteral("export.txt")), QByteArray("first line\nsecond line\n"));
    chosen = station.home.file(QStringLiteral("named.txt"));
    window.ui().AdvGlowButton6->click();
    QVERIFY(QFile::exists(chosen));
    // A name the export has to refuse. The message has an empty title, so the recorded text starts
    // with the bar.
    chosen = station.home.path() + QStringLiteral("/:bad");
    window.ui().AdvGlowButton6->click();
    QCOMPARE(station.toasts.last(), QStringLiteral("|KayıtEdemiyor\nDosya Adı Hatalı"));

    // The file exists now, so deleting it asks first. With No it stays; with Yes further down both
    // the file and the shown text are gone.
    window.ui().AdvGlowButton5->click();
    QCOMPARE(asked, 1);
    QVERIFY(QFile::exists(path));
    answer = true;
    window.ui().AdvGlowButton5->click();
    QVERIFY(!QFile::exists(path));
    QVERIFY(window.ui().MemoLog->toPlainText().isEmpty());
}

void TestTFormAyar::versionCheckOffline()
{
    SettingsStation station;
    FakePrinters printers;
    TFormAyar window(station.context, printers);
    window.ui().SpeedButton2->click();
    QCOMPARE(station.versionChecks, 1);
    // The station's callback reads this field at the time of the call, so the window that is
    // already open is offline from here on.
    station.online = false;
    window.ui().SpeedButton5->click();
    // Still 1: without a connection the check is not started, and a message is shown in its place.
    QCOMPARE(station.versionChecks, 1);
    QCOMPARE(window.ui().DRLabel1->text(), QStringLiteral("INTERNETE BAGLANTI YOK"));
    QVERIFY(window.TimerNet->isActive());
    // Six seconds, in milliseconds; the test checks the setting and does not wait for it.
    QCOMPARE(window.TimerNet->interval(), 6000);
}

void TestTFormAyar::supportButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("tool"); // what starting the remote-support tool gives
    QTest::addColumn<QString>("opened");
    QTest::addColumn<int>("starts");
    QTest::addColumn<QString>("said"); // notification or warning, "" for none
    // The column holds plain numbers, so the results go in as int and are turned back into the
    // enum in the test.
    const int started = int(ExternalTool::Result::Started);
    const int missing = int(ExternalTool::Result::NotPresent);
    QTest::newRow("support tab 2") << "SpeedButton3" << true << started << "https://maker.example/contact"
                                   << 0 << "";
    QTest::newRow("support tab 4") << "SpeedButton6" << true << started << "https://maker.example/contact"
                                   << 0 << "";
    QTest::newRow("support offline") << "SpeedButton6" << false << started << "" << 0
                                     << "BAĞLANTI YOK|INTERNET BAĞLANTISI YOK \nLütfen kontrol edin ..";
    QTest::newRow("remote tool installed") << "Button2" << true << started << "" << 1 << "";
    // The start is tried once and reports that the tool is not there; the download page is then
    // opened in its place. Hence one start and one address in the same row.
    QTest::newRow("remote tool missing")
        << "Button2" << true << missing << "https://tool.example/download" << 1 << "";
    // Offline the tool is not started at all, so the result given in this row is never asked for.
    QTest::newRow("remote offline") << "Button2" << false << started << "" << 0 << "|INTERNETE BAGLANTI YOK";
    // Just the beginning of the message is given; the rest is left open.
    QTest::newRow("sqlite library") << "SpeedButton10" << true << started << "" << 0 << "SQLite|";
}

// Support pages, remote help and the SQLite library: what each opens, starts or says.
void TestTFormAyar::supportButtons()
{
    QFETCH(QString, button);
    QFETCH(bool, online);
    QFETCH(int, tool);
    QFETCH(QString, opened);
    QFETCH(int, starts);
    QFETCH(QString, said);
    SettingsStation station;
    station.online = online;
    // Both answers are set before the click, since the callbacks read them during it.
    station.remoteSupport = ExternalTool::Result(tool);
    FakePrinters printers;
    TFormAyar window(station.context, printers);
    window.findChild<QPushButton *>(button)->click();
    // The whole list is compared, so a second address or an unexpected one fails as well.
    QCOMPARE(station.opened, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
    QCOMPARE(station.remoteSupportStarts, starts);
    // Some buttons speak through a notification and others through a warning. Joined, they let a
    // row say what is said without saying by which way, and the count still allows one message at
    // most.
    const QStringList messages = station.toasts + station.warnings;
    QCOMPARE(messages.size(), said.isEmpty() ? 0 : 1);
    if (!said.isEmpty())
        QVERIFY2(messages.first().startsWith(said), qPrintable(messages.first()));
    QCOMPARE(station.versionChecks, 0);
}

void TestTFormAyar::layout_data()
{
    QTest::addColumn<QString>("dil");
    QTest::newRow("TR") << "TR";
    QTest::newRow("AR") << "AR";
}

// Every tab in a left-to-right and a right-to-left language: each caption label stands at the
// control it names. With TOVRELT_SCREENSHOTS set the tabs are kept as pictures.
void TestTFormAyar::layout()
{
    QFETCH(QString, dil);
    SettingsStation station;
    // Language and texts are set before the window is built, so its captions and its direction
    // come from them.
    station.settings.language.DilName = dil;
    QVERIFY(LanguageFile::load(sourceDir() + (dil == QLatin1String("AR") ? "/lng/Ar.lng2" : "/lng/Tr.lng2"),
                               station.session.StrDil));
    station.settings.behaviour.TSistem = true; // the axle panels show
    FakePrinters printers;
    TFormAyar window(station.context, printers);
    window.ui().RadioButton_Oto->setChecked(true);
    window.show();
    QCOMPARE(window.layoutDirection(), dil == QLatin1String("AR") ? Qt::RightToLeft : Qt::LeftToRight);
    const QString out = qEnvironmentVariable("TOVRELT_SCREENSHOTS");
    QTabWidget *tabs = window.ui().PageControl1;
    // Each caption label and the setting it names: same tab, same line, the label's buddy.
    static const std::pair<const char *, const char *> named[] = {
        {"Label10", "RadioButton1"},  {"Label17", "RadioButton8"},  {"Label9", "Edit1"},
        {"Label1", "RadioButton15"},  {"Label15", "SpinEdit1"},     {"Label16", "SpinEdit2"},
        {"Label13", "RadioButton5"},  {"Label14", "RadioButton9"},  {"Label4", "Label7"},
        {"Label3", "Label8"},         {"Label19", "RadioButton3"},  {"Label11", "RadioButton19"},
        {"Label12", "RadioButton21"}, {"Label23", "RadioButton23"}, {"Label18", "RadioButton11"},
        {"Label22", "RadioButton13"}, {"Label21", "RadioButton17"}, {"Label25", "EditFirma"},
        {"Label26", "Edit3"},         {"Label27", "Edit4"},         {"Label30", "SpinEdit3"},
        {"Label28", "Edit5"},         {"Label29", "Edit6"},         {"Label31", "SpinEdit4"},
        {"Label37", "Edit10"},        {"Label38", "RadioButton38"}, {"Label24", "RadioButton25"},
        {"Label40", "RadioButton35"}, {"Label49", "RadioButton40"}, {"Label41", "AdvOfficeComboBox1"},
        {"Label42", "RadioButton_Z"}, {"Label44", "RadioButton43"}, {"Label50", "RadioButton46"},
        {"Label52", "RadioButton50"}, {"Label61", "RadioButton58"}, {"Label62", "RadioButton59"},
        {"Label60", "RadioButton55"}, {"Label45", "Edit11"},        {"Label51", "Edit12"},
        {"Label58", "RadioButton51"}, {"Label48", "RadioButton53"}, {"Label47", "cxSpinEdit_1"},
        {"Label53", "cxSpinEdit_2"},  {"Label54", "cxSpinEdit_3"},  {"Label55", "cxSpinEdit_4"},
        {"Label56", "cxSpinEdit_5"},  {"Label57", "cxSpinEdit_6"},
    };
    // Finds the tab a widget sits on. A page of a QTabWidget is a child of its inner stack, so the
    // climb stops at the widget whose grandparent is the tab widget. A widget outside the tabs
    // ends at the top, and indexOf gives -1.
    const auto tabOf = [tabs](QWidget *w) {
        while (w && w->parentWidget() && w->parentWidget()->parentWidget() != tabs)
            w = w->parentWidget();
        return tabs->indexOf(w);
    };
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QCoreApplication::processEvents(); // the layout follows the panels shown
        for (const auto &[labelName, controlName] : named) {
            auto *label = window.findChild<QLabel *>(QLatin1String(labelName));
            auto *control = window.findChild<QWidget *>(QLatin1String(controlName));
            QVERIFY2(label && control, labelName);
            // Labels of other tabs wait for their turn: a page that has not been shown may not
            // have its final geometry yet.
            if (tabOf(label) != i)
                continue;
            QCOMPARE(tabOf(control), i);
            if (!qobject_cast<QLabel *>(control))
                QCOMPARE(label->buddy(), control);
            // Label and control can have different parents, so both are mapped to the window
            // before they are compared.
            const int labelMiddle = label->mapTo(&window, label->rect().center()).y();
            const QRect controlRect(control->mapTo(&window, QPoint()), control->size());
            // The middle of the label has to lie strictly inside the height of the control. For a
            // control at 100 with a height of 24, bottom() is 123, so 101 to 122 will pass.
            QVERIFY2(labelMiddle > controlRect.top() && labelMiddle < controlRect.bottom(), labelName);
            QVERIFY2(!label->text().isEmpty(), labelName);
        }
        // Numbered from 1, so the first Turkish tab becomes tformayar_TR_1.png. The folder has to
        // exist, since save() does not create it and its failure fails the test.
        if (!out.isEmpty())
            QVERIFY(window.grab().save(out + QStringLiteral("/tformayar_%1_%2.png").arg(dil).arg(i + 1)));
    }
    // The camera's address reads left to right in every language: 192.168.0.50 typed box by box
    // from the left.
    window.ui().RadioButton_Ip->setChecked(true);
    // The loop above ended on the last tab, so the one with the address boxes is brought forward
    // and laid out before positions are read.
    tabs->setCurrentIndex(tabOf(window.findChild<QWidget *>(QStringLiteral("Edit2"))));
    QCoreApplication::processEvents();
    // Below any valid position, so the first box passes even at 0. After that each box has to
    // begin further right than the one before, in Arabic too, where the rest of the window is
    // mirrored.
    int left = -1;
    for (const char *box : {"Edit2", "Edit7", "Edit8", "Edit9"}) {
        const int x = window.findChild<QWidget *>(QLatin1String(box))->mapTo(&window, QPoint()).x();
        QVERIFY2(x > left, box);
        left = x;
    }
}

TOVRELT_TEST_MAIN(TestTFormAyar)
#include "test_tformayar.moc"

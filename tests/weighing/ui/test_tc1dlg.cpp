/*
 * Drives the exit window TC1Dlg the way an operator does and checks both the screen and the
 * database afterwards. A test builds a Station, stores vehicles and stock, calls open(), sends
 * scale frames with weigh(), enters a plate and presses a button, then reads tables, notices and
 * labels. Records have to be stored before open(), which loads the lists, and handlers for modal
 * dialogs have to be set before the click that opens them. Ticket numbers come from the counter
 * CFisNo in the station's settings, and the expected C numbers follow its steps.
 */
#include "exitform.h"
#include "formcontrol.h"
#include "g1indexdata.h"
#include "keyboardcontrol.h"
#include "listhelpers.h"
#include "modalanswer.h"
#include "sabitdata.h"
#include "tc1dlg.h"
#include "tickettemplates.h"
#include "toastnotifier.h"
#include "ttov_dialog.h"
#include "typedvalues.h"
#include "weighingstation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {

// Written in the stored spelling with blanks; tests type it in other spellings to prove that these
// lead to the same vehicle.
const QString Plate = QStringLiteral("34 ABC 123");

// One exit window on a fresh database, a scale link over a fake port and the Turkish (or another)
// language table.
struct Station : WeighingStation<TC1Dlg>
{
    // The lambda tells the base which scale windows count as open; here the two exit window flags
    // follow the given state and the rest keep their defaults. The loading and grouping settings
    // are put in place before a window exists. With loading on, the net is the second weight less
    // the first; with it off, an entry from inside is counted the other way round.
    explicit Station(const QString &dil = QStringLiteral("TR"), bool loading = true, bool grouped = false)
        : WeighingStation(dil, nullptr, [](bool open) {
              ScaleWindows w;
              w.C1Dlg = w.C1Bool = open;
              return w;
          })
    {
        db.settings.behaviour.Yukleme = loading;
        db.settings.behaviour.TonliSayi = grouped;
        scale->PortBak(PortBakSettings{});
    }

    // Builds the window, connects the message recorder and runs the loading step directly, so the
    // lists are filled and the port is open when this returns. The recorder is connected before
    // the loading step so that messages from that step are caught too.
    TC1Dlg *open()
    {
        window = new TC1Dlg(*ctx);
        QObject::connect(control<TTov_Dialog>(window, "Tov_Dialog1"), &TTov_Dialog::messageShown, window,
                         [this](QMessageBox *box) {
                             // Title and text are joined with a bar, so one string comparison in a
                             // test covers both.
                             messages << box->windowTitle() + QLatin1Char('|') + box->text();
                             // The box is closed on the next turn of the event loop, not inside
                             // the signal that reports it as shown. By then it may already be
                             // gone, which is why the guard is checked before done() is called.
                             QPointer<QMessageBox> guard(box);
                             QTimer::singleShot(0, box, [guard] {
                                 if (guard)
                                     guard->done(QMessageBox::Ok);
                             });
                         });
        window->Timer1Timer();
        return window;
    }

    // Adds a vehicle with a fixed driver, officer, entry date and time. Tests that expect ticket
    // G17, origin OCAK 1 or customer ACME LTD rely on what WeighingStation::addInside fills in
    // itself.
    void addInside(const QString &plate, double kg, const QString &product = QStringLiteral("KUM"))
    {
        WeighingStation::addInside(plate, kg,
                                   {{QStringLiteral("SAd"), QStringLiteral("ALİ VELİ")},
                                    {QStringLiteral("KAd"), QStringLiteral("AHMET")},
                                    {QStringLiteral("Cins"), product},
                                    {QStringLiteral("GTarih"), QStringLiteral("2024-03-05")},
                                    {QStringLiteral("GSaat"), QStringLiteral("08:15:00")}});
    }
    // A product needs a row in both tables: UrunData fills the product list and gives the Id, and
    // StokData holds the balance that a save moves.
    void addStock(const QString &product, double kg)
    {
        db.db->exec(QStringLiteral("INSERT INTO UrunData (UrunAdi, Birim) VALUES (?, 'KG')"), {product});
        db.db->exec(QStringLiteral("INSERT INTO StokData (UrunAdi, NetKg) VALUES (?, ?)"), {product, kg});
    }
    // Wraps the packet the way the scale link expects a frame, with a start byte before it and a
    // carriage return and line feed after it.
    void weigh(const QByteArray &packet) { channel->receive("\x02" + packet + "\r\n"); }
    // Sends key events, so the window counts the plate as typed by hand and later refuses it if it
    // is unknown. Tests that call setEditText instead give a plate without that mark, as a choice
    // from the list would.
    void typePlate(const QString &text)
    {
        control<QComboBox>(window, "ComboBox_Plaka")->lineEdit()->setFocus();
        QTest::keyClicks(control<QComboBox>(window, "ComboBox_Plaka")->lineEdit(), text);
    }

    // Grows with each message box of the window. Tests clear it between steps when they want to
    // see the messages of one step alone.
    QStringList messages;
};

// Keeps the lock-key wishes the window makes.
class RecordingKeyboard final : public KeyboardControl
{
public:
    void setKeyboardLayoutForLanguage(const QString &) override {}
    // Records the wish and leaves the lock keys of the machine that runs the tests alone.
    void setLockKeyState(int key, bool on) override { locks << qMakePair(key, on); }
    QList<QPair<int, bool>> locks;
};

// Reads the palette entry that the weight labels use to signal direction and sign: green or red
// for the last weight, cyan or yellow for the net.
QColor textColour(const QWidget *w)
{
    return w->palette().color(QPalette::WindowText);
}

} // namespace

class TestTC1Dlg : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the other tests. The two types are registered so that they
    // can travel through queued signals of the scale link.
    void initTestCase()
    {
        qRegisterMetaType<ScalePacketRoute>();
        qRegisterMetaType<ScaleLinkError>();
    }
    void loader_fillsListsAndOpensScale();
    void creation_capsLockOn_helpOpensItsTopic();
    void findByPlate_showsVehicleScaleWeightAndNet_data();
    void findByPlate_showsVehicleScaleWeightAndNet();
    void findWithoutMatch_clearsPreviousVehicle();
    void save_writesDispatchRemovesVehicleMovesStock_data();
    void save_writesDispatchRemovesVehicleMovesStock();
    void negativeNet_enterOnTheQuestionSavesNothing();
    void checksBeforeSave_refuseWithTimedMessage();
    void saveAndPrint_printsOnlyAfterSuccessfulSave();
    void saveThenCloseAtOnce_data();
    void saveThenCloseAtOnce();
    void secondPressDuringSavedNotice_storesNothingMore();
    void closeWhileDialogOpen_closesAfterIt_data();
    void closeWhileDialogOpen_closesAfterIt();
    void manualWeight_onlyWhenAllowed();
    void manualWeight_offersTheReadingNumber_data();
    void manualWeight_offersTheReadingNumber();
    void portSetupHasTheReadings_weightStale();
    void staleWeight_notShownAndNotSaved_typedWeightStillSaves();
    void afterSave_vehicleFieldsCleared_otherPlateRefused();
    void shortPlate_savedWithItsEntry_data();
    void shortPlate_savedWithItsEntry();
    void unloadingFixedTare_largeLabelShowsLiveWeight();
    void savingSwitchedOff_operatorToldWhy();
    void scaleError_showsInPanelForItsTime();
    void close_closesScalePort();
    void languageSwitch_reopenedWindowKeepsTheChosenRecord_data();
    void languageSwitch_reopenedWindowKeepsTheChosenRecord();
    void storedTicketNumber_refused_vehicleStaysInside();
    void render_data();
    void render();
};

void TestTC1Dlg::loader_fillsListsAndOpensScale()
{
    Station st;
    st.addInside(Plate, 12340);
    // The plate starts with a blank on purpose; the list must show it unchanged, as the check of
    // the second item proves.
    st.db.db->exec(QStringLiteral("INSERT INTO SabitData (Plaka, Kg) VALUES (' AB 77', 9000)"));
    st.db.db->exec(QStringLiteral("INSERT INTO MusteriData (Ad, Kod) VALUES ('ACME LTD', 'M1')"));
    st.addStock(QStringLiteral("KUM"), 0);
    // The driver list comes from this text file, one name per line, so it has to be written before
    // the window opens; its two lines give the two items counted below.
    st.db.home.write(QStringLiteral("Dat/TR_003.Tovrelt"), "HASAN\r\nHÜSEYİN\r\n");
    TC1Dlg *w = st.open();

    QCOMPARE(control<QComboBox>(w, "ComboBox_Plaka")->count(), 2);
    // Vehicles inside come before fixed tares, the same order that ExitForm::PlakaYukle gives.
    QCOMPARE(control<QComboBox>(w, "ComboBox_Plaka")->itemText(0), Plate);
    QCOMPARE(control<QComboBox>(w, "ComboBox_Plaka")->itemText(1), QStringLiteral(" AB 77"));
    QCOMPARE(control<QComboBox>(w, "ComboBox_Plaka")->currentText(),
             QString()); // loading lists changes no text
    QCOMPARE(control<QComboBox>(w, "Edit_MAd")->itemText(0), QStringLiteral("ACME LTD"));
    QCOMPARE(control<QComboBox>(w, "MalCinsiBox")->itemText(0), QStringLiteral("KUM"));
    QCOMPARE(control<QComboBox>(w, "SoferBox")->count(), 2);
    QCOMPARE(control<QComboBox>(w, "MemurBox")->currentText(),
             QStringLiteral("OPERATÖR")); // an operator is the officer
    QCOMPARE(w->windowTitle(), QStringLiteral("Araç Çıkış [F3]"));
    QCOMPARE(control<QLabel>(w, "Label1")->text(), QStringLiteral("Plaka No : "));
    // The port is opened by loading the window, not by the Station, which had just prepared the
    // link.
    QVERIFY(st.scale->isOpen());
    QVERIFY(st.session.Olmasin);
    QVERIFY(control<QPushButton>(w, "AdvGlowButton3")->isEnabled()); // the pickers
    // Nothing longer than its column can be typed.
    QCOMPARE(control<QComboBox>(w, "SoferBox")->lineEdit()->maxLength(), 20);
    QCOMPARE(control<QComboBox>(w, "SevkAdresBox")->lineEdit()->maxLength(), 95);
    QCOMPARE(control<QComboBox>(w, "MalCinsiBox")->lineEdit()->maxLength(), 40);
    QCOMPARE(control<QComboBox>(w, "MemurBox")->lineEdit()->maxLength(), 20);
    QVERIFY(control<QPushButton>(w, "AdvGlowButton8")->isEnabled());
}

// Plates are typed in capitals: the window asks for Caps Lock as it is created. Its help opens
// topic 101, and stays disabled on a station without a help file.
void TestTC1Dlg::creation_capsLockOn_helpOpensItsTopic()
{
    Station st;
    RecordingKeyboard keyboard;
    // Set before open(), because the window asks for Caps Lock while it is being created and a
    // keyboard set later would miss the call.
    st.ctx->keyboard = &keyboard;
    TC1Dlg *w = st.open();
    QCOMPARE(keyboard.locks, (QList<QPair<int, bool>>{{KeyboardControl::CapsLock, true}}));
    // No showHelp function has been given at this point, which is how a station without help looks
    // to the window.
    QVERIFY(!control<QPushButton>(w, "AdvGlowButton10")->isEnabled());
    // The first window has to go before a second one is opened on the same context, this time with
    // showHelp set. Whether the button is enabled is read from a newly created window.
    delete w;

    QList<int> topics;
    st.ctx->showHelp = [&](int topic) { topics << topic; };
    w = st.open();
    QPushButton *help = control<QPushButton>(w, "AdvGlowButton10");
    QVERIFY(help->isEnabled());
    QTest::mouseClick(help, Qt::LeftButton);
    QCOMPARE(topics, QList<int>{101});
}

void TestTC1Dlg::findByPlate_showsVehicleScaleWeightAndNet_data()
{
    QTest::addColumn<bool>("loading");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<double>("first");
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QColor>("netColour");

    // Loading: the truck leaves heavier, so 30000 less 12340 gives 17660, and the positive net is
    // cyan.
    QTest::newRow("loading") << true << false << 12340.0 << QByteArray("0030000") << "30000"
                             << "17660" << QColor(Qt::cyan);
    // The numbers are those of the row before; grouping changes the shown texts and nothing else.
    QTest::newRow("loading, grouped") << true << true << 12340.0 << QByteArray("0030000") << "30.000"
                                      << "17.660" << QColor(Qt::cyan);
    // Unloading: the truck came in heavier, so the first weight less the second, 30000 less 12340,
    // again gives 17660.
    QTest::newRow("unloading") << false << false << 30000.0 << QByteArray("0012340") << "12340"
                               << "17660" << QColor(Qt::cyan);
    // 10000 less 12340 gives -2340. The sign stays in the text and the label turns yellow.
    QTest::newRow("loading, left lighter") << true << false << 12340.0 << QByteArray("0010000") << "10000"
                                           << "-2340" << QColor(Qt::yellow);
    // With no first weight the difference would be 0 less 12340, yet the net is shown as 0 and not
    // as a negative number; yellow still marks it as not usable.
    QTest::newRow("unloading without first weight")
        << false << false << 0.0 << QByteArray("0012340") << "12340"
        << "0" << QColor(Qt::yellow);
}

void TestTC1Dlg::findByPlate_showsVehicleScaleWeightAndNet()
{
    QFETCH(bool, loading);
    QFETCH(bool, grouped);
    QFETCH(double, first);
    QFETCH(QByteArray, packet);
    QFETCH(QString, second);
    QFETCH(QString, net);
    QFETCH(QColor, netColour);

    Station st(QStringLiteral("TR"), loading, grouped);
    st.addInside(Plate, first);
    TC1Dlg *w = st.open();

    // Six characters are enough for a lookup, so this intermediate plate is searched and missed.
    // The next two keys complete 34ABC123, which must still find the vehicle after that miss.
    st.typePlate(QStringLiteral("34abc1")); // six characters: looked up, not found
    QCOMPARE(control<QComboBox>(w, "ComboBox_Plaka")->currentText(), QStringLiteral("34ABC1"));
    QVERIFY(w->PlateTypedByHand());
    QTest::keyClicks(control<QComboBox>(w, "ComboBox_Plaka")->lineEdit(), QStringLiteral("23"));
    QCOMPARE(control<QComboBox>(w, "SoferBox")->currentText(), QStringLiteral("ALİ VELİ"));
    QCOMPARE(control<QLineEdit>(w, "K_Edit")->text(), QStringLiteral("AHMET"));
    QCOMPARE(control<QLabel>(w, "GelYer")->text(), QStringLiteral("OCAK 1"));
    QCOMPARE(control<QLabel>(w, "GFisLabel")->text(), QStringLiteral("G17"));
    QCOMPARE(control<QLineEdit>(w, "G_S_Edit")->text(), QStringLiteral("08:15:00"));
    QCOMPARE(control<QComboBox>(w, "MalCinsiBox")->currentText(), QStringLiteral("KUM"));
    QCOMPARE(control<QComboBox>(w, "Edit_MAd")->currentText(), QStringLiteral("ACME LTD"));
    QCOMPARE(control<QDateEdit>(w, "DateTimePicker1")->date(), QDate(2024, 3, 5));
    // The date of a vehicle inside is taken from its entry and locked.
    QVERIFY(!control<QDateEdit>(w, "DateTimePicker1")->isEnabled());

    st.weigh(packet);
    // The large display drops the leading zeros of the packet, so 0030000 is expected as 30000; it
    // stays ungrouped even in the grouped row.
    QCOMPARE(control<QLineEdit>(w, "Edit_Tart")->text(),
             QString::fromLatin1(packet).remove(QRegularExpression(QStringLiteral("^0+"))));
    QCOMPARE(control<QLabel>(w, "SonTart")->text(), second);
    QCOMPARE(control<QLabel>(w, "NetTart")->text(), net);
    QCOMPARE(textColour(control<QLabel>(w, "SonTart")), QColor(Qt::green));
    QCOMPARE(textColour(control<QLabel>(w, "NetTart")), netColour);

    // A negative reading turns the weight red and keeps its sign in the number.
    st.weigh("-012000");
    // Colour and number are checked apart: the label shows the warning, while weights() must hold
    // -12000 and not its absolute value.
    QCOMPARE(textColour(control<QLabel>(w, "SonTart")), QColor(Qt::red));
    QCOMPARE(w->weights().second, -12000.0);
}

void TestTC1Dlg::findWithoutMatch_clearsPreviousVehicle()
{
    Station st;
    st.addInside(Plate, 12340);
    // A customer record with an address is added, so the test can show that the address follows
    // the customer name of the vehicle found and disappears with it.
    st.db.db->exec(
        QStringLiteral("INSERT INTO MusteriData (Ad, Adres, Kod) VALUES ('ACME LTD', 'LİMAN 1', 'M1')"));
    TC1Dlg *w = st.open();
    st.weigh("0030000");
    // Setting the whole plate at once runs the lookup a single time, and the customer's address is
    // filled in the same step.
    control<QComboBox>(w, "ComboBox_Plaka")->setEditText(Plate);
    QCOMPARE(control<QLineEdit>(w, "Edit_Adres")->text(), QStringLiteral("LİMAN 1"));
    QCOMPARE(control<QLabel>(w, "NetTart")->text(), QStringLiteral("17660"));

    // Another plate that is long enough for a lookup but is stored nowhere. Every field the former
    // vehicle had filled must be emptied, or its data could be saved under this plate.
    control<QComboBox>(w, "ComboBox_Plaka")->setEditText(QStringLiteral("35 ZZ 999"));
    QCOMPARE(control<QComboBox>(w, "SoferBox")->currentText(), QString());
    QCOMPARE(control<QLabel>(w, "GFisLabel")->text(), QString());
    QCOMPARE(control<QLineEdit>(w, "G_S_Edit")->text(), QString());
    QCOMPARE(control<QLineEdit>(w, "K_Edit")->text(), QString());
    QCOMPARE(control<QLabel>(w, "GelYer")->text(), QString());
    QCOMPARE(control<QComboBox>(w, "Edit_MAd")->currentText(), QString());
    QCOMPARE(control<QLineEdit>(w, "Edit_Adres")->text(), QString());
    QCOMPARE(control<QComboBox>(w, "Edit_MKod")->currentText(), QString());
    QCOMPARE(control<QComboBox>(w, "MalCinsiBox")->currentText(), QString());
    QCOMPARE(control<QLabel>(w, "IlkTart")->text(), QStringLiteral("0"));
    QCOMPARE(control<QLabel>(w, "SonTart")->text(), QStringLiteral("30000")); // the scale's weight stays
    // With the first weight back at 0, the net equals the whole reading: 30000 less 0.
    QCOMPARE(control<QLabel>(w, "NetTart")->text(), QStringLiteral("30000"));
    // No entry supplies a date any more, so the operator may set it again.
    QVERIFY(control<QDateEdit>(w, "DateTimePicker1")->isEnabled());

    // Five characters or fewer: no lookup, nothing changes.
    control<QComboBox>(w, "ComboBox_Plaka")->setEditText(Plate);
    // The text now has five characters, which is below the length that starts a lookup; the ticket
    // of the plate before it therefore remains on screen.
    control<QComboBox>(w, "ComboBox_Plaka")->setEditText(QStringLiteral("34 AB"));
    QCOMPARE(control<QLabel>(w, "GFisLabel")->text(), QStringLiteral("G17"));
}

void TestTC1Dlg::save_writesDispatchRemovesVehicleMovesStock_data()
{
    QTest::addColumn<bool>("loading");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<double>("first");
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<double>("second");
    QTest::addColumn<double>("net");
    QTest::addColumn<double>("stock");

    // Loading takes goods out of stock: 100000 less the net of 17660 leaves 82340.
    QTest::newRow("loading") << true << false << 12340.0 << QByteArray("0030000") << 30000.0 << 17660.0
                             << 100000.0 - 17660.0;
    // The reading has seven digits, so its grouped text carries two marks. The stored numbers must
    // still be 1030000 and 1017660, and the stock may fall below zero, to -917660.
    QTest::newRow("loading, grouped display")
        << true << true << 12340.0 << QByteArray("1030000") << 1030000.0 << 1017660.0 << 100000.0 - 1017660.0;
    // Unloading brings goods in, so the same net of 17660 is added and the stock becomes 117660.
    QTest::newRow("unloading") << false << false << 30000.0 << QByteArray("0012340") << 12340.0 << 17660.0
                               << 100000.0 + 17660.0;
    // The half kilogram has to survive the whole way: 30000.5 less 12340 is 17660.5, and the stock
    // ends at 82339.5.
    QTest::newRow("decimal reading") << true << false << 12340.0 << QByteArray("30000.5") << 30000.5
                                     << 17660.5 << 100000.0 - 17660.5;
}

// Follows one save through all the tables it touches: the dispatch is written, the entry removed,
// the stock balance moved, a stock movement logged and, when unloading, the tare stored.
void TestTC1Dlg::save_writesDispatchRemovesVehicleMovesStock()
{
    QFETCH(bool, loading);
    QFETCH(bool, grouped);
    QFETCH(double, first);
    QFETCH(QByteArray, packet);
    QFETCH(double, second);
    QFETCH(double, net);
    QFETCH(double, stock);

    Station st(QStringLiteral("TR"), loading, grouped);
    st.addInside(Plate, first);
    st.addInside(Plate, first); // a second entry of the plate is another weighing: it stays
    st.addInside(QStringLiteral("06 XY 77"), 5000);
    // The lowest Id is the first of the two entries for the plate. It is remembered here because
    // the row is gone after the save and could not be looked up then.
    const int weighedOut =
        st.db.scalar(QStringLiteral("SELECT MIN(Id) FROM G1IndexData WHERE Plaka = ?"), {Plate}).toInt();
    st.addStock(QStringLiteral("KUM"), 100000);
    TC1Dlg *w = st.open();
    control<QComboBox>(w, "ComboBox_Plaka")->setEditText(Plate);
    st.weigh(packet);
    // The window is not shown in this test, so isVisible() would be false in either case;
    // isVisibleTo() answers whether the box would appear along with its window.
    QCOMPARE(control<QCheckBox>(w, "MABox3")->isVisibleTo(w),
             !loading); // the tare is stored only when unloading
    // The box is ticked in the loading rows too, where it is hidden. The later count of SabitData
    // shows that a tick on the hidden box stores no tare.
    control<QCheckBox>(w, "MABox3")->setChecked(true);
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton2"), Qt::LeftButton);

    QVERIFY2(st.errors().isEmpty(), qPrintable(st.errors().join(QLatin1Char('\n'))));
    QVERIFY(w->lastSave() && w->lastSave()->saved());
    QCOMPARE(st.db.count(QStringLiteral("CIndexData")), 1);
    QCOMPARE(st.db.scalar(QStringLiteral("SELECT SonKg FROM CIndexData")).toDouble(), second);
    QCOMPARE(st.db.scalar(QStringLiteral("SELECT IlkKg FROM CIndexData")).toDouble(), first);
    QCOMPARE(st.db.scalar(QStringLiteral("SELECT NetKg FROM CIndexData")).toDouble(), net);
    // The counter stands at 1 before the save and is raised before use, so the dispatch gets C2.
    // The window then shows 3 for the next save, while the status panel keeps 2 as the last number
    // used.
    QCOMPARE(st.db.scalar(QStringLiteral("SELECT Fisno FROM CIndexData")).toString(), QStringLiteral("C2"));
    QCOMPARE(st.db.scalar(QStringLiteral("SELECT GFisno FROM CIndexData")).toString(), QStringLiteral("G17"));
    // The dispatch names the operator of this exit, not AHMET, who was the officer at the entry.
    QCOMPARE(st.db.scalar(QStringLiteral("SELECT KAd FROM CIndexData")).toString(),
             QStringLiteral("OPERATÖR"));
    // The entry found for the plate (its first) is the one weighed out.
    QCOMPARE(
        st.db.scalar(QStringLiteral("SELECT COUNT(*) FROM G1IndexData WHERE Plaka = ?"), {Plate}).toInt(), 1);
    QCOMPARE(
        st.db.scalar(QStringLiteral("SELECT COUNT(*) FROM G1IndexData WHERE Id = ?"), {weighedOut}).toInt(),
        0);
    // Three entries were stored and one was weighed out, so the second entry of the plate and the
    // other vehicle remain.
    QCOMPARE(st.db.count(QStringLiteral("G1IndexData")), 2);
    QCOMPARE(st.db.scalar(QStringLiteral("SELECT NetKg FROM StokData WHERE UrunAdi = 'KUM'")).toDouble(),
             stock);
    // When unloading, the truck leaves empty, so its second weight is its tare and is stored as
    // such under the plate.
    QCOMPARE(st.db.count(QStringLiteral("SabitData")), loading ? 0 : 1);
    if (!loading)
        QCOMPARE(st.db.scalar(QStringLiteral("SELECT Kg FROM SabitData WHERE Plaka = ?"), {Plate}).toDouble(),
                 second);
    // The movement table has one net column for each direction: CNetKg for goods leaving and
    // GNetKg for goods arriving.
    QCOMPARE(st.db
                 .scalar(loading ? QStringLiteral("SELECT CNetKg FROM StokHData")
                                 : QStringLiteral("SELECT GNetKg FROM StokHData"))
                 .toDouble(),
             net);

    // The window shows the number the next save will use (the notification names the stored one),
    // empties the plate and drops the vehicle from its list.
    QCOMPARE(control<QLabel>(w, "FisLabel")->text(), QStringLiteral("3"));
    QCOMPARE(st.notifier.notices.last().kind, NoticeKind::Success);
    // The notice names the number that was stored, which by now differs from the one on the
    // window.
    QVERIFY(st.notifier.notices.last().message.contains(QStringLiteral("C2")));
    QCOMPARE(st.panels.value(statusPanelIndex(StatusPanel::ExitTicketNo)), QStringLiteral("2"));
    QCOMPARE(control<QComboBox>(w, "ComboBox_Plaka")->currentText(), QString());
    // (The plate's other entry keeps it listed, once, also when its tare was stored.)
    QCOMPARE(ComboItems(control<QComboBox>(w, "ComboBox_Plaka")),
             (QStringList{Plate, QStringLiteral("06 XY 77")}));
    QVERIFY(control<QLabel>(w, "Image_Kayit")->isHidden());
    QVERIFY(!QFile::exists(st.db.settings.ticketPrint.LptDevice)); // the save button prints nothing
}

void TestTC1Dlg::negativeNet_enterOnTheQuestionSavesNothing()
{
    Station st; // loading: an exit lighter than the entry
    st.addInside(Plate, 16000);
    st.addStock(QStringLiteral("KUM"), 100000);
    TC1Dlg *w = st.open();
    control<QComboBox>(w, "ComboBox_Plaka")->setEditText(Plate);
    st.weigh("0014500");
    QString asked;
    // The question is modal and appears during the click below, so the handler has to be waiting
    // before that. It keeps the text and presses Return, which must choose the default answer, and
    // that answer declines.
    whenModalShows([&asked](QWidget *box) {
        asked = qobject_cast<QMessageBox *>(box)->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton2"), Qt::LeftButton);

    QVERIFY(w->lastSave());
    QCOMPARE(w->lastSave()->outcome, SaveOutcome::NegativeNetDeclined);
    // Both weights must appear in the question, so that the operator can see why the net of 14500
    // less 16000 is negative.
    QVERIFY2(asked.contains(QStringLiteral("16000 Kg.")) && asked.contains(QStringLiteral("14500 Kg.")),
             qPrintable(asked));
    QCOMPARE(st.db.count(QStringLiteral("CIndexData")), 0);
    QCOMPARE(st.db.count(QStringLiteral("G1IndexData")), 1);
    QCOMPARE(st.db.count(QStringLiteral("StokHData")), 0);
    // The counter still stands at 1: a declined question must not use up a ticket number.
    QCOMPARE(st.db.settings.counters.CFisNo, 1);
    // The window still shows the vehicle, for a weight the operator can store.
    QCOMPARE(control<QComboBox>(w, "ComboBox_Plaka")->currentText(), Plate);
    QCOMPARE(control<QLabel>(w, "NetTart")->text(), QStringLiteral("-1500"));
}

void TestTC1Dlg::checksBeforeSave_refuseWithTimedMessage()
{
    Station st;
    st.addInside(Plate, 12340);
    TC1Dlg *w = st.open();

    // Pressed with no plate at all, the first of the checks made before a save.
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton2"), Qt::LeftButton);
    QCOMPARE(st.messages, QStringList{QStringLiteral("Eksik Bilgi| PLAKA GIRILMEMIŞ")});

    st.messages.clear();
    st.typePlate(QStringLiteral("99zz999"));
    // The other save button goes through the same checks, so an unknown typed plate is refused
    // here as well.
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton1"), Qt::LeftButton);
    QCOMPARE(st.messages, QStringList{QStringLiteral("TANIMSIZ PALAKA|99ZZ999\r GİRİŞ YAPILMAYAN ARAÇ")});
    // After the refusal the plate is emptied and no longer counts as typed, so the next plate
    // starts from a clean state.
    QCOMPARE(control<QComboBox>(w, "ComboBox_Plaka")->currentText(), QString());
    QVERIFY(!w->PlateTypedByHand());

    QCOMPARE(st.db.count(QStringLiteral("CIndexData")), 0);
    QCOMPARE(st.db.settings.counters.CFisNo, 1); // no number was issued
    // Neither press got as far as a save, so there is no result to report, not even a failed one.
    QVERIFY(!w->lastSave());

    // Typed in another spelling, a vehicle inside is known and saved.
    st.messages.clear();
    st.weigh("0030000");
    // The truck is stored as 34 ABC 123. The typed form differs in case and blanks and is still
    // accepted, without a message.
    st.typePlate(QStringLiteral("34abc 123"));
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton2"), Qt::LeftButton);
    QVERIFY(st.messages.isEmpty());
    QCOMPARE(st.db.count(QStringLiteral("CIndexData")), 1);
}

void TestTC1Dlg::saveAndPrint_printsOnlyAfterSuccessfulSave()
{
    Station st;
    // Printing is directed to the device path in the settings, which the test reads back as a
    // file, and the templates have to exist before a ticket can be made from them.
    st.db.settings.ticketPrint.PRaporLpt = true;
    QVERIFY(TicketTemplates::ensureDefaults(st.db.home.path(), QStringLiteral("TR")));
    st.addInside(Plate, 12340);
    st.addInside(QStringLiteral("06 XY 77"), 5000);
    st.addStock(QStringLiteral("KUM"), 100000);
    TC1Dlg *w = st.open();
    const QString lpt = st.db.settings.ticketPrint.LptDevice;

    // A save that fails leaves no ticket (and nothing of the save).
    st.db.db->exec(QStringLiteral("ALTER TABLE StokHData RENAME TO StokHData_off"));
    // The stock movement table has been renamed, so the save fails at that write. The counts
    // further down show that neither the dispatch nor the removal of the entry was kept.
    control<QComboBox>(w, "ComboBox_Plaka")->setEditText(Plate);
    st.weigh("0030000");
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton1"), Qt::LeftButton);
    QVERIFY(w->lastSave() && !w->lastSave()->saved());
    // Printing depends on the result of the save, so after a failure it must not even have been
    // tried.
    QVERIFY(!w->lastPrint());
    QVERIFY(!QFile::exists(lpt));
    QCOMPARE(st.errors().size(), 1);
    // Failures stay as long as every other notification: one duration rule.
    QCOMPARE(st.notifier.notices.first().kind, NoticeKind::Error);
    QCOMPARE(st.notifier.notices.first().tenths, Notice::DefaultTenths);
    QCOMPARE(st.db.count(QStringLiteral("CIndexData")), 0);
    QCOMPARE(st.db.count(QStringLiteral("G1IndexData")), 2);

    // Saving switched off: nothing stored, nothing printed.
    st.db.db->exec(QStringLiteral("ALTER TABLE StokHData_off RENAME TO StokHData"));
    // The setting is changed while the window is open, and the next press already has to respect
    // it.
    st.db.settings.behaviour.GKayit = false;
    control<QComboBox>(w, "ComboBox_Plaka")->setEditText(Plate);
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton1"), Qt::LeftButton);
    QVERIFY(!QFile::exists(lpt));

    // A save that succeeded prints the exit ticket with what it stored.
    st.db.settings.behaviour.GKayit = true;
    control<QComboBox>(w, "ComboBox_Plaka")->setEditText(Plate);
    control<QComboBox>(w, "SevkAdresBox")->setEditText(QStringLiteral("LİMAN"));
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton1"), Qt::LeftButton);
    // The one error is that of the first attempt; the save switched off and the successful save
    // must not have added another.
    QVERIFY2(st.errors().size() == 1, qPrintable(st.errors().join(QLatin1Char('\n'))));
    QVERIFY(w->lastSave() && w->lastSave()->saved());
    QVERIFY(w->lastPrint() && w->lastPrint()->ok);
    // The product box keeps the Id of the product in its tooltip, and it is compared with the Id
    // in UrunData.
    QCOMPARE(control<QComboBox>(w, "MalCinsiBox")->toolTip(),
             st.db.scalar(QStringLiteral("SELECT Id FROM UrunData")).toString());
    QFile out(lpt);
    QVERIFY(out.open(QIODevice::ReadOnly));
    const QByteArray ticket = out.readAll();
    // The literal is split after the escape because 3 and 4 are hexadecimal digits: written in one
    // piece, the compiler would read them as part of \x0e.
    QVERIFY(ticket.contains("PLAKA          : \x1b\x0e"
                            "34 ABC 123\x12"));
    // The three weights are first, second and net. The blanks before them are part of the check,
    // since each number is set to the right in its field.
    QVERIFY(ticket.contains("     12340Kg."));
    QVERIFY(ticket.contains("     30000Kg."));
    QVERIFY(ticket.contains("     17660Kg."));
    QVERIFY(ticket.contains("MALZEME ADI    : KUM"));
    QVERIFY(ticket.contains("KANTAR MEMURU  : OPERAT\x99R")); // code page 857
    QCOMPARE(st.db.count(QStringLiteral("CIndexData")), 1);
    // The failed attempt used number 2; the stored save has number 3, and so has the ticket.
    QCOMPARE(st.db.scalar(QStringLiteral("SELECT Fisno FROM CIndexData")).toString(), QStringLiteral("C3"));
    // The number after the stored C3 is offered next.
    QCOMPARE(control<QLabel>(w, "FisLabel")->text(), QStringLiteral("4"));
    QCOMPARE(control<QComboBox>(w, "ComboBox_Plaka")->currentText(), QString());
}

void TestTC1Dlg::saveThenCloseAtOnce_data()
{
    QTest::addColumn<QString>("save");  // the save button
    QTest::addColumn<QString>("close"); // the close button, or "" for the host's close (F2, F3)
    QTest::newRow("Kayıt, then Kapat") << "AdvGlowButton2"
                                       << "AdvGlowButton12";
    QTest::newRow("Kayıt, then F2") << "AdvGlowButton2"
                                    << "";
    QTest::newRow("Fiş Yazdır Kaydet, then Kapat") << "AdvGlowButton1"
                                                   << "AdvGlowButton12";
    QTest::newRow("Fiş Yazdır Kaydet, then F2") << "AdvGlowButton1"
                                                << "";
}

// A close that arrives while a save is still finishing may neither lose the save nor repeat it,
// and a requested ticket must still be printed. The rows combine both save buttons with both ways
// of closing.
void TestTC1Dlg::saveThenCloseAtOnce()
{
    QFETCH(QString, save);
    QFETCH(QString, close);
    Station st;
    st.db.settings.ticketPrint.PRaporLpt = true;
    QVERIFY(TicketTemplates::ensureDefaults(st.db.home.path(), QStringLiteral("TR")));
    st.addInside(Plate, 12340);
    st.addStock(QStringLiteral("KUM"), 100000);
    TC1Dlg *w = st.open();
    control<QComboBox>(w, "ComboBox_Plaka")->setEditText(Plate);
    st.weigh("0030000");

    // Presses the save button and then closes at once, by the named button or, for an empty name,
    // the way the host does.
    st.saveThenClose(save, close);
    // The window is deleted through the event loop, so the test waits for its pointer to become
    // null before it looks at the database.
    QTRY_VERIFY(st.window.isNull());

    QCOMPARE(st.db.count(QStringLiteral("CIndexData")), 1);
    QCOMPARE(st.db.count(QStringLiteral("G1IndexData")), 0);
    // A single move of 17660 shows that the save ran exactly once.
    QCOMPARE(st.db.scalar(QStringLiteral("SELECT NetKg FROM StokData")).toDouble(), 100000.0 - 17660.0);
    QFile printed(st.db.settings.ticketPrint.LptDevice);
    if (save == QLatin1String("AdvGlowButton1")) {
        // The ticket must be complete enough to name the plate although the window was closing.
        QVERIFY(printed.open(QIODevice::ReadOnly));
        QVERIFY(printed.readAll().contains("34 ABC 123"));
    } else {
        QVERIFY(!printed.exists());
    }
}

// A double press must not store a vehicle twice. The notice after a save keeps the event loop
// running, so a second press can arrive before the first has returned.
void TestTC1Dlg::secondPressDuringSavedNotice_storesNothingMore()
{
    Station st;
    ToastNotifier toasts;
    // Hands the notices on to a real ToastNotifier, so that the notice takes its time on screen as
    // it does for an operator.
    st.notifier.shows = &toasts;
    st.addInside(QStringLiteral("34 DBL 03"), 14500);
    st.addStock(QStringLiteral("KUM"), 100000);
    TC1Dlg *w = st.open();
    control<QComboBox>(w, "ComboBox_Plaka")->setEditText(QStringLiteral("34 DBL 03"));
    st.weigh("0016000");

    // Pressed again while the saved notice shows, and once more after.
    QTimer::singleShot(300, w,
                       [w] { QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton2"), Qt::LeftButton); });
    // This is the press that saves. The one set for 300 milliseconds later falls into the time of
    // its notice.
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton2"), Qt::LeftButton);
    // Waits beyond those 300 milliseconds, so the delayed press has taken place before the third
    // one, even if the notice does not hold up the first click.
    QTest::qWait(500);
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton2"), Qt::LeftButton);

    QCOMPARE(st.db.count(QStringLiteral("CIndexData")), 1);
    QCOMPARE(st.db.count(QStringLiteral("StokHData")), 1);
    // The net is 16000 less 14500, so 1500 leaves the stock once: 100000 becomes 98500. A second
    // save would take it lower.
    QCOMPARE(st.db.scalar(QStringLiteral("SELECT NetKg FROM StokData")).toDouble(), 98500.0);
    // The window holds nothing of the vehicle that left: the presses after the save were refused.
    QCOMPARE(control<QLabel>(w, "GFisLabel")->text(), QString());
    // Each of the two later presses produced one refusal.
    QCOMPARE(st.messages.size(), 2);
}

void TestTC1Dlg::closeWhileDialogOpen_closesAfterIt_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("manual weight") << "manual";
    QTest::newRow("vehicles inside") << "inside";
    QTest::newRow("fixed-tare vehicles") << "fixed";
}

// A window asked to close while one of its own dialogs is open must outlive that dialog, since the
// code that opened it still has to return into the window. The rows cover three dialogs.
void TestTC1Dlg::closeWhileDialogOpen_closesAfterIt()
{
    QFETCH(QString, command);
    Station st;
    // Entering a weight by hand must be allowed, or the double click on the label would open no
    // dialog and the first row could not run.
    st.db.settings.behaviour.ElGir = true;
    st.addInside(Plate, 12340);
    TC1Dlg *w = st.open();
    // Closing then also deletes the window, which is what turns st.window null at the end.
    w->setAttribute(Qt::WA_DeleteOnClose);
    st.weigh("0030000");
    bool held = false;
    // Set before the command, because the command blocks until its dialog is gone. The flag starts
    // as false, so it also proves that a dialog was really open when the close came.
    closeWhenDialogShows(w, &held);
    if (command == QLatin1String("manual"))
        QTest::mouseDClick(control<QLabel>(w, "SonTart"), Qt::LeftButton);
    else if (command == QLatin1String("inside"))
        w->AdvGlowButton3Click();
    else
        w->AdvGlowButton8Click();
    QVERIFY(held);
    QTRY_VERIFY(st.window.isNull());
}

void TestTC1Dlg::manualWeight_onlyWhenAllowed()
{
    Station st;
    st.addInside(Plate, 12340);
    TC1Dlg *w = st.open();
    int asked = 0;
    // Replaces the dialog with a function that counts its calls and answers 25000 at once, so no
    // modal window opens and the test can tell whether the operator would have been asked.
    w->setManualWeightAsk([&asked](std::optional<double>) {
        ++asked;
        return std::optional<TTartiDlg::Result>(
            TTartiDlg::Result{QStringLiteral("25000"), QStringLiteral("25000"), 25000.0});
    });
    control<QComboBox>(w, "ComboBox_Plaka")->setEditText(Plate);

    QTest::mouseDClick(control<QLabel>(w, "SonTart"), Qt::LeftButton);
    // Entry by hand is not allowed yet, so the double click must not even ask.
    QCOMPARE(asked, 0);
    QCOMPARE(control<QLabel>(w, "SonTart")->text(),
             LiveWeight::NotCurrentText); // nothing read from the scale yet

    // The permission is switched on with the window open and holds from the next double click.
    st.db.settings.behaviour.ElGir = true;
    QTest::mouseDClick(control<QLabel>(w, "SonTart"), Qt::LeftButton);
    QCOMPARE(asked, 1);
    QCOMPARE(control<QLabel>(w, "SonTart")->text(), QStringLiteral("25000"));
    // The typed weight is used like a reading: 25000 less the first weight of 12340 is 12660.
    QCOMPARE(control<QLabel>(w, "NetTart")->text(), QStringLiteral("12660"));

    // Cancelled: every weight stays.
    w->setManualWeightAsk([](std::optional<double>) { return std::optional<TTartiDlg::Result>(); });
    // An empty optional means the operator cancelled, and the earlier typed weight and its net
    // must both survive.
    QTest::mouseDClick(control<QLabel>(w, "SonTart"), Qt::LeftButton);
    QCOMPARE(control<QLabel>(w, "SonTart")->text(), QStringLiteral("25000"));
    QCOMPARE(w->weights().net, 12660.0);

    // The typed weight stays while the scale repeats its reading, and goes when it moves.
    st.weigh("0030000");
    // A reading arrives after the typed weight and differs from what came before, so the scale
    // takes over again.
    QCOMPARE(control<QLabel>(w, "SonTart")->text(), QStringLiteral("30000"));
    w->setManualWeightAsk([](std::optional<double>) {
        return std::optional<TTartiDlg::Result>(
            TTartiDlg::Result{QStringLiteral("25000"), QStringLiteral("25000"), 25000.0});
    });
    QTest::mouseDClick(control<QLabel>(w, "SonTart"), Qt::LeftButton);
    // The same frame as before the entry: the truck has not moved, so the typed 25000 stays.
    st.weigh("0030000");
    QCOMPARE(control<QLabel>(w, "SonTart")->text(), QStringLiteral("25000"));
    // A change of 20 is enough to count as movement and to replace the typed weight.
    st.weigh("0030020");
    QCOMPARE(control<QLabel>(w, "SonTart")->text(), QStringLiteral("30020"));
}

void TestTC1Dlg::manualWeight_offersTheReadingNumber_data()
{
    // The rows come from a shared helper; their columns must match the four names fetched in the
    // test, which are tonnes, packet, offered and stored.
    addManualWeightRows();
}

// The dialog must start from the number of the reading and not from its grouped text. Accepting
// what it offers unchanged has to store the weight the row expects.
void TestTC1Dlg::manualWeight_offersTheReadingNumber()
{
    QFETCH(bool, tonnes);
    QFETCH(QByteArray, packet);
    QFETCH(QString, offered);
    QFETCH(double, stored);
    Station st(QStringLiteral("TR"), true, tonnes);
    st.db.settings.behaviour.ElGir = true;
    st.addInside(Plate, 10000);
    st.addStock(QStringLiteral("KUM"), 0);
    TC1Dlg *w = st.open();
    control<QComboBox>(w, "ComboBox_Plaka")->setEditText(Plate);
    st.weigh(packet);
    QString shown;
    // Set before the double click, since it answers the dialog while that click is still running;
    // it also hands back the text the edit offered.
    enterInManualWeightDialog(&shown);
    QTest::mouseDClick(control<QLabel>(w, "SonTart"), Qt::LeftButton);
    QCOMPARE(shown, offered);
    QVERIFY(st.session.Pass); // taken with Enter
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton2"), Qt::LeftButton);
    QCOMPARE(st.db.scalar(QStringLiteral("SELECT SonKg FROM CIndexData")).toDouble(), stored);
}

// While the port setup window has the readings, the exit window's weight is not the scale's.
void TestTC1Dlg::portSetupHasTheReadings_weightStale()
{
    Station st;
    st.addInside(Plate, 12340);
    st.addStock(QStringLiteral("KUM"), 0);
    TC1Dlg *w = st.open();
    control<QComboBox>(w, "ComboBox_Plaka")->setEditText(Plate);
    st.weigh("0012340");
    QCOMPARE(control<QLabel>(w, "SonTart")->text(), QStringLiteral("12340"));

    // From here on the readings belong to the port setup window. The exit window had 12340 on
    // screen and must give it up instead of keeping an old weight.
    st.portSetupOpen = true;
    st.weigh("0030000");
    QCOMPARE(control<QLabel>(w, "SonTart")->text(), LiveWeight::NotCurrentText);
    QCOMPARE(control<QLabel>(w, "NetTart")->text(), LiveWeight::NotCurrentText);
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton2"), Qt::LeftButton);
    // The refusal gives its reason, and the count after it shows that the 12340 from before was
    // not saved.
    QCOMPARE(st.messages, QStringList{QStringLiteral("TARTI|") + LiveWeight::StaleMessage});
    QCOMPARE(st.db.count(QStringLiteral("CIndexData")), 0);

    st.portSetupOpen = false;
    // Closing the port setup does not bring a weight back by itself in this test; a new frame is
    // sent, and then both display and save work again.
    st.weigh("0030000");
    QCOMPARE(control<QLabel>(w, "SonTart")->text(), QStringLiteral("30000"));
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton2"), Qt::LeftButton);
    QCOMPARE(st.db.scalar(QStringLiteral("SELECT SonKg FROM CIndexData")).toDouble(), 30000.0);
}

void TestTC1Dlg::staleWeight_notShownAndNotSaved_typedWeightStillSaves()
{
    Station st;
    st.db.settings.behaviour.ElGir = true;
    st.addInside(Plate, 12340);
    st.addStock(QStringLiteral("KUM"), 0);
    TC1Dlg *w = st.open();
    qint64 now = 0;
    // The link takes its time from this variable, so the test can let seconds pass without
    // waiting.
    st.scale->setClock([&now] { return now; });
    control<QComboBox>(w, "ComboBox_Plaka")->setEditText(Plate);
    st.weigh("0030000");
    QCOMPARE(control<QLabel>(w, "SonTart")->text(), QStringLiteral("30000"));

    // Three seconds without a frame: no digits, and the save refuses.
    now += ScaleLink::StaleAfterMs;
    // The clock was just moved on by the stale limit with no new frame. The check is called
    // directly instead of waiting for it to run.
    st.scale->checkReadingCurrent();
    QCOMPARE(control<QLabel>(w, "SonTart")->text(), LiveWeight::NotCurrentText);
    QCOMPARE(control<QLabel>(w, "NetTart")->text(), LiveWeight::NotCurrentText);
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton2"), Qt::LeftButton);
    QCOMPARE(st.messages, QStringList{QStringLiteral("TARTI|") + LiveWeight::StaleMessage});
    QCOMPARE(st.db.count(QStringLiteral("CIndexData")), 0);
    // A save refused for a stale weight uses up no ticket number.
    QCOMPARE(st.db.settings.counters.CFisNo, 1);

    // The cable pulled: the same. A weight typed by hand is saved.
    st.weigh("0030000");
    // A port error makes the weight stale at once, without any time passing on the test's clock.
    st.channel->fail(QSerialPort::ResourceError, QStringLiteral("Input/output error"));
    QCOMPARE(control<QLabel>(w, "SonTart")->text(), LiveWeight::NotCurrentText);
    w->setManualWeightAsk([](std::optional<double>) {
        return std::optional<TTartiDlg::Result>(
            TTartiDlg::Result{QStringLiteral("28000"), QStringLiteral("28000"), 28000.0});
    });
    // A weight entered by hand does not depend on the scale, so it lifts the refusal, and 28000 is
    // stored although the port has failed.
    QTest::mouseDClick(control<QLabel>(w, "SonTart"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton2"), Qt::LeftButton);
    QCOMPARE(st.db.scalar(QStringLiteral("SELECT SonKg FROM CIndexData")).toDouble(), 28000.0);
}

void TestTC1Dlg::afterSave_vehicleFieldsCleared_otherPlateRefused()
{
    Station st;
    st.addInside(Plate, 12340);
    st.addInside(QStringLiteral("06 XY 77"), 5000);
    st.addStock(QStringLiteral("KUM"), 0);
    TC1Dlg *w = st.open();
    st.weigh("0030000");

    // Fields loaded for one plate are not saved under a short plate that was never looked up.
    control<QComboBox>(w, "ComboBox_Plaka")->setEditText(QStringLiteral("06 XY 77"));
    // The lookup for this plate has loaded its entry; the ticket on screen now belongs to 06 XY
    // 77.
    QCOMPARE(control<QLabel>(w, "GFisLabel")->text(), QStringLiteral("G17"));
    // Four characters start no lookup, so the fields still show the other vehicle. The save has to
    // notice that plate and fields do not belong together.
    control<QComboBox>(w, "ComboBox_Plaka")->setEditText(QStringLiteral("AB 1"));
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton2"), Qt::LeftButton);
    QCOMPARE(st.messages.size(), 1);
    QVERIFY(st.messages.first().startsWith(QStringLiteral("PLAKA DEĞİŞTİ|")));
    QCOMPARE(st.db.count(QStringLiteral("CIndexData")), 0);

    // After a save nothing of the vehicle stays on screen.
    control<QComboBox>(w, "ComboBox_Plaka")->setEditText(Plate);
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton2"), Qt::LeftButton);
    QCOMPARE(st.db.count(QStringLiteral("CIndexData")), 1);
    // Gathers every field that a lookup fills, so that one left over from the saved vehicle fails
    // the test.
    for (const QString &text :
         {control<QLabel>(w, "GFisLabel")->text(), control<QLineEdit>(w, "G_S_Edit")->text(),
          control<QLineEdit>(w, "K_Edit")->text(), control<QLabel>(w, "GelYer")->text(),
          control<QComboBox>(w, "SoferBox")->currentText(), control<QComboBox>(w, "Edit_MAd")->currentText(),
          control<QComboBox>(w, "MalCinsiBox")->currentText(),
          control<QComboBox>(w, "ComboBox_Plaka")->currentText()})
        QCOMPARE(text, QString());
    QCOMPARE(control<QLabel>(w, "IlkTart")->text(), QStringLiteral("0"));
    control<QComboBox>(w, "ComboBox_Plaka")->setEditText(QStringLiteral("AB 1"));
    st.messages.clear();
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton2"), Qt::LeftButton);
    // Counts by entry ticket and not by all dispatches: a short plate found nowhere may be saved
    // on its own, but it must not carry the ticket of the truck that has left.
    QCOMPARE(st.db.scalar(QStringLiteral("SELECT COUNT(*) FROM CIndexData WHERE GFisno = 'G17'")).toInt(), 1);
}

void TestTC1Dlg::shortPlate_savedWithItsEntry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<double>("first");
    QTest::addColumn<QString>("entryTicket");
    QTest::addColumn<QString>("entryDate");

    // Four characters, no blanks and lower case: the dispatch must carry the stored spelling 06 A
    // 1 together with the data of that entry.
    QTest::newRow("inside, typed without blanks")
        << QStringLiteral("06a1") << QStringLiteral("06 A 1") << 5000.0 << QStringLiteral("G17")
        << QStringLiteral("2024-03-05");
    // Five characters is the longest text that starts no lookup while typing.
    QTest::newRow("inside, five characters") << QStringLiteral("06A 1") << QStringLiteral("06 A 1") << 5000.0
                                             << QStringLiteral("G17") << QStringLiteral("2024-03-05");
    // Nothing is stored for this plate, so the first weight is 0, the entry ticket is empty and
    // the entry date is the current day.
    QTest::newRow("not found: today, nothing loaded")
        << QStringLiteral("7 B 2") << QStringLiteral("7 B 2") << 0.0 << QString()
        << QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// Plates of up to five characters are not looked up while they are entered, so the save itself
// must find the entry. The unknown plate is set with setEditText and not typed, because a typed
// plate that is found nowhere would be refused.
void TestTC1Dlg::shortPlate_savedWithItsEntry()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(double, first);
    QFETCH(QString, entryTicket);
    QFETCH(QString, entryDate);

    Station st;
    st.addInside(QStringLiteral("06 A 1"), 5000);
    TC1Dlg *w = st.open();
    st.weigh("0030000");
    // Too short to be looked up while typing; a plate from the list of any length is accepted.
    if (typed == QStringLiteral("7 B 2"))
        control<QComboBox>(w, "ComboBox_Plaka")->setEditText(typed);
    else
        st.typePlate(typed);
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton2"), Qt::LeftButton);

    QVERIFY2(st.messages.isEmpty(), qPrintable(st.messages.join(QLatin1Char('\n'))));
    QCOMPARE(st.db.count(QStringLiteral("CIndexData")), 1);
    QCOMPARE(st.db.scalar(QStringLiteral("SELECT Plaka FROM CIndexData")).toString(), stored);
    QCOMPARE(st.db.scalar(QStringLiteral("SELECT IlkKg FROM CIndexData")).toDouble(), first);
    // For the vehicle inside this is 30000 less 5000, which is 25000; for the unknown plate it is
    // the whole 30000.
    QCOMPARE(st.db.scalar(QStringLiteral("SELECT NetKg FROM CIndexData")).toDouble(), 30000.0 - first);
    QCOMPARE(st.db.scalar(QStringLiteral("SELECT GFisno FROM CIndexData")).toString(), entryTicket);
    // Cut to ten characters so that a time stored after the date does not matter.
    QCOMPARE(st.db.scalar(QStringLiteral("SELECT GTarih FROM CIndexData")).toString().left(10), entryDate);
}

// When unloading, a fixed tare is the weight of the empty truck, so the live weight is the larger
// one and the net is 30000 less 12340. An entry from inside would be counted in the opposite
// direction.
void TestTC1Dlg::unloadingFixedTare_largeLabelShowsLiveWeight()
{
    Station st(QStringLiteral("TR"), false);
    st.db.db->exec(QStringLiteral("INSERT INTO SabitData (Plaka, Kg, Fisno) VALUES (?, 12340, '5')"),
                   {Plate});
    TC1Dlg *w = st.open();
    control<QComboBox>(w, "ComboBox_Plaka")->setEditText(Plate);
    st.weigh("0030000");
    QCOMPARE(control<QLabel>(w, "SonTart")->text(), QStringLiteral("30000"));
    QCOMPARE(control<QLabel>(w, "IlkTart")->text(), QStringLiteral("12340"));
    QCOMPARE(control<QLabel>(w, "NetTart")->text(), QStringLiteral("17660"));
    // A second frame proves that the large label keeps following the scale after the tare was
    // loaded.
    st.weigh("0031000");
    QCOMPARE(control<QLabel>(w, "SonTart")->text(), QStringLiteral("31000"));
}

// With saving switched off, the save button must not fail silently: the message says why, and no
// dispatch is written.
void TestTC1Dlg::savingSwitchedOff_operatorToldWhy()
{
    Station st;
    st.db.settings.behaviour.GKayit = false;
    st.addInside(Plate, 12340);
    TC1Dlg *w = st.open();
    st.weigh("0030000");
    control<QComboBox>(w, "ComboBox_Plaka")->setEditText(Plate);
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton1"), Qt::LeftButton);
    QCOMPARE(st.messages, QStringList{QStringLiteral("KAYIT KAPALI|") + ExitSave::DisabledMessage});
    QCOMPARE(st.db.count(QStringLiteral("CIndexData")), 0);
}

void TestTC1Dlg::scaleError_showsInPanelForItsTime()
{
    Station st;
    TC1Dlg *w = st.open();
    st.channel->fail(QSerialPort::ResourceError, QStringLiteral("Device disappeared"));
    QCOMPARE(control<QLabel>(w, "Panel50")->text(),
             QStringLiteral("Com1  Port Disconnected")); // the state, not the system text
    // The text is taken away by a timer. The test checks that it runs with its 4300 milliseconds
    // and then calls the timer's slot itself instead of waiting.
    QVERIFY(control<QTimer>(w, "TimerHata")->isActive());
    QCOMPARE(control<QTimer>(w, "TimerHata")->interval(), 4300);
    w->TimerHataTimer();
    QCOMPARE(control<QLabel>(w, "Panel50")->text(), QString());
}

void TestTC1Dlg::close_closesScalePort()
{
    Station st;
    TC1Dlg *w = st.open();
    QVERIFY(st.scale->isOpen());
    // Opening the window had set this flag to true. It is cleared here so that true after the
    // close can only have been set by closing.
    st.session.Olmasin = false;
    w->close();
    QVERIFY(!st.scale->isOpen());
    QVERIFY(st.session.Olmasin);
}

void TestTC1Dlg::languageSwitch_reopenedWindowKeepsTheChosenRecord_data()
{
    QTest::addColumn<bool>("fixedTare"); // else two entries of the plate inside
    QTest::addColumn<QString>("stored"); // GFisno/IlkKg/SAd of the dispatch
    QTest::newRow("second entry") << false << QStringLiteral("G8/14500.0/VELİ");
    QTest::newRow("second fixed tare") << true << QStringLiteral("42/9000.0/VELİ");
}

// A plate can have several records, and a lookup by plate takes the first. When the operator has
// chosen the second, that choice must survive the closing and reopening of the window that a
// language switch brings.
void TestTC1Dlg::languageSwitch_reopenedWindowKeepsTheChosenRecord()
{
    QFETCH(bool, fixedTare);
    QFETCH(QString, stored);
    Station st;
    // Writes to the table the row is about. Both tables take the same five columns, so one helper
    // serves entries and fixed tares.
    const auto add = [&st, fixedTare](const QString &ticket, double kg, const QString &driver) {
        const QString table = fixedTare ? QStringLiteral("SabitData") : QStringLiteral("G1IndexData");
        QVERIFY(st.db.db->insertChecked(table, {{QStringLiteral("Plaka"), Plate},
                                                {QStringLiteral("KantarNo"), QStringLiteral("1")},
                                                {QStringLiteral("Fisno"), ticket},
                                                {QStringLiteral("SAd"), driver},
                                                {QStringLiteral("Kg"), kg}}));
    };
    add(fixedTare ? QStringLiteral("41") : QStringLiteral("G7"), fixedTare ? 5000 : 12000,
        QStringLiteral("ALİ VELİ"));
    add(fixedTare ? QStringLiteral("42") : QStringLiteral("G8"), fixedTare ? 9000 : 14500,
        QStringLiteral("VELİ"));
    const QString table = fixedTare ? QStringLiteral("SabitData") : QStringLiteral("G1IndexData");
    // The record added last has the highest Id; it is the one a lookup by plate would not choose.
    const int second = st.db.scalar(QStringLiteral("SELECT MAX(Id) FROM ") + table).toInt();
    TC1Dlg *w = st.open();
    if (fixedTare) {
        // The result has two levels, and both are tested before **row reads the record.
        const auto row = SabitData(*st.db.db, {}).byId(second);
        QVERIFY(row && *row);
        // Hands the chosen record to the window as a list dialog would. A fixed tare also needs
        // the counter CIrno from the settings, while an entry is passed alone.
        w->takeVehicle(ExitForm::handOver(**row, st.db.settings.counters.CIrno));
    } else {
        const auto row = G1IndexData(*st.db.db, {}).byId(second);
        QVERIFY(row && *row);
        w->takeVehicle(ExitForm::handOver(**row));
    }

    // A language switch closes the window (and the port) and opens it again with what was typed;
    // the plate alone would find the plate's first record.
    const TypedValues typed = CaptureTypedValues(w);
    // The values were captured while the window still existed; after this close and the delete
    // they could no longer be read.
    QVERIFY(w->close());
    delete w;
    w = st.open();
    // Restored after open(), since loading the new window comes first. The restored values must
    // name the chosen record and not just the plate, or the save would take the first one.
    RestoreTypedValues(w, typed);
    st.weigh("0030000");
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton2"), Qt::LeftButton);

    // The record chosen is the one weighed out, whole: its ticket, weight and driver.
    QVERIFY2(st.messages.isEmpty(), qPrintable(st.messages.join(u'\n')));
    // Ticket, first weight and driver are joined into one text, so a mixture of both records
    // cannot pass. The weight comes out with its decimal, as in 14500.0.
    QCOMPARE(st.db.scalar(QStringLiteral("SELECT GFisno || '/' || IlkKg || '/' || SAd FROM CIndexData"))
                 .toString(),
             stored);
    // Of the two entries the first must be left, which proves that the removal also went by the
    // chosen record and not by the plate.
    if (!fixedTare)
        QCOMPARE(st.db.scalar(QStringLiteral("SELECT Fisno FROM G1IndexData")).toString(),
                 QStringLiteral("G7"));
}

void TestTC1Dlg::storedTicketNumber_refused_vehicleStaysInside()
{
    Station st;
    st.addInside(Plate, 12340);
    st.addStock(QStringLiteral("KUM"), 100000);
    // Old data of this station already carries C1, and the counter was lowered to issue it.
    QVERIFY(st.db.db->insertChecked(QStringLiteral("CIndexData"),
                                    {{QStringLiteral("Plaka"), QStringLiteral("06 OLD 1")},
                                     {QStringLiteral("Fisno"), QStringLiteral("C1")},
                                     {QStringLiteral("KantarNo"), QStringLiteral("1")}}));
    // The counter is raised before use, so from 0 the next ticket is C1, the number the stored
    // dispatch already has.
    st.db.settings.counters.CFisNo = 0;
    TC1Dlg *w = st.open();
    st.weigh("0030000");
    control<QComboBox>(w, "ComboBox_Plaka")->setEditText(Plate);
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton2"), Qt::LeftButton);

    QCOMPARE(st.errors().size(), 1);
    // This is the old dispatch alone; the refused save has added none, and entry and stock are as
    // they were.
    QCOMPARE(st.db.count(QStringLiteral("CIndexData")), 1);
    QCOMPARE(st.db.count(QStringLiteral("G1IndexData")), 1);
    QCOMPARE(st.db.scalar(QStringLiteral("SELECT NetKg FROM StokData")).toDouble(), 100000.0);
    // The refused number counts as used, so the window moves on to 2 and the operator does not run
    // into the same clash again.
    QCOMPARE(control<QLabel>(w, "FisLabel")->text(), QStringLiteral("2"));
    QVERIFY(control<QPushButton>(w, "AdvGlowButton2")->isEnabled());

    // The window is ready for the same truck: the next save stores the free number, once.
    control<QComboBox>(w, "ComboBox_Plaka")->setEditText(Plate);
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton2"), Qt::LeftButton);
    QVERIFY2(w->lastSave() && w->lastSave()->saved(), qPrintable(st.errors().join(u'\n')));
    // The second attempt takes the free number. The first weight and the stock checked next show
    // that the vehicle was loaded again in full and that the stock moved once.
    QCOMPARE(st.db.scalar(QStringLiteral("SELECT Fisno FROM CIndexData WHERE Plaka = ?"), {Plate}).toString(),
             QStringLiteral("C2"));
    QCOMPARE(st.db.scalar(QStringLiteral("SELECT IlkKg FROM CIndexData WHERE Plaka = ?"), {Plate}).toDouble(),
             12340.0);
    QCOMPARE(st.db.count(QStringLiteral("G1IndexData")), 0);
    QCOMPARE(st.db.scalar(QStringLiteral("SELECT NetKg FROM StokData")).toDouble(), 100000.0 - 17660.0);
}

void TestTC1Dlg::render_data()
{
    QTest::addColumn<QString>("dil");
    QTest::newRow("Turkish") << "TR";
    QTest::newRow("Arabic") << "AR";
}

// Shows the window for real in a left-to-right and a right-to-left language and checks the layout:
// order of the fields, Alt letters and room for the captions.
void TestTC1Dlg::render()
{
    QFETCH(QString, dil);
    Station st(dil);
    st.db.settings.behaviour.PanelMin = false;
    st.db.settings.behaviour.ElGir = true;
    st.addInside(Plate, 12340);
    st.db.db->exec(QStringLiteral(
        "INSERT INTO MusteriData (Ad, Adres, Vd, Vn, Kod, Yet) VALUES ('ACME LTD', 'LİMAN CAD. 1', "
        "'KADIKÖY', '1234567890', 'M1', 'AYŞE')"));
    TC1Dlg *w = st.open();
    w->resize(1180, 640);
    w->show();
    // Positions and widths are settled once the window is on screen, so the geometry checks have
    // to wait for this.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    control<QComboBox>(w, "ComboBox_Plaka")->setEditText(Plate);
    st.weigh("0030000");

    // Gives the left edge of a widget in window coordinates. Widgets with different parents could
    // not be compared by their own x().
    const auto x = [w](const QWidget *c) { return c->mapTo(w, QPoint(0, 0)).x(); };
    if (dil == QLatin1String("AR")) {
        QCOMPARE(w->layoutDirection(), Qt::RightToLeft);
        // In Arabic the caption stands to the right of its field and Panel5 to the left of it.
        QVERIFY(x(control<QLabel>(w, "Label1")) > x(control<QComboBox>(w, "ComboBox_Plaka")));
        QVERIFY(x(control<QWidget>(w, "Panel5")) < x(control<QComboBox>(w, "ComboBox_Plaka")));
        // The colon comes first in the text of a right-to-left caption.
        QVERIFY(control<QLabel>(w, "Label_SonTartim")->text().startsWith(QStringLiteral(" : ")));
    } else {
        QVERIFY(x(control<QLabel>(w, "Label1")) < x(control<QComboBox>(w, "ComboBox_Plaka")));
    }
    // No two commands share an Alt letter.
    const QString clash = sharedAccelerator(w);
    QVERIFY2(clash.isEmpty(), qPrintable(clash));
    // Every caption fits: no label is cut short.
    for (QLabel *l : w->findChildren<QLabel *>()) {
        // Hidden and empty labels take no part, and wrapped ones may be narrower than their hint.
        // One pixel is allowed for rounding.
        if (l->isVisible() && !l->text().isEmpty() && !l->wordWrap())
            QVERIFY2(l->width() >= l->sizeHint().width() - 1,
                     qPrintable(l->objectName() + QLatin1Char(' ') + l->text()));
    }
    // The picture goes to the folder named by the environment variable, or to the temporary folder
    // if it is not set. The language is part of the file name, so the two rows do not overwrite
    // each other.
    const QString dir = qEnvironmentVariable("TOVRELT_SHOT_DIR", QDir::tempPath());
    QVERIFY(w->grab().save(dir + QStringLiteral("/tc1dlg_") + dil + QStringLiteral(".png")));
}

// The main function comes from this macro, and the .moc include after it supplies the meta-object
// code of the test class declared in this source file.
TOVRELT_TEST_MAIN(TestTC1Dlg)
#include "test_tc1dlg.moc"

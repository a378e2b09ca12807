/*
 * Runs the vehicle entry window from scale packet to stored row and printed ticket. A test
 * prepares settings, files and rows in an EntryStation, opens the window, feeds packets with
 * weigh(), types a plate and clicks a save button; it then looks at the labels, the G1IndexData
 * table, the ticket counter and the printer output. Much of this passes through modal dialogs,
 * which block the click that opens them, so the answer is always arranged before the click. The
 * counter GFisNo holds the last number used, so the label shows one more than it.
 */
#include "entrystation.h"
#include "texthelpers.h"
#include "textisolation.h"
#include "tformax3.h"
#include "ticketprinter.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {

// Reads one column of the row stored for a plate. The column name is joined into the SQL because a
// name cannot be bound, so it must be a literal from the tests; the plate is bound and may hold
// quotes. Pass the plate as it is stored: "34 AB 1", not "34ab1".
QString cell(const SaveFixture &db, const QString &column, const QString &plate)
{
    return db
        .scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM G1IndexData WHERE Plaka = ?"),
                {plate})
        .toString();
}

} // namespace

// Each test has its own EntryStation with its own database and settings. Rows and files for the
// lists are written before open(), because the window fills its lists when it opens.
class TestTG1Dlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Lets Qt carry these types in QVariant and in queued signals.
        qRegisterMetaType<ScaleReading>();
        qRegisterMetaType<ScaleLinkError>();
    }
    void loader_fillsListsAndOpensPort();
    void insideList_weightWithDecimalsInTheListFormat();
    void unloadingMode_hidesFixedTare();
    void help_opensItsTopicOnlyWithAHelpFile();
    void reading_showsWeightWithColour_badPacketsChangeNothing();
    void save_storesReadingNumberAndTextsExactly();
    void emptyPlate_refusedByBothButtons();
    // Qt Test pairs a slot with its "_data" slot by name and runs the latter first to build the
    // rows, so the two must be renamed together.
    void zeroWeight_data();
    void zeroWeight();
    void vehicleInside_data();
    void vehicleInside();
    void saveAndPrint_printsOnlyAfterSave();
    void saveThenCloseAtOnce_data();
    void saveThenCloseAtOnce();
    void closeDuringSaveQuestion_savesThenCloses();
    void closeWhileDialogOpen_closesAfterIt_data();
    void closeWhileDialogOpen_closesAfterIt();
    void manualWeight_onlyWithElGir();
    void manualWeight_offersTheReadingNumber_data();
    void manualWeight_offersTheReadingNumber();
    void axleWindow_sumsReadings_refusesZeroAxles();
    void portError_shownInPanel19_portClosedOnClose();
    void staleWeight_notShownAndNotSaved_typedWeightStillSaves();
    void typedWeight_keptWhileTheReadingRepeats();
    void print_goesThroughTheSharedPrinter();
    void screenshots_data();
    void screenshots();
};

// Opens the window twice, without and with a help function, since the button's state is settled by
// what the station offers at opening.
void TestTG1Dlg::help_opensItsTopicOnlyWithAHelpFile()
{
    EntryStation st;
    TG1Dlg *w = st.open();
    QVERIFY(!control<QPushButton>(w, "AdvGlowButton4")->isEnabled());
    // The first window must be gone before a second one is opened on the same station.
    delete w;

    QList<int> topics;
    st.ctx->showHelp = [&](int topic) { topics << topic; };
    w = st.open();
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton4"), Qt::LeftButton);
    QCOMPARE(topics, QList<int>{102});
}

// The list of vehicles inside shows a weight with decimals as every list does, not "11029.25".
void TestTG1Dlg::insideList_weightWithDecimalsInTheListFormat()
{
    EntryStation st;
    st.addInside(QStringLiteral("06 ABC 1234"), 11029.25);
    TG1Dlg *w = st.open();
    QCOMPARE(control<QTableWidget>(w, "Grid1")->rowCount(), 1);
    // Column 5 holds the weight: 11029.25 is shown with a dot for thousands and a comma for
    // decimals.
    QCOMPARE(control<QTableWidget>(w, "Grid1")->item(0, 5)->text(), QStringLiteral("11.029,25"));
}

// Puts a known number of entries into each source and checks the count in each list, so a source
// wired to the wrong box shows up as a wrong number.
void TestTG1Dlg::loader_fillsListsAndOpensPort()
{
    EntryStation st;
    // Two names here give the two entries of MemurBox; the single line of the next file gives
    // GelenComboBox one of its two.
    st.home().write(QStringLiteral("Dat/TR_002.Tovrelt"), "AHMET\nMEHMET\n");
    st.home().write(QStringLiteral("Dat/TR_005.Tovrelt"), "OCAK 2\n");
    st.addInside(QStringLiteral("34 AB 1"), 12340);
    st.addInside(QStringLiteral("   "), 100); // no plate: neither listed nor counted
    // A fixed-tare vehicle is not inside: it is offered in the plate box but adds no row to Grid1
    // and nothing to the count in Panel4.
    st.db.db->exec(QStringLiteral("INSERT INTO SabitData (Plaka, Kg) VALUES ('06 SBT 9', 9000)"));
    st.db.db->exec(QStringLiteral("INSERT INTO UrunData (UrunAdi) VALUES ('KUM'), ('ÇAKIL')"));
    st.db.db->exec(QStringLiteral("INSERT INTO MusteriData (Ad) VALUES ('ACME')"));
    TG1Dlg *w = st.open();

    QCOMPARE(control<QTableWidget>(w, "Grid1")->rowCount(), 1);
    QCOMPARE(control<QTableWidget>(w, "Grid1")->item(0, 0)->text(), QStringLiteral("34 AB 1"));
    QCOMPARE(control<QTableWidget>(w, "Grid1")->item(0, 5)->text(), QStringLiteral("12.340"));
    QCOMPARE(control<QLabel>(w, "Panel4")->text(), st.session.dil(9) + QStringLiteral(" = 1"));
    QCOMPARE(control<QComboBox>(w, "ComboBox_Plaka")->count(),
             2); // the vehicle inside and the fixed-tare one
    QCOMPARE(control<QComboBox>(w, "MemurBox")->count(), 2);
    QCOMPARE(control<QComboBox>(w, "MemurBox")->currentText(),
             QStringLiteral("OPERATÖR")); // an operator's own name
    QCOMPARE(control<QComboBox>(w, "GelenComboBox")->count(),
             2); // the list, then the origin of the vehicle inside
    QCOMPARE(control<QComboBox>(w, "MalCinsiBox")->count(), 2);
    QCOMPARE(control<QComboBox>(w, "Edit_MAd")->count(), 1);
    QVERIFY(!control<QCheckBox>(w, "MABox3")->isHidden());
    // Nothing longer than its column can be typed.
    QCOMPARE(control<QComboBox>(w, "ComboBox_Plaka")->lineEdit()->maxLength(), 20);
    QCOMPARE(control<QComboBox>(w, "SoferBox")->lineEdit()->maxLength(), 20);
    QCOMPARE(control<QComboBox>(w, "MalCinsiBox")->lineEdit()->maxLength(), 40);
    QCOMPARE(control<QComboBox>(w, "Edit_MAd")->lineEdit()->maxLength(), 150);
    QCOMPARE(control<QLineEdit>(w, "SiraNoBox")->maxLength(), 9);
    QVERIFY(st.channel->isOpen());
    // Olmasin is set while the window opens and cleared later from the event loop. The first check
    // therefore has to come before anything that processes events.
    QVERIFY(st.session.Olmasin);
    QTRY_VERIFY(!st.session.Olmasin);
}

// The same SabitData row that the loader test finds in the plate box is present here, but with
// Yukleme off it must not be offered.
void TestTG1Dlg::unloadingMode_hidesFixedTare()
{
    EntryStation st;
    st.db.settings.behaviour.Yukleme = false;
    st.db.settings.reports.G_IrGor = false;
    st.db.db->exec(QStringLiteral("INSERT INTO SabitData (Plaka, Kg) VALUES ('06 SBT 9', 9000)"));
    TG1Dlg *w = st.open();
    QVERIFY(control<QCheckBox>(w, "MABox3")->isHidden());
    QCOMPARE(control<QComboBox>(w, "ComboBox_Plaka")->count(), 0);
    QVERIFY(control<QLineEdit>(w, "SiraNoBox")->isHidden());
    QVERIFY(control<QLabel>(w, "Label8")->isHidden());
}

// Covers the way from packet to label: sign and colour, packets that must be refused, and frames
// that arrive in pieces.
void TestTG1Dlg::reading_showsWeightWithColour_badPacketsChangeNothing()
{
    EntryStation st;
    TG1Dlg *w = st.open();
    st.weigh("-001234");
    // The label drops the sign and tells it by colour, dark red for below zero, while weight()
    // keeps -1234 for the save.
    QCOMPARE(control<QLabel>(w, "ilkTart")->text(), QStringLiteral("1234"));
    QCOMPARE(control<QLabel>(w, "ilkTart")->palette().color(QPalette::WindowText), QColor(Qt::darkRed));
    QCOMPARE(w->weight().value, std::optional<double>(-1234));
    st.weigh("0012340");
    QCOMPARE(control<QLabel>(w, "ilkTart")->text(), QStringLiteral("12340"));
    QCOMPARE(control<QLabel>(w, "ilkTart")->palette().color(QPalette::WindowText), QColor(Qt::darkBlue));

    // Each packet breaks one rule: a letter, six characters, eight characters, a zero byte, two
    // signs, a control character. The one with the zero byte gives its length, 7, because
    // QByteArray would otherwise stop reading the literal at that byte.
    for (const QByteArray &bad : {QByteArray("12A4567"), QByteArray("001234"), QByteArray("00123456"),
                                  QByteArray("00\x00"
                                             "1234",
                                             7),
                                  QByteArray("--01234"),
                                  QByteArray("0\x07"
                                             "12345")})
        st.weigh(bad);
    st.channel->receive(QByteArray(10240, '7')); // a burst without frames
    // Also shows that the burst before it left nothing behind that spoils the next good frame.
    QByteArray split("\x02"
                     "0000500\r\n");
    // The framer has to keep an unfinished frame from one receive to the next.
    for (char c : split) // a frame that arrives one byte at a time
        st.channel->receive(QByteArray(1, c));
    QCOMPARE(control<QLabel>(w, "ilkTart")->text(), QStringLiteral("500"));
    QCOMPARE(w->weight().value, std::optional<double>(500));
}

// Follows one save into the places it touches: the row, the ticket number, the notice, the list of
// vehicles inside and the state of the buttons.
void TestTG1Dlg::save_storesReadingNumberAndTextsExactly()
{
    EntryStation st;
    // 41 is the last number used, so this save stores G42 and the window goes on to offer 43.
    st.db.settings.counters.GFisNo = 41;
    TG1Dlg *w = st.open();
    st.weigh("-000205");
    const QString plate = QStringLiteral("34ab'c;1");
    // Quotes, a semicolon and a backslash would break or change an SQL statement built by joining
    // texts; they must come back unchanged.
    const QString customer = QStringLiteral("O'Brien \"Ltd\"; DROP TABLE x; C:\\yol");
    st.typePlate(plate);
    control<QComboBox>(w, "Edit_MAd")->setEditText(customer);
    control<QComboBox>(w, "SoferBox")->setEditText(QStringLiteral("ALİ \\ VELİ"));
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton1"), Qt::LeftButton);

    // The row is kept under the normalized plate, while the plate box goes on showing the text as
    // typed.
    const QString stored = NormalizePlateText(plate);
    QCOMPARE(st.db.count(QStringLiteral("G1IndexData")), 1);
    // The sign is stored too, although the label shows the weight without it.
    QCOMPARE(cell(st.db, QStringLiteral("Kg"), stored).toDouble(), -205.0);
    QCOMPARE(cell(st.db, QStringLiteral("Firma"), stored), customer);
    QCOMPARE(cell(st.db, QStringLiteral("SAd"), stored), QStringLiteral("ALİ \\ VELİ"));
    QCOMPARE(cell(st.db, QStringLiteral("Fisno"), stored), QStringLiteral("G42"));
    // The window shows the number the next save will use; the notification, the stored one.
    QCOMPARE(control<QLabel>(w, "FisLabel")->text(), QStringLiteral("43"));
    QCOMPARE(st.panels.value(statusPanelIndex(StatusPanel::EntryTicketNo)), QStringLiteral("42"));
    QCOMPARE(st.notifier.notices.last().kind, NoticeKind::Success);
    QVERIFY(st.notifier.notices.last().message.contains(QStringLiteral("G42")));
    QCOMPARE(control<QTableWidget>(w, "Grid1")->rowCount(), 1);
    QCOMPARE(control<QLabel>(w, "Panel4")->text(),
             st.session.dil(9) + QStringLiteral(" = 1"));                    // the count follows the list
    QCOMPARE(control<QComboBox>(w, "ComboBox_Plaka")->currentText(), plate); // the plate stays after a save
    // The buttons stay blocked while a save is fresh, then come back.
    QVERIFY(!control<QPushButton>(w, "AdvGlowButton1")->isEnabled());
    QVERIFY(!control<QLabel>(w, "Image_Kayit")->isHidden());
    // The block ends by itself; a click made before that is lost, so a test that saves twice has
    // to wait here as well.
    QTRY_VERIFY_WITH_TIMEOUT(control<QPushButton>(w, "AdvGlowButton1")->isEnabled(), 4000);
    QVERIFY(control<QLabel>(w, "Image_Kayit")->isHidden());
}

// Both save buttons must refuse a blank plate with the same message, before a row is written or a
// number used.
void TestTG1Dlg::emptyPlate_refusedByBothButtons()
{
    EntryStation st;
    TG1Dlg *w = st.open();
    st.weigh("0001000");
    for (QPushButton *button :
         {control<QPushButton>(w, "AdvGlowButton1"), control<QPushButton>(w, "AdvGlowButton3")}) {
        // Three spaces count as empty.
        st.typePlate(QStringLiteral("   "));
        QString text;
        // Arranged first, because the click does not return until the message box is closed.
        answerModal(QStringLiteral("OK"), &text);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(text, TG1Dlg::EmptyPlateMessage);
    }
    QCOMPARE(st.db.count(QStringLiteral("G1IndexData")), 0);
    // Still the starting value, so the two refusals used no number.
    QCOMPARE(st.db.settings.counters.GFisNo, 1);
}

// The question asks whether to cancel: "Yes" gives up the save, "No" keeps the zero weight. Enter
// must land on the cancelling answer, so a hurried key press stores nothing. The rows column is
// the number of entries stored and also of ticket numbers used.
void TestTG1Dlg::zeroWeight_data()
{
    QTest::addColumn<QByteArray>("packet"); // empty: nothing weighed, the design "00000"
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("rows");
    QTest::newRow("design, cancel") << QByteArray() << "Yes" << 0;
    QTest::newRow("design, Enter cancels") << QByteArray() << "Enter" << 0;
    QTest::newRow("zero reading, Enter cancels") << QByteArray("0000000") << "Enter" << 0;
    QTest::newRow("design, keep") << QByteArray() << "No" << 1;
    QTest::newRow("zero reading, keep") << QByteArray("0000000") << "No" << 1;
}

void TestTG1Dlg::zeroWeight()
{
    QFETCH(QByteArray, packet);
    QFETCH(QString, answer);
    QFETCH(int, rows);
    EntryStation st;
    TG1Dlg *w = st.open();
    // Without a packet the label still has its design text, which must lead to the same question
    // as a weighed zero.
    if (!packet.isEmpty())
        st.weigh(packet);
    st.typePlate(QStringLiteral("06 ZR 1"));
    QString text;
    if (answer == QLatin1String("Enter")) {
        // The key goes to the box and not to a button, so it is the default button that answers.
        whenModalShows([&text](QWidget *box) {
            text = qobject_cast<QMessageBox *>(box)->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
    } else {
        answerModal(answer, &text);
    }
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton1"), Qt::LeftButton);
    QCOMPARE(text, EntrySave::ZeroWeightQuestion);
    QCOMPARE(st.db.count(QStringLiteral("G1IndexData")), rows);
    QCOMPARE(st.db.settings.counters.GFisNo, 1 + rows); // a cancelled save uses no number
    // There is a row to read only when the zero was kept.
    if (rows)
        QCOMPARE(cell(st.db, QStringLiteral("Kg"), QStringLiteral("06 ZR 1")).toDouble(), 0.0);
}

void TestTG1Dlg::vehicleInside_data()
{
    QTest::addColumn<bool>("overwrite");
    QTest::newRow("declined") << false;
    QTest::newRow("accepted") << true;
}

// Saves a plate that already has a row, once declining and once accepting the overwrite. In both
// cases one row remains and one ticket number is used up.
void TestTG1Dlg::vehicleInside()
{
    QFETCH(bool, overwrite);
    EntryStation st;
    st.db.settings.counters.GFisNo = 10;
    st.addInside(QStringLiteral("34 AB 1"), 5000);
    TG1Dlg *w = st.open();
    st.weigh("0007000");
    // Typed without spaces and in small letters, it must still be found as "34 AB 1".
    st.typePlate(QStringLiteral("34ab1"));
    QString question;
    QString notice;
    // Answers the question by its button text. When the overwrite is declined a notice follows, so
    // its answer is arranged before the button is clicked.
    whenModalShows([&](QWidget *box) {
        question = qobject_cast<QMessageBox *>(box)->text();
        if (!overwrite)
            answerModal(QStringLiteral("OK"), &notice);
        for (QAbstractButton *b : box->findChildren<QAbstractButton *>()) {
            // The "&" that marks the Alt letter is taken out, so the caption compares equal with
            // or without one.
            if (b->text().remove(QLatin1Char('&')) ==
                (overwrite ? QStringLiteral("EVET") : QStringLiteral("VAZGEÇ")))
                b->click();
        }
    });
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton1"), Qt::LeftButton);
    QCOMPARE(question, EntrySave::OverwriteQuestion);
    // The number is used either way, in memory and in the settings file.
    QCOMPARE(st.db.settings.counters.GFisNo, 11);
    // Read from the file as well, so that the number is not given out again after a restart.
    QCOMPARE(st.db.ini.readInteger(QStringLiteral("Tarti"), QStringLiteral("GFisNo"), 0), 11);
    QCOMPARE(control<QLabel>(w, "FisLabel")->text(), QStringLiteral("12"));
    QCOMPARE(st.db.count(QStringLiteral("G1IndexData")), 1);
    QCOMPARE(cell(st.db, QStringLiteral("Kg"), QStringLiteral("34 AB 1")).toDouble(),
             overwrite ? 7000.0 : 5000.0);
    // 10 + 1 gives G11 for the new entry; a declined overwrite leaves the G17 that the row already
    // had.
    QCOMPARE(cell(st.db, QStringLiteral("Fisno"), QStringLiteral("34 AB 1")),
             overwrite ? QStringLiteral("G11") : QStringLiteral("G17"));
    if (!overwrite)
        QCOMPARE(notice, EntrySave::OverwriteDeclinedMessage);
}

// Clicks the save-and-print button twice: first on a declined overwrite, which must leave no
// output, then on a new plate, which must print.
void TestTG1Dlg::saveAndPrint_printsOnlyAfterSave()
{
    EntryStation st;
    // Sends the ticket to LptDevice, a path the test can read back as a file.
    st.db.settings.ticketPrint.PRaporLpt = true;
    st.db.settings.counters.GFisNo = 99;
    // The names in square brackets are replaced by the values of the entry when the ticket is
    // printed.
    st.home().write(QStringLiteral("Label/Tovrelt_G_TR.klp"), "FIS [FISNO]\nPLAKA [PLAKANO]\nKG [TARTIM1]\n");
    st.addInside(QStringLiteral("34 AB 1"), 5000);
    const QString lpt = st.db.settings.ticketPrint.LptDevice;
    TG1Dlg *w = st.open();
    st.weigh("0012340");

    // A save that stores nothing prints nothing.
    st.typePlate(QStringLiteral("34 AB 1"));
    // Two boxes come one after the other, so the answer for the second is arranged from inside the
    // first.
    whenModalShows([](QWidget *question) {
        answerModal(QStringLiteral("OK")); // the notice that follows the declined overwrite
        for (QAbstractButton *b : question->findChildren<QAbstractButton *>()) {
            if (b->text().remove(QLatin1Char('&')) == QStringLiteral("VAZGEÇ"))
                b->click();
        }
    });
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton3"), Qt::LeftButton);
    // Waits until no box is left before it looks at the results.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(!QFile::exists(lpt));
    QCOMPARE(control<QComboBox>(w, "ComboBox_Plaka")->currentText(), QStringLiteral("34 AB 1"));

    // A saved entry prints its ticket on the printer port, then the plate box is emptied.
    QTRY_VERIFY_WITH_TIMEOUT(control<QPushButton>(w, "AdvGlowButton3")->isEnabled(), 4000);
    st.typePlate(QStringLiteral("06 yeni 7"));
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton3"), Qt::LeftButton);
    // The save is checked before the print, so a failure names the step that went wrong.
    QVERIFY2(w->lastSave().saved(), qPrintable(QString::number(int(w->lastSave().outcome))));
    QVERIFY2(w->lastPrint().ok, qPrintable(w->lastPrint().error));
    QFile printed(lpt);
    QVERIFY(printed.open(QIODevice::ReadOnly));
    const QByteArray bytes = printed.readAll();
    // The declined overwrite took 100 (99 + 1), so the first ticket really printed is 101.
    QVERIFY2(bytes.contains("FIS 101"), bytes.constData());
    QVERIFY2(bytes.contains("PLAKA 06 YENI 7 \r\n"), bytes.constData());
    QVERIFY2(bytes.contains("     12340Kg."), bytes.constData());
    // Saving with a ticket empties the plate box, unlike the plain save, which keeps the plate.
    QVERIFY(control<QComboBox>(w, "ComboBox_Plaka")->currentText().isEmpty());
    // The vehicle that was inside from the start and the new one.
    QCOMPARE(st.db.count(QStringLiteral("G1IndexData")), 2);
}

// Crosses the two save buttons with the two ways of closing, because each pair takes its own path
// through save, print and close.
void TestTG1Dlg::saveThenCloseAtOnce_data()
{
    QTest::addColumn<QString>("save");  // the save button
    QTest::addColumn<QString>("close"); // the close button, or "" for the host's close (F2, F3)
    QTest::newRow("Kayıt, then Kapat") << "AdvGlowButton1"
                                       << "AdvGlowButton8";
    QTest::newRow("Kayıt, then F3") << "AdvGlowButton1"
                                    << "";
    QTest::newRow("Fiş ve Kaydet, then Kapat") << "AdvGlowButton3"
                                               << "AdvGlowButton8";
    QTest::newRow("Fiş ve Kaydet, then F3") << "AdvGlowButton3"
                                            << "";
}

// A close that comes right after a save must lose neither the row nor the ticket.
void TestTG1Dlg::saveThenCloseAtOnce()
{
    QFETCH(QString, save);
    QFETCH(QString, close);
    EntryStation st;
    st.db.settings.ticketPrint.PRaporLpt = true;
    st.db.settings.counters.GFisNo = 6;
    st.home().write(QStringLiteral("Label/Tovrelt_G_TR.klp"), "FIS [FISNO]\nPLAKA [PLAKANO]\n");
    // The returned pointer is not kept, because the window is deleted during the test; st.window
    // turns null when that happens.
    st.open();
    st.weigh("0012340");
    st.typePlate(QStringLiteral("34 KPT 1"));

    // The operator closes the window at once, while the saved notice shows.
    st.saveThenClose(save, close);
    // The window goes away later, from the event loop, so the test waits for it.
    QTRY_VERIFY(st.window.isNull());

    QCOMPARE(st.db.count(QStringLiteral("G1IndexData")), 1);
    QCOMPARE(cell(st.db, QStringLiteral("Kg"), QStringLiteral("34 KPT 1")).toDouble(), 12340.0);
    QFile printed(st.db.settings.ticketPrint.LptDevice);
    // Only the save-and-print button leaves a ticket, numbered 6 + 1 = 7; after the plain save the
    // printer file must not exist.
    if (save == QLatin1String("AdvGlowButton3")) {
        QVERIFY(printed.open(QIODevice::ReadOnly));
        QVERIFY(printed.readAll().contains("FIS 7"));
    } else {
        QVERIFY(!printed.exists());
    }
}

void TestTG1Dlg::closeDuringSaveQuestion_savesThenCloses()
{
    // The window is asked to close while the save's zero-weight question is open: the save ends
    // as answered, then the window closes.
    EntryStation st;
    TG1Dlg *w = st.open();
    // With this attribute a completed close deletes the window, which is how the test sees that it
    // closed.
    w->setAttribute(Qt::WA_DeleteOnClose);
    st.weigh("0000000");
    st.typePlate(QStringLiteral("34 SIF 1"));
    // close() returns false inside the question. The request must be remembered, since nothing
    // asks again after the answer.
    whenModalShows([w](QWidget *question) {
        QVERIFY(!w->close()); // held back while the question is open
        qobject_cast<QMessageBox *>(question)->button(QMessageBox::No)->click(); // keep 0 kg
    });
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton1"), Qt::LeftButton);
    QTRY_VERIFY(st.window.isNull());
    // The zero kept by the answer is in the table, so the close did not cut the save short.
    QCOMPARE(cell(st.db, QStringLiteral("Kg"), QStringLiteral("34 SIF 1")).toDouble(), 0.0);
    QCOMPARE(st.db.count(QStringLiteral("G1IndexData")), 1);
}

void TestTG1Dlg::closeWhileDialogOpen_closesAfterIt_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("manual weight") << "manual";
    QTest::newRow("axle window") << "axle";
}

// The same delayed close as during a save question, here for the two dialogs that change the
// weight.
void TestTG1Dlg::closeWhileDialogOpen_closesAfterIt()
{
    QFETCH(QString, command);
    EntryStation st;
    // Without ElGir the double click would open no dialog, and there would be nothing to hold the
    // close back.
    st.db.settings.behaviour.ElGir = true;
    TG1Dlg *w = st.open();
    w->setAttribute(Qt::WA_DeleteOnClose);
    st.weigh("0012340");
    bool held = false;
    closeWhenDialogShows(w, &held);
    if (command == QLatin1String("manual"))
        QTest::mouseDClick(control<QLabel>(w, "ilkTart"), Qt::LeftButton);
    else
        w->AdvGlowButton2Click();
    // Confirms that a close was tried and refused while the dialog was up; without it the test
    // could pass on an ordinary close.
    QVERIFY(held);
    QTRY_VERIFY(st.window.isNull());
}

// Tries the same double click with ElGir off and then on, in one window, so the setting must be
// read at each click and not just at opening.
void TestTG1Dlg::manualWeight_onlyWithElGir()
{
    EntryStation st;
    TG1Dlg *w = st.open();
    QCOMPARE(control<QLabel>(w, "ilkTart")->toolTip(), QStringLiteral("EL ILE GIRIŞ YASAK"));
    QTest::mouseDClick(control<QLabel>(w, "ilkTart"), Qt::LeftButton); // manual entry not allowed: no dialog
    // No source means that neither the scale nor a person has given a weight yet.
    QCOMPARE(w->weight().source, EntryWeight::Source::None);

    st.db.settings.behaviour.ElGir = true;
    st.db.settings.behaviour.TonliSayi = true;
    whenModalShows([](QWidget *dlg) {
        auto *edit = dlg->findChild<QLineEdit *>(QStringLiteral("Edit1"));
        QVERIFY(edit->text().isEmpty()); // "00000" is not offered
        QTest::keyClicks(edit, QStringLiteral("24500"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QTest::mouseDClick(control<QLabel>(w, "ilkTart"), Qt::LeftButton);
    // TonliSayi groups the digits. Read back as a plain decimal number this text would be 24.5, so
    // the save has to take its value from elsewhere.
    QCOMPARE(control<QLabel>(w, "ilkTart")->text(), QStringLiteral("24.500"));
    QVERIFY(st.session.Pass);
    st.typePlate(QStringLiteral("06 EL 1"));
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton1"), Qt::LeftButton);
    // Stored from the typed number, not from the grouped text.
    QCOMPARE(cell(st.db, QStringLiteral("Kg"), QStringLiteral("06 EL 1")).toDouble(), 24500.0);
}

void TestTG1Dlg::manualWeight_offersTheReadingNumber_data()
{
    // The rows come from a shared helper, which must supply the columns tonnes, packet, offered
    // and stored that the test fetches.
    addManualWeightRows();
}

// Checks that the dialog starts from the number behind the label, and that the same weight reaches
// the table with grouping on or off.
void TestTG1Dlg::manualWeight_offersTheReadingNumber()
{
    QFETCH(bool, tonnes);
    QFETCH(QByteArray, packet);
    QFETCH(QString, offered);
    QFETCH(double, stored);
    EntryStation st;
    st.db.settings.behaviour.ElGir = true;
    st.db.settings.behaviour.TonliSayi = tonnes;
    TG1Dlg *w = st.open();
    st.weigh(packet);
    QString shown;
    enterInManualWeightDialog(&shown);
    QTest::mouseDClick(control<QLabel>(w, "ilkTart"), Qt::LeftButton);
    QCOMPARE(shown, offered);
    // Once confirmed in the dialog the weight counts as typed, even though the number offered came
    // from a packet.
    QCOMPARE(w->weight().source, EntryWeight::Source::Manual);
    st.typePlate(QStringLiteral("06 EL 2"));
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton1"), Qt::LeftButton);
    QCOMPARE(cell(st.db, QStringLiteral("Kg"), QStringLiteral("06 EL 2")).toDouble(), stored);
}

// Weighs a vehicle axle by axle: each click in the axle window takes the current reading into the
// sum, and closing hands the sum to the entry window.
void TestTG1Dlg::axleWindow_sumsReadings_refusesZeroAxles()
{
    EntryStation st;
    st.db.settings.behaviour.TSistem = true;
    // Two axles, so a third reading has no place to go.
    st.db.settings.behaviour.DingSay = 2;
    TG1Dlg *w = st.open();
    QVERIFY(!control<QPushButton>(w, "AdvGlowButton2")->isHidden());
    QString first;
    QString total;
    // Runs while the axle window is open. The texts are copied out because the dialog may be gone
    // once the outer click returns.
    whenModalShows([&](QWidget *dlg) {
        auto *ax = qobject_cast<TFormAx3 *>(dlg);
        QVERIFY(ax);
        st.weigh("0006000");
        QCOMPARE(control<QLabel>(ax, "SonTart")->text(), QStringLiteral("6000"));
        control<QPushButton>(ax, "AdvGlowButton1")->click();
        st.weigh("0008500");
        control<QPushButton>(ax, "AdvGlowButton1")->click();
        st.weigh("0009999");
        // 6000 + 8500 = 14500; had 9999 been added, the total would be 24499.
        control<QPushButton>(ax, "AdvGlowButton1")->click(); // a third axle of two: nothing changes
        first = control<QLabel>(ax, "TartAx1")->text();
        total = control<QLabel>(ax, "AxTart")->text();
        QCOMPARE(control<QLabel>(ax, "TartAx3")->text(), QStringLiteral("0"));
        QCOMPARE(control<QLabel>(ax, "Label6")->text(), QStringLiteral("2"));
        control<QPushButton>(ax, "AdvGlowButton4")->click();
    });
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton2"), Qt::LeftButton);
    QCOMPARE(first, QStringLiteral("6000"));
    QCOMPARE(total, QStringLiteral("14500"));
    QCOMPARE(control<QLabel>(w, "ilkTart")->text(), QStringLiteral("14500"));
    // Green sets a summed weight apart from a direct reading, which is dark blue or dark red.
    QCOMPARE(control<QLabel>(w, "ilkTart")->palette().color(QPalette::WindowText), QColor(Qt::green));
    QCOMPARE(w->weight().value, std::optional<double>(14500));

    // Opened and closed at once: the weight becomes 0.
    whenModalShows([](QWidget *dlg) { dlg->close(); });
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton2"), Qt::LeftButton);
    QCOMPARE(control<QLabel>(w, "ilkTart")->text(), QStringLiteral("0"));

    // No axles: refused with a message, the weight stays.
    st.db.settings.behaviour.DingSay = 0;
    QString text;
    answerModal(QStringLiteral("OK"), &text);
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton2"), Qt::LeftButton);
    // Here the weight is still the 0 of the step before, since no axle window came up to change
    // it.
    QCOMPARE(text, TFormAx3::NoAxlesMessage);
    QCOMPARE(control<QLabel>(w, "ilkTart")->text(), QStringLiteral("0"));
}

// An error while the port is open must be shown, start the timer and close the port; a new window
// must then be able to open it again.
void TestTG1Dlg::portError_shownInPanel19_portClosedOnClose()
{
    EntryStation st;
    TG1Dlg *w = st.open();
    QVERIFY(st.channel->isOpen());
    st.channel->fail(QSerialPort::ResourceError, QStringLiteral("Input/output error"));
    QVERIFY(!control<QLabel>(w, "Panel19")->text().isEmpty());
    QVERIFY(control<QTimer>(w, "TimerHata")->isActive());
    QCOMPARE(control<QTimer>(w, "TimerHata")->interval(), 4300);
    QVERIFY(!st.channel->isOpen());
    // The next opening of the window opens the port again; closing the window closes it.
    delete st.window.data();
    TG1Dlg *again = st.open();
    QVERIFY(st.channel->isOpen());
    QVERIFY(again->close());
    QVERIFY(!st.channel->isOpen());
    // Closing also clears the mark in the session, which would otherwise go on reporting an open
    // entry window.
    QVERIFY(!st.session.EntryDialogOpen);
}

// A reading counts only while packets keep coming. The test makes it old in two ways, by time and
// by a port error, and then shows that a typed weight does not depend on the scale.
void TestTG1Dlg::staleWeight_notShownAndNotSaved_typedWeightStillSaves()
{
    EntryStation st;
    TG1Dlg *w = st.open();
    // The link takes its time from this variable, so the test moves the clock instead of waiting.
    qint64 now = 0;
    st.scale->setClock([&now] { return now; });
    st.weigh("0012340");
    QCOMPARE(control<QLabel>(w, "ilkTart")->text(), QStringLiteral("12340"));

    // Exactly the limit already counts as old, not just the time beyond it.
    now += ScaleLink::StaleAfterMs;
    // Asks for the check directly; the clock has moved, but no real time has passed.
    st.scale->checkReadingCurrent();
    QCOMPARE(control<QLabel>(w, "ilkTart")->text(), LiveWeight::NotCurrentText);
    QCOMPARE(control<QLabel>(w, "ilkTart")->palette().color(QPalette::WindowText), QColor(Qt::gray));
    QCOMPARE(st.saveAnswered(QStringLiteral("06 ST 1")), LiveWeight::StaleMessage);
    QCOMPARE(st.db.count(QStringLiteral("G1IndexData")), 0);
    // The refusal comes before a ticket number is taken.
    QCOMPARE(st.db.settings.counters.GFisNo, 1);

    // The reading comes back, then the cable is pulled: refused again.
    st.weigh("0012340");
    QCOMPARE(control<QLabel>(w, "ilkTart")->text(), QStringLiteral("12340"));
    QCOMPARE(control<QLabel>(w, "ilkTart")->palette().color(QPalette::WindowText), QColor(Qt::darkBlue));
    st.channel->fail(QSerialPort::ResourceError, QStringLiteral("Input/output error"));
    // A port error makes the reading old at once, with the clock standing still.
    QCOMPARE(control<QLabel>(w, "ilkTart")->text(), LiveWeight::NotCurrentText);

    // A weight typed by hand is saved while the scale is silent.
    st.db.settings.behaviour.ElGir = true;
    whenModalShows([](QWidget *dlg) {
        auto *edit = dlg->findChild<QLineEdit *>(QStringLiteral("Edit1"));
        QTest::keyClicks(edit, QStringLiteral("9000"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QTest::mouseDClick(control<QLabel>(w, "ilkTart"), Qt::LeftButton);
    // The plate box still holds "06 ST 1" from the refused save, so only the weight had to be
    // typed.
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton1"), Qt::LeftButton);
    QCOMPARE(cell(st.db, QStringLiteral("Kg"), QStringLiteral("06 ST 1")).toDouble(), 9000.0);
}

// A scale repeats its packet all the time, so a repeat must not wipe out a typed weight; a
// different reading must.
void TestTG1Dlg::typedWeight_keptWhileTheReadingRepeats()
{
    EntryStation st;
    st.db.settings.behaviour.ElGir = true;
    TG1Dlg *w = st.open();
    st.weigh("0012340");
    whenModalShows([](QWidget *dlg) {
        auto *edit = dlg->findChild<QLineEdit *>(QStringLiteral("Edit1"));
        // The dialog opens with the reading already filled in, so it is cleared before typing.
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("15000"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QTest::mouseDClick(control<QLabel>(w, "ilkTart"), Qt::LeftButton);
    // The same 12340 as before the dialog: nothing on the scale has changed, so 15000 stays.
    st.weigh("0012340");
    QCOMPARE(control<QLabel>(w, "ilkTart")->text(), QStringLiteral("15000"));
    QCOMPARE(w->weight().value, std::optional<double>(15000));
    // 12400 differs from the last reading, so the scale takes over again and the typed weight is
    // dropped.
    st.weigh("0012400");
    QCOMPARE(control<QLabel>(w, "ilkTart")->text(), QStringLiteral("12400"));
    QCOMPARE(w->weight().source, EntryWeight::Source::Scale);
}

// PRaporLpt is not set here, so the ticket goes through the station's QPrinter instead of the
// printer port.
void TestTG1Dlg::print_goesThroughTheSharedPrinter()
{
    EntryStation st;
    st.home().write(QStringLiteral("Label/Tovrelt_G_TR.klp"), "FIS [FISNO]\n");
    const QString pdf = st.home().file(QStringLiteral("shared.pdf"));
    // Written as a PDF file, so the test needs no printer.
    st.qprinter.setOutputFormat(QPrinter::PdfFormat);
    st.qprinter.setOutputFileName(pdf);
    TG1Dlg *w = st.open();
    st.weigh("0012340");
    st.typePlate(QStringLiteral("06 PR 1"));
    QTest::mouseClick(control<QPushButton>(w, "AdvGlowButton3"), Qt::LeftButton);
    QVERIFY2(w->lastPrint().ok, qPrintable(w->lastPrint().error));
    QVERIFY(QFileInfo(pdf).size() > 0);
}

void TestTG1Dlg::screenshots_data()
{
    QTest::addColumn<QString>("dil");
    QTest::newRow("tr") << "TR";
    QTest::newRow("ar") << "AR";
}

// Besides the picture it checks the layout direction, the unit text and the Alt letters, so it is
// useful without a folder for pictures too.
void TestTG1Dlg::screenshots()
{
    QFETCH(QString, dil);
    EntryStation st(dil);
    // Both options are switched on before opening so that the picture includes the controls that
    // depend on them.
    st.db.settings.behaviour.TSistem = true;
    st.db.settings.devices.KameraVar = true;
    st.addInside(QStringLiteral("34 AB 1"), 12340);
    TG1Dlg *w = st.open();
    w->resize(1100, 720);
    w->show();
    st.weigh("0012340");
    st.typePlate(QStringLiteral("06 ABC 42"));
    QCOMPARE(w->layoutDirection(), dil == QLatin1String("AR") ? Qt::RightToLeft : Qt::LeftToRight);
    // The unit beside the weight reads "Kg." in its own order, in both directions.
    const QLabel *unit = control<QLabel>(w, dil == QLatin1String("AR") ? "Label6" : "Label10");
    QVERIFY(unit->isVisibleTo(w));
    // The marks that keep the text in its own order are invisible but count as characters, so they
    // are removed before comparing.
    QCOMPARE(RemoveIsolation(unit->text()).trimmed(), QStringLiteral("Kg."));
    if (dil == QLatin1String("AR"))
        QVERIFY(unit->text().contains(IsolateLeftToRight(QStringLiteral("Kg."))));
    // No two commands share an Alt letter.
    const QString clash = sharedAccelerator(w);
    QVERIFY2(clash.isEmpty(), qPrintable(clash));

    const QString dir = qEnvironmentVariable("TOVRELT_SCREENSHOTS");
    if (!dir.isEmpty())
        QVERIFY(w->grab().save(dir + QStringLiteral("/tg1dlg_") + dil + QStringLiteral(".png")));
}

// The .moc file below holds the code for the slots, which Qt Test finds by name through the
// meta-object.
TOVRELT_TEST_MAIN(TestTG1Dlg)
#include "test_tg1dlg.moc"

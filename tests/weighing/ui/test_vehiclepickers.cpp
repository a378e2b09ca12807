/*
 * Drives the exit window through its two pickers, one listing entry weighings from G1IndexData and
 * one listing fixed tares from SabitData, and checks what reaches the window and then the
 * database. A test fills a Station with rows, opens the window, usually feeds it a scale packet,
 * and clicks the button that opens a picker. What happens inside the picker is registered with
 * whenModalShows before that click, and the results are read after the click has returned.
 * Expected values hang on the stored row, the live weight and the loading or unloading setting.
 * Rows are found by their stored Id, because row numbers change with sorting.
 */
#include "formcontrol.h"
#include "modalanswer.h"
#include "sqlgridmodel.h"
#include "tc1dlg.h"
#include "tg2dlg.h"
#include "tg3dlg.h"
#include "tsabit_d.h"
#include "tsabitdlg.h"
#include "tsabitdlg_1.h"
#include "weighingstation.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// An exit window of a station that loads (or unloads) with the pickers' tables filled: two entry
// weighings of one plate, one of another, and fixed-tare vehicles (one without a plate).
struct Station : WeighingStation<TC1Dlg>
{
    explicit Station(bool loading = true, const QString &dil = QStringLiteral("TR"))
        : WeighingStation(dil, nullptr, [](bool open) {
              // Both flags follow the one argument, so the exit window's two marks agree whether
              // it is open or closed.
              ScaleWindows w;
              w.C1Dlg = w.C1Bool = open;
              return w;
          })
    {
        // Decides the sign of the net for an entry weighing: loading expects the second weight to
        // be the heavier, unloading the first.
        db.settings.behaviour.Yukleme = loading;
        // The waybill typed on the entry stays the vehicle's: no new exit number replaces it.
        db.settings.reports.C_IrGor = false;
        scale->PortBak(PortBakSettings{});
    }

    // Hides the base's function of the same name, hence the qualified call inside. The date is
    // stored as the text given, so callers may pass either "2026-12-15" or "01.01.2026".
    void addInside(const QString &plate, double kg, const QString &ticket, const QString &waybill,
                   const QString &date = QStringLiteral("2026-12-15"))
    {
        WeighingStation::addInside(plate, kg,
                                   {{QStringLiteral("Fisno"), ticket},
                                    {QStringLiteral("Irno"), waybill},
                                    {QStringLiteral("SAd"), QStringLiteral("ALİ VELİ")},
                                    {QStringLiteral("KAd"), QStringLiteral("AHMET")},
                                    {QStringLiteral("GTarih"), date},
                                    {QStringLiteral("GSaat"), QStringLiteral("08:15:00")}});
    }
    // The driver, time and ticket differ from those addInside writes, so a checked field shows
    // which table it came from. Tares added here differ from each other only in plate, weight and
    // waybill.
    void addTare(const QString &plate, double kg, const QString &waybill = QStringLiteral("S9"))
    {
        const DbResult r = db.db->insertChecked(QStringLiteral("SabitData"),
                                                {{QStringLiteral("Plaka"), plate},
                                                 {QStringLiteral("Kg"), kg},
                                                 {QStringLiteral("Fisno"), QStringLiteral("41")},
                                                 {QStringLiteral("Irno"), waybill},
                                                 {QStringLiteral("SAd"), QStringLiteral("HASAN")},
                                                 {QStringLiteral("KAd"), QStringLiteral("VELİ")},
                                                 {QStringLiteral("GeYer"), QStringLiteral("OCAK 2")},
                                                 {QStringLiteral("Firma"), QStringLiteral("ACME")},
                                                 {QStringLiteral("GTarih"), QStringLiteral("15.12.2026")},
                                                 {QStringLiteral("GSaat"), QStringLiteral("07:00:00")}});
        // Ends the program on a failed insert. A QVERIFY would only return from this helper, and
        // the test would go on without its row.
        if (!r.ok())
            qFatal("%s", qPrintable(r.message));
    }

    // Call it after the rows and settings are in place. The timer's handler is run by hand once,
    // so its work is done on return and does not wait for the event loop.
    TC1Dlg *open()
    {
        window = new TC1Dlg(*ctx);
        window->Timer1Timer();
        return window;
    }
    // Frames the digits as the scale sends them: a 0x02 byte, the weight, then CR LF. The packet
    // "0032000" appears in the window as 32000.
    void weigh(const QByteArray &packet) { channel->receive("\x02" + packet + "\r\n"); }
};

QColor textColour(const QWidget *w)
{
    return w->palette().color(QPalette::WindowText);
}

// A single-shot timer that is still active means the loader is yet to run; once fired it turns
// inactive. Repeating timers are ignored. A picker without a pending timer counts as loaded, so
// callers wait for the rows first.
bool loaderRan(const QWidget *picker)
{
    for (const QTimer *t : picker->findChildren<QTimer *>())
        if (t->isSingleShot() && t->isActive())
            return false;
    return true;
}

// Waits for a picker's rows, chooses the row with `id` and presses its hand-over button.
void pickRow(QWidget *picker, int idColumn, int id, const char *button)
{
    auto *grid = picker->findChild<QTableView *>();
    QVERIFY(grid);
    QTRY_VERIFY(grid->model()->rowCount() > 0);
    // The picker's loader has run (it sizes the columns).
    QTRY_VERIFY(loaderRan(picker));
    // Both pickers look alike (the grid's own font) and show every header whole (checked once the
    // picker is closed).
    const bool ownFont = grid->font() == QTableView().font();
    QString cut;
    // A section narrower than its size hint cuts its title. Hidden columns are skipped, and the
    // titles found are gathered so that a failure names them.
    const QHeaderView *header = grid->horizontalHeader();
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c) && header->sectionSize(c) < header->sectionSizeHint(c))
            cut += grid->model()->headerData(c, Qt::Horizontal).toString() + u' ';
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        // Compares the stored value, not the cell's text, which may carry isolation marks. The
        // model is asked rather than the view, so it makes no difference whether the Id column is
        // shown.
        if (grid->model()->index(r, idColumn).data(SqlGridModel::ValueRole).toInt() == id) {
            grid->setCurrentIndex(grid->model()->index(r, 0));
            break;
        }
    }
    picker->findChild<QPushButton *>(QLatin1String(button))->click();
    // Checked only now because a failed QVERIFY returns at once; before the button press it would
    // leave the picker open and the click that opened it still waiting.
    QVERIFY(ownFont);
    QVERIFY2(cut.isEmpty(), qPrintable(cut));
}

} // namespace

// QtTest runs a slot once for each row of the slot with the same name ending in _data. Each picker
// test builds its own Station.
class TestVehiclePickers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Registered once before the first test, so that values of these types can travel through
        // queued signals.
        qRegisterMetaType<ScalePacketRoute>();
        qRegisterMetaType<ScaleLinkError>();
    }

    // "stored" is the weight in the picked row and "packet" the one on the scale; "first", "live"
    // and "net" are the label texts expected from them. "warning" is set exactly in the rows with
    // a negative net.
    void pickers_handChosenRowToExitWindow_data()
    {
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("fixedTare");
        QTest::addColumn<double>("stored"); // entry weight or tare
        QTest::addColumn<QByteArray>("packet");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("live");
        QTest::addColumn<QString>("net");
        QTest::addColumn<bool>("warning");

        // Loading: live minus first, 32000 - 14500 = 17500.
        QTest::newRow("inside, loading") << true << false << 14500.0 << QByteArray("0032000") << "14500"
                                         << "32000"
                                         << "17500" << false;
        // Unloading: the vehicle came in full, so the net is first minus live, again 32000 - 14500
        // = 17500.
        QTest::newRow("inside, unloading") << false << false << 32000.0 << QByteArray("0014500") << "32000"
                                           << "14500"
                                           << "17500" << false;
        // The vehicle leaves heavier than it came although it unloads: 14500 - 16000 = -1500.
        QTest::newRow("inside, unloading heavier")
            << false << false << 14500.0 << QByteArray("0016000") << "14500"
            << "16000"
            << "-1500" << true;
        QTest::newRow("inside, loading lighter")
            << true << false << 16000.0 << QByteArray("0014500") << "16000"
            << "14500"
            << "-1500" << true;
        // The tare is subtracted from the live weight: 30000 - 12340 = 17660.
        QTest::newRow("fixed tare, loading") << true << true << 12340.0 << QByteArray("0030000") << "12340"
                                             << "30000"
                                             << "17660" << false;
        // Unloading: the tare is the empty vehicle and the scale's weight stays the live one.
        QTest::newRow("fixed tare, unloading") << false << true << 12340.0 << QByteArray("0030000") << "12340"
                                               << "30000"
                                               << "17660" << false;
        // The direction does not turn the subtraction round for a fixed tare: 30000 - 31000 stays
        // -1000.
        QTest::newRow("fixed tare heavier, unloading")
            << false << true << 31000.0 << QByteArray("0030000") << "31000"
            << "30000"
            << "-1000" << true;
    }

    void pickers_handChosenRowToExitWindow()
    {
        QFETCH(bool, loading);
        QFETCH(bool, fixedTare);
        QFETCH(double, stored);
        QFETCH(QByteArray, packet);
        QFETCH(QString, first);
        QFETCH(QString, live);
        QFETCH(QString, net);
        QFETCH(bool, warning);

        const QString plate = QStringLiteral("34 ABC 123");
        Station st(loading);
        // A vehicle with another plate shares the table, so handing over the wrong row shows in
        // the plate. In the fixed-tare rows this entry must also survive the save.
        st.addInside(QStringLiteral("06 XY 1"), 9000, QStringLiteral("G1"), QStringLiteral("W1"));
        int id = 0;
        if (fixedTare) {
            st.addTare(QStringLiteral("06 XY 1"), 5000, QStringLiteral("S1"));
            st.addTare(plate, stored, QStringLiteral("S9"));
            id = st.db.scalar(QStringLiteral("SELECT Id FROM SabitData WHERE Plaka = ?"), {plate}).toInt();
        } else {
            // Two entries of the plate: the picker hands over the chosen one, not the first.
            st.addInside(plate, 1, QStringLiteral("G7"), QStringLiteral("W7"), QStringLiteral("01.01.2026"));
            st.addInside(plate, stored, QStringLiteral("G8"), QStringLiteral("W8"));
            // Looked up by ticket because the plate matches two entries. Taking G7 by mistake
            // would show a first weight of 1 and the waybill W7.
            id = st.db.scalar(QStringLiteral("SELECT Id FROM G1IndexData WHERE Fisno = 'G8'")).toInt();
        }
        // Differs from the tare's own waybill S9, so the field shows which of the two sources was
        // used.
        st.db.settings.counters.CIrno = 70;
        TC1Dlg *w = st.open();
        st.weigh(packet);

        // The handler has to be in place before the click, which returns only once the picker has
        // closed. It may capture locals by reference because it runs during that click.
        whenModalShows([&](QWidget *picker) {
            if (fixedTare)
                pickRow(picker, FixedTareList::Id, id, "AdvGlowButton3");
            else
                pickRow(picker, VehiclesInside::Id, id, "AdvGlowButton3");
        });
        (fixedTare ? control<QPushButton>(w, "AdvGlowButton8") : control<QPushButton>(w, "AdvGlowButton3"))
            ->click();

        QCOMPARE(control<QComboBox>(w, "ComboBox_Plaka")->currentText(), plate);
        // A fixed-tare vehicle leaves today on the waybill counter; the tare's own date and
        // waybill ("S9") belong to the weighing that stored it.
        const QString waybill = fixedTare ? QStringLiteral("70") : QStringLiteral("W8");
        const QDate entryDate = fixedTare ? QDate::currentDate() : QDate(2026, 12, 15);
        QCOMPARE(control<QLineEdit>(w, "SiraNoBox")->text(), waybill);
        QCOMPARE(control<QLabel>(w, "GFisLabel")->text(),
                 fixedTare ? QStringLiteral("41") : QStringLiteral("G8"));
        QCOMPARE(control<QDateEdit>(w, "DateTimePicker1")->date(), entryDate);
        // The date can be edited only for a fixed tare; for an entry weighing it stays that of the
        // entry.
        QCOMPARE(control<QDateEdit>(w, "DateTimePicker1")->isEnabled(), fixedTare);
        QCOMPARE(control<QLineEdit>(w, "G_S_Edit")->text(),
                 fixedTare ? QStringLiteral("07:00:00") : QStringLiteral("08:15:00"));
        QCOMPARE(control<QComboBox>(w, "SoferBox")->currentText(),
                 fixedTare ? QStringLiteral("HASAN") : QStringLiteral("ALİ VELİ"));
        QCOMPARE(control<QLabel>(w, "IlkTart")->text(), first);
        QCOMPARE(control<QLabel>(w, "SonTart")->text(), live);
        QCOMPARE(control<QLabel>(w, "NetTart")->text(), net);
        // The net is cyan when it is zero or more in these rows and yellow when it is negative.
        QCOMPARE(textColour(control<QLabel>(w, "NetTart")), warning ? QColor(Qt::yellow) : QColor(Qt::cyan));
        // Picking a fixed tare sets Pass; picking an entry weighing leaves it false.
        QCOMPARE(st.session.Pass, fixedTare);

        // The save stores what was handed over; a negative net only after the operator's Yes.
        if (warning)
            whenModalShows([](QWidget *box) {
                // Registered only for a negative net, since the other rows save without a
                // question.
                auto *question = qobject_cast<QMessageBox *>(box);
                QVERIFY(question);
                question->button(QMessageBox::Yes)->click();
            });
        w->AdvGlowButton2Click();
        QVERIFY2(w->lastSave() && w->lastSave()->saved(), qPrintable(st.errors().join(u'\n')));
        QCOMPARE(st.db.scalar(QStringLiteral("SELECT Irno FROM CIndexData")).toString(), waybill);
        QCOMPARE(st.db.scalar(QStringLiteral("SELECT GTarih FROM CIndexData")).toString(),
                 entryDate.toString(QStringLiteral("yyyy-MM-dd")));
        // A confirmed negative net is stored with its sign, for example -1500.
        QCOMPARE(st.db.scalar(QStringLiteral("SELECT NetKg FROM CIndexData")).toDouble(), net.toDouble());
        // Only the entry weighed out leaves: G7 of the same plate is still inside.
        QCOMPARE(
            st.db
                .scalar(QStringLiteral("SELECT COUNT(*) FROM G1IndexData WHERE Plaka = ? AND Fisno = 'G7'"),
                        {plate})
                .toInt(),
            fixedTare ? 0 : 1);
        // With fixed tares the single entry, G1, is untouched. Otherwise three entries were inside
        // and G8 has left, which leaves G1 and G7.
        QCOMPARE(st.db.count(QStringLiteral("G1IndexData")), fixedTare ? 1 : 2);
    }

    // Right to left (where a picker's cells carry isolation marks), the exit window takes the
    // stored values of the chosen row, never its display text.
    void pickers_rightToLeft_handOverStoredValues_data()
    {
        QTest::addColumn<bool>("fixedTare");
        QTest::newRow("vehicles inside") << false;
        QTest::newRow("fixed tares") << true;
    }

    void pickers_rightToLeft_handOverStoredValues()
    {
        QFETCH(bool, fixedTare);
        const QString plate = QStringLiteral("34 ABC 123");
        Station st(true, QStringLiteral("AR"));
        // Both tables hold both plates, so reading the wrong table shows in the driver and the
        // weight: ALİ VELİ with 14500 against HASAN with 12340.
        st.addInside(QStringLiteral("06 XY 1"), 9000, QStringLiteral("G1"), QStringLiteral("W1"));
        st.addInside(plate, 14500, QStringLiteral("G8"), QStringLiteral("W8"));
        st.addTare(QStringLiteral("06 XY 1"), 5000, QStringLiteral("S1"));
        st.addTare(plate, 12340, QStringLiteral("S9"));
        const int id = st.db
                           .scalar(fixedTare ? QStringLiteral("SELECT Id FROM SabitData WHERE Plaka = ?")
                                             : QStringLiteral("SELECT Id FROM G1IndexData WHERE Plaka = ?"),
                                   {plate})
                           .toInt();
        TC1Dlg *w = st.open();
        st.weigh("0030000");
        whenModalShows([&](QWidget *picker) {
            pickRow(picker, fixedTare ? int(FixedTareList::Id) : int(VehiclesInside::Id), id,
                    "AdvGlowButton3");
        });
        (fixedTare ? control<QPushButton>(w, "AdvGlowButton8") : control<QPushButton>(w, "AdvGlowButton3"))
            ->click();
        QCOMPARE(control<QComboBox>(w, "ComboBox_Plaka")->currentText(), plate);
        QCOMPARE(control<QComboBox>(w, "SoferBox")->currentText(),
                 fixedTare ? QStringLiteral("HASAN") : QStringLiteral("ALİ VELİ"));
        QCOMPARE(control<QLabel>(w, "IlkTart")->text(),
                 fixedTare ? QStringLiteral("12340") : QStringLiteral("14500"));
        // Both tares carry ticket 41, so for them this label could not tell which row was taken.
        if (!fixedTare)
            QCOMPARE(control<QLabel>(w, "GFisLabel")->text(), QStringLiteral("G8"));
    }

    // A sort after the choice reads the rows again: "AKTAR" hands nothing over until a row is
    // chosen again, and then the record chosen; in both pickers.
    void pickers_sortAfterChoice_handOverOnlyTheRecordChosen_data()
    {
        QTest::addColumn<bool>("fixedTare");
        QTest::newRow("vehicles inside") << false;
        QTest::newRow("fixed-tare vehicles") << true;
    }

    void pickers_sortAfterChoice_handOverOnlyTheRecordChosen()
    {
        QFETCH(bool, fixedTare);
        Station st;
        if (fixedTare) {
            // The two plates sort to opposite ends, so the chosen one is first in one order and
            // last in the other.
            st.addTare(QStringLiteral("06 AAA 01"), 9000);
            st.addTare(QStringLiteral("34 ZZZ 99"), 15000);
        } else {
            st.addInside(QStringLiteral("06 AAA 01"), 9000, QStringLiteral("G1"), QStringLiteral("W1"));
            st.addInside(QStringLiteral("34 ZZZ 99"), 15000, QStringLiteral("G2"), QStringLiteral("W2"));
        }
        const int aaa =
            st.db
                .scalar(QStringLiteral("SELECT Id FROM %1 WHERE Plaka = '06 AAA 01'")
                            .arg(fixedTare ? QStringLiteral("SabitData") : QStringLiteral("G1IndexData")))
                .toInt();
        // The two enums are different types; the casts give the conditional one common type.
        const int idColumn = fixedTare ? int(FixedTareList::Id) : int(VehiclesInside::Id);
        const int plateColumn = fixedTare ? int(FixedTareList::Plate) : int(VehiclesInside::Plate);
        TC1Dlg *w = st.open();
        st.weigh("0030000");
        bool stillOpen = false;
        whenModalShows([&](QWidget *picker) {
            auto *grid = picker->findChild<QTableView *>();
            QTRY_COMPARE(grid->model()->rowCount(), 2);
            QTRY_VERIFY(loaderRan(picker));
            // Searches by Id every time, because a row number found before a sort may belong to
            // the other vehicle after it.
            const auto chooseAaa = [&] {
                for (int r = 0; r < grid->model()->rowCount(); ++r)
                    if (grid->model()->index(r, idColumn).data(SqlGridModel::ValueRole).toInt() == aaa)
                        grid->setCurrentIndex(grid->model()->index(r, 0));
            };
            chooseAaa();
            QHeaderView *header = grid->horizontalHeader();
            // The header's viewport is what receives the mouse, and the point lies a few pixels
            // inside the plate column. The second click on the same title reverses the order.
            for (int i = 0; i < 2; ++i) // both orders: one of them moves the chosen row
                QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                                  QPoint(header->sectionViewportPosition(plateColumn) + 5, 5));
            QTRY_COMPARE(grid->model()->rowCount(), 2);
            auto *aktar = picker->findChild<QPushButton *>(QStringLiteral("AdvGlowButton3"));
            aktar->click();
            // Only recorded here and checked after the picker has closed, since a failed check in
            // this handler would return with the picker still open.
            stillOpen = picker->isVisible();
            chooseAaa();
            aktar->click();
        });
        control<QPushButton>(w, fixedTare ? "AdvGlowButton8" : "AdvGlowButton3")->click();
        QVERIFY(stillOpen);
        QCOMPARE(control<QComboBox>(w, "ComboBox_Plaka")->currentText(), QStringLiteral("06 AAA 01"));
        // The other vehicle would give 15000 here.
        QCOMPARE(control<QLabel>(w, "IlkTart")->text(), QStringLiteral("9000"));
        QCOMPARE(st.session.Pass, fixedTare);
    }

    void pickerClosed_exitWindowUnchanged()
    {
        Station st;
        st.addInside(QStringLiteral("06 XY 1"), 9000, QStringLiteral("G1"), QStringLiteral("W1"));
        st.addTare(QStringLiteral("06 XY 1"), 5000);
        TC1Dlg *w = st.open();
        // Both pickers are opened in turn on the same window, so the second also starts from the
        // state the first one left.
        for (QPushButton *opener :
             {control<QPushButton>(w, "AdvGlowButton3"), control<QPushButton>(w, "AdvGlowButton8")}) {
            whenModalShows([](QWidget *picker) {
                auto *grid = picker->findChild<QTableView *>();
                // A row is there to be taken, so the empty fields below come from closing the
                // picker and not from an empty list.
                QTRY_COMPARE(grid->model()->rowCount(), 1);
                picker->findChild<QPushButton *>(QStringLiteral("AdvGlowButton4"))->click();
            });
            opener->click();
            QCOMPARE(control<QComboBox>(w, "ComboBox_Plaka")->currentText(), QString());
            QCOMPARE(control<QLabel>(w, "GFisLabel")->text(), QString());
        }
        QVERIFY(!st.session.Pass);
    }
};

// The test class is declared in this source file, so its moc output has to be included below it.
TOVRELT_TEST_MAIN(TestVehiclePickers)
#include "test_vehiclepickers.moc"

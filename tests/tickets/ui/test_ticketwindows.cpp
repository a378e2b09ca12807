/*
 * Drives the ticket editor, the manual ticket form, the reprint dialog and its record picker as an
 * operator would, by clicks, keys and typed text. A Station supplies the folder, database,
 * settings and session, and hands them to the windows through one TicketContext. Its callbacks
 * record messages and questions instead of opening boxes that would block the test. Tests either
 * wait for a window's timer or call its handler directly, and replace the picker's run with a
 * function that works on it. Results are read from widgets, files, settings and session.
 */
#include "apppaths.h"
#include "dispatchrecords.h"
#include "freshdatabase.h"
#include "inifile.h"
#include "languagefile.h"
#include "secretbox.h"
#include "session.h"
#include "sqllistmodel.h"
#include "stationsettings.h"
#include "testhome.h"
#include "textisolation.h"
#include "tfisayardlg.h"
#include "tformmanual.h"
#include "ticketcontext.h"
#include "tickettemplates.h"
#include "tplakadlgform.h"
#include "ttekraryazdlg.h"
#include "ui_tfisayardlg.h"
#include "ui_tformmanual.h"
#include "ui_tplakadlgform.h"
#include "ui_ttekraryazdlg.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

namespace {

// The ticket windows on a fresh station folder and database; messages and questions recorded.
struct Station
{
    // The language name decides which template files a window uses, such as Tovrelt_E_AR.klp, and
    // whether it works from right to left. It is therefore set before the context and any window
    // exist.
    explicit Station(const QString &dil = "TR")
    {
        settings.language.DilName = dil;
        paths.FileRegD = f.home.path();
        paths.ExeName = "Tovrelt3";
        // Tests look at settings and session here after a window has changed them, so the context
        // has to refer to these members and not to copies.
        ctx = std::make_unique<TicketContext>(
            TicketContext{paths, *f.db, settings, ini, secrets, session, f.log});
        ctx->showMessage = [this](const QString &text) { messages << text; };
        // The answer is no unless a test sets it, so a window with unsaved edits refuses to close
        // by default.
        ctx->confirm = [this](const QString &text) {
            questions << text;
            return answer;
        };
        ctx->setPanelText = [this](int panel, const QString &text) { panels.insert(panel, text); };
    }
    // Adds a finished weighing with a fixed second weight of 100, so a first weight of 12340 gives
    // a net of 12240. The plate is the same for each record, which puts them all in one picker
    // list. A failed QVERIFY here leaves only this helper, not the calling test.
    void addRecord(const QString &ticket, const QString &customer, double first)
    {
        QVERIFY(
            f.db->exec("INSERT INTO CIndexData (KantarNo, Plaka, Irno, Fisno, Mu, Cins, IlkKg, SonKg, NetKg, "
                       "GTarih, CTarih, GSaat, CSaat) VALUES ('1', '34 AB 1', '77', ?, ?, 'KUM', ?, 100, ?, "
                       "'2026-12-14', '2026-12-15', '08:00:00', '09:00:00')",
                       {ticket, customer, first, first - 100}));
    }
    // The dialogs are opened by the row's Id, which the database assigns, so tests look it up by
    // ticket number.
    qint64 idOf(const QString &ticket) const
    {
        return f.scalar("SELECT Id FROM CIndexData WHERE Fisno = ?", {ticket}).toLongLong();
    }
    void shot(QWidget *w, const QString &name)
    {
        // Screenshots for looking at the windows: TOVRELT_SCREENSHOTS names the folder.
        const QString dir = qEnvironmentVariable("TOVRELT_SCREENSHOTS");
        // The language ends the file name, as in TFormManual_AR.png, so the runs for two languages
        // don't overwrite each other.
        if (!dir.isEmpty())
            w->grab().save(dir + '/' + name + '_' + settings.language.DilName + ".png");
    }

    // Must come first: the ini file and the key file lie in its folder. Members are destroyed in
    // reverse order, so folder and database also outlive the context that uses them.
    FreshDatabase f;
    StationSettings settings;
    AppPaths paths;
    IniFile ini{f.home.file("Tovrelt3.ini")};
    SecretBox secrets{SecretBox::keyFileIn(f.home.path())};
    Session session;
    std::unique_ptr<TicketContext> ctx;
    QStringList messages;
    QStringList questions;
    QHash<int, QString> panels;
    bool answer = false;
};

} // namespace

class TestTicketWindows : public QObject
{
    Q_OBJECT

private slots:
    void editor_loadsIndentsInsertsAndSaves()
    {
        Station st;
        // A margin of 8 shows as four blanks in the editor. The NET line has two of its own and so
        // gets six.
        st.settings.ticketPrint.FisSol_C1 = 8;
        st.f.home.write("Label/Tovrelt_E_TR.klp",
                        TicketTemplates::encodeLines({"PLAKA : ", "  NET : [NET]"}));
        TFisAyarDlg w(*st.ctx);
        w.show();
        w.loadTemplates();
        // The text is looked at only once the timer has stopped; before that the window may still
        // be busy loading.
        QTRY_VERIFY(!w.Timer1->isActive());
        QTextEdit *memo = w.ui().Memo_1;
        QCOMPARE(memo->toPlainText(), "    PLAKA : \n      NET : [NET]");
        // The blanks added for the margin aren't an edit by the operator, so there must be nothing
        // to save yet.
        QVERIFY(!w.ui().AdvGlowButton3->isEnabled());
        QVERIFY(!w.hasUnsavedChanges());

        QTextCursor c = memo->textCursor();
        // Four margin blanks and the eight characters of the label make 12.
        c.setPosition(12); // after "PLAKA : "
        memo->setTextCursor(c);
        w.ui().LMDSpeedButton1->click();
        QCOMPARE(memo->toPlainText(), "    PLAKA : [PLAKANO]\n      NET : [NET]");
        QVERIFY(w.ui().AdvGlowButton3->isEnabled());

        // Closing with the edit unsaved asks; "no" keeps the window.
        QVERIFY(!w.close());
        // Exactly one question: neither loading nor inserting the item may ask anything.
        QCOMPARE(st.questions, QStringList{TFisAyarDlg::UnsavedQuestion});

        // Chooses raw printing, which the save must carry into the settings along with the
        // template.
        w.ui().RadioButton1->setChecked(true);
        w.ui().AdvGlowButton3->click();
        QVERIFY(st.messages.isEmpty());
        // The margin is saved as real blanks in the lines, not kept apart from them.
        QCOMPARE(*TicketTemplates::readAll(st.f.home.file("Label/Tovrelt_E_TR.klp")),
                 (QStringList{"    PLAKA : [PLAKANO]", "      NET : [NET]"}));
        // The session's copy changes with the save, without a restart, and is padded to 41
        // entries.
        QCOMPARE(st.session.PRsatir_C.first(), "    PLAKA : [PLAKANO]");
        QCOMPARE(st.session.PRsatir_C.size(), 41);
        QVERIFY(st.settings.ticketPrint.PRaporLpt);
        QVERIFY(!w.ui().AdvGlowButton3->isEnabled());
        // The answer is still no, so the window closes only because a saved template raises no
        // question.
        QVERIFY(w.close());
    }

    void editor_marginSpinReindents_andPageSaveStoresIt()
    {
        Station st;
        st.settings.ticketPrint.FisSol_G1 = 0;
        st.f.home.write("Label/Tovrelt_G_TR.klp", TicketTemplates::encodeLines({"A", "   B"}));
        TFisAyarDlg w(*st.ctx);
        w.loadTemplates();
        QTRY_VERIFY(!w.Timer1->isActive());
        w.ui().PageControl1->setCurrentIndex(1);
        // A margin of 40 gives 20 blanks, and the three that B has of its own make 23.
        w.ui().AdvSpinEdit2->setValue(40);
        QCOMPARE(w.ui().Memo_2->toPlainText(), QString(20, ' ') + "A\n" + QString(23, ' ') + "B");
        // This window is never shown, so isVisible would be false for all its children. isHidden
        // tells whether the button itself was hidden.
        QVERIFY(!w.ui().AdvGlowButton6->isHidden());
        w.ui().AdvGlowButton6->click();
        QVERIFY(w.ui().AdvGlowButton6->isHidden());
        QCOMPARE(st.settings.ticketPrint.FisSol_G1, 40);
        // Going back to 0 takes away just the margin; B must keep its three blanks.
        w.ui().AdvSpinEdit2->setValue(0);
        QCOMPARE(w.ui().Memo_2->toPlainText(), "A\n   B");
        // The margin has changed again since the page was saved, so a question on closing gets a
        // yes.
        st.answer = true;
        QVERIFY(w.close());
    }

    void editor_rightToLeftShowsValueFirst_andStoresLabelFirst()
    {
        Station st("AR");
        st.settings.ticketPrint.FisSol_C1 = 0;
        st.f.home.write("Label/Tovrelt_E_AR.klp", TicketTemplates::encodeLines({"PLAKA : [PLAKANO]"}));
        // The language texts must be in the session before the window is made, as its captions are
        // compared with them.
        QVERIFY(LanguageFile::load(sourceDir() + "/lng/Ar.lng2", st.session.StrDil));
        TFisAyarDlg w(*st.ctx);
        w.loadTemplates();
        QVERIFY(w.ui().Panel_C->isVisibleTo(&w));
        // The line width's caption speaks the window's language.
        for (const QLabel *caption : {w.ui().Panel_CLabel, w.ui().Panel_GLabel})
            QVERIFY2(caption->text().startsWith(st.session.StrDil.at(97)) &&
                         !st.session.StrDil.at(97).isEmpty(),
                     qPrintable(caption->text()));
        // The file has the label first; the editor turns the items round so that they read
        // correctly from right to left.
        QCOMPARE(w.ui().Memo_1->toPlainText(), "[PLAKANO] : PLAKA");
        w.ui().AdvGlowButton4->click(); // sample
        // A click on a disabled button does nothing, so it is enabled by hand; the save then
        // doesn't depend on whether loading the sample counts as an edit.
        w.ui().AdvGlowButton3->setEnabled(true);
        w.ui().AdvGlowButton3->click();
        QCOMPARE(TicketTemplates::readAll(st.f.home.file("Label/Tovrelt_E_AR.klp"))->at(4),
                 "GIRIS SAATI :[GSAATI]   GIRIŞ TARİHİ:   [GTARIHI]");
        // Each line goes back exactly as the sample has it: no blank added or trimmed at the colon.
        QCOMPARE(TicketTemplates::readAll(st.f.home.file("Label/Tovrelt_E_AR.klp"))->at(10),
                 "GELDIGI YER :[GELISYERI]");
        // The control items must end up around the value again, the two that open it in their old
        // order, after being turned round for display and back.
        QCOMPARE(TicketTemplates::readAll(st.f.home.file("Label/Tovrelt_E_AR.klp"))->at(17),
                 "BRUT           : [#27][#14][TARTIM1][#18]");
    }

    void reprintPicker_rightToLeftKeepsPlateOrder()
    {
        Station st("AR");
        st.addRecord("C125", "ALFA", 12340);
        // A fraction and a thousands group in one number, so both separators of the list format
        // are tested.
        QVERIFY(st.f.db->exec("UPDATE CIndexData SET SonKg = 27490.5"));
        TTekrarYazDlg d(*st.ctx, QString::number(st.idOf("C125")));
        // Calls the timer's handler directly, so the record is loaded at once and the test needn't
        // wait.
        d.Timer1Timer();
        // Stands in for running the picker: the dialog calls this function when its button is
        // clicked, and the checks work on a picker that lives only as long as the call.
        d.runPicker = [&st](TTekrarYazDlg &dlg) {
            TPlakaDlgForm picker(*st.ctx, dlg);
            picker.Timer1Timer();
            QAbstractItemModel *rows = picker.ui().Grid1->model();
            QCOMPARE(rows->rowCount(), 1);
            const QString plate = dlg.ui().Edit_PlakaNo->currentText();
            // The plate keeps its own order in the right-to-left grid; the edit holds the value.
            const QString shown = rows->index(0, 0).data().toString();
            // In the grid the plate is wrapped in invisible direction marks, so it can't equal the
            // stored value until RemoveIsolation has taken them off.
            QVERIFY(shown != plate);
            QCOMPARE(RemoveIsolation(shown), plate);
            // The weight as every list shows weights.
            QCOMPARE(RemoveIsolation(rows->index(0, int(PickerColumn::SecondWeight)).data().toString()),
                     "27.490,5");
            picker.ui().Grid1->setCurrentIndex(rows->index(0, 0));
            // The edit is what gets handed over, so it must hold the plate without those marks.
            QCOMPARE(picker.ui().Edit1->text(), plate);
            QCOMPARE(picker.ui().Edit1->height(), picker.ui().Edit2->height());
        };
        d.ui().AdvGlowButton2->click();
    }

    void reprint_loadsFindsAndPicksById()
    {
        Station st;
        st.addRecord("C125", "ALFA", 12340);
        st.addRecord("C126", "BETA", 15000);
        // The names match the customers on the two tickets, and each has its own tax office, so
        // Edit_VD tells which customer was looked up.
        QVERIFY(st.f.db->exec("INSERT INTO MusteriData (Ad, Adres, Vd, Vn, Tel, Yet, Kod) VALUES "
                              "('ALFA', 'Alfa Sk.', 'Gölcük', '111', '', '', 'A1'), "
                              "('BETA', 'Beta Cd.', 'İzmit', '222', '', '', 'B2')"));
        TTekrarYazDlg d(*st.ctx, QString::number(st.idOf("C125")));
        d.Timer1Timer();
        QCOMPARE(d.ui().xpEdit3->text(), "12.340");
        QCOMPARE(d.ui().Edit_VD->text(), "Gölcük");
        // The tickets' drop-down is read when opened, not with the dialog.
        QCOMPARE(d.ui().ComboBox1->count(), 0);
        QTest::mousePress(d.ui().ComboBox1, Qt::LeftButton);
        // The rows may arrive after the press has been handled, hence the wait.
        QTRY_COMPARE(d.ui().ComboBox1->count(), 2);
        d.ui().ComboBox1->hidePopup();

        // Typing a number changes nothing by itself; the record is loaded by the find button.
        d.ui().ComboBox1->setEditText("C126");
        d.ui().AdvGlowButton4->click();
        QCOMPARE(d.ui().Edit_FirmaAdi->text(), "BETA");
        QCOMPARE(d.ui().Edit_VD->text(), "İzmit");

        d.runPicker = [&st](TTekrarYazDlg &dlg) {
            TPlakaDlgForm picker(*st.ctx, dlg);
            picker.Timer1Timer();
            QAbstractItemModel *rows = picker.ui().Grid1->model();
            QCOMPARE(rows->rowCount(), 2);
            QCOMPARE(rows->index(0, 2).data().toString(), "15.12.2026"); // exit date under its header
            QCOMPARE(rows->headerData(2, Qt::Horizontal).toString(), "Cıkış T.");
            // Both records have the same plate, so only the chosen row can bring the dialog back
            // from C126 to C125.
            picker.ui().Grid1->setCurrentIndex(rows->index(0, 0));
            st.shot(&picker, "TPlakaDlgForm");
            picker.ui().AdvGlowButton3->click();
        };
        d.ui().AdvGlowButton2->click();
        QCOMPARE(d.ui().ComboBox1->currentText(), "C125");
        // A record taken from the picker shows its weight without the thousands point, unlike the
        // 12.340 seen when the dialog opened.
        QCOMPARE(d.ui().xpEdit3->text(), "12340");
        QCOMPARE(d.ui().Edit_VD->text(), "Gölcük");

        // A single blank counts as no plate, so the button must answer with the message.
        d.ui().Edit_PlakaNo->setEditText(" ");
        d.ui().AdvGlowButton3->click();
        QCOMPARE(st.messages, QStringList{"PLAKA NO YOK, Bul Tıklsyın"});
        st.shot(&d, "TTekrarYazDlg");
    }

    // The picker shows and hands over only a record of its plate: its first row until the
    // operator chooses another, nothing after a sort until a row is chosen again.
    void reprintPicker_offersOnlyTheRecordsOfItsList()
    {
        Station st;
        // A record of another plate, with the lowest ticket number, the lowest weight and the
        // earliest date. Sorted by any of these, it would come first if the list weren't limited
        // to one plate.
        QVERIFY(st.f.db->exec("INSERT INTO CIndexData (Plaka, Irno, Fisno, IlkKg, CTarih) VALUES "
                              "('42 KNY 42', '1', 'C1000', 5000, '2026-12-01')"));
        // Gives tickets C1001 to C1007, with weights from 10001 to 10007, all for the plate being
        // reprinted.
        for (int i = 1; i <= 7; ++i)
            QVERIFY(st.f.db->exec("INSERT INTO CIndexData (Plaka, Irno, Fisno, IlkKg, CTarih) VALUES "
                                  "('34 ÇĞŞ 34', ?, ?, ?, '2026-12-02')",
                                  {QString::number(10 + i), QString("C%1").arg(1000 + i), 10000.0 + i}));
        TTekrarYazDlg d(*st.ctx, QString::number(st.idOf("C1004")));
        d.Timer1Timer();
        QStringList handed;
        d.runPicker = [&](TTekrarYazDlg &dlg) {
            TPlakaDlgForm picker(*st.ctx, dlg);
            picker.show();
            QVERIFY(QTest::qWaitForWindowExposed(&picker));
            QTableView *grid = picker.ui().Grid1;
            // Before its timer has run, the grid may still be empty, but it must not show a row of
            // another plate even for a moment.
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                QCOMPARE(grid->model()->index(r, 0).data().toString(), "34 ÇĞŞ 34");
            QVERIFY(picker.ui().Edit1->text().isEmpty() || picker.ui().Edit1->text() == "34 ÇĞŞ 34");
            picker.Timer1Timer();
            QCOMPARE(grid->model()->rowCount(), 7);
            QCOMPARE(picker.ui().Edit1->text(), "34 ÇĞŞ 34");
            QCOMPARE(picker.ui().Edit6->text(), "C1001"); // the first row, as the grid shows it

            // Sorted: the rows are read again and none is chosen, so nothing is handed over.
            QHeaderView *header = grid->horizontalHeader();
            // A header view takes its mouse input through its viewport. The point lies five pixels
            // inside column 5, far enough from the edge not to start resizing it.
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(5) + 5, 5));
            QCOMPARE(picker.ui().Edit1->text(), QString());
            // With no row chosen, accepting must leave the picker open and hand over nothing.
            picker.AdvGlowButton3Click();
            QVERIFY(picker.isVisible());
            QTRY_COMPARE(grid->model()->rowCount(), 7);
            // The row is chosen by position after the sort, so its ticket number is noted here and
            // compared with the dialog later, whatever the order turned out to be.
            grid->setCurrentIndex(grid->model()->index(2, 0));
            handed << picker.ui().Edit6->text();
            picker.ui().AdvGlowButton3->click();
            QVERIFY(!picker.isVisible());
        };
        d.ui().AdvGlowButton2->click();
        // One entry proves that the function ran once and got as far as choosing a row.
        QCOMPARE(handed.size(), 1);
        QCOMPARE(d.ui().ComboBox1->currentText(), handed.first());
        QCOMPARE(d.ui().Edit_PlakaNo->currentText(), "34 ÇĞŞ 34");
    }

    // On a file of many dispatches a click on a box's arrow reads one page of its list, not every
    // page in one nested call; neither opening the list nor Escape changes the box or the record.
    void reprint_openingALongListReadsAPage_keepsTheLoadedRecord()
    {
        Station st;
        st.settings.reports.C_IrGor = true;
        // The page count fits pages of 256 rows: 100000 / 256 = 390.6, rounded up to 391.
        constexpr int Rows = 100000; // 391 pages of tickets
        // One recursive query makes all the rows, which is far quicker than an insert for each.
        // Row 100 gets the plate 20 KNY 03, from 1 + 100 % 81 and 100 % 97.
        QVERIFY(st.f.db->exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO CIndexData (KantarNo, Plaka, Irno, Fisno, Mu, Cins, IlkKg, SonKg, NetKg, GTarih, "
            "CTarih, GSaat, CSaat) SELECT '1', printf('%02d KNY %02d', 1 + i % 81, i % 97), CAST(i AS TEXT), "
            "'C' || i, 'ACME', 'KUM', 30000, 12000, 18000, '2026-12-14', '2026-12-15', '08:00:00', "
            "'09:00:00' FROM n",
            {Rows}));
        // A record from the middle gets values of its own, so a box that jumps to the first row of
        // its list is noticed.
        QVERIFY(st.f.db->exec("UPDATE CIndexData SET Plaka = '34 ÇĞŞ 34', Irno = 'W7', IlkKg = 31000 "
                              "WHERE Fisno = 'C50000'"));
        TTekrarYazDlg d(*st.ctx, QString::number(st.idOf("C50000")));
        d.Timer1Timer();
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Takes the texts of all boxes the record fills, so one comparison shows a change in any
        // of them and not just in the box being opened.
        const auto record = [&] {
            return QStringList{d.ui().Edit_PlakaNo->currentText(),
                               d.ui().ComboBox1->currentText(),
                               d.ui().ComboBox2->currentText(),
                               d.ui().Edit_GirisTarihi->text(),
                               d.ui().Edit_CikisTarihi->text(),
                               d.ui().xpEdit3->text(),
                               d.ui().xpEdit5->text(),
                               d.ui().xpEdit4->text()};
        };
        const QStringList loaded = record();
        QCOMPARE(loaded.mid(0, 3), (QStringList{"34 ÇĞŞ 34", "C50000", "W7"}));
        for (QComboBox *box : {d.ui().Edit_PlakaNo, d.ui().ComboBox1, d.ui().ComboBox2}) {
            auto *list = qobject_cast<SqlListModel *>(box->model());
            // Loading the record must not start a list; only opening the box may do that.
            QVERIFY(list && !list->started());
            // Four pixels from the right edge lies the arrow; a click in the text part of an
            // editable box wouldn't open the list.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
            QTRY_VERIFY(box->view()->isVisible());
            QVERIFY(list->rowCount() > 0);
            // Allows one page beyond the first, for a view that asks for more rows while it lays
            // itself out.
            QVERIFY2(list->pagesRead() <= 2, qPrintable(QString::number(list->pagesRead())));
            QCOMPARE(record(), loaded);
            // The key goes to the open list, since that has the keyboard while it is showing.
            QTest::keyClick(box->view(), Qt::Key_Escape);
            QTRY_VERIFY(!box->view()->isVisible());
            QCOMPARE(record(), loaded);
        }
    }

    void manual_showsTodayOnActivation_andPrintsNothing()
    {
        Station st;
        TFormManual w(*st.ctx);
        // An old date is entered first, so the check proves that showing the window replaces a
        // value and doesn't just fill an empty box.
        w.ui().Edit_GirisTarihi->setText("01.01.2000");
        w.show();
        const QString today = QDate::currentDate().toString("dd.MM.yyyy");
        QCOMPARE(w.ui().Edit_GirisTarihi->text(), today);
        QCOMPARE(w.ui().Edit_CikisTarihi->text(), today);
        // Names in the station folder are compared before and after the click, so a file left
        // there by the button would be seen.
        const QStringList before = QDir(st.f.home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        w.ui().AdvGlowButton4->click();
        QCOMPARE(QDir(st.f.home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        st.shot(&w, "TFormManual");
    }

    void screenshots_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::newRow("TR") << "TR";
        QTest::newRow("AR") << "AR";
    }
    void screenshots()
    {
        QFETCH(QString, dil);
        // Needs a folder to write to, so an ordinary run skips both rows and doesn't count them as
        // failures.
        if (qEnvironmentVariableIsEmpty("TOVRELT_SCREENSHOTS"))
            QSKIP("TOVRELT_SCREENSHOTS names no folder");
        Station st(dil);
        // The station folder starts without templates, so the editor would have no text to show in
        // the picture.
        TicketTemplates::ensureDefaults(st.f.home.path(), dil);
        TFisAyarDlg w(*st.ctx);
        w.resize(1200, 760);
        w.show();
        w.loadTemplates();
        QTRY_VERIFY(!w.Timer1->isActive());
        st.shot(&w, "TFisAyarDlg");
        TFormManual m(*st.ctx);
        m.show();
        st.shot(&m, "TFormManual");
        st.addRecord("C125", "ALFA", 12340);
        TTekrarYazDlg d(*st.ctx, QString::number(st.idOf("C125")));
        d.show();
        // Loads the record now, so the picture shows filled boxes.
        d.Timer1Timer();
        st.shot(&d, "TTekrarYazDlg");
        st.answer = true;
    }
};

// These tests make widgets, which need a QApplication, so they use this macro and not the _CORE
// one.
TOVRELT_TEST_MAIN(TestTicketWindows)
#include "test_ticketwindows.moc"

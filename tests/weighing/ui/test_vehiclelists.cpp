/*
 * Runs the two list windows, TG2Dlg over G1IndexData and TSabitDlg over SabitData, against a test
 * database and checks what they show, export, change and delete. A test seeds rows through
 * Station, builds a window on its context, swaps questions, name prompts and the file opener for
 * lambdas or a recorder, then mostly calls the button handlers directly and reads the tables back.
 * Lists are read after the window is shown, so titles and row counts are awaited before a row is
 * chosen. The commands act on the chosen row, so choosing has to come before the handler call.
 */
#include "fixedtarelist.h"
#include "gridoutput.h"
#include "modalanswer.h"
#include "pdftext.h"
#include "recordingopener.h"
#include "sabitdata.h"
#include "shellopener.h"
#include "sqlgridmodel.h"
#include "textisolation.h"
#include "tg2dlg.h"
#include "tsabit_d.h"
#include "tsabitdlg.h"
#include "vehiclesinside.h"
#include "weighingstation.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// A station whose window factory returns an empty ScaleWindows: the tests build the list windows
// themselves on its context, so no scale takes part.
struct Station : WeighingStation<QWidget>
{
    explicit Station(const QString &dil = QStringLiteral("TR"))
        : WeighingStation(dil, nullptr, [](bool) { return ScaleWindows{}; })
    {}
    // Hides the base function of the same name, so a test that needs another weight calls
    // WeighingStation::addInside by its qualified name. The fixed 14500 is the number the
    // spreadsheet export is searched for.
    void addInside(const QString &plate, const QString &ticket)
    {
        WeighingStation::addInside(plate, 14500, {{QStringLiteral("Fisno"), ticket}});
    }
    // Writes the row straight to the table, past the editor, which lets tests store blank plates,
    // two rows of one plate or a trailing blank. The fixed date is the one the editor's date field
    // is compared with.
    void addTare(const QString &plate, double kg)
    {
        db.db->insertChecked(QStringLiteral("SabitData"),
                             {{QStringLiteral("Plaka"), plate},
                              {QStringLiteral("Kg"), kg},
                              {QStringLiteral("GTarih"), QStringLiteral("2026-12-15")},
                              {QStringLiteral("GSaat"), QStringLiteral("07:00:00")}});
    }
};

// Searches the whole subtree by type and object name and gives null if either does not match.
// Callers use the result at once, so the names passed must be those the windows set.
template <class T> T *child(QWidget *w, const char *name)
{
    return w->findChild<T *>(QLatin1String(name));
}

// An xlsx file is a zip archive; `-p` sends one member to standard output without unpacking to
// disk. If unzip cannot run, the result is empty and the caller's text checks fail.
QString unzipped(const QString &xlsx, const QString &member)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, member});
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Each test builds its own Station, so row counts can be compared as absolute numbers. A function
// ending in _data supplies the rows for the test it is named after.
class TestVehicleLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Removal here goes by plate and ticket together, not by single row: of four rows, two share
    // plate and ticket G1, so one confirmed command leaves 4 - 2 = 2.
    void insideList_captionRemovalAndCommands()
    {
        Station st;
        st.addInside(QStringLiteral("34 ABC 123"), QStringLiteral("G1"));
        st.addInside(QStringLiteral("34 ABC 123"), QStringLiteral("G1")); // the same entry twice
        st.addInside(QStringLiteral("34 ABC 123"), QStringLiteral("G2"));
        st.addInside(QStringLiteral("06 XY 1"), QStringLiteral("G3"));
        TG2Dlg w(*st.ctx);
        QStringList asked;
        // Captured by reference, so the one installed question refuses the first time and accepts
        // after the variable is flipped.
        bool answer = false;
        w.setConfirm([&](const QString &q) {
            asked << q;
            return answer;
        });
        w.show();
        // The title carries the row count once the list has been read; choosing row 0 before that
        // would find an empty model.
        QTRY_COMPARE(w.windowTitle(), QStringLiteral("İçerideki Araçlar = 4"));
        QVERIFY(!child<QPushButton>(&w, "AdvGlowButton3")->isVisible()); // no hand-over in the list

        auto *grid = child<QTableView>(&w, "cxGrid1");
        // Setting the current index is enough to fill the two fields. Checking them first proves
        // that row 0 is entry G1: removing G2 instead would leave 3 rows, not 2.
        grid->setCurrentIndex(w.model()->index(0, 0));
        QCOMPARE(child<QLineEdit>(&w, "Edit3")->text(), QStringLiteral("34 ABC 123"));
        QCOMPARE(child<QLineEdit>(&w, "Edit4")->text(), QStringLiteral("G1"));
        w.AdvGlowButton6Click(); // "VAZGEÇ"
        QCOMPARE(st.db.count(QStringLiteral("G1IndexData")), 4);
        answer = true;
        w.AdvGlowButton6Click();
        QCOMPARE(asked.last(), QStringLiteral("Bu kayıt silinecektir. Onaylıyor musunuz ?"));
        QCOMPARE(st.db.count(QStringLiteral("G1IndexData")), 2); // that plate's entry G1, both rows
        // The table is already checked above; this waits for the window to read the list again and
        // correct its count.
        QTRY_COMPARE(w.windowTitle(), QStringLiteral("İçerideki Araçlar = 2"));
    }

    // `typed` is the name given at the prompt and `written` the file that must result from it.
    void exports_readBack_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        // A bare name receives the extension of the chosen format.
        QTest::newRow("xlsx") << int(GridFileFormat::Xlsx) << "liste"
                              << "liste.xlsx";
        // An extension already typed is kept and not doubled: no liste.xlsx.xlsx.
        QTest::newRow("xlsx named") << int(GridFileFormat::Xlsx) << "liste.xlsx"
                                    << "liste.xlsx";
        QTest::newRow("html named") << int(GridFileFormat::Html) << "liste.html"
                                    << "liste.html";
        QTest::newRow("pdf") << int(GridFileFormat::Pdf) << "liste"
                             << "liste.pdf";
    }
    // Follows one export from the name prompt through the written file to the opener, then reads
    // the file back by means outside the export code, so a file that merely exists does not pass.
    void exports_readBack()
    {
        QFETCH(int, format);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        Station st;
        // Ğ and Ş lie outside Latin-1, so a format that writes the wrong encoding fails the plate
        // check at the end.
        st.addInside(QStringLiteral("34 ÇĞŞ 123"), QStringLiteral("G1"));
        TG2Dlg w(*st.ctx);
        // Records the paths it is asked to open, so no viewer is started and the hand-over can be
        // compared.
        RecordingOpener opener;
        w.setShellOpener(&opener);
        QString proposedFolder;
        // Keeps the proposed folder for a later check but answers with a path elsewhere, directly
        // in the test's home.
        w.setAskName([&](const QString &folder, const QString &, const QString &) -> std::optional<QString> {
            proposedFolder = folder;
            return st.db.home.file(typed);
        });
        // The window is not shown in this test, so the timer's handler is called by hand to read
        // the rows before they are exported.
        w.Timer1Timer();
        const QString path = w.exportFile(GridFileFormat(format));
        QCOMPARE(path, st.db.home.file(written));
        QCOMPARE(opener.openedFiles(), QStringList{path});
        // The proposal is the Temp folder although the file went to the home folder: the path
        // answered at the prompt wins over the one proposed.
        QCOMPARE(proposedFolder, st.db.home.file(QStringLiteral("Temp")));
        QString text;
        switch (GridFileFormat(format)) {
        case GridFileFormat::Xlsx:
            // Texts are written into the sheet itself (inline), numbers as numbers.
            text = unzipped(path, QStringLiteral("xl/worksheets/sheet1.xml"));
            // The cell holds the plain number, without the thousands mark the lists use on screen,
            // so a spreadsheet can calculate with it.
            QVERIFY(text.contains(QStringLiteral("<v>14500</v>")));
            break;
        case GridFileFormat::Html:
            text = QString::fromUtf8(st.db.home.read(written));
            break;
        case GridFileFormat::Pdf:
            // Without the tool only the content checks are skipped; the path, the opener and the
            // proposed folder have been checked by then.
            if (!pdfTextAvailable())
                QSKIP("pdftotext is not installed");
            text = pageWords(pdfText(path));
            QVERIFY(text.contains(QStringLiteral("SEVK RAPORU"))); // the page header
            break;
        }
        // On failure the start of the text is printed, which tells an empty or unreadable result
        // from one that lacks just the plate.
        QVERIFY2(text.contains(QStringLiteral("34 ÇĞŞ 123")), qPrintable(text.left(400)));
        QVERIFY(text.contains(QStringLiteral("Plaka")));
    }

    // A refused name shows a message, returns an empty path and opens nothing.
    void exportWithoutName_refused()
    {
        Station st;
        TG2Dlg w(*st.ctx);
        RecordingOpener opener;
        w.setShellOpener(&opener);
        // The answer is a single space, not an empty string, so a plain emptiness test on the name
        // would let it through.
        w.setAskName(
            [](const QString &, const QString &, const QString &) { return std::optional<QString>(" "); });
        QString shown;
        // Has to be set up before the export: the message box is modal and holds exportFile until
        // it is closed, which this callback does after copying its text.
        whenModalShows([&shown](QWidget *box) {
            shown = qobject_cast<QMessageBox *>(box)->text();
            box->close();
        });
        QCOMPARE(w.exportFile(GridFileFormat::Html), QString());
        QCOMPARE(shown, QStringLiteral("Dosya Ismi Verilmedi\r\nKayit Edemiyor"));
        QVERIFY(opener.opened.isEmpty());
    }

    // Takes one record through filter, change and removal, with the row vanishing from the table
    // while its editor is open.
    void fixedTareList_filterRemoveAndEdit()
    {
        Station st;
        // Turns on grouping in the editor, which then shows 12340 as 12.340. It is set before the
        // windows are built.
        st.db.settings.behaviour.TonliSayi = true;
        st.addTare(QStringLiteral("34 ABC 123"), 12340);
        st.addTare(QStringLiteral("06 XY 1"), 9000);
        st.addTare(QStringLiteral("  "), 1); // no plate: not listed
        TSabitDlg w(*st.ctx);
        QString asked;
        w.setConfirm([&](const QString &q) {
            asked = q;
            return true;
        });
        std::optional<FixedTareRow> edited;
        // Stands in for opening the editor and runs inside AdvGlowButton1Click. It works on the
        // row handed over, so the editor still has its values after the record is deleted below.
        w.setEditRow([&](const FixedTareRow &row) {
            edited = row;
            TSabit_D editor(*st.ctx, row);
            QCOMPARE(child<QLineEdit>(&editor, "Edit3")->text(), QStringLiteral("12.340"));
            QCOMPARE(child<QDateEdit>(&editor, "DateTimePicker1")->date(), QDate(2026, 12, 15));
            // The text of Edit5 is saved in the Firma column, which is read back after the
            // command.
            child<QLineEdit>(&editor, "Edit5")->setText(QStringLiteral("ACME"));
            // Removed meanwhile: the save adds it again.
            st.db.db->exec(QStringLiteral("DELETE FROM SabitData WHERE Plaka = '34 ABC 123'"));
            QVERIFY(editor.AdvGlowOkClick());
        });
        w.show();
        // Three rows were stored but the title counts two, since the one with a blank plate is
        // left out.
        QTRY_COMPARE(w.windowTitle(), QStringLiteral("Araç Sayısı = 2"));
        QCOMPARE(w.model()->index(0, FixedTareList::Tare).data().toString(), QStringLiteral("12.340"));

        // The filter matches inside the plate, not just at its start: "ABC" finds 34 ABC 123. The
        // row count is compared without waiting, so typing must take effect at once.
        QTest::keyClicks(child<QLineEdit>(&w, "Edit_Plaka"), QStringLiteral("ABC"));
        QCOMPARE(w.model()->rowCount(), 1);
        child<QTableView>(&w, "Grid1")->setCurrentIndex(w.model()->index(0, 0));
        QCOMPARE(child<QPushButton>(&w, "AdvGlowButton1")->text(), QStringLiteral("Değiştir => 34 ABC 123"));
        w.AdvGlowButton1Click();
        QVERIFY(edited);
        // The tare was shown as 12.340 and left alone; it has to come back as 12340 and not be
        // read as the decimal 12.34.
        QCOMPARE(
            st.db.scalar(QStringLiteral("SELECT Kg FROM SabitData WHERE Plaka = '34 ABC 123'")).toDouble(),
            12340.0);
        QCOMPARE(
            st.db.scalar(QStringLiteral("SELECT Firma FROM SabitData WHERE Plaka = '34 ABC 123'")).toString(),
            QStringLiteral("ACME"));

        child<QLineEdit>(&w, "Edit_Plaka")->clear();
        QTRY_COMPARE(w.model()->rowCount(), 2);
        // Row 1 is expected to be the record added again. The question checked below names its
        // plate, so another order would show up there.
        child<QTableView>(&w, "Grid1")->setCurrentIndex(w.model()->index(1, 0));
        w.AdvGlowButton5Click();
        QCOMPARE(asked, QStringLiteral(
                            "'34 ABC 123' Nolu Kayıt Silinecektir.\rVazgeçmek istiyorsanız;\rVazgeç Tuşuna "
                            "Tıklayınız."));
        QTRY_COMPARE(w.windowTitle(), QStringLiteral("Araç Sayısı = 1"));
    }

    // Old data holds two rows of one plate and a plate stored with a trailing blank; a sort
    // moves rows under a chosen row number. Every command acts on the chosen record by its key.
    void fixedTareList_actsOnTheChosenRecordByKey()
    {
        Station st;
        st.addTare(QStringLiteral("34 ZZZ 99"), 15000);
        st.addTare(QStringLiteral("06 AAA 01"), 9000);
        st.addTare(QStringLiteral("06 DUP 02"), 7000);
        st.addTare(QStringLiteral("06 DUP 02"), 7100);
        st.addTare(QStringLiteral("06 BOŞ 3 "), 8000);
        // Plate and weight are both needed, because 06 DUP 02 is stored twice and the plate alone
        // does not identify a record.
        const auto idOf = [&](const QString &plate, double kg) {
            return st.db
                .scalar(QStringLiteral("SELECT Id FROM SabitData WHERE Plaka = ? AND Kg = ?"), {plate, kg})
                .toInt();
        };
        TSabitDlg w(*st.ctx);
        // After an edit or a removal the list is read again and its first row chosen.
        const auto reloaded = [&](int rows) {
            // The timer stays active while a new read is pending. Going on too early would compare
            // old rows, and the reload would then replace the choice made by the next step.
            QTRY_VERIFY(!w.findChild<QTimer *>(QStringLiteral("Timer1"))->isActive());
            QCOMPARE(w.model()->rowCount(), rows);
            QCOMPARE(w.chosenId(),
                     std::optional<int>(w.model()->index(0, 0).data(SqlGridModel::KeyRole).toInt()));
        };
        // Counts the questions, so that zero later on proves the removal stopped before asking,
        // not merely that it was declined.
        int asked = 0;
        // Empty until the last section; when set, it runs while the question is open, between
        // choosing a record and removing it.
        std::function<void()> whileAsked;
        w.setConfirm([&](const QString &) {
            ++asked;
            if (whileAsked)
                whileAsked();
            return true;
        });
        std::optional<FixedTareRow> edited;
        // Changes just the SoferBox text, which is saved in SAd, so the two rows of one plate can
        // be told apart after the edit.
        w.setEditRow([&](const FixedTareRow &row) {
            edited = row;
            TSabit_D editor(*st.ctx, row);
            child<QComboBox>(&editor, "SoferBox")->setEditText(QStringLiteral("YENİ ŞOFÖR"));
            QVERIFY(editor.AdvGlowOkClick());
        });
        w.show();
        QTRY_COMPARE(w.windowTitle(), QStringLiteral("Araç Sayısı = 5"));
        auto *grid = child<QTableView>(&w, "Grid1");
        auto *edit = child<QPushButton>(&w, "AdvGlowButton1");
        // Looks the row up by key each time, since sorting and reloading move rows. If the id is
        // not listed, the closing comparison fails instead of a wrong record being used.
        const auto choose = [&](int id) {
            for (int r = 0; r < w.model()->rowCount(); ++r)
                if (w.model()->index(r, 0).data(SqlGridModel::KeyRole).toInt() == id)
                    grid->setCurrentIndex(w.model()->index(r, 0));
            QCOMPARE(w.chosenId(), std::optional<int>(id));
        };

        // Chosen, then sorted by plate: nothing stays chosen, so nothing is edited or removed.
        choose(idOf(QStringLiteral("06 AAA 01"), 9000));
        QCOMPARE(edit->text(), QStringLiteral("Değiştir => 06 AAA 01"));
        // Clicks five pixels inside the plate column's header, on the viewport that receives the
        // header's mouse events. Asking for the section's position keeps the click right whatever
        // the column widths.
        QTest::mouseClick(
            grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
            QPoint(grid->horizontalHeader()->sectionViewportPosition(FixedTareList::Plate) + 5, 5));
        QCOMPARE(w.model()->sortColumn(), int(FixedTareList::Plate));
        QCOMPARE(w.chosenId(), std::nullopt);
        QVERIFY(!edit->isEnabled());
        QCOMPARE(edit->text(), QStringLiteral("Değiştir"));
        // Called directly, these handlers run even though the change button is disabled, so each
        // has to check for itself that a record is chosen.
        w.AdvGlowButton1Click();
        w.AdvGlowButton5Click();
        QVERIFY(!edited);
        QCOMPARE(asked, 0);
        QCOMPARE(st.db.count(QStringLiteral("SabitData")), 5);

        // One of two rows of a plate: edited alone, then removed alone.
        const int dup1 = idOf(QStringLiteral("06 DUP 02"), 7000),
                  dup2 = idOf(QStringLiteral("06 DUP 02"), 7100);
        QTRY_VERIFY(w.model()->rowCount() == 5);
        // The second of the pair is edited and later the first removed. A command that took the
        // plate's first match would hit the wrong row both times, and one that went by plate would
        // hit both.
        choose(dup2);
        w.AdvGlowButton1Click();
        QCOMPARE(edited->id, dup2);
        QCOMPARE(st.db.scalar(QStringLiteral("SELECT SAd FROM SabitData WHERE Id = ?"), {dup2}).toString(),
                 QStringLiteral("YENİ ŞOFÖR"));
        QCOMPARE(st.db.scalar(QStringLiteral("SELECT SAd FROM SabitData WHERE Id = ?"), {dup1}).toString(),
                 QString());
        reloaded(5);
        choose(dup1);
        w.AdvGlowButton5Click();
        // Count and weight are needed together: removal by plate would leave 0 rows, and removal
        // of the wrong one would leave 7000 instead of 7100.
        QCOMPARE(
            st.db.scalar(QStringLiteral("SELECT COUNT(*) FROM SabitData WHERE Plaka = '06 DUP 02'")).toInt(),
            1);
        QCOMPARE(
            st.db.scalar(QStringLiteral("SELECT Kg FROM SabitData WHERE Plaka = '06 DUP 02'")).toDouble(),
            7100.0);

        // A plate stored with a trailing blank goes like any other.
        reloaded(4);
        choose(idOf(QStringLiteral("06 BOŞ 3 "), 8000));
        w.AdvGlowButton5Click();
        // Looked up by weight, so the blank at the end of the plate plays no part in the check.
        QCOMPARE(st.db.scalar(QStringLiteral("SELECT COUNT(*) FROM SabitData WHERE Kg = 8000")).toInt(), 0);
        // Also sets the baseline for the next section, which expects exactly one error in total.
        QVERIFY(st.errors().isEmpty());

        // Removed elsewhere while the question was open: the operator is told.
        reloaded(3);
        const int zzz = idOf(QStringLiteral("34 ZZZ 99"), 15000);
        choose(zzz);
        // Deletes the record after it was chosen but before the window's own delete, which then
        // matches no row. That must be reported, not taken for a success.
        whileAsked = [&] { st.db.db->exec(QStringLiteral("DELETE FROM SabitData WHERE Id = ?"), {zzz}); };
        w.AdvGlowButton5Click();
        QCOMPARE(st.errors().size(), 1);
        // The message still names the plate although the record is gone from the table.
        QVERIFY2(st.errors().first().contains(QStringLiteral("34 ZZZ 99 silinemedi")),
                 qPrintable(st.errors().first()));
    }

    // A tare left as shown is saved from the stored number; a typed one is read from its text, and
    // text with more than one reading is refused.
    void fixedTareEditor_keepsStoredTare_readsOnlyTyped_data()
    {
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("typed"); // empty: the operator leaves the tare as shown
        QTest::addColumn<double>("saved");  // below 0: refused, the stored tare stays
        // The half kilogram must survive an untouched save, whatever the field displays.
        QTest::newRow("grouped, decimals left") << true << 12340.5 << "" << 12340.5;
        QTest::newRow("grouped, below a thousand left") << true << 980.5 << "" << 980.5;
        QTest::newRow("grouped, whole left") << true << 12340.0 << "" << 12340.0;
        QTest::newRow("plain, decimals left") << false << 12340.5 << "" << 12340.5;
        QTest::newRow("typed whole") << true << 12340.0 << "12350" << 12350.0;
        // One digit after a single point cannot be a thousands group, so the point is read as the
        // decimal mark.
        QTest::newRow("typed decimal point") << true << 12340.0 << "12350.5" << 12350.5;
        QTest::newRow("typed decimal comma") << false << 12340.0 << "12350,5" << 12350.5;
        // With both marks present the point groups and the comma starts the decimals: 12.350,5 is
        // 12350.5.
        QTest::newRow("typed both marks") << true << 12340.0 << "12.350,5" << 12350.5;
        // A number has one decimal mark at most, so two points can only be groups: 1.012.350 is
        // 1012350.
        QTest::newRow("typed groups") << true << 12340.0 << "1.012.350" << 1012350.0;
        // A single point before three digits could mean 12.35 or 12350, so the editor refuses
        // instead of choosing.
        QTest::newRow("typed three decimals or a group") << true << 12340.0 << "12.350" << -1.0;
        // The leading digits are not accepted on their own: 12a is refused, not saved as 12.
        QTest::newRow("typed no number") << false << 12340.0 << "12a" << -1.0;
    }
    // Saves one stored row through the editor, with or without typing a tare, and compares the
    // return value, the table and the message.
    void fixedTareEditor_keepsStoredTare_readsOnlyTyped()
    {
        QFETCH(bool, grouped);
        QFETCH(double, stored);
        QFETCH(QString, typed);
        QFETCH(double, saved);
        Station st;
        st.db.settings.behaviour.TonliSayi = grouped;
        st.addTare(QStringLiteral("34 ABC 123"), stored);
        const int id = st.db.scalar(QStringLiteral("SELECT Id FROM SabitData")).toInt();
        const auto row = SabitData(*st.db.db, {}).byId(id);
        // Both levels are tested before the double dereference that hands the row to the editor.
        QVERIFY(row && *row);
        TSabit_D editor(*st.ctx, **row);
        // An empty `typed` must not be set as text: that would clear the field, where the case is
        // about leaving it alone.
        if (!typed.isEmpty())
            child<QLineEdit>(&editor, "Edit3")->setText(typed);
        // A negative `saved` stands for refusal: the click returns false and the table keeps
        // `stored`.
        QCOMPARE(editor.AdvGlowOkClick(), saved >= 0);
        QCOMPARE(st.db.scalar(QStringLiteral("SELECT Kg FROM SabitData")).toDouble(),
                 saved >= 0 ? saved : stored);
        // Still one row, so the save changed the record and did not add a second one.
        QCOMPARE(st.db.count(QStringLiteral("SabitData")), 1);
        if (saved < 0)
            QVERIFY2(st.errors().join(u'\n').contains(QStringLiteral("DARA YANLIŞ: \"") + typed),
                     qPrintable(st.errors().join(u'\n')));
    }

    // Covers two ends of a removal: a NULL ticket that must not block it, and a database refusal
    // that must reach both the operator and the log.
    void deletes_reportRefusal_andTakeRowsWithoutTicket()
    {
        Station st;
        st.addInside(QStringLiteral("34 ABC 123"), QStringLiteral("G1"));
        // The helper stores a ticket text, so NULL is set afterwards. With no WHERE clause this
        // has to run before the second entry is added.
        QVERIFY(st.db.db->exec(QStringLiteral("UPDATE G1IndexData SET Fisno = NULL")).ok());
        st.addInside(QStringLiteral("06 XY 1"), QStringLiteral("G3"));
        st.addTare(QStringLiteral("06 XY 1"), 9000);
        TG2Dlg inside(*st.ctx);
        TSabitDlg tared(*st.ctx);
        for (auto *list : std::initializer_list<QWidget *>{&inside, &tared})
            list->show();
        inside.setConfirm([](const QString &) { return true; });
        tared.setConfirm([](const QString &) { return true; });
        QTRY_COMPARE(inside.model()->rowCount(), 2);
        QTRY_COMPARE(tared.model()->rowCount(), 1);
        // Compares the raw value of the plate column and then makes that row current. The plates
        // are distinct here, so one row at most matches.
        const auto choose = [](QTableView *grid, SqlGridModel *model, int plateColumn, const QString &plate) {
            for (int r = 0; r < model->rowCount(); ++r) {
                if (model->index(r, plateColumn).data(SqlGridModel::ValueRole).toString() == plate)
                    grid->setCurrentIndex(model->index(r, 0));
            }
        };

        // An entry whose ticket is NULL goes like any other.
        choose(child<QTableView>(&inside, "cxGrid1"), inside.model(), VehiclesInside::Plate,
               QStringLiteral("34 ABC 123"));
        // A NULL ticket shows as empty text. In SQL a comparison with `=` is not true for NULL, so
        // a delete matching the ticket that way would leave the row in place.
        QCOMPARE(child<QLineEdit>(&inside, "Edit4")->text(), QString());
        inside.AdvGlowButton6Click();
        QCOMPARE(st.db.count(QStringLiteral("G1IndexData")), 1);
        QVERIFY(st.errors().isEmpty());

        // A delete the database refuses is told and logged, and the rows stay.
        for (const QString &table : {QStringLiteral("G1IndexData"), QStringLiteral("SabitData")})
            QVERIFY(st.db.db
                        ->exec(QStringLiteral("CREATE TRIGGER keep_%1 BEFORE DELETE ON %1 BEGIN SELECT "
                                              "RAISE(ABORT, 'kayıt kilitli'); END")
                                   .arg(table))
                        .ok());
        // Waits for the reload after the first removal, so that the remaining entry is chosen from
        // the new rows.
        QTRY_COMPARE(inside.model()->rowCount(), 1);
        choose(child<QTableView>(&inside, "cxGrid1"), inside.model(), VehiclesInside::Plate,
               QStringLiteral("06 XY 1"));
        inside.AdvGlowButton6Click();
        choose(child<QTableView>(&tared, "Grid1"), tared.model(), FixedTareList::Plate,
               QStringLiteral("06 XY 1"));
        tared.AdvGlowButton5Click();
        QCOMPARE(st.db.count(QStringLiteral("G1IndexData")), 1);
        QCOMPARE(st.db.count(QStringLiteral("SabitData")), 1);
        // One error from each window, carrying both the plate and the text raised by the trigger,
        // so the operator sees the database's own reason.
        const QStringList errors = st.errors();
        QCOMPARE(errors.size(), 2);
        for (const QString &e : errors)
            QVERIFY2(e.contains(QStringLiteral("06 XY 1 silinemedi")) &&
                         e.contains(QStringLiteral("kayıt kilitli")),
                     qPrintable(e));
        QFile log(st.db.log.currentFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(log.readAll());
        // Both windows failed on the same plate, so the table name in front is what tells the two
        // log lines apart.
        QVERIFY2(logged.contains(QStringLiteral("G1IndexData: 06 XY 1 silinemedi")) &&
                     logged.contains(QStringLiteral("SabitData: 06 XY 1 silinemedi")),
                 qPrintable(logged));
    }

    // Weights read in the one format of every list, whatever the station's tonne setting.
    void weights_oneFormatInEveryList_data()
    {
        // `tare` picks the list under test and `tonnes` the station setting, which must make no
        // difference to the text.
        QTest::addColumn<bool>("tare");
        QTest::addColumn<bool>("tonnes");
        QTest::addColumn<double>("kg");
        QTest::addColumn<QString>("shown");
        QTest::newRow("inside whole") << false << false << 12340.0 << "12.340";
        // The point groups thousands and the comma starts the decimals, which are neither rounded
        // nor padded: 11029.25 gives 11.029,25 and 9120.5 gives 9.120,5.
        QTest::newRow("inside decimals") << false << true << 11029.25 << "11.029,25";
        QTest::newRow("tare whole") << true << false << 8000.0 << "8.000";
        QTest::newRow("tare decimals") << true << false << 9120.5 << "9.120,5";
        QTest::newRow("tare in tonne mode") << true << true << 9120.5 << "9.120,5";
    }
    void weights_oneFormatInEveryList()
    {
        QFETCH(bool, tare);
        QFETCH(bool, tonnes);
        QFETCH(double, kg);
        QFETCH(QString, shown);
        Station st;
        st.db.settings.behaviour.TonliSayi = tonnes;
        if (tare) {
            st.addTare(QStringLiteral("06 FIX 06"), kg);
            TSabitDlg w(*st.ctx);
            w.show();
            QTRY_COMPARE(w.model()->rowCount(), 1);
            QCOMPARE(w.model()->index(0, FixedTareList::Tare).data().toString(), shown);
        } else {
            // The qualified call reaches the base function, which takes the weight; Station's own
            // version would store 14500.
            st.WeighingStation::addInside(QStringLiteral("06 ABC 1234"), kg);
            TG2Dlg w(*st.ctx);
            w.show();
            QTRY_COMPARE(w.model()->rowCount(), 1);
            QCOMPARE(w.model()->index(0, VehiclesInside::Weight).data().toString(), shown);
        }
    }

    void layout_followsLanguage_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::newRow("TR") << "TR";
        QTest::newRow("AR") << "AR";
    }
    // Arabic turns both lists right to left, while the same TG2Dlg opened as a picker stays left
    // to right.
    void layout_followsLanguage()
    {
        QFETCH(QString, dil);
        Station st(dil);
        // Set before the windows are built, because their direction is compared straight after
        // construction, before they are shown.
        st.db.settings.language.DilName = dil;
        st.addInside(QStringLiteral("34 ABC 123"), QStringLiteral("G1"));
        st.addTare(QStringLiteral("34 ABC 123"), 12340);
        TG2Dlg inside(*st.ctx);
        TG2Dlg picker(*st.ctx, TG2Dlg::Mode::Picker);
        TSabitDlg tared(*st.ctx);
        const Qt::LayoutDirection expected = dil == QLatin1String("AR") ? Qt::RightToLeft : Qt::LeftToRight;
        QCOMPARE(inside.layoutDirection(), expected);
        QCOMPARE(tared.layoutDirection(), expected);
        QCOMPARE(picker.layoutDirection(), Qt::LeftToRight); // the picker keeps its layout
        // The casts give the list one element type; two different window pointers would not deduce
        // to a common one.
        for (QWidget *w : {static_cast<QWidget *>(&inside), static_cast<QWidget *>(&tared)}) {
            w->resize(1000, 400);
            w->show();
        }
        QTRY_VERIFY(inside.model()->rowCount() == 1 &&
                    tared.findChild<QTableView *>()->model()->rowCount() == 1);
        // The change button names the chosen plate in its own order ("06 FIX 06", never "FIX 06 06").
        tared.findChild<QTableView *>()->setCurrentIndex(tared.model()->index(0, 0));
        const QString change = tared.findChild<QPushButton *>(QStringLiteral("AdvGlowButton1"))->text();
        // In right-to-left text the parts of a plate could be displayed in another order, so there
        // it is wrapped in a left-to-right isolate. In Turkish it follows the arrow as plain text.
        QVERIFY2(change.endsWith(expected == Qt::RightToLeft
                                     ? IsolateLeftToRight(QStringLiteral("34 ABC 123"))
                                     : QStringLiteral("=> 34 ABC 123")),
                 qPrintable(change));
        // Pictures are saved only when this variable names a folder; nothing is checked against
        // them.
        const QString shots = qEnvironmentVariable("TOVRELT_SCREENSHOTS");
        if (!shots.isEmpty()) {
            inside.grab().save(shots + QStringLiteral("/tg2dlg_") + dil + QStringLiteral(".png"));
            tared.grab().save(shots + QStringLiteral("/tsabitdlg_") + dil + QStringLiteral(".png"));
        }
    }
};

TOVRELT_TEST_MAIN(TestVehicleLists)
#include "test_vehiclelists.moc"

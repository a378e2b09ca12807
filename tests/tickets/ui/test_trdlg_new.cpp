/*
 * Drives the ticket report dialog, the save dialog and the report preview through their real
 * widgets and compares what they show with known rows in a fresh database. Tests that need data
 * build their own Fixture, so no test relies on rows left by another. Questions, file names,
 * previews, opened files and notices go to lambdas or recorders, which lets a test answer a prompt
 * and then check what was asked. A selection is started by a button click or a direct handler
 * call, and its result is read back from the labels, the grid and the database. With
 * TOVRELT_SCREENSHOTS set, some tests also write pictures and reports to that directory.
 */
#include "apppaths.h"
#include "freshdatabase.h"
#include "gridtexts.h"
#include "gridview.h"
#include "languagefile.h"
#include "recordingnotifier.h"
#include "recordingopener.h"
#include "reportcontext.h"
#include "session.h"
#include "shellopener.h"
#include "stationsettings.h"
#include "tagopendialog.h"
#include "testhome.h"
#include "tqrstandardpreview.h"
#include "trdlg_new.h"

#include <QDateEdit>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Holds five tickets and what a dialog is built from. C1 to C4 are dated today and weigh 1000 to
// 4000 kg, so today gives 4 rows and 10.000; C5 is dated 2020-01-01, so the whole table gives 5.
struct Fixture
{
    FreshDatabase fresh;
    AppPaths paths;
    StationSettings settings;
    Session session;
    RecordingNotifier notifier;
    RecordingOpener shell;
    // Declared last so that it is destroyed first, before the database, settings, session and
    // recorders it was built from. A dialog made from it must be declared after the Fixture for
    // the same reason.
    std::unique_ptr<ReportContext> ctx;

    explicit Fixture(const QString &dil = QStringLiteral("TR"))
    {
        paths.FileRegD = fresh.home.path();
        paths.ExeName = QStringLiteral("Tovrelt3");
        // The language code given here decides the dialog's layout direction: AR gives right to
        // left, TR left to right.
        settings.language.DilName = dil;
        // Captions the tests rely on are set by hand, since no language file is loaded here. 37
        // and 156 together form the title "Toplam Liste" that the whole-table selection shows.
        session.StrDil.set(36, QStringLiteral("Bugün"));
        session.StrDil.set(37, QStringLiteral("Toplam"));
        session.StrDil.set(156, QStringLiteral("Liste"));
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        // One transaction around the five inserts spares a separate commit for each row.
        fresh.db->beginTransaction();
        for (int i = 1; i <= 5; ++i)
            fresh.db->exec(
                QStringLiteral("INSERT INTO CIndexData (Plaka, Fisno, CTarih, CSaat, NetKg, Cins, Mu, CYer) "
                               "VALUES (?, ?, ?, '10:00:00', ?, 'KUM', 'ACME', 'ŞANTİYE')"),
                {QStringLiteral("34 AB %1").arg(i), QStringLiteral("C%1").arg(i),
                 i == 5 ? QStringLiteral("2020-01-01") : today, 1000.0 * i});
        fresh.db->commitTransaction();
        ctx.reset(new ReportContext{paths, *fresh.db, settings, session, notifier, shell});
    }
};

// Finds a control by its object name and type. A missing one ends the program through qFatal with
// the name printed, so callers may use the result without a null check.
template <typename T> T *child(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

} // namespace

class TestTRDlgNew : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Covers the selection made on opening, then the whole table, then a date range that matches
    // nothing.
    void loader_showsToday_thenAllAndRange()
    {
        Fixture f;
        TRDlg_New w(*f.ctx);
        w.show();
        // The first selection arrives only once the event loop runs after show(), so this check
        // retries. Later selections are complete when click() returns, and a plain compare is
        // enough for them.
        QTRY_COMPARE(child<QLabel>(w, "Label3")->text(), QStringLiteral("4"));
        QCOMPARE(child<QLabel>(w, "Label8")->text(), QStringLiteral("10.000"));
        QCOMPARE(child<QLabel>(w, "Panel2")->text(),
                 QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        QVERIFY(child<QPushButton>(w, "AdvGlowButton1")->isEnabled());
        // Without a reprint dialog in the context the command stays off.
        QVERIFY(!child<QPushButton>(w, "AdvGlowButton9")->isEnabled());

        // C5, left out of today's rows by its 2020 date, brings the count to 5.
        child<QPushButton>(w, "LMDButton4")->click();
        QCOMPARE(child<QLabel>(w, "Label3")->text(), QStringLiteral("5"));
        QCOMPARE(child<QLabel>(w, "Panel2")->text(), QStringLiteral("Toplam Liste"));

        // The start lies after the end, so no date can match, not even C5's 2020-01-01. The dialog
        // shows this as an ordinary empty result with a count and a total of 0.
        child<QDateEdit>(w, "DateTimePicker1")->setDate(QDate(2021, 1, 1));
        child<QDateEdit>(w, "DateTimePicker2")->setDate(QDate(2020, 1, 1));
        child<QPushButton>(w, "xpBitBtn6")->click();
        QCOMPARE(child<QLabel>(w, "Label3")->text(), QStringLiteral("0"));
        QCOMPARE(child<QLabel>(w, "Label8")->text(), QStringLiteral("0"));
        // With no rows there is nothing to export or print, so these commands must be off. The
        // button's name is passed as the message to tell which one failed.
        for (const char *b : {"AdvGlowButton5", "AdvGlowButton1", "AdvGlowButton3", "ButtonR"})
            QVERIFY2(!child<QPushButton>(w, b)->isEnabled(), b);
        QVERIFY(child<QLineEdit>(w, "Edit1")->text().isEmpty());
        QCOMPARE(GridText(QStringLiteral("cxSFilterBoxAllCaption")), QStringLiteral("Hepsi"));
    }

    // The filter row narrows the selection: count, total and exports follow; today keeps the
    // filter, "all" clears it.
    void filterRow_narrowsTheSelection_allClearsIt()
    {
        Fixture f;
        // C2 is dated today and C5 is not, so a filter on this customer finds one row in today's
        // selection although two rows carry the text.
        f.fresh.db->exec(
            QStringLiteral("UPDATE CIndexData SET Mu = '50% BETON' WHERE Fisno IN ('C2', 'C5')"));
        TRDlg_New w(*f.ctx);
        w.show();
        QTRY_COMPARE(child<QLabel>(w, "Label3")->text(), QStringLiteral("4"));
        auto *header = qobject_cast<GridFilterHeader *>(child<QTableView>(w, "cxGrid1")->horizontalHeader());
        QVERIFY(header != nullptr);
        auto *customer = qobject_cast<QLineEdit *>(header->filterBox(CIndexData::Mu));
        QVERIFY(customer != nullptr && customer->isVisibleTo(header));
        QVERIFY(!header->filterBox(CIndexData::Id)->isVisibleTo(header)); // hidden column, no box
        // The typed text lies inside "50% BETON" and differs from it in case, so the filter has to
        // match part of a value and ignore case.
        customer->setText(QStringLiteral("0% b"));
        // setText() does not emit editingFinished, so the signal is sent by hand to stand for
        // leaving the box.
        emit customer->editingFinished();
        QCOMPARE(child<QLabel>(w, "Label3")->text(), QStringLiteral("1"));
        QCOMPARE(child<QLabel>(w, "Label8")->text(), QStringLiteral("2.000"));
        QStringList listed;
        // Reads the rows as the list page gets them, which shows that the output follows the
        // filter and not just the grid.
        QVERIFY(w.report().forEachListRow([&](const ListPageRow &row) {
            listed << row.ticket;
            return true;
        }));
        QCOMPARE(listed, QStringList{QStringLiteral("C2")});

        child<QPushButton>(w, "AdvGlowButton7")->click(); // today again: the filter stays
        QCOMPARE(child<QLabel>(w, "Label3")->text(), QStringLiteral("1"));
        QCOMPARE(customer->text(), QStringLiteral("0% b"));
        child<QPushButton>(w, "LMDButton4")->click(); // all: the filter goes
        QCOMPARE(child<QLabel>(w, "Label3")->text(), QStringLiteral("5"));
        QVERIFY(customer->text().isEmpty());
        // An empty box is not proof enough: the model must have dropped its condition too.
        QVERIFY(!w.report().model().hasColumnFilters());
    }

    // Delete and reprint act on the row shown as current: the first row after opening and after
    // every selection; without a current row they are off.
    void firstRowCurrent_afterOpeningAndEachSelection()
    {
        Fixture f;
        f.session.StaffKul = 3;
        QStringList reprinted;
        // Set before the dialog is made; with a reprint function in the context the command can be
        // enabled.
        f.ctx->reprint = [&](const QString &id, const QString &) { reprinted << id; };
        TRDlg_New w(*f.ctx);
        QStringList asked;
        // Records the question and agrees to it, so an empty list later proves that deleting
        // stopped before asking.
        w.setConfirm([&](const QString &q) {
            asked << q;
            return true;
        });
        auto *grid = child<QTableView>(w, "cxGrid1");
        auto *remove = child<QPushButton>(w, "AdvGlowButton8");
        auto *reprint = child<QPushButton>(w, "AdvGlowButton9");
        // Looks the Id up by ticket number, so the test does not depend on the values the database
        // hands out.
        const auto idOf = [&](const char *ticket) {
            return f.fresh
                .scalar(QStringLiteral("SELECT Id FROM CIndexData WHERE Fisno = ?"),
                        {QString::fromLatin1(ticket)})
                .toString();
        };
        // Checks that the first row is current, that Edit1 holds its Id and that both row commands
        // are on. The current cell must also lie in a shown column, as the Id column is hidden.
        const auto currentIs = [&](const char *ticket) {
            QCOMPARE(grid->currentIndex().row(), 0);
            QVERIFY(!grid->isColumnHidden(grid->currentIndex().column()));
            QCOMPARE(child<QLineEdit>(w, "Edit1")->text(), idOf(ticket));
            QVERIFY(remove->isEnabled() && reprint->isEnabled());
        };
        w.show();
        QTRY_COMPARE(child<QLabel>(w, "Label3")->text(), QStringLiteral("4"));
        currentIs("C4"); // newest first
        w.AdvGlowButton9Click();
        QCOMPARE(reprinted, QStringList{idOf("C4")});
        child<QPushButton>(w, "LMDButton4")->click();
        // C5 comes first although it has the oldest date, so the default order does not follow the
        // ticket date.
        currentIs("C5");

        // Rows read again in another order: none is current until one is chosen.
        grid->sortByColumn(CIndexData::Plaka, Qt::DescendingOrder); // as the header's menu does
        QCOMPARE(w.report().model().sortColumn(), int(CIndexData::Plaka));
        QVERIFY(!grid->currentIndex().isValid());
        QVERIFY(!remove->isEnabled() && !reprint->isEnabled());
        // The handlers are called directly because clicking a disabled button does nothing. They
        // must themselves stop without a current row: no question is asked, and the one reprint
        // made earlier stays the only one.
        w.AdvGlowButton8Click();
        w.AdvGlowButton9Click();
        QVERIFY(asked.isEmpty());
        QCOMPARE(reprinted.size(), 1);

        child<QPushButton>(w, "AdvGlowButton7")->click();
        currentIs("C4");
        // Read before deleting, because the lookup finds nothing once the row is gone.
        const QString c4 = idOf("C4");
        w.AdvGlowButton8Click();
        QCOMPARE(asked, QStringList{DispatchReport::deleteQuestion(c4)});
        QCOMPARE(f.fresh.scalar(QStringLiteral("SELECT COUNT(*) FROM CIndexData WHERE Fisno = 'C4'")).toInt(),
                 0);
        currentIs("C3"); // the selection again, its first row current

        // The reversed range gives an empty selection, so there is no first row to make current.
        child<QDateEdit>(w, "DateTimePicker1")->setDate(QDate(2021, 1, 1));
        child<QDateEdit>(w, "DateTimePicker2")->setDate(QDate(2020, 1, 1));
        child<QPushButton>(w, "xpBitBtn6")->click();
        QVERIFY(!remove->isEnabled() && !reprint->isEnabled());
    }

    // The operator row answers yes on purpose: the expected 0 questions and 5 remaining rows then
    // show that the rank blocked the delete, not the answer. The manager is asked once, and only
    // EVET takes the count from 5 to 4.
    void delete_onlyForTheManagerAfterEvet_data()
    {
        QTest::addColumn<int>("rank");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("left");
        QTest::newRow("operator") << 0 << true << 0 << 5;
        QTest::newRow("manager, VAZGEÇ") << 3 << false << 1 << 5;
        QTest::newRow("manager, EVET") << 3 << true << 1 << 4;
    }
    void delete_onlyForTheManagerAfterEvet()
    {
        QFETCH(int, rank);
        QFETCH(bool, answer);
        QFETCH(int, asked);
        QFETCH(int, left);
        Fixture f;
        f.session.StaffKul = quint8(rank);
        TRDlg_New w(*f.ctx);
        int questions = 0;
        w.setConfirm([&](const QString &q) {
            ++questions;
            // Agrees only if the question opens with an apostrophe. With other wording the EVET
            // row would keep 5 tickets and fail, so the start of the text is checked as well.
            return q.startsWith(u'\'') && answer;
        });
        // The dialog is not shown here; the handler fills the grid by itself before it returns.
        w.LMDButton4Click();
        auto *grid = child<QTableView>(w, "cxGrid1");
        grid->setCurrentIndex(grid->model()->index(0, 0));
        // Makes sure a row is chosen, so that a refused delete cannot be put down to a missing
        // row.
        QVERIFY(!child<QLineEdit>(w, "Edit1")->text().isEmpty());
        w.AdvGlowButton8Click();
        QCOMPARE(questions, asked);
        QCOMPARE(f.fresh.count(QStringLiteral("CIndexData")), left);
        // The same selection (all) is shown again.
        QCOMPARE(child<QLabel>(w, "Label3")->text(), QString::number(left));
    }

    // The reprint function removes one of today's four tickets while it runs. Only a selection
    // read again afterwards shows 3; a grid left as it was would still show 4.
    void reprint_passesTheId_thenRerunsTheSelection()
    {
        Fixture f;
        QStringList asked;
        f.ctx->reprint = [&](const QString &id, const QString &) {
            asked << id;
            f.fresh.db->exec(QStringLiteral("DELETE FROM CIndexData WHERE Plaka = '34 AB 1'"));
        };
        TRDlg_New w(*f.ctx);
        w.AdvGlowButton7Click();
        QVERIFY(child<QPushButton>(w, "AdvGlowButton9")->isEnabled());
        auto *grid = child<QTableView>(w, "cxGrid1");
        grid->setCurrentIndex(grid->model()->index(0, 0));
        // Kept before the reprint, since the rows are read again and Edit1 may change with them.
        const QString id = child<QLineEdit>(w, "Edit1")->text();
        w.AdvGlowButton9Click();
        QCOMPARE(asked, QStringList{id});
        QCOMPARE(child<QLabel>(w, "Label3")->text(), QStringLiteral("3"));
    }

    void photoButton_showsOnlyAnExistingPhoto()
    {
        Fixture f;
        const QString month = QDate::currentDate().toString(QStringLiteral("MM_yyyy"));
        // The photo is looked for by month folder, plate and ticket number. Only C4 gets a file,
        // and its content is not a real picture because only its presence counts.
        f.fresh.home.write(QStringLiteral("Data/%1/34 AB 4_C4.jpg").arg(month), "jpeg");
        TRDlg_New w(*f.ctx);
        // isVisible() is true only when the parents are shown too, so the window has to be open
        // for the button checks.
        w.show();
        w.AdvGlowButton7Click();
        auto *grid = child<QTableView>(w, "cxGrid1");
        auto *photo = child<QPushButton>(w, "AdvGlowButton6");
        grid->setCurrentIndex(grid->model()->index(0, 0)); // newest first: 34 AB 4
        QVERIFY(photo->isVisible());
        photo->click();
        // value(0) gives an empty string when nothing was opened, so the compare fails cleanly
        // where an index past the end would stop the program.
        QCOMPARE(f.shell.openedFiles().value(0),
                 f.fresh.home.file(QStringLiteral("Data/%1/34 AB 4_C4.jpg").arg(month)));
        // The second row is 34 AB 3, which has no file, so the button has to disappear again.
        grid->setCurrentIndex(grid->model()->index(1, 0));
        QVERIFY(!photo->isVisible());
    }

    void exports_nameRules_andOpenTheFile()
    {
        Fixture f;
        TRDlg_New w(*f.ctx);
        w.AdvGlowButton7Click();
        QString answer;
        QStringList proposals;
        // Captures the answer by reference, so changing the variable changes what the next export
        // is told. Proposal and filter are recorded as one text joined by a bar.
        w.setFileChooser([&](const QString &proposed, const QString &filter) {
            proposals << proposed + u'|' + filter;
            return answer;
        });
        // This name already has its extension and is used unchanged. The next one, "rapor", has
        // none, so the workbook export makes it rapor.xlsx and the PDF export rapor.pdf.
        answer = f.fresh.home.file(QStringLiteral("Temp/rapor.html"));
        w.ButtonRClick();
        answer = f.fresh.home.file(QStringLiteral("Temp/rapor"));
        w.AdvGlowButton1Click();
        w.AdvGlowButton5Click();
        QCOMPARE(f.shell.openedFiles(), (QStringList{f.fresh.home.file(QStringLiteral("Temp/rapor.html")),
                                                     f.fresh.home.file(QStringLiteral("Temp/rapor.xlsx")),
                                                     f.fresh.home.file(QStringLiteral("Temp/rapor.pdf"))}));
        const QString title = child<QLabel>(w, "Panel2")->text();
        // The text starts with the bar because the html export proposes no name; the other two
        // propose the title with their extension.
        QCOMPARE(proposals.value(0), QStringLiteral("|internet ( html Format )|*.html"));
        QCOMPARE(proposals.value(1), title + QStringLiteral(".xlsx|Excel ( XLSX Format )|*.xlsx"));
        QCOMPARE(proposals.value(2), title + QStringLiteral(".pdf|Dokuman ( PDF Format )|*.pdf"));
        QVERIFY(f.notifier.notices.isEmpty());
    }

    void listPageAndGridPrint_goThroughThePreview()
    {
        Fixture f;
        f.settings.reports.RaporYazdir = false;
        TRDlg_New w(*f.ctx);
        w.AdvGlowButton7Click();
        int previews = 0;
        // Takes the place of the preview window and paints into a numbered PDF of its own, so no
        // printer is needed and a file with content proves that pages were drawn.
        w.setPreviewer([&](QPrinter *, const TRDlg_New::PagePaint &paint) {
            ++previews;
            QPrinter pdf(QPrinter::HighResolution);
            pdf.setOutputFormat(QPrinter::PdfFormat);
            pdf.setOutputFileName(f.fresh.home.file(QStringLiteral("preview%1.pdf").arg(previews)));
            paint(pdf);
        });
        // The setting is changed with the dialog already open and is read at each click: true
        // prints the list page, false the grid.
        f.settings.reports.BasitRapor = true;
        w.AdvGlowButton3Click();
        f.settings.reports.BasitRapor = false;
        w.AdvGlowButton3Click();
        QCOMPARE(previews, 2);
        QVERIFY(QFileInfo(f.fresh.home.file(QStringLiteral("preview1.pdf"))).size() > 0);
        QVERIFY(QFileInfo(f.fresh.home.file(QStringLiteral("preview2.pdf"))).size() > 0);
        QVERIFY(f.notifier.notices.isEmpty());
    }

    void saveDialog_placesBarAndView_cancelKeepsTheName()
    {
        TAgSaveDialog dialog;
        dialog.FileName = QStringLiteral("/tmp/rapor.xlsx");
        // Descriptions and patterns alternate, separated by bars, and a semicolon separates
        // patterns within one entry. FilterIndex counts from 1, so 2 picks the html entry, which
        // Qt shows as "(*.html *.htm)".
        dialog.Filter = QStringLiteral("Excel ( XLSX Format )|*.xlsx|internet ( html Format )|*.html;*.htm");
        dialog.FilterIndex = 2;
        dialog.ShowPlacesBar = false;
        dialog.DefaultView = TAgOpenDialogView::ovReport;
        {
            const auto d = dialog.makeDialog();
            // The places bar is the "sidebar" child of Qt's own dialog, and a native dialog would
            // not have it.
            QVERIFY(d->testOption(QFileDialog::DontUseNativeDialog));
            QCOMPARE(d->acceptMode(), QFileDialog::AcceptSave);
            QCOMPARE(d->viewMode(), QFileDialog::Detail);
            // isHidden() tells whether the bar itself was hidden. isVisible() would be false in
            // both cases here, as the dialog is not on screen.
            QVERIFY(d->findChild<QListView *>(QStringLiteral("sidebar"))->isHidden());
            QCOMPARE(d->selectedNameFilter(), QStringLiteral("internet ( html Format ) (*.html *.htm)"));
        }
        dialog.ShowPlacesBar = true;
        dialog.DefaultView = TAgOpenDialogView::ovLargeIcon;
        {
            const auto d = dialog.makeDialog();
            // QFileDialog has only a detail and a list view, so large icons become the list.
            QCOMPARE(d->viewMode(), QFileDialog::List);
            QVERIFY(!d->findChild<QListView *>(QStringLiteral("sidebar"))->isHidden());
        }
        // Execute() blocks in its own event loop, so the cancel must be queued beforehand; the
        // timer fires inside that loop and rejects the open dialog.
        QTimer::singleShot(0, [] {
            if (auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
                d->reject();
        });
        QVERIFY(!dialog.Execute());
        QCOMPARE(dialog.FileName, QStringLiteral("/tmp/rapor.xlsx"));
    }

    void preview_captionsFromTheSettingsFile()
    {
        Fixture f;
        // The blanks and small letters are deliberate: " ru " must be read as RU.
        f.fresh.home.write(QStringLiteral("Tovrelt3.ini"), "[Prog]\r\nDil= ru \r\n");
        QPrinter printer(QPrinter::HighResolution);
        TQRStandardPreview ru(
            &printer,
            [](QPagedPaintDevice &p) {
                QPainter(&p).drawText(100, 100, QStringLiteral("x"));
                return ExportOutcome{};
            },
            f.fresh.home.file(QStringLiteral("Tovrelt3.ini")), QString());
        QCOMPARE(ru.languageCode(), QStringLiteral("RU"));
        // With an empty report title the caption ends after its colon and space.
        QCOMPARE(ru.windowTitle(), QStringLiteral("Предпросмотр отчета: "));
        QCOMPARE(ru.findChild<QToolButton *>(QStringLiteral("Print"))->toolTip(), QStringLiteral("Печать"));
        QVERIFY(!ru.findChild<QToolButton *>(QStringLiteral("CancelButton"))->isEnabled());
        QVERIFY(ru.findChild<QToolButton *>(QStringLiteral("ZoomPickButton"))->isEnabled());
        // The language is read when a preview is made, so the file is rewritten before the second
        // one is built.
        f.fresh.home.write(QStringLiteral("Tovrelt3.ini"), "[Prog]\r\nDil=EN\r\n");
        TQRStandardPreview en(
            &printer, [](QPagedPaintDevice &) { return ExportOutcome{}; },
            f.fresh.home.file(QStringLiteral("Tovrelt3.ini")), QStringLiteral("SEVK RAPORU"));
        QCOMPARE(en.windowTitle(), QStringLiteral("Report Preview : SEVK RAPORU"));
        QCOMPARE(en.findChild<QPushButton *>(QStringLiteral("ExitButton"))->text(), QStringLiteral("&Close"));
    }

    // The preview fits the screen it opens on, Close in sight; its commands show pictures and the
    // language's hints, never their object names. Sizes are read back from the widgets.
    void preview_fitsTheScreen_buttonsWithPicturesAndHints_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("nextHint");
        // Two screens and two languages give four rows. AR adds right-to-left captions to the same
        // size limits.
        for (const QSize screen : {QSize(1280, 1024), QSize(1366, 768)}) {
            QTest::addRow("TR %dx%d", screen.width(), screen.height()) << "TR" << screen << "Sonraki sayfa";
            QTest::addRow("AR %dx%d", screen.width(), screen.height()) << "AR" << screen << "الصفحة التالية";
        }
    }
    void preview_fitsTheScreen_buttonsWithPicturesAndHints()
    {
        QFETCH(QString, dil);
        QFETCH(QSize, screen);
        QFETCH(QString, nextHint);
        Fixture f(dil);
        f.fresh.home.write(QStringLiteral("Tovrelt3.ini"), "[Prog]\r\nDil=" + dil.toLatin1() + "\r\n");
        QPrinter printer(QPrinter::HighResolution);
        TQRStandardPreview preview(
            &printer, [](QPagedPaintDevice &) { return ExportOutcome{}; },
            f.fresh.home.file(QStringLiteral("Tovrelt3.ini")), QString());
        // The work area less a task bar.
        const QRect available(0, 0, screen.width(), screen.height() - 40);
        // Clears a maximised state, which would otherwise override the size set by fitInto().
        preview.setWindowState(Qt::WindowNoState);
        preview.fitInto(available);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        // A window cannot be laid out narrower than its minimum, so this is checked apart from the
        // actual size: a toolbar that is too wide would push the window past the screen.
        QVERIFY2(preview.minimumSizeHint().width() <= available.width(),
                 qPrintable(QString::number(preview.minimumSizeHint().width())));
        QVERIFY2(preview.width() <= available.width() && preview.height() <= available.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(preview.width()).arg(preview.height())));
        const auto *exit = preview.findChild<QPushButton *>(QStringLiteral("ExitButton"));
        QVERIFY(exit->isVisible());
        // The button's corner is mapped into the preview's coordinates, and its whole rectangle
        // must lie inside; a partly cut button fails.
        QVERIFY(preview.rect().contains(QRect(exit->mapTo(&preview, QPoint(0, 0)), exit->size())));
        for (const char *name :
             {"ZoomFit", "ZoomToWidth", "Zoom100", "FirstPage", "nextPage", "PreviousPage", "LastPage",
              "GotoPageButton", "FindButton", "PrintSetup", "Print", "SaveReport", "LoadReport", "copybutton",
              "CancelButton", "ZoomPickButton"}) {
            const auto *b = preview.findChild<QToolButton *>(QLatin1String(name));
            // The null check comes first, so a missing button is reported by name and is not
            // dereferenced.
            QVERIFY2(b && !b->icon().isNull(), name);
            QVERIFY2(b->text() != QLatin1String(name), name);
            QVERIFY2(!b->toolTip().isEmpty(), name);
        }
        QCOMPARE(preview.findChild<QToolButton *>(QStringLiteral("nextPage"))->toolTip(), nextHint);
        QVERIFY(!exit->icon().isNull());
        if (const QString dir = qEnvironmentVariable("TOVRELT_SCREENSHOTS"); !dir.isEmpty())
            preview.grab().save(dir + QStringLiteral("/preview_%1_%2.png").arg(dil).arg(screen.width()));
    }

    // On a 1280 px station the free text gives way: tickets, dates, times and weights keep the
    // width their values need.
    void grid_numbersKeepTheirWidth_textGivesWay()
    {
        Fixture f;
        // Adds a ticket with wide values in the number columns and a customer text of 68
        // characters, far more than its column can show at 1280 px.
        f.fresh.db->exec(
            QStringLiteral("INSERT INTO CIndexData (Plaka, Fisno, CTarih, CSaat, NetKg, IlkKg, SonKg, "
                           "Cins, Mu, CYer) VALUES ('35 TT 901', 'C123456', ?, '23:59:59', 11029.25, "
                           "15940, 26969.25, 'KIRMA TAŞ', ?, 'ŞANTİYE')"),
            {QDate::currentDate().toString(Qt::ISODate), QString(8, u'M') + QString(60, u'x')});
        TRDlg_New w(*f.ctx);
        w.resize(1280, 700);
        w.show();
        QTRY_COMPARE(child<QLabel>(w, "Label3")->text(), QStringLiteral("5"));
        const auto *grid = child<QTableView>(w, "cxGrid1");
        // sizeHintForColumn() is public in QAbstractItemView but protected in QTableView, hence
        // the base pointer.
        const QAbstractItemView *items = grid;
        for (int column : {CIndexData::FisNo, CIndexData::CTarih, CIndexData::CSaat, CIndexData::IlkKg,
                           CIndexData::SonKg, CIndexData::NetKg})
            QVERIFY2(grid->columnWidth(column) >= items->sizeHintForColumn(column),
                     qPrintable(QStringLiteral("%1: %2 < %3")
                                    .arg(column)
                                    .arg(grid->columnWidth(column))
                                    .arg(items->sizeHintForColumn(column))));
        // The customer column has to be narrower than its text, which shows that it is the one
        // that gave up the space.
        QVERIFY(grid->columnWidth(CIndexData::Mu) < items->sizeHintForColumn(CIndexData::Mu));
    }

    // At 1280x1024 a Net KG total wider than its cells ("4.157.244.999,5" under "831.449") is shown
    // whole: its column is as wide as the footer's text needs.
    void grid_footerTotalShownWhole()
    {
        Fixture f;
        // Adds 5000 rows: 4999 of 831449 and one of 821448.5 make 4157234999.5. The fixture's
        // 10000 for today brings the total to 4157244999.5 and the count to 5004.
        QVERIFY(f.fresh.db
                    ->exec(QStringLiteral(
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i "
                               "< 5000) INSERT INTO CIndexData (Plaka, Fisno, CTarih, CSaat, NetKg, "
                               "Cins, Mu, CYer) SELECT '06 KM ' || i, 'C' || (i + 100), ?, "
                               "'11:00:00', CASE WHEN i = 1 THEN 821448.5 ELSE 831449 END, 'KUM', "
                               "'ACME', 'ŞANTİYE' FROM n"),
                           {QDate::currentDate().toString(Qt::ISODate)})
                    .ok());
        TRDlg_New w(*f.ctx);
        w.resize(1280, 1024);
        w.show();
        QTRY_COMPARE(child<QLabel>(w, "Label3")->text(), QStringLiteral("5004"));
        auto *footer = w.findChild<QHeaderView *>(QStringLiteral("cxGrid1_Footer"));
        QVERIFY(footer != nullptr);
        const QString total = footer->model()->headerData(CIndexData::NetKg, Qt::Horizontal).toString();
        QCOMPARE(total, QStringLiteral("4.157.244.999,5"));
        // The text's width in the footer's own font plus the header margin on both sides, which is
        // the least the section needs to show it uncut.
        const int needed = footer->fontMetrics().horizontalAdvance(total) +
                           2 * footer->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, footer);
        // Retries because the widths may settle only after further events are handled.
        QTRY_VERIFY2(
            footer->sectionSize(CIndexData::NetKg) >= needed,
            qPrintable(QStringLiteral("%1 < %2").arg(footer->sectionSize(CIndexData::NetKg)).arg(needed)));
        // Grid and footer must agree on the width, or the total would not stand under its column.
        QCOMPARE(child<QTableView>(w, "cxGrid1")->columnWidth(CIndexData::NetKg),
                 footer->sectionSize(CIndexData::NetKg));
    }

    void screenshots_leftToRightAndRightToLeft_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::newRow("TR") << "TR";
        QTest::newRow("AR") << "AR";
    }
    void screenshots_leftToRightAndRightToLeft()
    {
        QFETCH(QString, dil);
        Fixture f(dil);
        // The language file and the extra long ticket are used only when pictures are wanted. A
        // normal run checks just the row count and the layout direction.
        if (!qEnvironmentVariable("TOVRELT_SCREENSHOTS").isEmpty()) {
            QVERIFY(LanguageFile::load(sourceDir() +
                                           (dil == QLatin1String("AR") ? "/lng/Ar.lng2" : "/lng/Tr.lng2"),
                                       f.session.StrDil));
            f.fresh.db->exec(
                QStringLiteral("INSERT INTO CIndexData (Plaka, Fisno, Irno, CTarih, CSaat, NetKg, IlkKg, "
                               "SonKg, Cins, Mu, CYer) VALUES ('35 TT 901', 'C123456', 'IR99887', ?, "
                               "'23:59:59', 11029.25, 15940, 26969.25, 'KIRMA TAŞ 0-5 MM', "
                               "'ÇOK UZUN ADLI İNŞAAT TAAHHÜT SANAYİ VE TİCARET ANONİM ŞİRKETİ', "
                               "'ŞANTİYE')"),
                {QDate::currentDate().toString(Qt::ISODate)});
        }
        TRDlg_New w(*f.ctx);
        w.resize(1200, 600);
        w.show();
        const bool shots = !qEnvironmentVariable("TOVRELT_SCREENSHOTS").isEmpty();
        // The extra ticket is dated today, so a run with pictures shows 5 rows and a normal one 4.
        QTRY_COMPARE(child<QLabel>(w, "Label3")->text(), shots ? QStringLiteral("5") : QStringLiteral("4"));
        QCOMPARE(w.layoutDirection(), dil == QLatin1String("AR") ? Qt::RightToLeft : Qt::LeftToRight);
        const QString dir = qEnvironmentVariable("TOVRELT_SCREENSHOTS");
        if (!dir.isEmpty()) {
            w.grab().save(dir + QStringLiteral("/trdlg_new_") + dil + QStringLiteral(".png"));
            // The outputs as an operator opens them: the PDF (A4 portrait), the workbook, the list page.
            f.settings.reports.SayfaDik = true;
            for (const char *extension : {".pdf", ".xlsx"}) {
                // Set anew for each extension and used by the export right below, while the
                // captured loop variable still exists.
                w.setFileChooser([&](const QString &, const QString &) {
                    return dir + QStringLiteral("/report_") + dil + QLatin1String(extension);
                });
                // QByteArrayView compares the characters; comparing the two pointers would not be
                // reliable.
                extension == QByteArrayView(".pdf") ? w.AdvGlowButton5Click() : w.AdvGlowButton1Click();
            }
            w.setPreviewer([&](QPrinter *, const TRDlg_New::PagePaint &paint) {
                // The page painter accepts a QPdfWriter as well as a QPrinter, so the list page
                // goes straight to a file.
                QPdfWriter pdf(dir + QStringLiteral("/listpage_") + dil + QStringLiteral(".pdf"));
                paint(pdf);
            });
            // Both settings are needed before the click: the first picks the list page, the second
            // sends it to the previewer set above.
            f.settings.reports.BasitRapor = true;
            f.settings.reports.RaporYazdir = false;
            w.AdvGlowButton3Click();
        }
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included after it for the program to link.
TOVRELT_TEST_MAIN(TestTRDlgNew)
#include "test_trdlg_new.moc"

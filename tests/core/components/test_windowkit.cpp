/*
 * Builds a small window from the shared parts and checks that they work together: captions and
 * pictures from tables, layout direction by language, deferred loading, a self-clearing error
 * panel, notices, shared pick lists and a grid with a footer. The window's constructor wires these
 * up in a fixed order, starting with the form, because the later steps find its controls by name.
 * The objects a window borrows, such as notifier, lists and grid model, are declared before it in
 * the tests and so outlive it.
 */
#include "buttonpicture.h"
#include "database.h"
#include "errorpanel.h"
#include "gridview.h"
#include "languagetable.h"
#include "picklists.h"
#include "recordingnotifier.h"
#include "sharedcombomodel.h"
#include "sqlgridmodel.h"
#include "testhome.h"
#include "textisolation.h"
#include "toastnotifier.h"
#include "windowkit.h"

#include "ui_examplewindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStringListModel>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

// An entry names a control, the text slots to join with a space, the design caption and a form.
// Slots 79 and 53 give "Araç Giriş"; 192 and 18 in the Colon form give "Plaka No : ". One empty
// slot is enough to fall back to the design caption, as Label3 shows. The first entry carries the
// window's own object name and sets its title.
const Caption ExampleCaptions[] = {
    {"ExampleWindow", {79, 53}, "Araç Giriş"},
    {"Label1", {192, 18}, "Plaka no :", CaptionForm::Colon},
    {"Label2", {159}, "K.Memuru :", CaptionForm::Colon},
    {"Label3", {148, 18}, "İrsaliye No:", CaptionForm::Colon},
    {"AdvGlowButton1", {20}, "K&AYIT"},
    {"AdvGlowButton4", {4}, "&Yardım", CaptionForm::Help},
    {"AdvGlowButton8", {5}, "&KAPAT"},
};

// The optional fourth entry is a separate picture for the hint. Without it the hint uses the
// button's own picture, as AdvGlowButton1 does.
const ButtonLook ExampleLooks[] = {
    {"AdvGlowButton1", "imgSave", "S"},
    {"AdvGlowButton4", "ImageHelp", "Help"},
    {"AdvGlowButton8", "imgKapat", "K", "imgVaz"},
};

// A window the way every new window is built: its form, its tables of captions and pictures,
// the kit, one notifier, the shared pick lists and a grid with its footer.
class ExampleWindow final : public QWidget
{
    Q_OBJECT

public:
    // The grid may be null, which leaves the window without a footer. lateCalls must outlive the
    // window, since the destroyed handler below could write to it while the window is being torn
    // down.
    ExampleWindow(const LanguageTable &texts, const QString &dilName, Notifier &notifier, PickLists &lists,
                  SqlGridModel *grid, int *lateCalls)
        : m_ui(std::make_unique<Ui::ExampleWindow>()), m_notifier(notifier), m_kit(this)
    {
        // Comes first: captions, looks, error panel and connections below all need the controls it
        // creates.
        m_ui->setupUi(this);
        m_kit.applyLanguageDirection(dilName);
        ApplyCaptions(this, texts, ExampleCaptions);
        ApplyButtonLooks(this, ExampleLooks, dilName);
        m_errors = new ErrorPanel(m_ui->Panel19);
        // The box shows the model owned by the lists, not a copy, so a reload reaches every window
        // bound to it.
        ShareComboModel(m_ui->MemurBox, lists.model(PickList::Officers));
        if (grid != nullptr) {
            m_footer = ShowGrid(m_ui->Grid1, grid, dilName);
        }
        connect(m_ui->AdvGlowButton1, &QPushButton::clicked, this, &ExampleWindow::save);
        // Child widgets die in the QWidget base destructor, after this class's members are gone,
        // yet the connection still exists at that point. If the handler ran then, it would write
        // to m_loaded of a dead part; the counter reveals whether it did.
        connect(m_ui->SiraNoBox, &QObject::destroyed, this, [this, lateCalls] {
            ++*lateCalls;
            m_loaded = false;
        });
        // The constructor returns with m_loaded still false; the flag turns true once the event
        // loop has run for about 200 ms.
        m_kit.deferLoading(200, [this] { m_loaded = true; });
    }

    void save()
    {
        // Trimmed first, so a plate made of spaces counts as empty.
        if (m_ui->ComboBox_Plaka->currentText().trimmed().isEmpty())
            m_notifier.error("HATA", "Plaka BOŞ");
    }

    bool m_loaded = false;
    // Owns just the struct of pointers. The widgets themselves are children of the window and
    // outlive this member, which is why their signals can still arrive late.
    std::unique_ptr<Ui::ExampleWindow> m_ui;
    ErrorPanel *m_errors = nullptr;
    GridFooterView *m_footer = nullptr;

private:
    // Borrowed, so it has to live longer than the window.
    Notifier &m_notifier;
    // Being declared last, it is destroyed before the other members and can cut the children's
    // signals while the window is still whole. A member added below it would break that order.
    WindowKit m_kit; // last: goes first
};

// Slots 148 and 18 belong together in one caption; 18 is filled and 148 is not, which is the mixed
// case worth testing.
LanguageTable turkishTexts()
{
    LanguageTable t;
    t.set(79, "Araç");
    t.set(53, "Giriş");
    t.set(192, "Plaka");
    t.set(18, "No");
    t.set(159, "Kantar Memuru");
    t.set(20, "Kayıt");
    t.set(4, "Yardım");
    return t; // 148 and 5 left empty: their design captions show
}

// A small table for the grid: plates and weights.
struct GridFixture
{
    // The members depend on each other in this order. Destruction runs backwards: the model goes
    // first, then the database, then the folder with its file.
    TestHome home;
    Database db{"KitGrid", DatabaseKind::Sqlite};
    std::unique_ptr<SqlGridModel> model;

    GridFixture()
    {
        // A constructor cannot report failure through QVERIFY, so a database that does not open
        // ends the run.
        if (!db.openSqliteFile(home.file("kit.db")))
            qFatal("kit database");
        db.exec("CREATE TABLE T (Id INTEGER PRIMARY KEY, Plaka TEXT, Cins TEXT, Kg REAL)");
        // Sixty rows overflow the small grid, so a vertical scroll bar appears. The weights 1000,
        // 2000, up to 60000 add up to 1000 * 60 * 61 / 2 = 1830000.
        for (int id = 1; id <= 60; ++id)
            db.exec("INSERT INTO T VALUES (?, ?, ?, ?)",
                    {id, QString("34 AB %1").arg(id), "Kum", 1000.0 * id});
        GridQuery q;
        q.from = "T";
        q.key = "Id";
        // The key Id is not among the visible columns. Plaka carries a count and Kg a sum, while
        // Cins has no total, so the footer has both kinds and a gap to show.
        q.columns = {
            {0, "Plaka", {}, "PLAKA", Qt::AlignLeft | Qt::AlignVCenter, GridFormat::Text, GridTotal::Count},
            {1, "Cins", {}, "CİNSİ"},
            {2,
             "Kg",
             {},
             "KG",
             Qt::AlignRight | Qt::AlignVCenter,
             GridFormat::GroupedNumber,
             GridTotal::Sum}};
        model = std::make_unique<SqlGridModel>(db, q);
        model->refresh();
    }
};

// The left edge of a section on the screen.
int sectionLeft(const QHeaderView *h, int logical)
{
    // The viewport position already includes scrolling, and screen coordinates make header and
    // footer comparable although they are separate widgets.
    return h->viewport()->mapToGlobal(QPoint(h->sectionViewportPosition(logical), 0)).x();
}

} // namespace

class TestWindowKit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void captionsAndPictures_comeFromTheTables()
    {
        TestHome home;
        RecordingNotifier notifier;
        PickLists lists(home.path(), "TR");
        int late = 0;
        // No grid is passed, so the pictures and captions can be tested without a database.
        ExampleWindow w(turkishTexts(), "TR", notifier, lists, nullptr, &late);
        QCOMPARE(w.windowTitle(), QString("Araç Giriş"));
        QCOMPARE(w.findChild<QLabel *>("Label1")->text(), QString("Plaka No : "));
        QCOMPARE(w.findChild<QLabel *>("Label3")->text(), QString("İrsaliye No:")); // slot 148 empty
        // The text in slot 4 has no ampersand; the Help form supplies the one that marks the
        // shortcut.
        QCOMPARE(w.findChild<QPushButton *>("AdvGlowButton4")->text(), QString("&Yardım"));
        QCOMPARE(w.findChild<QPushButton *>("AdvGlowButton8")->text(), QString("&KAPAT"));

        auto *close = w.findChild<QPushButton *>("AdvGlowButton8");
        QVERIFY(!close->icon().isNull());
        // The hint shows the fourth table entry, not the imgKapat picture on the button itself.
        QCOMPARE(ButtonHintPicture(close), ButtonPicture::named("imgVaz").resourcePath());
        QCOMPARE(ButtonHintPicture(w.findChild<QPushButton *>("AdvGlowButton1")),
                 ButtonPicture::named("imgSave").resourcePath());

        // A table entry whose control the form lacks is reported, not silently skipped.
        const Caption typo[] = {{"Label9", {5}, "x"}};
        // The return value lists the names that were not found, so a misspelt entry can be caught
        // by a test.
        QCOMPARE(ApplyCaptions(&w, turkishTexts(), typo), QStringList{"Label9"});
        const ButtonLook noButton[] = {{"AdvGlowButton99", "imgSave"}};
        QCOMPARE(ApplyButtonLooks(&w, noButton, "TR"), QStringList{"AdvGlowButton99"});
        QVERIFY(ApplyCaptions(&w, turkishTexts(), ExampleCaptions).isEmpty());
    }

    void layoutDirection_followsTheLanguage_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("labelAlignment");
        QTest::newRow("TR") << "TR" << int(Qt::LeftToRight) << int(Qt::AlignLeft);
        QTest::newRow("AR") << "AR" << int(Qt::RightToLeft) << int(Qt::AlignRight);
        QTest::newRow("fa lower case") << "fa" << int(Qt::RightToLeft) << int(Qt::AlignRight);
    }
    void layoutDirection_followsTheLanguage()
    {
        QFETCH(QString, dil);
        QFETCH(int, direction);
        QFETCH(int, labelAlignment);
        TestHome home;
        RecordingNotifier notifier;
        PickLists lists(home.path(), dil);
        int late = 0;
        ExampleWindow w(turkishTexts(), dil, notifier, lists, nullptr, &late);
        QCOMPARE(int(w.layoutDirection()), direction);
        // Compares just the left and right flags, as a label's alignment also holds a vertical
        // one.
        QCOMPARE(int(w.findChild<QLabel *>("Label1")->alignment() & (Qt::AlignLeft | Qt::AlignRight)),
                 labelAlignment);
    }

    void loadingWaitsForItsTimer_errorPanelEmptiesItself()
    {
        TestHome home;
        RecordingNotifier notifier;
        PickLists lists(home.path(), "TR");
        int late = 0;
        ExampleWindow w(turkishTexts(), "TR", notifier, lists, nullptr, &late);
        // Looked up by object name, which works because the timer is a descendant of the window.
        auto *loader = w.findChild<QTimer *>("Timer1");
        QVERIFY(loader != nullptr);
        QVERIFY(loader->isSingleShot());
        // Checked before the event loop gets a turn; QTRY_VERIFY then spins it until the timer has
        // fired.
        QVERIFY(!w.m_loaded);
        QTRY_VERIFY(w.m_loaded);

        QTimer *hata = w.findChild<QTimer *>("TimerHata");
        // The timer found by name must be the panel's own, so that there is one timer and not two
        // clearing the same label.
        QCOMPARE(hata, w.m_errors->timer());
        w.m_errors->show("Port açılamadı");
        QCOMPARE(hata->interval(), ErrorPanel::DefaultMs); // 0: the default time
        QCOMPARE(w.m_ui->Panel19->text(), QString("Port açılamadı"));
        // A second message while the first still stands replaces both its text and its time, here
        // 50 ms, so the wait for the empty panel is short.
        w.m_errors->show("Port kapandı", 50);
        QCOMPARE(hata->interval(), 50);
        QCOMPARE(w.m_ui->Panel19->text(), QString("Port kapandı"));
        QTRY_VERIFY(w.m_ui->Panel19->text().isEmpty());
    }

    void childrenSignals_doNotReachADestroyedWindow()
    {
        TestHome home;
        RecordingNotifier notifier;
        PickLists lists(home.path(), "TR");
        int late = 0;
        // On the heap, so the window can be destroyed at a chosen point while the counter is still
        // there to be read.
        auto *w = new ExampleWindow(turkishTexts(), "TR", notifier, lists, nullptr, &late);
        delete w; // the edit's `destroyed` would otherwise reach the lambda of the window's part that is gone
        QCOMPARE(late, 0);
    }

    void oneNotifier_oneDurationRule()
    {
        TestHome home;
        RecordingNotifier notifier;
        PickLists lists(home.path(), "TR");
        int late = 0;
        ExampleWindow w(turkishTexts(), "TR", notifier, lists, nullptr, &late);
        // Nothing has been typed into the plate box, so save takes its error path and sends one
        // notice.
        QTest::mouseClick(w.m_ui->AdvGlowButton1, Qt::LeftButton);
        QCOMPARE(notifier.notices.size(), 1);
        QCOMPARE(notifier.notices[0], (Notice{NoticeKind::Error, "HATA", "Plaka BOŞ", true, 10}));

        notifier.refusal("Ali HATALI GIRIŞ", "izinsiz Bölge");
        // A refusal hides its title but is held for the same default time as other notices.
        QCOMPARE(notifier.notices[1].showTitle, false);
        QCOMPARE(notifier.notices[1].tenths, Notice::DefaultTenths);
        // A negative time is raised to 0 when it is asked for as a holding time.
        QCOMPARE((Notice{NoticeKind::Success, "", "", true, -5}).heldTenths(), 0);

        QCOMPARE(ToastNotifier::colourOf(NoticeKind::Error), QColor(Qt::red));
        QCOMPARE(ToastNotifier::colourOf(NoticeKind::Refusal), QColor(Qt::yellow));
        QCOMPARE(ToastNotifier::colourOf(NoticeKind::Success), QColor(Qt::green));
        QVERIFY(ToastNotifier::colourOf(NoticeKind::Prompt).isValid());
    }

    void sharedPickList_keepsTheOperatorsText()
    {
        TestHome home;
        home.write("Dat/TR_002.Tovrelt", "Ali\nVeli\n");
        PickLists lists(home.path(), "TR");
        QComboBox a;
        QComboBox b;
        a.setEditable(true);
        b.setEditable(true);
        // Typed before the model is attached: a plain QComboBox selects the first row of a new
        // model and would replace this text with "Ali".
        a.setEditText("Ay");
        ShareComboModel(&a, lists.model(PickList::Officers));
        ShareComboModel(&b, lists.model(PickList::Officers));
        QCOMPARE(a.currentText(), QString("Ay")); // binding keeps what was typed
        QCOMPARE(b.count(), 2);

        home.write("Dat/TR_002.Tovrelt", "Ali\nVeli\nAyşe\n");
        // The model is refilled in place, so both boxes see the third name without being bound
        // again, and the typed text must survive that too.
        lists.reload(PickList::Officers);
        QCOMPARE(a.count(), 3);
        QCOMPARE(b.itemText(2), QString("Ayşe"));
        QCOMPARE(a.currentText(), QString("Ay"));

        // What the operator types is never added to the list the other combo boxes share.
        b.setFocus();
        b.setEditText("Yeni Memur");
        // An editable combo box normally inserts the typed text into its model on Return, which
        // here would alter the list for every box sharing it. The count has to stay 3.
        QTest::keyClick(&b, Qt::Key_Return);
        QCOMPARE(lists.model(PickList::Officers)->rowCount(), 3);
    }

    void gridFooter_staysUnderItsColumns_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::newRow("left to right") << "TR";
        QTest::newRow("right to left") << "AR";
    }
    void gridFooter_staysUnderItsColumns()
    {
        QFETCH(QString, dil);
        // Declared before the window, so the model outlives the view and footer that use it.
        GridFixture grid;
        TestHome home;
        RecordingNotifier notifier;
        PickLists lists(home.path(), dil);
        int late = 0;
        ExampleWindow w(turkishTexts(), dil, notifier, lists, grid.model.get(), &late);
        w.resize(640, 420);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTableView *view = w.m_ui->Grid1;
        GridFooterView *footer = w.m_footer;
        QVERIFY(footer != nullptr);
        QCOMPARE(footer->parentWidget(), &w);
        // The first part of the footer's job: it sits below the grid as a sibling in the same
        // window, not inside the view.
        QVERIFY(footer->geometry().top() >= view->geometry().bottom()); // under the grid

        QTRY_VERIFY(view->verticalScrollBar()->isVisible()); // the first page is in
        // Row 0 holds the highest Id, so the grid starts with the newest row rather than with "34
        // AB 1".
        QCOMPARE(view->model()->index(0, 0).data(SqlGridModel::ValueRole).toString(), QString("34 AB 60"));
        FitGridColumns(view);
        QHeaderView *header = view->horizontalHeader();
        // Header and footer agree when the same columns are hidden and the visible ones match in
        // width and in left edge on the screen. Hidden columns are skipped, as they have no place
        // to compare.
        const auto aligned = [&] {
            for (int c = 0; c < header->count(); ++c) {
                if (header->isSectionHidden(c) != footer->isSectionHidden(c))
                    return false;
                if (!header->isSectionHidden(c) && (header->sectionSize(c) != footer->sectionSize(c) ||
                                                    sectionLeft(header, c) != sectionLeft(footer, c)))
                    return false;
            }
            return true;
        };
        // Retried because resizing and layout may settle only after more events.
        QTRY_VERIFY(aligned());
        // Right to left the footer shows its totals isolated, in their own order.
        QCOMPARE(RemoveIsolation(footer->model()->headerData(0, Qt::Horizontal).toString()), QString("60"));
        // The sum of the sixty weights, 1830000, grouped with dots. The isolation marks are
        // removed first so that one expected text serves both directions.
        QCOMPARE(RemoveIsolation(footer->model()->headerData(2, Qt::Horizontal).toString()),
                 QString("1.830.000"));
        QCOMPARE(footer->height(), header->height());
        // Saves a picture of the window per language for looking at, and only when the variable
        // names a folder; the result of the test does not depend on it.
        if (qEnvironmentVariableIsSet("TOVRELT_SHOTS"))
            w.grab().save(QString("%1/windowkit_%2.png").arg(qEnvironmentVariable("TOVRELT_SHOTS"), dil));

        // The columns fill the grid's width, less the margin per column.
        int sum = 0;
        for (int c = 0; c < header->count(); ++c)
            sum += header->sectionSize(c);
        // Three columns lose a margin of 3 pixels each and less than one more each by rounding
        // down, so at most 12 are missing. With 600 visible the sum has to lie between 588 and
        // 600.
        QVERIFY2(sum <= view->viewport()->width() && sum >= view->viewport()->width() - 3 * 3 - 3,
                 qPrintable(QString("%1 of %2").arg(sum).arg(view->viewport()->width())));

        // Hides a column, widens another and scrolls to the end. Each of these moves the header,
        // and the footer has to follow all three to stay aligned.
        SetGridColumnVisible(view, 1, false);
        header->resizeSection(0, 300);
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
        QTRY_VERIFY(aligned());

        // Sorting by a header click runs in the model.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
        // The click landed 5 pixels inside the Kg section; the column is read from the model to
        // see that the request arrived there.
        QCOMPARE(grid.model->sortColumn(), 2);
    }
};

TOVRELT_TEST_MAIN(TestWindowKit)
#include "test_windowkit.moc"

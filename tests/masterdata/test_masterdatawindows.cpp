/*
 * Drives the customer, product, user and pick list windows through their named controls and
 * compares the result with what is stored in the database, the settings file and the lists. Each
 * test builds a Fixture and hands its context to the windows, whose messages and questions are
 * then recorded instead of shown. Dialogs opened by a window go through its execDialog hook, where
 * the test fills them in and returns the result at once. The timer slots are mostly called by
 * hand, so few tests have to wait. Control names and database column names are looked up as text,
 * so renaming either breaks these tests at run time, not when they are built.
 */
#include "freshdatabase.h"
#include "inifile.h"
#include "picklists.h"
#include "recordingnotifier.h"
#include "secretbox.h"
#include "session.h"
#include "stationsettings.h"
#include "tcinsform.h"
#include "tdrlabel.h"
#include "tkudlg.h"
#include "toastnotifier.h"
#include "tyorumtanim_form.h"
#include "userwindows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// A database, settings file, language table and recorded dialogs for one window test.
struct Fixture
{
    // Must stay the first member: ini, secrets and lists take their paths from fx.home, and
    // members are built in the order they are declared.
    FreshDatabase fx;
    StationSettings settings;
    IniFile ini{fx.home.file(QStringLiteral("Tovrelt3.ini"))};
    SecretBox secrets{fx.home.file(QStringLiteral("Tovrelt3.key"))};
    Session session;
    PickLists lists;
    RecordingNotifier notifier;
    QStringList messages;
    QStringList questions;
    // The reply to every question. It is read at the moment of asking, so a test can change it
    // between two clicks.
    bool answer = true;
    // Must stay after the members above, because its initialiser uses them.
    MasterDataContext ctx;

    // The callbacks set in the body capture this, so a copied or moved Fixture would still record
    // into the old object. Build it in place. The help callback stays unset unless a test assigns
    // one.
    explicit Fixture(const QString &dil = QStringLiteral("TR"))
        : lists(fx.home.path(), dil), ctx{*fx.db,   settings,
                                          ini,      secrets,
                                          session,  lists,
                                          notifier, fx.home.path(),
                                          dil,      QStringLiteral("1"),
                                          {},       {},
                                          {},       {},
                                          {}}
    {
        // Only AR gets Arabic words. FA runs with the Turkish ones, so its tests cover the right
        // to left layout rather than a translation.
        const bool ar = dil == QLatin1String("AR");
        session.StrDil.set(83, QStringLiteral("Yönetim"));
        session.StrDil.set(115, QStringLiteral("Operatör"));
        session.StrDil.set(159, ar ? QStringLiteral("موظف الميزان") : QStringLiteral("Kantar Memuru"));
        session.StrDil.set(17, ar ? QStringLiteral("العميل") : QStringLiteral("Müşteri"));
        session.StrDil.set(140, ar ? QStringLiteral("اسم") : QStringLiteral("Adı"));
        // The same name is given for every panel index. The product test later expects it as the
        // user in StokHData.
        ctx.panelText = [](int) { return QStringLiteral("ali"); };
        ctx.message = [this](const QString &m, QWidget *) { messages << m; };
        // The question is recorded before the reply is given, so a refused question can be checked
        // as well.
        ctx.confirm = [this](const QString &q, QWidget *) {
            questions << q;
            return answer;
        };
        // The tests pass their file straight to loadFile, so the chooser has nothing to offer.
        ctx.chooseCsv = [](QWidget *) { return QString(); };
    }

    // Every call uses the same file name, so a test cannot hold two import files side by side.
    QString csv(const QByteArray &bytes)
    {
        fx.home.write(QStringLiteral("Temp/in.csv"), bytes);
        return fx.home.file(QStringLiteral("Temp/in.csv"));
    }
};

// Looks through all descendants, not only direct children. A missing control ends the whole run
// with its name, so callers may use the result without a null check.
template <typename T> T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

// Saves a picture only when TOVRELT_SHOTS names a folder; otherwise it returns before touching the
// window. The size is only ever raised: 500 by 600 becomes 640 by 600. The result of the save is
// not checked, so a picture that cannot be written does not fail a test.
void shot(QWidget *w, const QString &name)
{
    const QByteArray folder = qgetenv("TOVRELT_SHOTS");
    if (folder.isEmpty())
        return;
    w->resize(w->size().expandedTo(QSize(640, 420)));
    w->grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

// Qt Test runs the slots in the order declared here, calling a `_data` slot before its partner.
// Each test makes its own Fixture, so none relies on rows left by another.
class TestMasterDataWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void customerWindowAddsAndImports();
    void pickedRowsByKey_data();
    void pickedRowsByKey();
    void importColumnBoxes_data();
    void importColumnBoxes();
    void productWindowAddsEditsDeletes();
    void productEditor_keepsStoredMinimumUnlessRetyped_data();
    void productEditor_keepsStoredMinimumUnlessRetyped();
    void saveThenPressAgainAndClose_data();
    void saveThenPressAgainAndClose();
    void userDialogs();
    void helpButtons_data();
    void helpButtons();
    void pickListEditor_data();
    void pickListEditor();
};

void TestMasterDataWindows::customerWindowAddsAndImports()
{
    Fixture f;
    TYorumTanim_Form w(f.ctx);
    w.show();
    // Called by hand so that the test does not have to wait for the window's timer to fire.
    w.Timer1Timer();
    child<QLineEdit>(&w, "Edit1")->setText(QStringLiteral("ACME"));
    child<QLineEdit>(&w, "Edit7")->setText(QStringLiteral("12"));
    w.AddClick();
    QCOMPARE(f.fx.count(QStringLiteral("MusteriData")), 1);
    // A successful add empties the name box, which is why the name is typed again below to provoke
    // the duplicate.
    QVERIFY(child<QLineEdit>(&w, "Edit1")->text().isEmpty());
    child<QLineEdit>(&w, "Edit1")->setText(QStringLiteral("ACME"));
    w.AddClick();
    QVERIFY(f.messages.last().startsWith(QStringLiteral("TEKRAR TANIM")));

    // A repeated column number: the later box turns red, the label blinks, nothing is imported.
    QVERIFY(w.loadFile(f.csv("Ad;Kod;Adres\nYENI;1;Cad\nACME;2;X\n")));
    // Headers carry the column number counted from 1, the same number that is typed in the boxes.
    // Model column 1 therefore shows (2).
    QCOMPARE(child<QTableView>(&w, "Grid2")->model()->headerData(1, Qt::Horizontal).toString(),
             QStringLiteral("Kod (2)"));
    // The file has three columns: the boxes of the others say "none".
    for (const char *box : {"SpinEdit4", "SpinEdit5", "SpinEdit6", "SpinEdit7"})
        child<QLineEdit>(&w, box)->setText(QStringLiteral("0"));
    // Column 2 is already taken by an earlier box, so this later one is the box to be marked.
    child<QLineEdit>(&w, "SpinEdit3")->setText(QStringLiteral("2"));
    QVERIFY(!w.ImportCustomersCsv());
    auto *label = child<TDRLabel>(&w, "DRLabel1");
    QCOMPARE(label->text(), QStringLiteral("HATALI SEÇIM"));
    QCOMPARE(label->blink(), TDRLabel::blBlink);
    QVERIFY(child<QLineEdit>(&w, "SpinEdit3")->styleSheet().contains(QLatin1String("red")));
    QCOMPARE(f.fx.count(QStringLiteral("MusteriData")), 1);
    shot(&w, QStringLiteral("customers-TR"));
    // QTimer's timeout is a private signal that outside code cannot emit, so it is invoked by
    // name. This ends the error display without waiting.
    QMetaObject::invokeMethod(child<QTimer>(&w, "TimerHata"), "timeout");
    QVERIFY(label->text().isEmpty());

    child<QLineEdit>(&w, "SpinEdit3")->setText(QStringLiteral("3"));
    child<QLineEdit>(&w, "SpinEdit5")->clear(); // an emptied box reads 0
    QCOMPARE(child<QLineEdit>(&w, "SpinEdit5")->text(), QStringLiteral("0"));
    QVERIFY(w.ImportCustomersCsv());
    // Of the two rows in the file YENI is new and ACME is already stored. A known customer is
    // counted as existing, not treated as a failure, and the table goes from 1 row to 2.
    QCOMPARE(w.lastReport().inserted, 1);
    QCOMPARE(w.lastReport().existing, 1);
    QCOMPARE(f.fx.count(QStringLiteral("MusteriData")), 2);
    QCOMPARE(child<QTableView>(&w, "Grid2")->model()->rowCount(), 0);
    // A successful import stores the column choices. The emptied fifth box must be saved as the 0
    // it shows.
    QCOMPARE(f.ini.read().readString(QStringLiteral("Ayar"), QStringLiteral("Musteri_N5"), QString()),
             QStringLiteral("0"));

    // Delete after the question; the picked name is the key.
    w.Timer1Timer();
    // Row 0 is ACME, the first customer stored. The default answer is yes, so the delete goes
    // through and one of two rows is left.
    w.pickRow(0);
    QCOMPARE(child<QComboBox>(&w, "ComboBox1")->currentText(), QStringLiteral("ACME"));
    w.DeleteClick();
    QVERIFY(f.questions.last().endsWith(QStringLiteral("Silinecektir. Emin misiniz ?")));
    QCOMPARE(f.fx.count(QStringLiteral("MusteriData")), 1);
}

void TestMasterDataWindows::pickedRowsByKey_data()
{
    QTest::addColumn<QString>("dil");
    QTest::newRow("TR") << "TR";
    QTest::newRow("AR") << "AR";
    QTest::newRow("FA") << "FA";
}

// A picked row gives its stored values and is identified by its key, whatever the grid shows
// (right to left, every cell carries isolation marks).
void TestMasterDataWindows::pickedRowsByKey()
{
    QFETCH(QString, dil);
    // Every language here except TR is expected to run right to left.
    const bool rtl = dil != QLatin1String("TR");
    Fixture f(dil);
    // The database is new, so these rows get the Ids 1, 2 and 3 that the queries below rely on.
    // Grid row 1 is then BETA with Id 2.
    for (const char *sql : {"INSERT INTO MusteriData (Ad, Kod, Adres) VALUES ('ACME', '1', 'Liman')",
                            "INSERT INTO MusteriData (Ad, Kod, Adres) VALUES ('BETA', '2', 'Çarşı')",
                            "INSERT INTO MusteriData (Ad, Kod, Adres) VALUES ('GAMA', '3', 'Köy')"})
        QVERIFY(f.fx.db->exec(QString::fromUtf8(sql)).ok());
    // Reads the table directly, so a check does not depend on what the window shows. For a deleted
    // customer the text comes back empty, which is used after the delete.
    const auto customer = [&f](const char *column, int id) {
        return f.fx
            .scalar(
                QStringLiteral("SELECT %1 FROM MusteriData WHERE Id = %2").arg(QLatin1String(column)).arg(id))
            .toString();
    };
    TYorumTanim_Form w(f.ctx);
    w.show();
    w.Timer1Timer();
    auto *grid = child<QTableView>(&w, "Grid1");
    // U+2068 is the Unicode mark that opens an isolated run of text. It must start the cell in the
    // right to left languages and be absent in TR.
    QCOMPARE(grid->model()->index(1, 0).data().toString().startsWith(QChar(0x2068)), rtl);

    // The picked customer's own values go into the edits; adding it again is refused.
    w.pickRow(1);
    // These exact matches would fail if the mark from the grid cell came along with the value.
    QCOMPARE(child<QLineEdit>(&w, "Edit1")->text(), QStringLiteral("BETA"));
    QCOMPARE(child<QLineEdit>(&w, "Edit2")->text(), QStringLiteral("Çarşı"));
    QCOMPARE(child<QComboBox>(&w, "ComboBox1")->currentText(), QStringLiteral("BETA"));
    w.AddClick();
    QVERIFY(f.messages.last().startsWith(QStringLiteral("TEKRAR TANIM")));
    QCOMPARE(f.fx.count(QStringLiteral("MusteriData")), 3);

    // Update rewrites the picked customer.
    child<QLineEdit>(&w, "Edit2")->setText(QStringLiteral("Yeni Çarşı"));
    w.UpdateClick();
    QCOMPARE(customer("Adres", 2), QStringLiteral("Yeni Çarşı"));
    // The neighbour must keep its address, which shows that the update is limited to the picked
    // customer.
    QCOMPARE(customer("Adres", 3), QStringLiteral("Köy"));

    // Renaming onto another customer's name is refused; nothing changes.
    w.Timer1Timer();
    w.pickRow(1);
    child<QLineEdit>(&w, "Edit1")->setText(QStringLiteral("ACME"));
    // The number of questions so far. It must not grow, which proves that the name clash is found
    // before the user is asked anything.
    const qsizetype asked = f.questions.size();
    w.UpdateClick();
    QCOMPARE(f.questions.size(), asked);
    QCOMPARE(f.notifier.notices.last().message, QStringLiteral("Bu müşteri adı kullanılmaktadır."));
    QCOMPARE(customer("Ad", 2), QStringLiteral("BETA"));

    // Delete names the picked customer and removes exactly that one.
    w.pickRow(1);
    w.DeleteClick();
    // The line break directly after the name matters: it proves that the whole name is shown with
    // no isolation mark behind it.
    QVERIFY(f.questions.last().contains(QStringLiteral("Firma Adı : BETA\n")));
    QCOMPARE(f.fx.count(QStringLiteral("MusteriData")), 2);
    QVERIFY(customer("Ad", 2).isEmpty());
    QCOMPARE(customer("Ad", 3), QStringLiteral("GAMA"));
    child<QToolButton>(&w, "Image3")->click(); // the import panel, with a preview
    QVERIFY(w.loadFile(f.csv("Ad;Kod;Adres\nشركة;1;Cad\nYENI;2;X\n")));
    w.Timer1Timer();
    shot(&w, QStringLiteral("customers-") + dil);

    // The product window: the current product as stored, edited and deleted by its key.
    TCinsForm products(f.ctx);
    products.show();
    // CAKIL is added second and found at row 1, so the grid keeps the order of adding here; sorted
    // by name it would be row 0.
    for (const char *name : {"KUM", "CAKIL"}) {
        child<QLineEdit>(&products, "EditN1")->setText(QLatin1String(name));
        products.AddClick();
    }
    products.Timer1Timer();
    products.pickRow(1);
    QCOMPARE(products.panel(3), QStringLiteral("CAKIL"));
    QString shownName;
    // Takes the place of running the dialog modally. It notes the name the dialog was filled with
    // and returns Rejected, so the edit changes nothing before the delete below.
    products.execDialog = [&shownName](TUrunduzDlg *d) {
        shownName = d->findChild<QLineEdit *>(QStringLiteral("EditN1"))->text();
        return int(QDialog::Rejected);
    };
    products.EditClick();
    QCOMPARE(shownName, QStringLiteral("CAKIL"));
    products.DeleteClick();
    QCOMPARE(f.fx.scalar(QStringLiteral("SELECT UrunAdi FROM UrunData")).toString(), QStringLiteral("KUM"));
    QCOMPARE(f.fx.scalar(QStringLiteral("SELECT UrunAdi FROM StokData")).toString(), QStringLiteral("KUM"));
}

void TestMasterDataWindows::importColumnBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("imported");
    QTest::newRow("letters as the name column") << "SpinEdit1"
                                                << "ab" << false;
    QTest::newRow("letters elsewhere") << "SpinEdit3"
                                       << "x" << false;
    // The file has three columns, so 4 is the first number that is too high.
    QTest::newRow("past the last column") << "SpinEdit2"
                                          << "4" << false;
    QTest::newRow("absent column") << "SpinEdit2"
                                   << "0" << true;
    QTest::newRow("a column of the file") << "SpinEdit2"
                                          << "3" << true;
}

// The column boxes take only column numbers of the file (0: none); anything else is refused
// before a row is read, and no setting is written then.
void TestMasterDataWindows::importColumnBoxes()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(bool, imported);
    Fixture f;
    TYorumTanim_Form w(f.ctx);
    w.show();
    QVERIFY(w.loadFile(f.csv("Ad;Kod;Adres\nYENI;1;Cad\n")));
    // With the other boxes at 0, only the box under test can cause a refusal. SpinEdit1 keeps its
    // starting value because it names the column with the customer's name.
    for (const char *name : {"SpinEdit2", "SpinEdit3", "SpinEdit4", "SpinEdit5", "SpinEdit6", "SpinEdit7"})
        child<QLineEdit>(&w, name)->setText(QStringLiteral("0"));
    auto *target = w.findChild<QLineEdit *>(box);
    // Typed letters never reach the box.
    target->clear();
    // Key clicks pass through the box's input checks, so the letter is dropped and the cleared box
    // still reads 0.
    QTest::keyClicks(target, QStringLiteral("a"));
    QCOMPARE(target->text(), QStringLiteral("0"));
    // QLineEdit does not apply a validator to setText, so text such as "ab" gets into the box this
    // way and the import itself has to refuse it.
    target->setText(typed); // as a stored setting would show it
    QCOMPARE(w.ImportCustomersCsv(), imported);
    QCOMPARE(f.fx.count(QStringLiteral("MusteriData")), imported ? 1 : 0);
    // The key must exist only after a successful import, so a refused number never ends up in the
    // settings.
    QCOMPARE(f.ini.read().contains(QStringLiteral("Ayar"), QStringLiteral("Musteri_N1")), imported);
    if (!imported) {
        QVERIFY(child<TDRLabel>(&w, "DRLabel1")->text().contains(QLatin1String("HATALI")));
        QVERIFY(target->styleSheet().contains(QLatin1String("red")));
    }
}

void TestMasterDataWindows::productWindowAddsEditsDeletes()
{
    Fixture f;
    TCinsForm w(f.ctx);
    w.show();
    child<QLineEdit>(&w, "EditN1")->setText(QStringLiteral("KUM"));
    // The opening stock. It is expected as 50 in StokData, and the entry in StokHData carries the
    // user name.
    child<QLineEdit>(&w, "Edit1")->setText(QStringLiteral("50"));
    w.AddClick();
    QCOMPARE(f.fx.scalar(QStringLiteral("SELECT NetKg FROM StokData WHERE UrunAdi = 'KUM'")).toDouble(),
             50.0);
    QCOMPARE(f.fx.scalar(QStringLiteral("SELECT Kulanici FROM StokHData")).toString(), QStringLiteral("ali"));
    w.Timer1Timer();
    w.pickRow(0);
    QCOMPARE(w.panel(3), QStringLiteral("KUM"));
    shot(&w, QStringLiteral("products-TR"));

    // The edit dialog renames the product together with its stock row.
    w.execDialog = [](TUrunduzDlg *d) {
        d->findChild<QLineEdit *>(QStringLiteral("EditN1"))->setText(QStringLiteral("KUM 0-5"));
        shot(d, QStringLiteral("productedit-TR"));
        return d->ButtonRClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    w.EditClick();
    // Searching by the new name and still finding 50 shows that the stock row was renamed and not
    // made anew.
    QCOMPARE(f.fx.scalar(QStringLiteral("SELECT NetKg FROM StokData WHERE UrunAdi = 'KUM 0-5'")).toDouble(),
             50.0);

    w.Timer1Timer();
    w.pickRow(0);
    // With the answer no, the product must survive the click. The same click with yes then removes
    // it along with its stock history.
    f.answer = false;
    w.DeleteClick();
    QCOMPARE(f.fx.count(QStringLiteral("UrunData")), 1);
    f.answer = true;
    w.DeleteClick();
    QCOMPARE(f.fx.count(QStringLiteral("UrunData")), 0);
    QCOMPARE(f.fx.count(QStringLiteral("StokHData")), 0);

    // In the fourth column "1,5" is a number with a decimal comma, while "x" is not a number. Row
    // B is therefore refused, yet the import as a whole still returns true.
    QVERIFY(w.loadFile(f.csv("Ad;Oz;Birim;Min;Stok\nA;;;1,5;2\nB;;;x;1\n")));
    QVERIFY(w.ImportProductsCsv());
    QCOMPARE(w.lastReport().refused, 1);
    const QAbstractItemModel *preview = child<QTableView>(&w, "Grid2")->model();
    // The refused row stays in the preview, marked red, at index 1. After the customer import
    // above, which refused nothing, the preview was empty.
    QCOMPARE(preview->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    QVERIFY2(w.lastReport().problems.first().contains(QStringLiteral("sayı olmayan")),
             qPrintable(w.lastReport().problems.join(u'\n')));
}

void TestMasterDataWindows::productEditor_keepsStoredMinimumUnlessRetyped_data()
{
    QTest::addColumn<QString>("typed"); // empty: the minimum box left as shown
    QTest::addColumn<bool>("saved");
    QTest::addColumn<double>("minimum");
    QTest::newRow("left as shown") << "" << true << 0.125;
    // The comma is read as the decimal sign, so "2,5" is stored as 2.5.
    QTest::newRow("retyped") << "2,5" << true << 2.5;
    // A point followed by three digits could mean 1.25 or 1250, so the save is refused and the
    // stored 0.125 stays.
    QTest::newRow("retyped ambiguous") << "1.250" << false << 0.125;
}

// A minimum stored as 0.125 is shown as "0.125", which the quantity reader refuses as ambiguous
// when typed: the editor keeps the stored value while its text is the one shown.
void TestMasterDataWindows::productEditor_keepsStoredMinimumUnlessRetyped()
{
    QFETCH(QString, typed);
    QFETCH(bool, saved);
    QFETCH(double, minimum);
    Fixture f;
    TCinsForm w(f.ctx);
    w.show();
    child<QLineEdit>(&w, "EditN1")->setText(QStringLiteral("KUM"));
    w.AddClick();
    // Written with SQL because typing 0.125 into the editor would be refused. There is only one
    // product, so no WHERE is needed.
    QVERIFY(f.fx.db->exec(QStringLiteral("UPDATE UrunData SET Mmik = 0.125")).ok());
    w.Timer1Timer();
    w.pickRow(0);
    QString shown;
    bool accepted = false;
    w.execDialog = [&](TUrunduzDlg *d) {
        auto *box = d->findChild<QLineEdit *>(QStringLiteral("EditN4"));
        shown = box->text();
        // An empty value in the row means that the box is not touched at all, which is the case
        // where the stored number must be kept.
        if (!typed.isEmpty())
            box->setText(typed);
        // A second change is made in every row to show whether anything was saved: when the
        // minimum is refused, this text must not reach the table either.
        d->findChild<QLineEdit *>(QStringLiteral("EditN2"))->setText(QStringLiteral("ince"));
        accepted = d->ButtonRClick();
        return accepted ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    w.EditClick();
    QCOMPARE(shown, QStringLiteral("0.125"));
    QCOMPARE(accepted, saved);
    QCOMPARE(f.fx.scalar(QStringLiteral("SELECT Mmik FROM UrunData")).toDouble(), minimum);
    QCOMPARE(f.fx.scalar(QStringLiteral("SELECT Oz FROM UrunData")).toString(),
             saved ? QStringLiteral("ince") : QString());
}

void TestMasterDataWindows::saveThenPressAgainAndClose_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("table"); // where the save writes its one row
    QTest::newRow("customers") << "customers"
                               << "MusteriData";
    QTest::newRow("products") << "products"
                              << "UrunData";
}

// A save, the save button pressed again at once, and the window closed at once (with the
// program's own notices showing): one row stored, and the window goes cleanly.
void TestMasterDataWindows::saveThenPressAgainAndClose()
{
    QFETCH(QString, window);
    QFETCH(QString, table);
    Fixture f;
    ToastNotifier toasts;
    // The recorder goes on recording and also passes the notices on to a real notifier, so they
    // are on screen while the window closes.
    f.notifier.shows = &toasts;
    // Becomes null by itself when the window is destroyed, which is what the wait further down
    // looks for.
    QPointer<QWidget> w;
    const char *closeButton = nullptr;
    if (window == QLatin1String("customers")) {
        w = new TYorumTanim_Form(f.ctx);
        child<QLineEdit>(w, "Edit1")->setText(QStringLiteral("ACME"));
        closeButton = "AdvGlowButton5";
    } else {
        w = new TCinsForm(f.ctx);
        child<QLineEdit>(w, "EditN1")->setText(QStringLiteral("KUM"));
        child<QLineEdit>(w, "Edit1")->setText(QStringLiteral("50"));
        closeButton = "AdvGlowButton2";
    }
    // Without this attribute closing would only hide the window, the pointer would never become
    // null and the wait would time out.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    auto *save = child<QPushButton>(w, "AdvGlowButton1");
    // Started before the presses so that the close follows soon after them. The window is the
    // timer's context object, so the call is dropped if the window is already gone.
    QTimer::singleShot(50, w, [w, closeButton] { child<QPushButton>(w, closeButton)->click(); });
    QTest::mouseClick(save, Qt::LeftButton);
    QTest::mouseClick(save, Qt::LeftButton);
    // Keeps the event loop running until the window is gone; the delayed close and the deletion
    // both need that.
    QTRY_VERIFY(w.isNull());
    QCOMPARE(f.fx.count(table), 1);
    // The second press found the name box emptied by the save: it was refused, not stored.
    QCOMPARE(f.messages.size(), 1);
}

void TestMasterDataWindows::userDialogs()
{
    Fixture f;
    {
        // A new user is an operator unless the manager's rank is chosen.
        TFormKul add(f.ctx);
        QCOMPARE(add.findChild<QComboBox *>(QStringLiteral("ComboBox1"))->currentText(),
                 QStringLiteral("Operatör"));
        add.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("veli"));
        add.findChild<QLineEdit *>(QStringLiteral("Password"))->setText(QStringLiteral("2"));
        QVERIFY(add.SaveClick());
        QCOMPARE(f.fx.scalar(QStringLiteral("SELECT P FROM KulData WHERE Ad = 'veli'")).toInt(), 0);
        // Removes the operator just added, so that the list window below starts without users and
        // index 0 can only mean the user it adds.
        QVERIFY(f.fx.db->exec(QStringLiteral("DELETE FROM KulData")).ok());
        f.settings.behaviour.YeniAc = true;
    }
    // Set to true so that the check below can see adding a user turn it off.
    f.settings.behaviour.YeniAc = true;
    TN1Dlg list(f.ctx);
    // One hook serves both dialogs and tells them apart by type. It returns 0, which is Rejected,
    // in either case, yet the tree must show each change, so the list cannot depend on the
    // dialog's result to refresh itself.
    list.execDialog = [&f](QDialog *d) {
        if (auto *add = qobject_cast<TFormKul *>(d)) {
            add->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("ali"));
            add->findChild<QLineEdit *>(QStringLiteral("Password"))->setText(QStringLiteral("1"));
            // Picks the manager's rank in place of the preset operator. The new user is then
            // expected under the tree's first branch, with the second left empty.
            add->findChild<QComboBox *>(QStringLiteral("ComboBox1"))->setCurrentIndex(0);
            shot(add, QStringLiteral("useradd-TR"));
            add->SaveClick();
        } else if (auto *del = qobject_cast<TDelDlg1 *>(d)) {
            del->findChild<QComboBox *>(QStringLiteral("CBox1"))->setCurrentIndex(0);
            del->DeleteClick();
        }
        Q_UNUSED(f);
        return 0;
    };
    child<QPushButton>(&list, "AdvGlowButton10")->click();
    QVERIFY(!f.settings.behaviour.YeniAc);
    auto *tree = child<QTreeWidget>(&list, "TreeView1");
    QCOMPARE(tree->topLevelItem(0)->childCount(), 1);
    QCOMPARE(tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("ali"));
    QCOMPARE(tree->topLevelItem(1)->childCount(), 0);
    shot(&list, QStringLiteral("users-TR"));
    child<QPushButton>(&list, "AdvGlowButton3")->click();
    QCOMPARE(tree->topLevelItem(0)->childCount(), 0);
}

void TestMasterDataWindows::helpButtons_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    // The topic number the window must pass to the help callback when its button is pressed.
    QTest::addColumn<int>("topic");
    QTest::newRow("customers") << "customers"
                               << "AdvGlowButton3" << 114;
    QTest::newRow("products") << "products"
                              << "AdvGlowButton5" << 126;
    QTest::newRow("add user") << "add user"
                              << "AdvGlowButton3" << 113;
    QTest::newRow("user list") << "user list"
                               << "AdvGlowButton1" << 112;
    QTest::newRow("pick lists") << "pick lists"
                                << "AdvGlowButton2" << 125;
}

// Every "Yardım" button opens the manual at its topic; without a manual it is disabled.
void TestMasterDataWindows::helpButtons()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(int, topic);
    // Each pass makes a new Fixture and a new window, so the topics of one pass cannot leak into
    // the other.
    for (const bool manual : {false, true}) {
        Fixture f;
        QList<int> topics;
        // Must be set before the window is made, because the enabled state of the button is
        // checked right after construction.
        if (manual)
            f.ctx.help = [&topics](int t) { topics << t; };
        std::unique_ptr<QWidget> w;
        if (window == QLatin1String("customers"))
            w = std::make_unique<TYorumTanim_Form>(f.ctx);
        else if (window == QLatin1String("products"))
            w = std::make_unique<TCinsForm>(f.ctx);
        else if (window == QLatin1String("add user"))
            w = std::make_unique<TFormKul>(f.ctx);
        else if (window == QLatin1String("user list"))
            w = std::make_unique<TN1Dlg>(f.ctx);
        else
            w = std::make_unique<TKuDlg>(f.ctx);
        auto *help = w->findChild<QPushButton *>(button);
        QVERIFY(help);
        QCOMPARE(help->isEnabled(), manual);
        // In Qt, click() does nothing on a disabled button, so without a manual the list of topics
        // must stay empty.
        help->click();
        QCOMPARE(topics, manual ? QList<int>{topic} : QList<int>{});
    }
}

void TestMasterDataWindows::pickListEditor_data()
{
    QTest::addColumn<QString>("dil");
    QTest::newRow("TR") << "TR";
    QTest::newRow("AR") << "AR";
}

void TestMasterDataWindows::pickListEditor()
{
    QFETCH(QString, dil);
    Fixture f(dil);
    // An Arabic name between two Latin ones is used in both languages, so each editor has to keep
    // the order and the text of mixed lines.
    const QStringList saved{QStringLiteral("Ahmet"), QStringLiteral("محمد"), QStringLiteral("Veli")};
    QVERIFY(f.lists.save(PickList::Officers, saved));
    TKuDlg w(f.ctx);
    w.show();
    w.loadList();
    QCOMPARE(w.lines(), saved);
    QCOMPARE(w.rightToLeft(), dil == QLatin1String("AR"));
    shot(&w, QStringLiteral("picklists-") + dil);

    // Deleting before a line was picked only says so.
    w.DeleteClick();
    // With no line picked, the delete must stop before it asks anything.
    QVERIFY(f.questions.isEmpty());

    // Line 1 is picked, then the caret moves to line 2 before the question is answered.
    auto setCaret = [&w](int line) {
        if (w.rightToLeft()) {
            auto *e = w.findChild<QTextEdit *>(QStringLiteral("RMemo1"));
            QTextCursor c(e->document()->findBlockByNumber(line));
            e->setTextCursor(c);
        } else {
            auto *e = w.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
            QTextCursor c(e->document()->findBlockByNumber(line));
            e->setTextCursor(c);
        }
    };
    setCaret(1);
    // Remembers the line under the caret. The delete must use this line and not the one the caret
    // has moved to since, or Veli would be removed.
    w.pickCaretLine();
    setCaret(2);
    w.DeleteClick();
    QVERIFY(f.questions.last().contains(QStringLiteral("محمد")));
    // Read from the lists and not from the window: the delete has to be stored at once, with the
    // other names in their old order.
    QCOMPARE(f.lists.entries(PickList::Officers), (QStringList{"Ahmet", "Veli"}));
    QVERIFY(f.session.Pass);
}

TOVRELT_TEST_MAIN(TestMasterDataWindows)
#include "test_masterdatawindows.moc"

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
#include "tyorumtanim_form.h"
#include "userwindows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace {

// A database, settings file, language table and recorded dialogs for one window test.
struct Fixture
{
    FreshDatabase fx;
    StationSettings settings;
    IniFile ini{fx.home.file(QStringLiteral("Tovrelt3.ini"))};
    SecretBox secrets{fx.home.file(QStringLiteral("Tovrelt3.key"))};
    Session session;
    PickLists lists;
    RecordingNotifier notifier;
    QStringList messages;
    QStringList questions;
    bool answer = true;
    MasterDataContext ctx;

    explicit Fixture(const QString &dil = QStringLiteral("TR"))
        : lists(fx.home.path(), dil), ctx{*fx.db,   settings,
                                          ini,      secrets,
                                          session,  lists,
                                          notifier, fx.home.path(),
                                          dil,      QStringLiteral("1"),
                                          {},       {},
                                          {},       {}}
    {
        const bool ar = dil == QLatin1String("AR");
        session.StrDil.set(83, QStringLiteral("Yönetim"));
        session.StrDil.set(115, QStringLiteral("Operatör"));
        session.StrDil.set(159, ar ? QStringLiteral("موظف الميزان") : QStringLiteral("Kantar Memuru"));
        session.StrDil.set(17, ar ? QStringLiteral("العميل") : QStringLiteral("Müşteri"));
        session.StrDil.set(140, ar ? QStringLiteral("اسم") : QStringLiteral("Adı"));
        ctx.panelText = [](int) { return QStringLiteral("ali"); };
        ctx.message = [this](const QString &m, QWidget *) { messages << m; };
        ctx.confirm = [this](const QString &q, QWidget *) {
            questions << q;
            return answer;
        };
        ctx.chooseCsv = [](QWidget *) { return QString(); };
    }

    QString csv(const QByteArray &bytes)
    {
        fx.home.write(QStringLiteral("Temp/in.csv"), bytes);
        return fx.home.file(QStringLiteral("Temp/in.csv"));
    }
};

template <typename T> T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

void shot(QWidget *w, const QString &name)
{
    const QByteArray folder = qgetenv("TOVRELT_SHOTS");
    if (folder.isEmpty())
        return;
    w->resize(w->size().expandedTo(QSize(640, 420)));
    w->grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

class TestMasterDataWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void customerWindowAddsAndImports();
    void productWindowAddsEditsDeletes();
    void userDialogs();
    void pickListEditor_data();
    void pickListEditor();
};

void TestMasterDataWindows::customerWindowAddsAndImports()
{
    Fixture f;
    TYorumTanim_Form w(f.ctx);
    w.show();
    w.Timer1Timer();
    child<QLineEdit>(&w, "Edit1")->setText(QStringLiteral("ACME"));
    child<QLineEdit>(&w, "Edit7")->setText(QStringLiteral("12"));
    w.AddClick();
    QCOMPARE(f.fx.count(QStringLiteral("MusteriData")), 1);
    QVERIFY(child<QLineEdit>(&w, "Edit1")->text().isEmpty());
    child<QLineEdit>(&w, "Edit1")->setText(QStringLiteral("ACME"));
    w.AddClick();
    QVERIFY(f.messages.last().startsWith(QStringLiteral("TEKRAR TANIM")));

    // A repeated column number: the later box turns red, the label blinks, nothing is imported.
    QVERIFY(w.loadFile(f.csv("Ad;Kod;Adres\nYENI;1;Cad\nACME;2;X\n")));
    QCOMPARE(child<QTableWidget>(&w, "Grid2")->horizontalHeaderItem(1)->text(), QStringLiteral("Kod (2)"));
    child<QLineEdit>(&w, "SpinEdit3")->setText(QStringLiteral("2"));
    QVERIFY(!w.ImportCustomersCsv());
    auto *label = child<TDRLabel>(&w, "DRLabel1");
    QCOMPARE(label->text(), QStringLiteral("HATALI SEÇIM"));
    QCOMPARE(label->blink(), TDRLabel::blBlink);
    QVERIFY(child<QLineEdit>(&w, "SpinEdit3")->styleSheet().contains(QLatin1String("red")));
    QCOMPARE(f.fx.count(QStringLiteral("MusteriData")), 1);
    shot(&w, QStringLiteral("customers-TR"));
    QMetaObject::invokeMethod(child<QTimer>(&w, "TimerHata"), "timeout");
    QVERIFY(label->text().isEmpty());

    child<QLineEdit>(&w, "SpinEdit3")->setText(QStringLiteral("3"));
    child<QLineEdit>(&w, "SpinEdit5")->clear(); // an emptied box reads 0
    QCOMPARE(child<QLineEdit>(&w, "SpinEdit5")->text(), QStringLiteral("0"));
    QVERIFY(w.ImportCustomersCsv());
    QCOMPARE(w.lastReport().inserted, 1);
    QCOMPARE(w.lastReport().existing, 1);
    QCOMPARE(f.fx.count(QStringLiteral("MusteriData")), 2);
    QCOMPARE(child<QTableWidget>(&w, "Grid2")->rowCount(), 0);
    QCOMPARE(f.ini.read().readString(QStringLiteral("Ayar"), QStringLiteral("Musteri_N5"), QString()),
             QStringLiteral("0"));

    // Delete after the question; the picked name is the key.
    w.Timer1Timer();
    w.pickRow(0);
    QCOMPARE(child<QComboBox>(&w, "ComboBox1")->currentText(), QStringLiteral("ACME"));
    w.DeleteClick();
    QVERIFY(f.questions.last().endsWith(QStringLiteral("Silinecektir. Emin misiniz ?")));
    QCOMPARE(f.fx.count(QStringLiteral("MusteriData")), 1);
}

void TestMasterDataWindows::productWindowAddsEditsDeletes()
{
    Fixture f;
    TCinsForm w(f.ctx);
    w.show();
    child<QLineEdit>(&w, "EditN1")->setText(QStringLiteral("KUM"));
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
    QCOMPARE(f.fx.scalar(QStringLiteral("SELECT NetKg FROM StokData WHERE UrunAdi = 'KUM 0-5'")).toDouble(),
             50.0);

    w.Timer1Timer();
    w.pickRow(0);
    f.answer = false;
    w.DeleteClick();
    QCOMPARE(f.fx.count(QStringLiteral("UrunData")), 1);
    f.answer = true;
    w.DeleteClick();
    QCOMPARE(f.fx.count(QStringLiteral("UrunData")), 0);
    QCOMPARE(f.fx.count(QStringLiteral("StokHData")), 0);

    QVERIFY(w.loadFile(f.csv("Ad;Oz;Birim;Min;Stok\nA;;;1,5;2\nB;;;x;1\n")));
    QVERIFY(w.ImportProductsCsv());
    QCOMPARE(w.lastReport().refused, 1);
    QCOMPARE(child<QTableWidget>(&w, "Grid2")->item(1, 0)->background().color(), QColor(Qt::red));
}

void TestMasterDataWindows::userDialogs()
{
    Fixture f;
    f.settings.behaviour.YeniAc = true;
    TN1Dlg list(f.ctx);
    list.execDialog = [&f](QDialog *d) {
        if (auto *add = qobject_cast<TFormKul *>(d)) {
            add->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("ali"));
            add->findChild<QLineEdit *>(QStringLiteral("Password"))->setText(QStringLiteral("1"));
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
    w.pickCaretLine();
    setCaret(2);
    w.DeleteClick();
    QVERIFY(f.questions.last().contains(QStringLiteral("محمد")));
    QCOMPARE(f.lists.entries(PickList::Officers), (QStringList{"Ahmet", "Veli"}));
    QVERIFY(f.session.Pass);
}

TOVRELT_TEST_MAIN(TestMasterDataWindows)
#include "test_masterdatawindows.moc"

/*
 * Tests how a weight is entered by hand, first through the plain functions of ManualWeight and
 * then through the modal dialog TTartiDlg. In the dialog tests a handler given to whenModalShows
 * acts as the operator while askWeight blocks, and the test then checks the returned text, shown
 * form and value. The last test builds TTartiDlg or TFormAx3 without showing it and compares the
 * Alt letters of its buttons.
 */
#include "accelerators.h"
#include "formcontrol.h"
#include "languagetable.h"
#include "manualweight.h"
#include "manualweightdlg.h"
#include "modalanswer.h"
#include "stationsettings.h"
#include "testhome.h"
#include "tformax3.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestManualWeightDlg : public QObject
{
    Q_OBJECT

private slots:
    void prefill_data();
    void prefill();
    void taken_data();
    void taken();
    void okWithEmptyEdit_givesZero();
    void twelveDigits_onlyTenReachTheWindow();
    void cancel_givesNothing();
    void enterInEmptyEdit_doesNotAccept();
    void groupedWeight_prefilledWithoutMarks_keepsValue();
    void commands_neverShareAnAltLetter_data();
    void commands_neverShareAnAltLetter();
};

void TestManualWeightDlg::prefill_data()
{
    QTest::addColumn<QVariant>("weight"); // none: nothing weighed
    QTest::addColumn<QString>("expected");
    QTest::newRow("weight") << QVariant(12340.0) << "12340";
    // A weight of 1 is treated like nothing weighed: the edit starts empty, as it does for 0 and
    // for negative values. The row with 2 shows that the next whole number is offered again.
    QTest::newRow("one") << QVariant(1.0) << "";
    QTest::newRow("zero") << QVariant(0.0) << "";
    QTest::newRow("two") << QVariant(2.0) << "2";
    QTest::newRow("negative") << QVariant(-500.0) << "";
    QTest::newRow("nothing weighed") << QVariant() << "";
    QTest::newRow("decimal") << QVariant(12340.5) << "12340.5";
    QTest::newRow("ten digits") << QVariant(1234567890.0) << "1234567890";
}

void TestManualWeightDlg::prefill()
{
    QFETCH(QVariant, weight);
    QFETCH(QString, expected);
    // An invalid QVariant becomes nullopt, so the case of nothing weighed is tested apart from a
    // weight of 0.
    QCOMPARE(
        ManualWeight::prefill(weight.isValid() ? std::optional<double>(weight.toDouble()) : std::nullopt),
        expected);
}

void TestManualWeightDlg::taken_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("expected"); // "-" for nothing
    QTest::newRow("accepted") << " 4500 " << true << "4500";
    QTest::newRow("cancelled") << "4500" << false << "-";
    QTest::newRow("empty") << "   " << true << "-";
    // Twelve digits are cut at the end, so the first ten remain.
    QTest::newRow("cut to ten") << "123456789012" << true << "1234567890";
}

void TestManualWeightDlg::taken()
{
    QFETCH(QString, edit);
    QFETCH(bool, accepted);
    QFETCH(QString, expected);
    const std::optional<QString> got = ManualWeight::taken(edit, accepted);
    QCOMPARE(got.value_or(QStringLiteral("-")), expected);
}

// Pressing the OK button with an empty edit is accepted and gives 0, unlike the Enter key, which
// an empty edit ignores.
void TestManualWeightDlg::okWithEmptyEdit_givesZero()
{
    LanguageTable texts;
    // The handler must be set before askWeight, because that call returns when the dialog has been
    // closed and nothing after it could press a button.
    whenModalShows([](QWidget *w) {
        auto *dlg = qobject_cast<TTartiDlg *>(w);
        QVERIFY(dlg);
        QVERIFY(control<QLineEdit>(dlg, "Edit1")->text().isEmpty()); // a shown weight of 1 is not offered
        control<QPushButton>(dlg, "AdvGlowButton2")->click();
    });
    // Starts as false so that true afterwards must come from askWeight; the cancel test starts it
    // as true for the same reason.
    bool pass = false;
    const auto r = TTartiDlg::askWeight(1.0, false, texts, QStringLiteral("TR"), nullptr, &pass);
    QVERIFY(pass);
    QVERIFY(r);
    QCOMPARE(r->text, QStringLiteral("0"));
    QCOMPARE(r->value, std::optional<double>(0));
}

void TestManualWeightDlg::twelveDigits_onlyTenReachTheWindow()
{
    LanguageTable texts;
    whenModalShows([](QWidget *w) {
        auto *dlg = qobject_cast<TTartiDlg *>(w);
        QCOMPARE(control<QLineEdit>(dlg, "Edit1")->text(), QStringLiteral("8000"));
        control<QLineEdit>(dlg, "Edit1")->clear();
        // Without the letter and the sign the keys are 123456789012; the edit keeps 1234567890 and
        // drops the last two digits.
        QTest::keyClicks(control<QLineEdit>(dlg, "Edit1"),
                         QStringLiteral("12a345678901-2")); // letters and signs refused
        QTest::keyClick(control<QLineEdit>(dlg, "Edit1"), Qt::Key_Return);
    });
    const auto r = TTartiDlg::askWeight(8000.0, true, texts, QStringLiteral("TR"), nullptr);
    QVERIFY(r);
    QCOMPARE(r->text, QStringLiteral("1234567890"));
    // The second argument of askWeight asks for grouping. It changes the shown form, while text
    // stays plain digits.
    QCOMPARE(r->shown, QStringLiteral("1.234.567.890"));
    QCOMPARE(r->value, std::optional<double>(1234567890.0));
}

void TestManualWeightDlg::cancel_givesNothing()
{
    LanguageTable texts;
    whenModalShows([](QWidget *w) {
        auto *dlg = qobject_cast<TTartiDlg *>(w);
        // Digits are typed before the cancel button is pressed, so the test proves that 700 is
        // dropped and not merely that an empty edit gives nothing.
        QTest::keyClicks(control<QLineEdit>(dlg, "Edit1"), QStringLiteral("700"));
        control<QPushButton>(dlg, "AdvGlowButton1")->click();
    });
    bool pass = true;
    QVERIFY(!TTartiDlg::askWeight(std::nullopt, false, texts, QStringLiteral("TR"), nullptr, &pass));
    QVERIFY(!pass);
}

// The first Return meets an empty edit and must leave the dialog open. After 55 is typed, the
// keypad's Enter closes it, so both keys are covered.
void TestManualWeightDlg::enterInEmptyEdit_doesNotAccept()
{
    LanguageTable texts;
    whenModalShows([](QWidget *w) {
        auto *dlg = qobject_cast<TTartiDlg *>(w);
        QTest::keyClick(control<QLineEdit>(dlg, "Edit1"), Qt::Key_Return);
        QVERIFY(dlg->isVisible());
        QTest::keyClicks(control<QLineEdit>(dlg, "Edit1"), QStringLiteral("55"));
        QTest::keyClick(control<QLineEdit>(dlg, "Edit1"), Qt::Key_Enter);
    });
    const auto r = TTartiDlg::askWeight(std::nullopt, false, texts, QStringLiteral("TR"), nullptr);
    QVERIFY(r);
    QCOMPARE(r->text, QStringLiteral("55"));
}

// With grouping on, 12340 is shown as 12.340, but the edit is prefilled without marks. A dot is
// the decimal mark in an edit, as in 12340.5, so a grouped prefill could come back as a far
// smaller number.
void TestManualWeightDlg::groupedWeight_prefilledWithoutMarks_keepsValue()
{
    LanguageTable texts;
    // Slot 33 gets a caption and slot 34 stays empty, which covers a translated button and one
    // that keeps its design caption in the same dialog.
    texts.set(33, QStringLiteral("Tamam"));
    whenModalShows([](QWidget *w) {
        auto *dlg = qobject_cast<TTartiDlg *>(w);
        QCOMPARE(control<QPushButton>(dlg, "AdvGlowButton2")->text(), QStringLiteral("Tamam"));
        QCOMPARE(control<QPushButton>(dlg, "AdvGlowButton1")->text(),
                 QStringLiteral("&İPTAL")); // empty slot: design caption
        control<QPushButton>(dlg, "AdvGlowButton2")->click();
    });
    const auto r = TTartiDlg::askWeight(12340.0, true, texts, QStringLiteral("TR"), nullptr);
    QVERIFY(r);
    QCOMPARE(r->value, std::optional<double>(12340.0));
    QCOMPARE(r->shown, QStringLiteral("12.340"));
}

void TestManualWeightDlg::commands_neverShareAnAltLetter_data()
{
    // Language texts that mark the same letter on both commands of a dialog.
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("text");
    QTest::newRow("manual weight") << "TTartiDlg" << 33 << 34 << "&Tamam";
    QTest::newRow("axles") << "TFormAx3" << 12 << 5 << "&Tartım";
}

void TestManualWeightDlg::commands_neverShareAnAltLetter()
{
    QFETCH(QString, dialog);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, text);
    LanguageTable texts;
    texts.set(first, text);
    // Both captions now start with the same marked letter, for example &Tamam and &Tamam 2, so the
    // dialog has to move one of the marks to another letter.
    texts.set(second, text + QStringLiteral(" 2"));
    StationBehaviour behaviour;
    behaviour.DingSay = 2;
    std::unique_ptr<QDialog> dlg;
    if (dialog == QLatin1String("TTartiDlg"))
        dlg = std::make_unique<TTartiDlg>(texts, QStringLiteral("TR"));
    else
        dlg = std::make_unique<TFormAx3>(texts, QStringLiteral("TR"), behaviour);
    QSet<QChar> letters;
    for (const QPushButton *b : dlg->findChildren<QPushButton *>()) {
        const QChar a = acceleratorOf(b->text());
        // A caption that contains an ampersand must yield a letter; a mark that leads to no key
        // would fail here.
        QVERIFY2(!a.isNull() || !b->text().contains(QLatin1Char('&')), qPrintable(b->text()));
        QVERIFY2(a.isNull() || !letters.contains(a),
                 qPrintable(b->objectName() + QLatin1Char(' ') + b->text()));
        // Buttons without a letter insert the null QChar, so together they add at most one entry
        // to the set.
        letters.insert(a);
    }
    QCOMPARE(letters.size(), 2);
}

// The class with Q_OBJECT is declared in this source file, so its .moc must be included here.
TOVRELT_TEST_MAIN(TestManualWeightDlg)
#include "test_manualweightdlg.moc"

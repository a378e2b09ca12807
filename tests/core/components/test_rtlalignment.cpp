/*
 * Checks how a window's controls are aligned for its reading direction, and how text is padded or
 * painted to end at a right edge. The window tests build a Form, set a direction or name a
 * language, and read alignment and direction back from the controls. The text tests work with font
 * metrics and painted pixels, so they accept a small range where glyph shapes matter. Direction
 * has to be set on the window before AlignAll, which takes the window and no direction.
 */
#include "languagedirection.h"
#include "talignmenthelper.h"
#include "testhome.h"
#include "tformalignmenthelper.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A window like the program's: a group box holding a panel holding a label, beside an edit, a
// centred edit, a radio button, a check box, a memo, a grid and a combo box.
struct Form
{
    // The window comes first because the members below are created with it, directly or through
    // another control, as their parent. It also owns them, so none is deleted by hand.
    QWidget window;
    QGroupBox *group = new QGroupBox("Grup", &window);
    QFrame *panel = new QFrame(group);
    // The label sits three levels below the window, which shows whether the alignment reaches past
    // direct children.
    QLabel *label = new QLabel("Plaka :", panel);
    QLineEdit *edit = new QLineEdit(&window);
    QLineEdit *centred = new QLineEdit(&window);
    QRadioButton *radio = new QRadioButton("Var", &window);
    QCheckBox *check = new QCheckBox("Oto", &window);
    QTextEdit *memo = new QTextEdit(&window);
    QTableWidget *grid = new QTableWidget(2, 2, &window);
    QComboBox *combo = new QComboBox(&window);
    QDateEdit *date = new QDateEdit(QDate(2026, 12, 17), &window);

    Form()
    {
        auto *layout = new QVBoxLayout(&window);
        // A braced list needs one element type, so each control is cast to QWidget *.
        for (QWidget *w :
             {static_cast<QWidget *>(group), static_cast<QWidget *>(edit), static_cast<QWidget *>(centred),
              static_cast<QWidget *>(radio), static_cast<QWidget *>(check), static_cast<QWidget *>(memo),
              static_cast<QWidget *>(grid), static_cast<QWidget *>(combo), static_cast<QWidget *>(date)})
            layout->addWidget(w);
        centred->setAlignment(Qt::AlignCenter);
        // Without this the combo box has no line edit, and lineEdit() would return nullptr in the
        // tests.
        combo->setEditable(true);
    }
};

// Drops the vertical flags and AlignAbsolute, so a comparison sees the side alone; the tests check
// AlignAbsolute separately.
Qt::Alignment horizontal(Qt::Alignment a)
{
    return a & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter);
}

} // namespace

class TestRtlAlignment : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void alignAll_followsTheWindowsDirectionAtAnyDepth()
    {
        Form form;
        // Read before anything changes, so the later comparison doesn't depend on the style's
        // default.
        const Qt::Alignment comboEditorBefore = form.combo->lineEdit()->alignment();
        form.window.setLayoutDirection(Qt::RightToLeft);
        form.window.show();
        TFormAlignmentHelper::AlignAll(&form.window);

        QCOMPARE(horizontal(form.label->alignment()), Qt::AlignRight);
        // Without AlignAbsolute, Qt swaps left and right in a right-to-left widget, and AlignRight
        // would show the text on the left.
        QVERIFY(form.label->alignment() & Qt::AlignAbsolute);
        // This attribute marks a direction set on the widget itself; a widget without it takes its
        // parent's. That is how the test tells controls the helper has handled from those it
        // passed over.
        QVERIFY(form.label->testAttribute(Qt::WA_SetLayoutDirection));
        QCOMPARE(horizontal(form.edit->alignment()), Qt::AlignRight);
        QCOMPARE(horizontal(form.centred->alignment()), Qt::AlignHCenter);
        QCOMPARE(form.radio->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(form.check->layoutDirection(), Qt::RightToLeft);
        QVERIFY(form.group->testAttribute(Qt::WA_SetLayoutDirection));
        // A memo has no single alignment for its whole text, so the document's default option is
        // read.
        QCOMPARE(horizontal(form.memo->document()->defaultTextOption().alignment()), Qt::AlignRight);
        // Grids and combo boxes are not touched, nor the edit inside the combo box.
        QVERIFY(!form.grid->testAttribute(Qt::WA_SetLayoutDirection));
        QCOMPARE(form.combo->lineEdit()->alignment(), comboEditorBefore);

        // A second run in the other direction must undo the first, so the alignment has to follow
        // the window's present direction and not what an earlier run left.
        form.window.setLayoutDirection(Qt::LeftToRight);
        TFormAlignmentHelper::AlignAll(&form.window);
        QCOMPARE(horizontal(form.label->alignment()), Qt::AlignLeft);
        QCOMPARE(horizontal(form.edit->alignment()), Qt::AlignLeft);
        QCOMPARE(form.radio->layoutDirection(), Qt::LeftToRight);
    }

    void applyLanguageDirection_mirrorsArabicAndPersianOnly_data()
    {
        QTest::addColumn<QString>("dilName");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("AR") << "AR" << true;
        // The lower-case code must be recognised like the upper-case "AR".
        QTest::newRow("fa") << "fa" << true;
        QTest::newRow("TR") << "TR" << false;
        QTest::newRow("RU") << "RU" << false;
    }
    void applyLanguageDirection_mirrorsArabicAndPersianOnly()
    {
        QFETCH(QString, dilName);
        QFETCH(bool, rightToLeft);
        Form form;
        form.window.resize(300, 400);
        form.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form.window));
        // Built as the program builds its windows, under the language's direction.
        form.window.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        form.date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        ApplyLanguageDirection(&form.window, dilName);
        QCOMPARE(form.window.layoutDirection(), rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        QCOMPARE(horizontal(form.label->alignment()), rightToLeft ? Qt::AlignRight : Qt::AlignLeft);
        // Controls that keep no direction of their own follow the window (Qt mirrors their layouts).
        QCOMPARE(form.grid->layoutDirection(), form.window.layoutDirection());
        // A date reads as it does in left-to-right ("17.12.2026", never "2026.12.17").
        QCOMPARE(form.date->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(form.date->text(), QStringLiteral("17.12.2026"));
    }

    void applyLanguageDirection_rightToLeftOnlyLeavesLatinWindowsAlone()
    {
        Form form;
        // Right is the side a left-to-right run would change, so the label shows whether the
        // English call did anything.
        form.label->setAlignment(Qt::AlignRight);
        ApplyLanguageDirection(&form.window, "EN", DirectionAlign::RightToLeftOnly);
        QCOMPARE(horizontal(form.label->alignment()), Qt::AlignRight);
        // The label is right-aligned already, so the side alone proves nothing here; AlignAbsolute
        // is the sign that the Arabic call did its work.
        ApplyLanguageDirection(&form.window, "AR", DirectionAlign::RightToLeftOnly);
        QCOMPARE(horizontal(form.label->alignment()), Qt::AlignRight);
        QVERIFY(form.label->alignment() & Qt::AlignAbsolute);
    }

    void alignRight_padsWithBlanksToTheWidth()
    {
        const QFont font("Liberation Sans", 12);
        const QFontMetrics metrics(font);
        const QString wide(40, QLatin1Char('W'));
        // Text already wider than asked for comes back unchanged, neither cut nor padded.
        QCOMPARE(TAlignmentHelper::AlignRight(wide, 50, font), wide);
        const QString blanks = TAlignmentHelper::AlignRight(QString(), 30, font);
        QVERIFY(!blanks.isEmpty());
        QCOMPARE(blanks.trimmed(), QString());
        const QString padded = TAlignmentHelper::AlignRight("1250", 200, font);
        QVERIFY(padded.endsWith("1250"));
        // Padding is made of whole blanks, so the width can pass 200 but by less than one blank.
        // With a blank 4 wide, the result would lie between 200 and 203.
        QVERIFY(metrics.horizontalAdvance(padded) >= 200);
        QVERIFY(metrics.horizontalAdvance(padded) < 200 + metrics.horizontalAdvance(QLatin1Char(' ')));
        QCOMPARE(MeasureTextWidth("1250", font), metrics.horizontalAdvance("1250"));
    }

    void printAlignedText_endsAtTheRightOfItsField()
    {
        QImage image(400, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(QFont("Liberation Sans", 14));
        painter.setPen(Qt::black);
        // The field starts at x = 50 and is 250 wide, so the text should end near x = 300.
        TAlignmentHelper::PrintAlignedText(&painter, 50, 10, "1250", 250);
        // Painting has to be finished before the pixels are read.
        painter.end();

        // Both start outside what a pixel can give, so any dark pixel replaces them. If nothing
        // was drawn, right stays at -1 and the check after the loop fails.
        int left = image.width();
        int right = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Just the darker half of the grey range counts, so faint edge pixels from
                // smoothing don't move the limits.
                if (qGray(image.pixel(x, y)) < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        QVERIFY(right >= 0);
        // The last dark column may lie from 288 to 306, as a glyph need not fill its advance width
        // exactly.
        QVERIFY2(right <= 50 + 250 + 6 && right >= 50 + 250 - 12, qPrintable(QString::number(right)));
        // The text must begin beyond x = 200, so it can't have been painted from the field's left
        // edge.
        QVERIFY(left > 50 + 150);
    }
};

TOVRELT_TEST_MAIN(TestRtlAlignment)
#include "test_rtlalignment.moc"

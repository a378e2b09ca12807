/*
 * Exercises free helper functions that size grids and combo boxes, centre edits and load label
 * templates into text editors. The sizing tests measure real widgets and compare with widths
 * worked out from the same measurements, so they hold for whatever font is in use. The template
 * tests write a file, load it and compare the text, then load a missing file to see that the
 * editor keeps what it had.
 */
#include "richedithelpers.h"
#include "sizinghelpers.h"
#include "talignmenthelper.h"
#include "testhome.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>

class TestSizingHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fitColumnsToWidth_spreadsContentWidthsOverTheGrid()
    {
        QTableWidget grid(2, 3);
        grid.resize(640, 200);
        grid.setItem(0, 0, new QTableWidgetItem("34 ABC 123"));
        grid.setItem(0, 1, new QTableWidgetItem("1"));
        grid.setItem(1, 2, new QTableWidgetItem("Kum ve çakıl, yıkanmış, 0-5 mm"));
        grid.show();
        // The viewport has its final width only once the window is laid out and on screen;
        // measuring earlier would compare against a different width.
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Records the widths the content asks for, which the expected values are built from.
        grid.resizeColumnsToContents();
        QList<int> content;
        for (int i = 0; i < 3; ++i)
            content << grid.columnWidth(i);
        // Spread from the content widths, wherever the columns stood before.
        grid.setColumnWidth(2, 5);
        FitColumnsToWidth(&grid, 3);
        const int sum = content.at(0) + content.at(1) + content.at(2);
        const int visible = grid.viewport()->width();
        // Each column gets its share of the visible width, cut to a whole pixel, less the margin
        // of 3. With content widths 100, 30 and 170 and 600 visible, the shares are 200, 60 and
        // 340, giving 197, 57 and 337.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(grid.columnWidth(i), static_cast<int>(double(content.at(i)) * visible / sum) - 3);
        // Cutting and margin only ever take pixels away, so the columns cannot outgrow the
        // viewport.
        QVERIFY(grid.horizontalHeader()->length() <= visible);

        // Without columns the sum of the content widths is 0, which the share formula could not
        // divide by.
        QTableWidget empty(0, 0);
        FitColumnsToWidth(&empty, 3); // nothing to spread, nothing breaks
        FitColumnsToWidth(nullptr, 3);
    }

    void comboDropDown_widensToTheWidestItem_comboKeepsItsWidth()
    {
        QComboBox combo;
        // With no items only the fixed allowance of 8 is left.
        QCOMPARE(GetComboMaxItemWidth(&combo), 8);
        const QString longName = "Anadolu Agrega Madencilik İnşaat Sanayi ve Ticaret A.Ş.";
        combo.addItems({"Kısa", longName, "Orta uzunlukta bir ad"});
        QCOMPARE(GetComboMaxItemWidth(&combo), MeasureTextWidth(longName, combo.font()) + 8);
        // Far narrower than the long name, so the list can fit it only by being wider than the
        // box.
        combo.setFixedWidth(80);
        FitComboDropDownWidth(&combo);
        combo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&combo));
        combo.showPopup();
        QTRY_VERIFY(combo.view()->isVisible());
        QVERIFY(combo.view()->width() >= GetComboMaxItemWidth(&combo));
        QCOMPARE(combo.width(), 80);
        combo.hidePopup();
    }

    void setEditCentered_centresText()
    {
        QLineEdit edit;
        SetEditCentered(&edit);
        // The alignment also carries a vertical flag; the mask leaves just the horizontal part to
        // compare.
        QCOMPARE(edit.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }

    // Right to left the editor shows "value : label"; a line with a time stays as written.
    void loadTemplateRightToLeft_readsRightToLeftAndSwapsColons()
    {
        TestHome home;
        // Starts with a UTF-8 byte order mark, which must not show up in the text. The three lines
        // are a plain label and value, a line whose time has a colon of its own, and a line
        // without a colon.
        home.write("Label/Tovrelt_E_AR.klp", "\xEF\xBB\xBFلوحة: [PLAKANO]\nالتاريخ : [TARIH] 10:42\n[#27]\n");
        QTextEdit edit;
        QVERIFY(LoadTemplateRightToLeft(home.file("Label/Tovrelt_E_AR.klp"), &edit));
        QCOMPARE(edit.toPlainText(), QString("[PLAKANO] : لوحة\nالتاريخ : [TARIH] 10:42\n[#27]\n"));
        QCOMPARE(edit.document()->defaultTextOption().textDirection(), Qt::RightToLeft);
        QVERIFY(!LoadTemplateRightToLeft(home.file("Label/missing.klp"), &edit));
        QVERIFY(edit.toPlainText().startsWith("[PLAKANO]"));

        // There need be no space around the colon in the input; the swapped line gets one on both
        // sides.
        QPlainTextEdit memo("Net:1250\nTarih : 15.12.2026 10:42");
        SwapMemoColonSides(&memo);
        QCOMPARE(memo.toPlainText(), QString("1250 : Net\nTarih : 15.12.2026 10:42"));
        QTextEdit rich;
        // Spaces inside the value survive: only the colon divides the line.
        rich.setPlainText("Plaka: 34 ABC 123");
        SwapRichEditColonSides(&rich);
        QCOMPARE(rich.toPlainText(), QString("34 ABC 123 : Plaka"));
    }

    // The lower case rows expect the same treatment as upper case codes. Directions are carried as
    // plain ints so that the table columns need no enum type.
    void loadRichEditForLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("charset");
        QTest::newRow("AR") << "AR" << int(Qt::RightToLeft) << 178;
        QTest::newRow("fa") << "fa" << int(Qt::RightToLeft) << 178;
        QTest::newRow("RU") << "RU" << int(Qt::LeftToRight) << 204;
        QTest::newRow("EN") << "EN" << int(Qt::LeftToRight) << 1;
        QTest::newRow("az") << "az" << int(Qt::LeftToRight) << 162;
    }
    void loadRichEditForLanguage()
    {
        QFETCH(QString, code);
        QFETCH(int, direction);
        QFETCH(int, charset);
        TestHome home;
        // Blank space surrounds the text on purpose. The loader trims the outside, but the space
        // before the second colon is inside and has to stay.
        home.write("t.klp", "  \n Plaka: [PLAKANO]\nŞoför : [SOFOR]  \n\n");
        QTextEdit edit;
        QVERIFY(LoadRichEditForLanguage(home.file("t.klp"), &edit, code));
        // No colon is swapped here, not even for the AR and fa rows; that belongs to the right to
        // left loader.
        QCOMPARE(edit.toPlainText(), QString("Plaka: [PLAKANO]\nŞoför : [SOFOR]"));
        QCOMPARE(int(edit.layoutDirection()), direction);
        QCOMPARE(int(edit.document()->defaultTextOption().textDirection()), direction);
        // QFont returns the family that was asked for, so this holds on a machine without Arial.
        QCOMPARE(edit.font().family(), QString("Arial"));
        QCOMPARE(edit.property("charset").toInt(), charset);
        QVERIFY(!LoadRichEditForLanguage(home.file("none.klp"), &edit, code));
        QCOMPARE(edit.toPlainText(), QString("Plaka: [PLAKANO]\nŞoför : [SOFOR]"));
    }
};

QTEST_MAIN(TestSizingHelpers)
#include "test_sizinghelpers.moc"

/*
 * Calls the helpers that search, fill and scroll combo boxes, list boxes, memos and edits on real
 * widgets, and checks the widget afterwards. The loading tests write files under a temporary home
 * and cover several encodings, blank lines and a missing file. Each test makes its own widgets,
 * but the steps inside one build on each other, so the expected counts depend on their order.
 */
#include "listhelpers.h"
#include "testhome.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QtTest>

class TestListHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void combo_comparesWholeItemsCaseSensitively()
    {
        QComboBox combo;
        combo.addItems({"Ali", "Veli"});
        QVERIFY(ComboContains("Ali", &combo));
        QVERIFY(!ComboContains("ali", &combo));
        QVERIFY(!ComboContains("Al", &combo));

        // "Ali" is already there and adds nothing, while "ali" differs in case and counts as a new
        // item: 2 + 1 = 3.
        ComboAddIfMissing("Ali", &combo);
        ComboAddIfMissing("ali", &combo);
        QCOMPARE(combo.count(), 3);

        // The result tells whether the item was there before the call. The first call returns
        // false and adds it, the second returns true and adds nothing, so the count goes from 3 to
        // 4.
        QVERIFY(!ComboContainsOrAdd("Ayşe", &combo));
        QVERIFY(ComboContainsOrAdd("Ayşe", &combo));
        QCOMPARE(combo.count(), 4);
        QCOMPARE(combo.itemText(3), QString("Ayşe"));
    }

    void listBox_contains()
    {
        QListWidget list;
        list.addItems({"34 ABC 123", " AB 123"});
        QVERIFY(ListBoxContains(&list, " AB 123"));
        // The leading blank is part of the item, so the text without it is a different one.
        QVERIFY(!ListBoxContains(&list, "AB 123"));
    }

    void memo_containsExactOrPart()
    {
        QPlainTextEdit memo;
        memo.setPlainText("Fis No : 12\nPlaka : 34 ABC 123");
        QVERIFY(MemoContains(&memo, "Fis No : 12", true));
        QVERIFY(!MemoContains(&memo, "Fis No", true));
        QVERIFY(MemoContains(&memo, "Fis No", false));
        QVERIFY(!MemoContains(&memo, "fis no", false));
        // A part is looked for inside one line at a time, so text running across a line break
        // isn't found even though the memo holds it.
        QVERIFY(!MemoContains(&memo, "12\nPlaka", false));
    }

    void memo_scrollToEndAndCurrentLine()
    {
        QPlainTextEdit memo;
        // At 80 pixels high the memo can't show 100 lines, which gives the scroll bar a range to
        // move through.
        memo.resize(200, 80);
        QStringList lines;
        for (int i = 0; i < 100; ++i)
            lines << QStringLiteral("line %1").arg(i);
        memo.setPlainText(lines.join('\n'));
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo));
        QCOMPARE(MemoCurrentLine(&memo), 0);
        QVERIFY(memo.verticalScrollBar()->maximum() > 0);

        MemoScrollToEnd(&memo, false);
        QCOMPARE(memo.verticalScrollBar()->value(), memo.verticalScrollBar()->maximum());
        // Lines count from 0, so the last of 100 is 99; the cursor has to move along with the
        // scroll bar.
        QCOMPARE(MemoCurrentLine(&memo), 99);

        QTextEdit rich;
        rich.setPlainText("a\nb\nc");
        QTextCursor cursor = rich.textCursor();
        cursor.setPosition(3);
        rich.setTextCursor(cursor);
        QCOMPARE(RichEditCurrentLine(&rich), 1);
    }

    void edit_numericCentered_rejectsNonDigits()
    {
        QLineEdit edit;
        SetEditNumericCentered(&edit);
        QVERIFY(edit.alignment() & Qt::AlignHCenter);
        // The keys go in one by one, so each refused character is dropped and the digits around it
        // stay.
        QTest::keyClicks(&edit, "12a-3.4 5");
        QCOMPARE(edit.text(), QString("12345"));
    }

    void loadCombo_replacesItemsWithNonEmptyLines()
    {
        TestHome home;
        QComboBox combo;
        combo.addItems({"old"});
        // A missing file returns false and must leave the old item in place, so the list is
        // cleared no earlier than the file is found.
        QVERIFY(!LoadComboFromFile(&combo, home.file("Dat/TR_003.Tovrelt")));
        QCOMPARE(combo.count(), 1);

        // The literal is split because a hex escape takes in every hex digit that follows, and the
        // A of "Ali" is one. The byte order mark must not end up in the first item, nor the blank
        // line become one.
        home.write("Dat/TR_003.Tovrelt", "\xEF\xBB\xBF"
                                         "Ali\r\n\r\nŞükrü\r\n");
        QVERIFY(LoadComboFromFile(&combo, home.file("Dat/TR_003.Tovrelt")));
        QCOMPARE(combo.count(), 2);
        QCOMPARE(combo.itemText(0), QString("Ali"));
        QCOMPARE(combo.itemText(1), QString("Şükrü"));

        // The older program wrote pick lists in the Windows code page, sometimes as rich text.
        home.write("Dat/TR_002.Tovrelt", "\xDE\xFCkr\xFC\r\nAy\xFE"
                                         "e");
        // There is no byte order mark here, and the bytes are not valid UTF-8, so the Turkish
        // letters come out right only through the code page.
        QVERIFY(LoadComboFromFile(&combo, home.file("Dat/TR_002.Tovrelt")));
        QCOMPARE(combo.count(), 2);
        QCOMPARE(combo.itemText(0), QString("Şükrü"));
        QCOMPARE(combo.itemText(1), QString("Ayşe"));

        // The doubled \par makes an empty line that is skipped, the font table must yield no item,
        // and \'DD is a code page byte that becomes İ.
        home.write("Dat/TR_005.Tovrelt",
                   R"({\rtf1\ansi\ansicpg1254{\fonttbl{\f0 Arial;}}\f0 Bursa\par\par \'DDzmir\par})");
        QVERIFY(LoadComboFromFile(&combo, home.file("Dat/TR_005.Tovrelt")));
        QCOMPARE(combo.count(), 2);
        QCOMPARE(combo.itemText(1), QString("İzmir"));
    }

    void loadMemo_missingFileNotifiesAndKeepsMemo()
    {
        TestHome home;
        QPlainTextEdit memo;
        memo.setPlainText("kept");
        QStringList notices;
        // Each notice is kept as one string, so title, message and duration are compared together.
        const auto notify = [&](const QString &title, const QString &message, int tenths) {
            notices << QStringLiteral("%1|%2|%3").arg(title, message).arg(tenths);
        };
        // The third argument asks for the memo to be replaced, yet with no file to read the old
        // text stays.
        QVERIFY(!LoadMemoFromFile(home.file("Label/Tovrelt_E_TR.klp"), &memo, true, notify));
        QCOMPARE(notices, QStringList{"DOSYA YOK|DOSYA BULUNAMADI|10"});
        QCOMPARE(memo.toPlainText(), QString("kept"));

        home.write("Label/Tovrelt_E_TR.klp", "\xEF\xBB\xBF"
                                             "Fiş No\r\nPlaka\r\n");
        // With false the lines are added below "kept"; the same file loaded with true below takes
        // its place.
        QVERIFY(LoadMemoFromFile(home.file("Label/Tovrelt_E_TR.klp"), &memo, false, notify));
        QCOMPARE(memo.toPlainText(), QString("kept\nFiş No\nPlaka"));
        QVERIFY(LoadMemoFromFile(home.file("Label/Tovrelt_E_TR.klp"), &memo, true, notify));
        QCOMPARE(memo.toPlainText(), QString("Fiş No\nPlaka"));
        // Still one notice, from the missing file: the two successful loads report nothing.
        QCOMPARE(notices.size(), 1);
    }
};

TOVRELT_TEST_MAIN(TestListHelpers)
#include "test_listhelpers.moc"

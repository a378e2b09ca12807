/*
 * Checks the text operations behind editing a ticket template: indenting lines, inserting a field
 * at the caret, swapping the two sides of a colon, and turning lines into editor text and back.
 * They work on strings and string lists alone, so each case states its input and its full result.
 * Two tests apply an operation again to its own result, since text that is shown and stored
 * repeatedly must not drift.
 */
#include "templateediting.h"
#include "testhome.h"

#include <QtTest>

class TestTemplateEditing : public QObject
{
    Q_OBJECT

private slots:
    // The margin is halved into blanks, rounding down: 40 gives 20 and 7 gives 3. The new
    // indentation replaces the blanks that the lines have in common. With 2 and 6 leading blanks
    // and margin 2, two are removed and one is added, leaving 1 and 5. Blank lines are neither
    // changed nor counted towards the common part.
    void indent_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("margin");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("margin 40 gives 20 blanks")
            << QStringList{"A", "B"} << 40 << QStringList{QString(20, ' ') + "A", QString(20, ' ') + "B"};
        QTest::newRow("odd margin rounds down") << QStringList{"A"} << 7 << QStringList{"   A"};
        QTest::newRow("back to 0 removes it") << QStringList{"    A", "    B"} << 0 << QStringList{"A", "B"};
        QTest::newRow("own blanks beyond the indentation stay")
            << QStringList{"  A", "      FIS NO :[FISNO]"} << 2 << QStringList{" A", "     FIS NO :[FISNO]"};
        QTest::newRow("blank lines are left as they are") << QStringList{"A", "", QString(38, ' '), "B"} << 4
                                                          << QStringList{"  A", "", QString(38, ' '), "  B"};
        QTest::newRow("only blank lines") << QStringList{"", "   "} << 10 << QStringList{"", "   "};
    }
    void indent()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, margin);
        QFETCH(QStringList, expected);
        const QStringList once = TemplateEditing::indent(lines, margin);
        QCOMPARE(once, expected);
        // Indenting what is shown again with the same margin changes nothing.
        QCOMPARE(TemplateEditing::indent(once, margin), expected);
    }

    // [PLAKANO] has 9 characters, so the caret lands 9 after the insertion point: 8 becomes 17. On
    // a line of blanks the text replaces them and counting begins at the line's start: 2 + 9 = 11,
    // although the caret was at 4. A caret beyond the text is moved back to its end.
    void insertAtCaret_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caretAfter");
        QTest::newRow("middle of a line") << "PLAKA : \nNET" << 8 << "PLAKA : [PLAKANO]\nNET" << 17;
        QTest::newRow("inside a word") << "ABCD" << 2 << "AB[PLAKANO]CD" << 11;
        QTest::newRow("empty line becomes the text") << "A\n\nB" << 2 << "A\n[PLAKANO]\nB" << 11;
        QTest::newRow("blank line becomes the text") << "A\n    \nB" << 4 << "A\n[PLAKANO]\nB" << 11;
        QTest::newRow("empty editor") << "" << 0 << "[PLAKANO]" << 9;
        QTest::newRow("end of the last line") << "A\nNET : " << 8 << "A\nNET : [PLAKANO]" << 17;
        QTest::newRow("caret past the end") << "AB" << 99 << "AB[PLAKANO]" << 11;
    }
    void insertAtCaret()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, expected);
        QFETCH(int, caretAfter);
        const TemplateEditing::Insertion r = TemplateEditing::insertAtCaret(text, caret, "[PLAKANO]");
        QCOMPARE(r.text, expected);
        QCOMPARE(r.caret, caretAfter);
    }

    // A line is swapped when it holds exactly one colon. The blanks beside the colon move with
    // their side, so eleven blanks after BRUT become eleven before it, while the blanks at the
    // line's start and end keep their place.
    void colonSwap_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("label, colon, value") << "PLAKA : [PLAKANO]"
                                             << "[PLAKANO] : PLAKA";
        QTest::newRow("indentation stays in front") << "    NET : [NET]"
                                                    << "    [NET] : NET";
        QTest::newRow("aligning blanks go with the label") << "BRUT           : [TARTIM1]"
                                                           << "[TARTIM1] :           BRUT";
        QTest::newRow("no blanks at the colon") << "Net:1250"
                                                << "1250:Net";
        QTest::newRow("blanks on one side, at the end") << "  FIS NO      :[FISNO]  "
                                                        << "  [FISNO]:      FIS NO  ";
        QTest::newRow("empty value") << "ACIKLAMA   : "
                                     << ":   ACIKLAMA ";
        QTest::newRow("two colons stay") << "SAAT : 10:42"
                                         << "SAAT : 10:42";
        QTest::newRow("no colon stays") << "  [#27][#14]FIRMA[#18]"
                                        << "  [#27][#14]FIRMA[#18]";
    }
    // The swap undoes itself, which lets fromEditor restore the stored line; with the flag false
    // the text passes through unchanged.
    void colonSwap()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(TemplateEditing::toEditor({stored}, true), shown);
        QCOMPARE(TemplateEditing::fromEditor(shown, true), QStringList{stored});
        QCOMPARE(TemplateEditing::swapColonSidesKeepingIndent(shown), stored);
        QCOMPARE(TemplateEditing::toEditor({stored}, false), stored);
    }

    void editorText_keepsLinesAndEmptiness()
    {
        const QStringList lines{"A", "", "  B", ""};
        QCOMPARE(TemplateEditing::fromEditor(TemplateEditing::toEditor(lines, false), false), lines);
        // No text means no lines, not one empty line.
        QCOMPARE(TemplateEditing::fromEditor(QString(), false), QStringList());
        QCOMPARE(TemplateEditing::fromEditor("A\r\nB", false), (QStringList{"A", "B"}));
    }

    void samples_haveTheirLines()
    {
        const QStringList exit = TemplateEditing::sampleExit();
        const QStringList entry = TemplateEditing::sampleEntry();
        QCOMPARE(exit.size(), 21);
        QCOMPARE(entry.size(), 17);
        QCOMPARE(exit.last(), "NET AGIRLIK    : [#27][#14][NET][#18]");
        QCOMPARE(entry.at(4), "              FIS NO      :[FISNO] ");
        QCOMPARE(entry.last(), QString(41, '/'));
    }
};

TOVRELT_TEST_MAIN_CORE(TestTemplateEditing)
#include "test_templateediting.moc"

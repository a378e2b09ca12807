#pragma once

#include <QString>
#include <QStringList>

// The text rules of the ticket template editor, apart from its window: indentation by the left
// margin, inserting a placeholder at the caret, the right-to-left view of a template, and the
// sample templates.
class TemplateEditing
{
public:
    // Indents a template by margin ÷ 2 blanks. The indentation is what the non-blank lines have in
    // common; it is replaced, so the blanks a line has beyond it stay, and indenting again with the
    // same margin changes nothing. Lines of blanks only are left as they are.
    static QStringList indent(const QStringList &lines, int leftMargin);
    // The blanks in front of every non-blank line (0 when there is none).
    static int commonIndent(const QStringList &lines);

    struct Insertion
    {
        QString text;
        int caret = 0; // after the inserted text
    };
    // Inserts `insert` at the caret of the text: on a line that is blank after trimming the line
    // becomes `insert` alone, otherwise it goes in at the caret's column.
    static Insertion insertAtCaret(const QString &text, int caret, const QString &insert);

    // Right to left, a line of a label, one colon and a value is shown value first and stored label
    // first. Each side keeps the blanks beside it, so the swap is its own inverse and the blanks that
    // align a raw ticket's columns survive a save; the indentation in front stays in front.
    static QString swapColonSidesKeepingIndent(const QString &line);
    static QStringList swapColonSidesKeepingIndent(const QStringList &lines);

    // A template file's lines as the editor shows them, and the editor's text as the file stores it.
    static QString toEditor(const QStringList &fileLines, bool rightToLeft);
    static QStringList fromEditor(const QString &editorText, bool rightToLeft);

    // The "ÖRNEK FİŞ" templates of the exit and the entry ticket.
    static QStringList sampleExit();
    static QStringList sampleEntry();
};

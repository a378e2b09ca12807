/*
 * Fills, searches and reads Qt combo boxes, list widgets and text edits that the caller passes in,
 * keeping no state of its own between calls. The loaders open the file before they touch the
 * widget, so a failed open leaves its content alone; the bytes are then decoded, split into lines
 * and put in. The two combo refills that keep the typed text save it first, swap the items with
 * signals blocked and write it back last.
 */
#include "listhelpers.h"

#include "textfile.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextEdit>

namespace {

// One entry per text block, so a line wrapped on screen counts once. An empty memo still has one
// block and gives one empty string.
QStringList memoLines(const QPlainTextEdit *memo)
{
    QStringList lines;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    return lines;
}

} // namespace

void ComboAddIfMissing(const QString &text, QComboBox *combo)
{
    if (!ComboContains(text, combo))
        combo->addItem(text);
}

bool ComboContains(const QString &text, const QComboBox *combo)
{
    return combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
}

bool ComboContainsOrAdd(const QString &text, QComboBox *combo)
{
    if (ComboContains(text, combo))
        return true;
    combo->addItem(text);
    return false;
}

bool ListBoxContains(const QListWidget *list, const QString &text)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text() == text)
            return true;
    }
    return false;
}

bool MemoContains(const QPlainTextEdit *memo, const QString &text, bool exact)
{
    const QStringList lines = memoLines(memo);
    if (exact)
        return lines.contains(text);
    // An empty search text is contained in every line, so this search then returns true.
    for (const QString &line : lines) {
        if (line.contains(text))
            return true;
    }
    return false;
}

void MemoScrollToEnd(QPlainTextEdit *memo, bool focus)
{
    QTextCursor cursor = memo->textCursor();
    cursor.movePosition(QTextCursor::End);
    // textCursor() returned a copy; the caret moves only once it is set back.
    memo->setTextCursor(cursor);
    memo->ensureCursorVisible();
    memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
    if (focus)
        memo->setFocus();
}

int MemoCurrentLine(const QPlainTextEdit *memo)
{
    return memo->textCursor().blockNumber();
}

int RichEditCurrentLine(const QTextEdit *richEdit)
{
    return richEdit->textCursor().blockNumber();
}

void SetEditNumericCentered(QLineEdit *edit)
{
    static const QRegularExpression digits(QStringLiteral("[0-9]*"));
    edit->setValidator(new QRegularExpressionValidator(digits, edit));
    edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

bool LoadComboFromFile(QComboBox *combo, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString text = DecodeTextFile(file.readAll());
    // Markup has to go before the split, or its control words would become items.
    if (IsRichText(text))
        text = RichTextToPlainText(text);
    QStringList items = SplitTextLines(text);
    items.removeAll(QString());
    combo->clear();
    combo->addItems(items);
    return true;
}

bool LoadMemoFromFile(const QString &path, QPlainTextEdit *memo, bool clearFirst,
                      const NotifyError &notifyMissing)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (notifyMissing)
            notifyMissing(QStringLiteral("DOSYA YOK"), QStringLiteral("DOSYA BULUNAMADI"), 10);
        return false;
    }
    const QStringList lines = SplitTextLines(DecodeTextFile(file.readAll()));
    // Appending starts a new paragraph, so the memo's last line and the file's first do not run
    // together. No lines and no clearing leaves the memo unchanged.
    if (clearFirst || memo->document()->isEmpty())
        memo->setPlainText(lines.join(u'\n'));
    else if (!lines.isEmpty())
        memo->appendPlainText(lines.join(u'\n'));
    return true;
}

void ComboReplaceItems(QComboBox *combo, const QStringList &items)
{
    const QSignalBlocker block(combo);
    const QString text = combo->currentText();
    combo->clear();
    combo->addItems(items);
    // Adding items to an emptied combo selects the first one. Deselecting also clears the edit
    // text, so the saved text must go back after this.
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

bool ComboLoadPickList(QComboBox *combo, const QString &path)
{
    const QSignalBlocker block(combo);
    const QString text = combo->currentText();
    if (!LoadComboFromFile(combo, path))
        return false;
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
    return true;
}

QStringList ComboItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

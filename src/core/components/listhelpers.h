#pragma once

#include <QString>
#include <functional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTextEdit;

// Small operations on combo boxes, list boxes, memos and edits that the windows share.
// Items and lines are compared whole and case-sensitively unless stated.

// Adds the text as an item when no item equals it.
void ComboAddIfMissing(const QString &text, QComboBox *combo);
bool ComboContains(const QString &text, const QComboBox *combo);
// As ComboContains; adds the text when it was missing (and still returns false then).
bool ComboContainsOrAdd(const QString &text, QComboBox *combo);
bool ListBoxContains(const QListWidget *list, const QString &text);
// exact: a line equals the text; otherwise a line contains it.
bool MemoContains(const QPlainTextEdit *memo, const QString &text, bool exact);
// Puts the caret on the last line and scrolls it into view; gives the memo the focus when asked.
void MemoScrollToEnd(QPlainTextEdit *memo, bool focus);
// Zero-based number of the line that holds the caret.
int MemoCurrentLine(const QPlainTextEdit *memo);
int RichEditCurrentLine(const QTextEdit *richEdit);
// The edit accepts digits only and centres its text.
void SetEditNumericCentered(QLineEdit *edit);

// Replaces the combo's items with the non-empty lines of a pick-list file (plain or rich text).
// Returns false, leaving the combo as it is, when the file is missing.
bool LoadComboFromFile(QComboBox *combo, const QString &path);

// Replace an editable combo box's items while the operator's text stays as it is (no item is
// selected and no change is signalled).
void ComboReplaceItems(QComboBox *combo, const QStringList &items);
// LoadComboFromFile, keeping the operator's text the same way; false when the file is missing.
bool ComboLoadPickList(QComboBox *combo, const QString &path);
// The items of a combo box.
QStringList ComboItems(const QComboBox *combo);

// Shows a red notification with its title: title, message and display time in tenths of a second
// (what ShowToast takes).
using NotifyError = std::function<void(const QString &title, const QString &message, int tenths)>;
// Loads a text file's lines into the memo, after clearing it when asked. A missing file calls
// `notifyMissing` with "DOSYA YOK" / "DOSYA BULUNAMADI" for 10 tenths (1 s) and returns false.
bool LoadMemoFromFile(const QString &path, QPlainTextEdit *memo, bool clearFirst,
                      const NotifyError &notifyMissing = {});

#pragma once

#include <QString>

class QPlainTextEdit;
class QTextEdit;

// Text files shown in memos and rich edits in the direction of a language (the ticket setup
// window shows its templates this way).

// Reads the whole file as UTF-8, trimmed, into the rich edit in Arial, right to left for "AR" and
// "FA", left to right otherwise. A missing or unreadable file leaves the edit as it is: false.
bool LoadRichEditForLanguage(const QString &path, QTextEdit *richEdit, const QString &languageCode);
// Loads a UTF-8 template into the rich edit for a right-to-left language: reading order right to
// left, the lines of the form label, colon, value turned to value, colon, label. False when the file
// cannot be read (the edit stays as it is).
bool LoadTemplateRightToLeft(const QString &path, QTextEdit *richEdit);
// Every line of exactly one ":" becomes value, " : ", label (SwapColonSides).
void SwapMemoColonSides(QPlainTextEdit *memo);
void SwapRichEditColonSides(QTextEdit *richEdit);

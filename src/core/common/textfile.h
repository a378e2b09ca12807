#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reading and writing the program's small text files (pick lists, templates, test prints, logs).

// The text of a file's bytes: by its byte-order mark (UTF-8, UTF-16 LE/BE); without one as UTF-8
// when the bytes are valid UTF-8, else as CP1254 (files written by the older Windows program).
QString DecodeTextFile(const QByteArray &bytes);
// The lines of a text: CRLF, LF and CR each end a line; a final line end adds no empty line.
QStringList SplitTextLines(const QString &text);
// True when the text is a rich-text (RTF) document.
bool IsRichText(const QString &text);
// The plain text of an RTF document: paragraphs become lines; fonts, colours, pictures and other
// hidden groups are left out. Hex-escaped bytes are read in the document's ANSI code page.
QString RichTextToPlainText(const QString &rtf);
// Writes the text's lines to `path` as UTF-8 with a byte-order mark, each line ended by CRLF.
// On failure returns false and sets *errorMessage to "Kayıt hatası: " and the reason, which the
// window shows in a message box.
bool SaveTextToUtf8File(const QString &path, const QString &text, QString *errorMessage = nullptr);

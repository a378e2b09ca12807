#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Reads the CSV files that master data is imported from: RFC 4180 quoting (a quoted field may
// hold separators, line breaks and doubled quotes), comma or semicolon as the separator, taken
// from the first line, UTF-8 with or without a byte-order mark, otherwise CP1254 (files saved by
// a Turkish spreadsheet). Rows keep the number of fields they have.
class CsvReader
{
public:
    CsvReader() = delete;

    // The text of the file's bytes: UTF-8 (mark dropped) when valid, else CP1254.
    static QString decode(const QByteArray &bytes);
    // ';' when the first line (outside quotes) holds more semicolons than commas, else ','.
    static QChar detectSeparator(const QString &text);
    // The rows of the text; a final line end adds no empty row, an empty line is a row of one
    // empty field.
    static QList<QStringList> parse(const QString &text, QChar separator);
    // decode, detectSeparator and parse in one; `separator` (may be null) receives the separator.
    static QList<QStringList> read(const QByteArray &bytes, QChar *separator = nullptr);
    // The rows of a file; false with *error set when it cannot be read.
    static bool readFile(const QString &path, QList<QStringList> *rows, QString *error = nullptr);
};

/*
 * Turns raw CSV bytes into rows of fields in three steps: the bytes become text, the first line
 * decides the separator, and one forward scan splits the text. `read` chains the steps and
 * `readFile` feeds it a whole file held in memory. No state is kept between calls.
 */
#include "csvreader.h"

#include "codepage.h"

#include <QFile>
#include <QStringDecoder>

QString CsvReader::decode(const QByteArray &bytes)
{
    QByteArrayView body(bytes);
    if (body.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(body.sliced(3));
    // Stateless makes a sequence cut off at the end of the bytes count as an error instead of
    // being held back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;
    // Reached only when the bytes are not valid UTF-8. The byte FE, for example, is a Turkish
    // letter in CP1254 but can never occur in UTF-8.
    return CodePage::decode(bytes, "CP1254");
}

QChar CsvReader::detectSeparator(const QString &text)
{
    int commas = 0;
    int semicolons = 0;
    bool quoted = false;
    for (const QChar c : text) {
        // A doubled quote flips the state twice and so leaves it unchanged.
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        else if (!quoted && c == u',')
            ++commas;
        else if (!quoted && c == u';')
            ++semicolons;
    }
    // A tie goes to the comma: "a;b,c" counts one of each and gives ','.
    return semicolons > commas ? QChar(u';') : QChar(u',');
}

QList<QStringList> CsvReader::parse(const QString &text, QChar separator)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool wasQuoted = false; // the field began with a quote: text after its closing quote is kept
    bool rowOpen = false;   // something of the current row was read
    const QChar *const data = text.constData();
    const qsizetype n = text.size();
    const char16_t sep = separator.unicode();
    qsizetype i = 0;
    const auto endRow = [&] {
        row.append(field);
        rows.append(std::move(row));
        // The row was moved from, so it gets a fresh value before reuse; the last row's size is
        // the guess for the next one.
        row = QStringList();
        row.reserve(rows.constLast().size());
        field.clear();
        wasQuoted = rowOpen = false;
    };
    while (i < n) {
        const char16_t c = data[i].unicode();
        // Only a quote at the very start of a field opens a quoted part. For "a""b"c the loop
        // appends a, one quote and b, then the plain branch adds c, giving a"bc.
        if (c == u'"' && field.isEmpty() && !wasQuoted) {
            // A quoted part: runs up to the quote that is not doubled, or to the end of the text.
            wasQuoted = rowOpen = true;
            ++i;
            while (i < n) {
                qsizetype q = i;
                while (q < n && data[q].unicode() != u'"')
                    ++q;
                field.append(QStringView(data + i, q - i));
                if (q + 1 < n && data[q + 1].unicode() == u'"') {
                    field.append(u'"');
                    i = q + 2;
                } else {
                    // Without a closing quote, q equals n and i becomes n + 1, which still ends
                    // both loops.
                    i = q + 1;
                    break;
                }
            }
            continue;
        }
        if (c == sep) {
            row.append(field);
            field.clear();
            wasQuoted = false;
            rowOpen = true;
            ++i;
        } else if (c == u'\r' || c == u'\n') {
            i += (c == u'\r' && i + 1 < n && data[i + 1].unicode() == u'\n') ? 2 : 1;
            endRow();
        } else {
            // Plain text up to the next separator, quote or line end, taken in one piece.
            qsizetype e = i + 1;
            while (e < n) {
                const char16_t d = data[e].unicode();
                if (d == sep || d == u'\r' || d == u'\n' || d == u'"')
                    break;
                ++e;
            }
            if (field.isEmpty() && e < n && data[e].unicode() == u'"')
                field = QString(data + i, e - i);
            else
                field.append(QStringView(data + i, e - i));
            // A quote inside an unquoted field is kept as text.
            if (e < n && data[e].unicode() == u'"') {
                field.append(u'"');
                ++e;
            }
            rowOpen = true;
            i = e;
        }
    }
    // Closes a last row that has no line end. "a," gives two fields, the second empty, while after
    // "a\n" nothing is open.
    if (rowOpen)
        endRow();
    return rows;
}

QList<QStringList> CsvReader::read(const QByteArray &bytes, QChar *separator)
{
    const QString text = decode(bytes);
    const QChar sep = detectSeparator(text);
    if (separator)
        *separator = sep;
    return parse(text, sep);
}

bool CsvReader::readFile(const QString &path, QList<QStringList> *rows, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    *rows = read(file.readAll());
    return true;
}

#include "csvreader.h"

#include "codepage.h"

#include <QFile>
#include <QStringDecoder>

QString CsvReader::decode(const QByteArray &bytes)
{
    QByteArrayView body(bytes);
    if (body.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(body.sliced(3));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;
    return CodePage::decode(bytes, "CP1254");
}

QChar CsvReader::detectSeparator(const QString &text)
{
    int commas = 0;
    int semicolons = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        else if (!quoted && c == u',')
            ++commas;
        else if (!quoted && c == u';')
            ++semicolons;
    }
    return semicolons > commas ? QChar(u';') : QChar(u',');
}

QList<QStringList> CsvReader::parse(const QString &text, QChar separator)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;    // inside a quoted field
    bool wasQuoted = false; // the field began with a quote: text after its closing quote is kept
    bool rowOpen = false;   // something of the current row was read
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < n && text.at(i + 1) == u'"') {
                    field.append(u'"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field.append(c);
            }
            continue;
        }
        if (c == u'"' && field.isEmpty() && !wasQuoted) {
            quoted = wasQuoted = rowOpen = true;
        } else if (c == separator) {
            row.append(field);
            field.clear();
            wasQuoted = false;
            rowOpen = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            row.append(field);
            rows.append(row);
            row.clear();
            field.clear();
            wasQuoted = rowOpen = false;
        } else {
            field.append(c);
            rowOpen = true;
        }
    }
    if (rowOpen || quoted) {
        row.append(field);
        rows.append(row);
    }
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

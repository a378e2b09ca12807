// The import CSV reader: any bytes read; the rows written back with every field quoted read the same.
#include "csvreader.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QChar separator;
    const QList<QStringList> rows = CsvReader::read(bytes, &separator);
    FUZZ_CHECK(separator == QLatin1Char(',') || separator == QLatin1Char(';'));

    // Every field quoted, its quotes doubled, written in one piece.
    QString written;
    written.reserve(2 * bytes.size() + 16);
    for (const QStringList &row : rows) {
        for (qsizetype f = 0; f < row.size(); ++f) {
            if (f > 0)
                written += separator;
            written += QLatin1Char('"');
            const QStringView field(row.at(f));
            qsizetype from = 0;
            for (qsizetype q = field.indexOf(QLatin1Char('"')); q >= 0;
                 q = field.indexOf(QLatin1Char('"'), from)) {
                written += field.sliced(from, q + 1 - from);
                written += QLatin1Char('"');
                from = q + 1;
            }
            written += field.sliced(from);
            written += QLatin1Char('"');
        }
        written += QLatin1Char('\n');
    }
    // The written text reads back as the same rows. As a file its bytes decode to the same text
    // and its first line names the separator whenever it holds two fields, so reading the file
    // gives the same rows too.
    FUZZ_CHECK(CsvReader::parse(written, separator) == rows);
    FUZZ_CHECK(CsvReader::decode(written.toUtf8()) == written);
    const bool firstLineShows = !rows.isEmpty() && rows.constFirst().size() >= 2;
    FUZZ_CHECK(CsvReader::detectSeparator(written) == (firstLineShows ? separator : QChar(u',')));
    return 0;
}

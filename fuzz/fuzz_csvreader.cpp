// The import CSV reader: any bytes read; the rows written back with every field quoted read the same.
#include "csvreader.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QChar separator;
    const QList<QStringList> rows = CsvReader::read(bytes, &separator);
    FUZZ_CHECK(separator == QLatin1Char(',') || separator == QLatin1Char(';'));

    QString written;
    for (const QStringList &row : rows) {
        QStringList fields;
        for (QString field : row)
            fields << QLatin1Char('"') + field.replace(QLatin1Char('"'), QLatin1String("\"\"")) +
                          QLatin1Char('"');
        written += fields.join(separator) + QLatin1Char('\n');
    }
    FUZZ_CHECK(CsvReader::parse(written, separator) == rows);
    FUZZ_CHECK(CsvReader::read(written.toUtf8()) == rows || CsvReader::detectSeparator(written) != separator);
    return 0;
}

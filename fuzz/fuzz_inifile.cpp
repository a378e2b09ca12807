// The settings file: any bytes read, one key written, the file read back.
#include "fuzzinput.h"
#include "inifile.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const QString section = in.text(12);
    const QString key = in.text(12);
    const QString value = in.text(24);
    const QByteArrayView file = in.restView();
    const IniDocument original = IniDocument::fromBytes(QByteArray::fromRawData(file.data(), file.size()));

    // Every key of every section read with each reader (a name repeated in the file reads the
    // same line again, so each is read once).
    QStringList sections = original.sectionNames();
    sections.removeDuplicates();
    for (const QString &s : std::as_const(sections)) {
        QStringList keys = original.keyNames(s);
        keys.removeDuplicates();
        for (const QString &k : std::as_const(keys)) {
            original.readInteger(s, k, 0);
            original.readFloat(s, k, 0);
            original.readByte(s, k, 0);
            original.readBool(s, k, false);
        }
    }

    // Writing the text out and reading it again changes nothing.
    const QByteArray once = original.toBytes();
    const IniDocument again = IniDocument::fromBytes(once);
    FUZZ_CHECK(again.toBytes() == once);

    // A key written can be read back (sections and keys the format can hold: no brackets, no
    // "=", no control characters, no blanks at the ends, no comment mark in front, not empty).
    const auto plain = [](const QString &name) {
        if (name.isEmpty() || name != name.trimmed() || name.startsWith(QLatin1Char(';')) ||
            name.startsWith(QLatin1Char('#')))
            return false;
        for (const QChar c : name)
            if (c.unicode() < 0x20 || c == QLatin1Char('=') || c == QLatin1Char('[') || c == QLatin1Char(']'))
                return false;
        return true;
    };
    if (plain(section) && plain(key)) {
        IniDocument changed = again;
        changed.setValue(section, key, value);
        const IniDocument reread = IniDocument::fromBytes(changed.toBytes());
        QString expected = value;
        expected.replace(QLatin1String("\r\n"), QLatin1String(" "))
            .replace(QLatin1Char('\r'), QLatin1Char(' '))
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
        expected = expected.trimmed();
        for (const QChar quote : {QLatin1Char('"'), QLatin1Char('\'')})
            if (expected.size() >= 2 && expected.startsWith(quote) && expected.endsWith(quote)) {
                expected = expected.mid(1, expected.size() - 2);
                break;
            }
        const QString got = reread.readString(section, key, QStringLiteral("<none>"));
        if (got != expected)
            fprintf(stderr, "wrote [%s] %s=%s\n%s\nread back: %s\n", qPrintable(section), qPrintable(key),
                    qPrintable(expected), changed.toBytes().constData(), qPrintable(got));
        FUZZ_CHECK(got == expected);
    }
    return 0;
}

// The plate and number helpers with any typed or stored text.
#include "fuzzinput.h"
#include "layoutrules.h"
#include "texthelpers.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    // The one plate form is stable, upper case, and never holds two blanks in a row.
    const QString plate = NormalizePlateText(text);
    FUZZ_CHECK(NormalizePlateText(plate) == plate);
    FUZZ_CHECK(!plate.contains(QLatin1String("  ")));
    FUZZ_CHECK(plate.toUpper() == plate);

    const QString stripped = StripLeadingZeros(text);
    FUZZ_CHECK(!stripped.isEmpty());
    FUZZ_CHECK(stripped == QLatin1String("0") || !stripped.startsWith(QLatin1Char('0')));

    const QString grouped = GroupThousands(text);
    if (IsDigitsOnly(text) && text.size() < 16)
        FUZZ_CHECK(QString(grouped).remove(QLatin1Char('.')) == text);
    if (IsDigitsOnly(text))
        for (const QChar c : text.trimmed())
            FUZZ_CHECK(c >= QLatin1Char('0') && c <= QLatin1Char('9'));

    bool ok = true;
    FormatMoneyText(text, true, &ok);
    FormatMoneyText(text, false, &ok);
    // (A number too large for a double is still decimal text.)
    if (IsDecimalText(text) && text.size() < 300) {
        bool parsed = false;
        text.toDouble(&parsed);
        FUZZ_CHECK(parsed);
    }
    RemoveDots(text);
    RemoveSeparatorsOnce(text);
    ToDosTurkish(text);
    RemoveAmpersand(text);
    FileNamePart(text, QStringLiteral("AD"), false);
    FileNamePart(text, QStringLiteral("EXT"), true);

    // Swapping the sides twice gives the trimmed line back.
    const QString line = text.section(QLatin1Char('\n'), 0, 0);
    const QString swapped = SwapColonSides(line);
    if (line.count(QLatin1Char(':')) == 1) {
        FUZZ_CHECK(SwapColonSides(swapped) == line.section(QLatin1Char(':'), 0, 0).trimmed() +
                                                  QStringLiteral(" : ") +
                                                  line.section(QLatin1Char(':'), 1).trimmed());
    } else {
        FUZZ_CHECK(swapped == line);
    }
    FUZZ_CHECK(SwapColonSidesInText(text).count(QLatin1Char('\n')) == text.count(QLatin1Char('\n')));

    // Column widths fitted to a grid never go below 0 and never exceed the grid together.
    QList<int> widths;
    for (qsizetype i = 0; i + 1 < std::min<qsizetype>(size, 64); i += 2)
        widths << (data[i] << 4 | data[i + 1]);
    const int gridWidth = size > 0 ? data[0] * 8 : 0;
    const QList<int> fitted = FitColumnWidths(widths, gridWidth, 3);
    FUZZ_CHECK(fitted.size() == widths.size());
    qint64 sum = 0;
    for (const int w : fitted) {
        FUZZ_CHECK(w >= 0);
        sum += w;
    }
    bool anyWidth = false;
    for (const int w : widths)
        anyWidth = anyWidth || w > 0;
    if (anyWidth)
        FUZZ_CHECK(sum <= gridWidth);
    return 0;
}

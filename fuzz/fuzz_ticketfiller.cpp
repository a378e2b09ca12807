// Ticket templates with any values: a value never acts as markup or as a printer code.
#include "fuzzinput.h"
#include "ticketfiller.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // UTC: a local time would look up the time zone files on every input.
    static const TicketValues printedAtTen = [] {
        TicketValues v;
        v.printedAt = QDateTime(QDate(2026, 12, 15), QTime(10, 42, 7), Qt::UTC);
        return v;
    }();
    FuzzInput in(data, size);
    TicketValues values = printedAtTen;
    bool valuesHaveControls = false;
    for (QString *field :
         {&values.plate,         &values.storedPlate,  &values.waybillNo,       &values.entryDate,
          &values.entryTime,     &values.exitDate,     &values.exitTime,        &values.origin,
          &values.officer,       &values.driver,       &values.product,         &values.productCode,
          &values.customerName,  &values.customerCode, &values.customerAddress, &values.customerTaxOffice,
          &values.customerTaxNo, &values.destination,  &values.weight1,         &values.weight2,
          &values.net,           &values.ticketNo,     &values.company}) {
        *field = in.text(40);
        for (const QChar c : std::as_const(*field))
            valuesHaveControls = valuesHaveControls || isControl(c);
    }
    const uint8_t which = in.byte();
    // The first 41 lines of the rest; the text after the 41st line break is never split up.
    QString text = QString::fromUtf8(in.restView());
    qsizetype cut = -1;
    for (int breaks = 0; breaks < 41; ++breaks) {
        cut = text.indexOf(QLatin1Char('\n'), cut + 1);
        if (cut < 0)
            break;
    }
    if (cut >= 0)
        text.truncate(cut);
    const QStringList lines = text.split(QLatin1Char('\n'));

    static const TicketFillProfile printers[] = {
        TicketFillProfile::entryPrinter(), TicketFillProfile::exitPrinter(),
        TicketFillProfile::reprintPrinter(), TicketFillProfile::testPrinter()};
    static const TicketFillProfile raws[] = {TicketFillProfile::entryRaw(), TicketFillProfile::exitRaw(),
                                             TicketFillProfile::reprintRaw()};
    const TicketFillProfile &printer = printers[which % 4];
    const TicketFillProfile &raw = raws[which % 3];

    qsizetype longestValue = 0;
    QString valueText; // one buffer for every rule's value
    for (const PlaceholderRule &rule : raw.rules) {
        valueText.resize(0);
        TicketFiller::appendValue(valueText, rule, values);
        longestValue = std::max(longestValue, valueText.size());
    }

    // The single-text form of a line is the filled line with its font marks in front. It is
    // checked on one line (the first with markup, if any): on every line it would only fill the
    // same text again.
    qsizetype singleTextLine = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const FilledLine filled = TicketFiller::fillLine(line, printer, values);
        // Font marks come from the template: a line without "<" never gets one.
        if (!line.contains(QLatin1Char('<')))
            FUZZ_CHECK(!filled.font1 && !filled.font2);
        else if (singleTextLine == 0)
            singleTextLine = i;
        if (i == singleTextLine) {
            QString expected = filled.text;
            if (filled.font1)
                expected.prepend(QLatin1Char('#'));
            if (filled.font2)
                expected.prepend(QChar(0x00A3));
            FUZZ_CHECK(TicketFiller::YazdirmaList(line, printer, values) == expected);
        }
    }

    const QStringList rawLines = TicketFiller::fillRaw(lines, raw, values);
    const QString joined = lines.join(QString());
    bool templateHasControls = false;
    for (const QChar c : joined)
        templateHasControls = templateHasControls || isControl(c);
    // Without "[#" in the template and control characters nowhere, none reaches the printer.
    const bool noCodes = !joined.contains(QLatin1String("[#")) && !templateHasControls && !valuesHaveControls;
    qsizetype templateSize = 0;
    for (const QString &line : lines)
        templateSize += line.size() + 1;
    qsizetype outSize = 0;
    for (const QString &line : rawLines) {
        outSize += line.size();
        if (noCodes)
            for (const QChar c : line)
                FUZZ_CHECK(!isControl(c));
    }
    // Each placeholder (at least two characters) grows a line by at most one value and its suffix.
    FUZZ_CHECK(outSize <= templateSize * (longestValue + 16) + 16);
    return 0;
}

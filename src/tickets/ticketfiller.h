#pragma once

#include "ticketvalues.h"

#include <QList>
#include <QString>
#include <QStringList>

// Where a placeholder's text comes from.
enum class TicketField
{
    Fixed, // the rule's fixed text
    Plate,
    StoredPlate,
    WaybillNo,
    EntryDate,
    EntryTime,
    ExitDate,
    ExitTime,
    NowDate, // printedAt, "dd.mm.yyyy"
    NowTime, // printedAt, "hh:mm:ss"
    Origin,
    Officer,
    Driver,
    Product,
    ProductCode,
    CustomerName,
    CustomerCode,
    CustomerAddress,
    CustomerTaxOffice,
    CustomerTaxNo,
    Destination,
    Weight1,
    Weight2,
    Net,
    TicketNo,
    Company,
};

// The fixed widths of the dot-matrix tickets.
enum class TicketWidth
{
    AsIs,
    Weight10, // right-aligned in 10 characters; a longer text is used whole
    Plate10,  // left-aligned, blanks up to 10 characters, cut to 18
    Name18,   // left-aligned in exactly 18 characters
};

// One placeholder of a filler: what replaces it.
struct PlaceholderRule
{
    QString placeholder; // "[PLAKANO]"
    TicketField field = TicketField::Fixed;
    QString fixed;  // the text when field is Fixed
    QString suffix; // appended after the width is applied (" Kg.")
    TicketWidth width = TicketWidth::AsIs;
};

// How one kind of ticket output fills its template: the placeholders in their order, the letter
// case rule, and whether the line markup (system printer) or the printer codes (raw) apply.
// Every window that prints tickets uses one of these with the same filling code.
struct TicketFillProfile
{
    QList<PlaceholderRule> rules;
    bool ignoreCase = false;   // system-printer fillers match placeholders in any letter case
    bool markup = false;       // "<b>", "<F1>", "<F2>"
    bool printerCodes = false; // "[#27]", "[#14]", "[#18]", "[#13]", "[#15]", "[#10]"

    static TicketFillProfile entryPrinter();
    static TicketFillProfile entryRaw();
    static TicketFillProfile exitPrinter();
    static TicketFillProfile exitRaw();
    static TicketFillProfile reprintPrinter();
    static TicketFillProfile reprintRaw();
    static TicketFillProfile testPrinter();
};

// The font size a system-printer line asks for (from "<F1>" / "<F2>" in its template line).
struct FilledLine
{
    QString text;
    bool font1 = false;
    bool font2 = false;

    bool operator==(const FilledLine &) const = default;
};

// Fills ticket template lines with one weighing's values. Markup and printer codes are taken
// from the template only: a value is always inserted as plain text, so a customer named "[#27]"
// or "#1" prints those characters and never switches the printer or the font.
class TicketFiller
{
public:
    // One template line for the system printer (markup profile).
    static FilledLine fillLine(const QString &line, const TicketFillProfile &profile,
                               const TicketValues &values);
    // The same line as the old single-text form: "#" in front for "<F1>", "£" for "<F2>".
    static QString YazdirmaList(const QString &line, const TicketFillProfile &profile,
                                const TicketValues &values);
    // Every line of a raw template: printer codes become control characters and "[#13]" /
    // "[#10]" split lines (CR LF counts as one break, LF CR as two). Text is still Unicode;
    // RawTicket turns it into the printer's bytes.
    static QStringList fillRaw(const QStringList &templateLines, const TicketFillProfile &profile,
                               const TicketValues &values);

    // The value text of one rule, width and suffix applied.
    static QString valueFor(const PlaceholderRule &rule, const TicketValues &values);
    // valueFor, written at the end of `out`.
    static void appendValue(QString &out, const PlaceholderRule &rule, const TicketValues &values);
};

/*
 * Replaces the placeholders, markup and printer codes of ticket template lines with one weighing's
 * values. A TicketFillProfile factory picks the rules and switches; fillLine and fillRaw pass both
 * on to fillText, which builds the output in a single walk and has appendValue write each value.
 * fillLine takes the font tags off before that walk, while fillRaw splits the result at line
 * breaks after it. Nothing is shared between calls except constant tables, so a profile can be
 * used for any number of lines.
 */
#include "ticketfiller.h"

#include <QVarLengthArray>
#include <algorithm>

namespace {

const QChar Esc(27);

// The placeholder is read as Latin-1, so keep it to plain ASCII. The rule's fixed text stays empty
// because the value comes from the field.
PlaceholderRule rule(const char *placeholder, TicketField field, TicketWidth width = TicketWidth::AsIs,
                     const QString &suffix = {})
{
    return PlaceholderRule{QString::fromLatin1(placeholder), field, {}, suffix, width};
}

// For a placeholder that prints the same text whatever the weighing holds. The text is a QString,
// so unlike the placeholder it may contain letters such as "ü".
PlaceholderRule fixed(const char *placeholder, const QString &text)
{
    return PlaceholderRule{QString::fromLatin1(placeholder), TicketField::Fixed, text, {}, TicketWidth::AsIs};
}

// The form with a blank follows a weight of free length, "12340 Kg."; the one without follows a
// weight already padded to a column.
const QString KgBlank = QStringLiteral(" Kg.");
const QString Kg = QStringLiteral("Kg.");

// A sequence as typed in a template and the one character it becomes. A sequence missing from the
// table, such as "[#12]", stays in the text as typed.
struct PrinterCode
{
    const char *code;
    char16_t character;
};

// "[#13]" and "[#10]" become line breaks; the others the control byte of the same number.
constexpr PrinterCode PrinterCodes[] = {{"[#27]", 27}, {"[#14]", 14}, {"[#18]", 18},
                                        {"[#13]", 13}, {"[#15]", 15}, {"[#10]", 10}};

// Covers 0 to 31 and 127; the blank itself is 32 and so is not a control character.
bool isControl(QChar c)
{
    return c.unicode() < 32 || c.unicode() == 127;
}

// Control characters in a value would reach a raw printer as commands; they print as blanks.
void blankControls(QString &text, qsizetype from)
{
    // Each character is overwritten in place, never removed, so a value keeps the width
    // appendValue gave it: "A", CR, LF, "B" stays four characters long. `from` must not be greater
    // than the text's size; when equal, nothing happens.
    QChar *const end = text.data() + text.size();
    for (QChar *c = text.data() + from; c != end; ++c) {
        if (isControl(*c))
            *c = QLatin1Char(' ');
    }
}

// Walks the template once; at each position the first matching item (markup, then placeholders
// in the profile's order, then printer codes) is replaced. Values are never scanned again.
QString fillText(const QString &line, const TicketFillProfile &profile, const TicketValues &values)
{
    // Applies to placeholders only. Markup is compared exactly, so "<B>" stays text even in a
    // profile that ignores case.
    const Qt::CaseSensitivity placeholderCase = profile.ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QString out;
    // Only a hint to spare reallocations, as values are often longer than their placeholders; a
    // longer result still grows as needed.
    out.reserve(line.size() * 2);
    // Everything before pos has already been dealt with in `out`; each pass below has to move it
    // forward.
    qsizetype pos = 0;
    // Every item begins with one of a few characters. The text between two of them is copied in
    // one piece, found with the string search; each lead's next place is looked up only once it
    // has been passed, so a line is searched once per lead.
    struct Lead
    {
        QChar c;
        Qt::CaseSensitivity cs;
        // Cached position of this lead in the line. -2 is below every pos, which forces the first
        // search.
        qsizetype next = -2; // not searched yet; -1: none left
    };
    // The profiles built in this file need one lead (raw: "[" for both codes and placeholders) or
    // two (markup: "<" and "["), so the list stays on the stack.
    QVarLengthArray<Lead, 4> leads;
    // The same character with the same case rule is entered once; a second entry would only repeat
    // the search.
    const auto addLead = [&](QChar c, Qt::CaseSensitivity cs) {
        for (const Lead &l : leads)
            if (l.c == c && l.cs == cs)
                return;
        leads.append({c, cs});
    };
    if (profile.markup)
        addLead(QLatin1Char('<'), Qt::CaseSensitive);
    if (profile.printerCodes)
        addLead(QLatin1Char('['), Qt::CaseSensitive);
    const PlaceholderRule *previous = nullptr; // placeholders mostly share their first character
    for (const PlaceholderRule &r : profile.rules) {
        if (r.placeholder.isEmpty() || (previous && r.placeholder.at(0) == previous->placeholder.at(0)))
            continue;
        // The case rule goes with the lead: a placeholder starting with a letter has to be found
        // in either case when the profile ignores case.
        addLead(r.placeholder.at(0), placeholderCase);
        previous = &r;
    }
    while (pos < line.size()) {
        qsizetype next = line.size();
        for (Lead &l : leads) {
            // Searches again only when the cached place lies behind pos. In "a[NET]b" the "[" is
            // found at 1; after the placeholder pos is 6, the next search gives -1, and "b" is
            // copied as the rest without another search.
            if (l.next != -1 && l.next < pos)
                l.next = line.indexOf(l.c, pos, l.cs);
            if (l.next >= 0)
                next = std::min(next, l.next);
        }
        // No item can start before `next`, so the stretch goes over unchanged. When no lead is
        // left, next is the line's size and the loop ends.
        if (next > pos) {
            out += QStringView(line).sliced(pos, next - pos);
            pos = next;
            continue;
        }
        // A view of the template line, which is never changed here. Values go to `out`, and that
        // is why a placeholder inside a value is not replaced.
        const QStringView rest = QStringView(line).sliced(pos);
        // The tag turns into one character 27 at its place in the line; it is not reported
        // separately as the font tags are.
        if (profile.markup && rest.startsWith(QLatin1String("<b>"))) {
            out += Esc;
            pos += 3;
            continue;
        }
        bool matched = false;
        for (const PlaceholderRule &r : profile.rules) {
            if (rest.startsWith(r.placeholder, placeholderCase)) {
                // Marks where the value begins, so that blanking leaves alone the control
                // characters which earlier printer codes put into `out`.
                const qsizetype valueStart = out.size();
                TicketFiller::appendValue(out, r, values);
                if (profile.printerCodes)
                    blankControls(out, valueStart);
                // Moves on by the length of the placeholder in the template, whatever the length
                // of the value.
                pos += r.placeholder.size();
                matched = true;
                break;
            }
        }
        // Comes after the rules, so a rule spelled like a printer code would take precedence over
        // it.
        if (!matched && profile.printerCodes) {
            for (const PrinterCode &code : PrinterCodes) {
                const QLatin1String text(code.code);
                if (rest.startsWith(text)) {
                    out += QChar(code.character);
                    pos += text.size();
                    matched = true;
                    break;
                }
            }
        }
        // A lead character that starts no known item is ordinary text. Copying just that one lets
        // the search go on right behind it: "[NOTE]" comes out as typed, and "[[NET]" gives "["
        // and the weight.
        if (!matched)
            out += line.at(pos++);
    }
    return out;
}

// Removes the first occurrence of `tag`; true when there was one.
bool takeTag(QString &line, const QString &tag)
{
    // The tag may stand anywhere in the line, in exactly this spelling. Only the first is removed;
    // a second "<F1>" would be printed as text.
    const qsizetype at = line.indexOf(tag);
    if (at < 0)
        return false;
    line.remove(at, tag.size());
    return true;
}

} // namespace

// Goes through appendValue so that a single value and a filled line cannot differ in width or
// suffix.
QString TicketFiller::valueFor(const PlaceholderRule &rule, const TicketValues &values)
{
    QString out;
    appendValue(out, rule, values);
    return out;
}

void TicketFiller::appendValue(QString &out, const PlaceholderRule &rule, const TicketValues &v)
{
    // Declared outside the switch because `field` may point to it until the end of the function.
    QString made; // a text worked out for this value
    // Pointing at the chosen string avoids copying it. A TicketField without a case below would
    // leave this at the empty `made`, so a new enumerator needs its own case.
    const QString *field = &made;
    switch (rule.field) {
    case TicketField::Fixed:
        field = &rule.fixed;
        break;
    case TicketField::Plate:
        field = &v.plate;
        break;
    // Kept apart from Plate: the raw entry and exit profiles print this one, the other profiles
    // print Plate.
    case TicketField::StoredPlate:
        field = &v.storedPlate;
        break;
    case TicketField::WaybillNo:
        field = &v.waybillNo;
        break;
    case TicketField::EntryDate:
        field = &v.entryDate;
        break;
    case TicketField::EntryTime:
        field = &v.entryTime;
        break;
    case TicketField::ExitDate:
        field = &v.exitDate;
        break;
    case TicketField::ExitTime:
        field = &v.exitTime;
        break;
    // Uses the moment stored in the values rather than the clock, so every line of a ticket shows
    // the same time even if filling runs across a second.
    case TicketField::NowDate:
        made = TicketValues::dateText(v.printedAt.date());
        break;
    case TicketField::NowTime:
        made = TicketValues::timeText(v.printedAt.time());
        break;
    case TicketField::Origin:
        field = &v.origin;
        break;
    case TicketField::Officer:
        field = &v.officer;
        break;
    case TicketField::Driver:
        field = &v.driver;
        break;
    case TicketField::Product:
        field = &v.product;
        break;
    case TicketField::ProductCode:
        field = &v.productCode;
        break;
    case TicketField::CustomerName:
        field = &v.customerName;
        break;
    case TicketField::CustomerCode:
        field = &v.customerCode;
        break;
    case TicketField::CustomerAddress:
        field = &v.customerAddress;
        break;
    case TicketField::CustomerTaxOffice:
        field = &v.customerTaxOffice;
        break;
    case TicketField::CustomerTaxNo:
        field = &v.customerTaxNo;
        break;
    case TicketField::Destination:
        field = &v.destination;
        break;
    case TicketField::Weight1:
        field = &v.weight1;
        break;
    case TicketField::Weight2:
        field = &v.weight2;
        break;
    case TicketField::Net:
        field = &v.net;
        break;
    case TicketField::TicketNo:
        field = &v.ticketNo;
        break;
    case TicketField::Company:
        field = &v.company;
        break;
    }
    // Only a view of the chosen string, so `out` must not be one of the strings in `v` or `rule`:
    // growing it could leave the view dangling.
    const QStringView text(*field);
    // Zero or a negative count adds nothing, so the cases below can subtract without checking for
    // texts longer than the column.
    const auto blanks = [&out](qsizetype n) {
        if (n > 0)
            out.resize(out.size() + n, QLatin1Char(' '));
    };
    switch (rule.width) {
    case TicketWidth::AsIs:
        out += text;
        break;
    // "12340" gets 10 - 5 = 5 blanks in front; with the suffix "Kg." the column is 13 characters
    // wide.
    case TicketWidth::Weight10: // right-aligned in 10; a longer text whole
        blanks(10 - text.size());
        out += text;
        break;
    // "34 AB 12" has 8 characters and gets 2 blanks behind it; 25 characters are cut to 18 and get
    // none. The result is therefore 10 to 18 characters long.
    case TicketWidth::Plate10: // blanks up to 10, cut to 18
        out += text.left(18);
        blanks(10 - text.size());
        break;
    // 12 characters get 6 blanks; 20 are cut to 18, and 18 - 20 adds none.
    case TicketWidth::Name18: // exactly 18
        out += text.left(18);
        blanks(18 - text.size());
        break;
    }
    // Follows the padding and is added for an empty value too: an empty weight in a Weight10 rule
    // with "Kg." prints ten blanks and "Kg.".
    out += rule.suffix;
}

FilledLine TicketFiller::fillLine(const QString &line, const TicketFillProfile &profile,
                                  const TicketValues &values)
{
    FilledLine filled;
    QString text = line;
    // The tags come off before the values go in, so a value containing "<F1>" is printed as text
    // and does not set the font. Without markup both flags stay false and tags in the template
    // remain text.
    if (profile.markup) {
        filled.font1 = takeTag(text, QStringLiteral("<F1>"));
        filled.font2 = takeTag(text, QStringLiteral("<F2>"));
    }
    filled.text = fillText(text, profile, values);
    return filled;
}

QString TicketFiller::YazdirmaList(const QString &line, const TicketFillProfile &profile,
                                   const TicketValues &values)
{
    const FilledLine filled = fillLine(line, profile, values);
    QString text = filled.text;
    // Each prefix goes to the very front, so a line with both tags starts with "£#".
    if (filled.font1)
        text.prepend(QLatin1Char('#'));
    if (filled.font2)
        text.prepend(QChar(0x00A3));
    return text;
}

// Needs a profile with printerCodes set: only then does fillText blank the control characters in
// values, and a CR left in a value would split the line here.
QStringList TicketFiller::fillRaw(const QStringList &templateLines, const TicketFillProfile &profile,
                                  const TicketValues &values)
{
    QStringList lines;
    for (const QString &templateLine : templateLines) {
        const QString text = fillText(templateLine, profile, values);
        // Only printer codes put CR or LF into the text (values had theirs made blanks).
        qsizetype start = 0;
        // `start` is the first character not yet handed out. "A[#13][#10]B" gives "A" and "B";
        // "A[#10][#13]B" gives "A", an empty line and "B".
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
                continue;
            lines << text.sliced(start, i - start);
            // Steps over the LF of a CR LF pair, which would otherwise count as a second break.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
        // The rest after the last break is added even when empty, so each template line yields at
        // least one line and "A[#13]" yields "A" and an empty one.
        lines << (start == 0 ? text : text.sliced(start));
    }
    return lines;
}

// Made before an exit exists: the exit date and time placeholders show the moment of printing, and
// "[GIDECEGIYER]" shows the origin.
TicketFillProfile TicketFillProfile::entryPrinter()
{
    TicketFillProfile p;
    // "[plakano]" in a template matches as well.
    p.ignoreCase = true;
    p.markup = true;
    p.rules = {
        rule("[PLAKANO]", TicketField::Plate),
        rule("[IRSALIYENO]", TicketField::WaybillNo),
        rule("[GTARIHI]", TicketField::NowDate),
        rule("[GSAATI]", TicketField::NowTime),
        rule("[GELISYERI]", TicketField::Origin),
        rule("[KANTARMEMURU]", TicketField::Officer),
        rule("[SOFORADI]", TicketField::Driver),
        rule("[MALCINSI]", TicketField::Product),
        fixed("[MALKOD]", QStringLiteral("MalKodu")),
        rule("[MUSTERIADI]", TicketField::CustomerName),
        fixed("[MUSTERIKOD]", QStringLiteral("MüsteriKodu")),
        fixed("[MUSTERIADRES]", QStringLiteral("MüsteriAdres")),
        fixed("[MUSTERIVD]", QStringLiteral("MüsteriVD")),
        fixed("[MUSTERIVDNO]", QStringLiteral("MüsteriVDNO")),
        rule("[GIDECEGIYER]", TicketField::Origin),
        rule("[CTARIHI]", TicketField::NowDate),
        rule("[CSAATI]", TicketField::NowTime),
        // The entry ticket knows one weight: it stands for all three.
        rule("[TARTIM1]", TicketField::Weight1, TicketWidth::AsIs, KgBlank),
        rule("[TARTIM2]", TicketField::Weight1, TicketWidth::AsIs, KgBlank),
        rule("[NET]", TicketField::Weight1, TicketWidth::AsIs, KgBlank),
        rule("[FISNO]", TicketField::TicketNo),
        fixed("[FIRMA]", QStringLiteral("Firma")),
    };
    return p;
}

// Exit values do not exist yet, so their placeholders become blanks of the usual width and columns
// to the right stay in line: 10 for a date "dd.mm.yyyy", 8 for a time "hh:mm:ss".
TicketFillProfile TicketFillProfile::entryRaw()
{
    TicketFillProfile p;
    // ignoreCase stays false in the raw profiles, so "[net]" in a template prints as typed.
    p.printerCodes = true;
    const QString blank(1, QLatin1Char(' '));
    p.rules = {
        rule("[PLAKANO]", TicketField::StoredPlate, TicketWidth::Plate10),
        rule("[IRSALIYENO]", TicketField::WaybillNo),
        rule("[GTARIHI]", TicketField::NowDate),
        rule("[GSAATI]", TicketField::NowTime),
        fixed("[CTARIHI]", QString(10, QLatin1Char(' '))),
        fixed("[CSAATI]", QString(8, QLatin1Char(' '))),
        fixed("[GIDECEGIYER]", blank),
        rule("[MUSTERIADI]", TicketField::CustomerName),
        rule("[MALCINSI]", TicketField::Product),
        rule("[SOFORADI]", TicketField::Driver),
        rule("[KANTARMEMURU]", TicketField::Officer, TicketWidth::Name18),
        rule("[GELISYERI]", TicketField::Origin),
        rule("[FISNO]", TicketField::TicketNo),
        fixed("[ADRES]", QString(45, QLatin1Char(' '))),
        fixed("[VD]", QString(20, QLatin1Char(' '))),
        fixed("[VNO]", QString(20, QLatin1Char(' '))),
        fixed("[TEL]", QString(20, QLatin1Char(' '))),
        fixed("[KOD]", QString(17, QLatin1Char(' '))),
        fixed("[YETKILI]", QString(20, QLatin1Char(' '))),
        rule("[TARTIM1]", TicketField::Weight1, TicketWidth::Weight10, Kg),
        fixed("[TARTIM2]", QStringLiteral("-")),
        rule("[NET]", TicketField::Weight1, TicketWidth::Weight10, Kg),
    };
    return p;
}

// The entry date and time come from the stored values, the exit date and time from the moment of
// printing. Weights carry no unit, so the template has to supply it. testPrinter returns this
// profile, so a change here changes the test print too.
TicketFillProfile TicketFillProfile::exitPrinter()
{
    TicketFillProfile p;
    p.ignoreCase = true;
    p.markup = true;
    p.rules = {
        rule("[PLAKANO]", TicketField::Plate),
        rule("[IRSALIYENO]", TicketField::WaybillNo),
        rule("[GTARIHI]", TicketField::EntryDate),
        rule("[GSAATI]", TicketField::EntryTime),
        rule("[GELISYERI]", TicketField::Origin),
        rule("[KANTARMEMURU]", TicketField::Officer),
        rule("[SOFORADI]", TicketField::Driver),
        rule("[MALCINSI]", TicketField::Product),
        rule("[MALKOD]", TicketField::ProductCode),
        rule("[MUSTERIADI]", TicketField::CustomerName),
        rule("[MUSTERIKOD]", TicketField::CustomerCode),
        rule("[MUSTERIADRES]", TicketField::CustomerAddress),
        rule("[MUSTERIVDNO]", TicketField::CustomerTaxNo),
        rule("[MUSTERIVD]", TicketField::CustomerTaxOffice),
        rule("[GIDECEGIYER]", TicketField::Destination),
        rule("[CTARIHI]", TicketField::NowDate),
        rule("[CSAATI]", TicketField::NowTime),
        rule("[TARTIM1]", TicketField::Weight1),
        rule("[TARTIM2]", TicketField::Weight2),
        rule("[NET]", TicketField::Net),
        rule("[FISNO]", TicketField::TicketNo),
        rule("[FIRMA]", TicketField::Company),
    };
    return p;
}

// Unlike entryRaw, the plate and the officer go in at their own length, so text behind them on a
// line shifts with the value; only the weights have a fixed column. A placeholder without a rule
// here, such as "[MALKOD]", is printed as typed.
TicketFillProfile TicketFillProfile::exitRaw()
{
    TicketFillProfile p;
    p.printerCodes = true;
    p.rules = {
        rule("[MUSTERIVDNO]", TicketField::CustomerTaxNo),
        rule("[MUSTERIVD]", TicketField::CustomerTaxOffice),
        rule("[PLAKANO]", TicketField::StoredPlate),
        rule("[IRSALIYENO]", TicketField::WaybillNo),
        rule("[GTARIHI]", TicketField::EntryDate),
        rule("[GSAATI]", TicketField::EntryTime),
        rule("[CTARIHI]", TicketField::NowDate),
        rule("[CSAATI]", TicketField::NowTime),
        rule("[GIDECEGIYER]", TicketField::Destination),
        rule("[MUSTERIADI]", TicketField::CustomerName),
        rule("[MALCINSI]", TicketField::Product),
        rule("[SOFORADI]", TicketField::Driver),
        rule("[KANTARMEMURU]", TicketField::Officer),
        rule("[GELISYERI]", TicketField::Origin),
        rule("[FISNO]", TicketField::TicketNo),
        rule("[FIRMA]", TicketField::Company),
        rule("[TARTIM1]", TicketField::Weight1, TicketWidth::Weight10, Kg),
        rule("[TARTIM2]", TicketField::Weight2, TicketWidth::Weight10, Kg),
        rule("[NET]", TicketField::Net, TicketWidth::Weight10, Kg),
    };
    return p;
}

// Exit date and time come from the stored weighing, not from printedAt, so a ticket printed again
// later still shows when the vehicle left.
TicketFillProfile TicketFillProfile::reprintPrinter()
{
    TicketFillProfile p;
    p.ignoreCase = true;
    p.markup = true;
    p.rules = {
        rule("[PLAKANO]", TicketField::Plate),
        rule("[IRSALIYENO]", TicketField::WaybillNo),
        rule("[GTARIHI]", TicketField::EntryDate),
        rule("[GSAATI]", TicketField::EntryTime),
        rule("[GELISYERI]", TicketField::Origin),
        rule("[KANTARMEMURU]", TicketField::Officer),
        rule("[SOFORADI]", TicketField::Driver),
        rule("[MALCINSI]", TicketField::Product),
        rule("[MUSTERIADI]", TicketField::CustomerName),
        rule("[MUSTERIADRES]", TicketField::CustomerAddress),
        rule("[MUSTERIVDNO]", TicketField::CustomerTaxNo),
        rule("[MUSTERIVD]", TicketField::CustomerTaxOffice),
        rule("[GIDECEGIYER]", TicketField::Destination),
        rule("[CTARIHI]", TicketField::ExitDate),
        rule("[CSAATI]", TicketField::ExitTime),
        rule("[TARTIM1]", TicketField::Weight1),
        rule("[TARTIM2]", TicketField::Weight2),
        rule("[NET]", TicketField::Net),
        rule("[FISNO]", TicketField::TicketNo),
        rule("[FIRMA]", TicketField::Company),
    };
    return p;
}

// Weights fill 10 characters with no "Kg." behind them, unlike exitRaw, so a template used here
// has to write the unit itself. "[PLAKA]" is a second name for the plate; its closing bracket
// keeps it from matching the start of "[PLAKANO]".
TicketFillProfile TicketFillProfile::reprintRaw()
{
    TicketFillProfile p;
    p.printerCodes = true;
    p.rules = {
        rule("[MUSTERIVDNO]", TicketField::CustomerTaxNo),
        rule("[MUSTERIVD]", TicketField::CustomerTaxOffice),
        rule("[PLAKANO]", TicketField::Plate),
        rule("[PLAKA]", TicketField::Plate),
        rule("[IRSALIYENO]", TicketField::WaybillNo),
        rule("[GTARIHI]", TicketField::EntryDate),
        rule("[GSAATI]", TicketField::EntryTime),
        rule("[CTARIHI]", TicketField::ExitDate),
        rule("[CSAATI]", TicketField::ExitTime),
        rule("[GIDECEGIYER]", TicketField::Destination),
        rule("[MUSTERIADI]", TicketField::CustomerName),
        rule("[MALCINSI]", TicketField::Product),
        rule("[SOFORADI]", TicketField::Driver),
        rule("[KANTARMEMURU]", TicketField::Officer),
        rule("[GELISYERI]", TicketField::Origin),
        rule("[FISNO]", TicketField::TicketNo),
        rule("[FIRMA]", TicketField::Company),
        rule("[TARTIM1]", TicketField::Weight1, TicketWidth::Weight10),
        rule("[TARTIM2]", TicketField::Weight2, TicketWidth::Weight10),
        rule("[NET]", TicketField::Net, TicketWidth::Weight10),
    };
    return p;
}

// The test print fills the settings window's samples exactly as an exit ticket is filled. (No
// placeholder is the start of another, so the order of the rules never changes what a line becomes.)
TicketFillProfile TicketFillProfile::testPrinter()
{
    return exitPrinter();
}

// Most samples are words rather than real data, so the printed page shows which value landed in
// which place. They pass through the filler like real values, which are plain text to it.
TicketValues TicketValues::testSamples(const QString &exitTicketNo, const QDateTime &now)
{
    TicketValues v;
    v.plate = QStringLiteral("34 ABC 123");
    // Both plates are equal, so the sample looks the same whichever of the two a profile reads.
    v.storedPlate = v.plate;
    v.waybillNo = QStringLiteral("SiraNoBox.Text");
    v.entryDate = QStringLiteral("G_T_Edit.Text");
    v.entryTime = QStringLiteral("G_S_Edit.Text");
    v.origin = QStringLiteral("GelYer.Caption");
    v.officer = QStringLiteral("K_ComboBox.Text");
    v.driver = QStringLiteral("SoferBox.Text");
    v.product = QStringLiteral("MalCinsiBox.Text");
    v.productCode = QStringLiteral("MalKodu");
    v.customerName = QStringLiteral("Edit_MAd.Text");
    v.customerCode = QStringLiteral("MüsteriKodu");
    v.customerAddress = QStringLiteral("MüsteriAdres");
    v.customerTaxOffice = QStringLiteral("MüsteriVD");
    v.customerTaxNo = QStringLiteral("MüsteriVDNO");
    v.destination = QStringLiteral("SevkAdresBox.Text");
    v.weight1 = QStringLiteral("IlkTartim");
    v.weight2 = QStringLiteral("SonTartim");
    v.net = QStringLiteral("123467");
    // Supplied by the caller, unlike the built-in sample texts.
    v.ticketNo = exitTicketNo;
    v.company = QStringLiteral("Firma");
    // exitPrinter, and so the test print, takes the exit date and time from here; exitDate and
    // exitTime below hold the same moment for the reprint profiles.
    v.printedAt = now;
    v.exitDate = dateText(now.date());
    v.exitTime = timeText(now.time());
    return v;
}

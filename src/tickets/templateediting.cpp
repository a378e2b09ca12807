/*
 * Converts ticket template lines to the editor's text and back, and works out the text changes
 * made in between. The class keeps no state: its functions take lines or text and return a new
 * copy. toEditor and fromEditor form a pair and need the same rightToLeft value, since both rely
 * on one colon swap that undoes itself. indent first measures the present indentation with
 * commonIndent and then replaces it.
 */
#include "templateediting.h"

#include "texthelpers.h"

namespace {

// Counts ' ' alone, so a line of text that starts with a tab has indentation 0 and brings
// commonIndent down to 0.
qsizetype leadingBlanks(const QString &line)
{
    qsizetype n = 0;
    while (n < line.size() && line.at(n) == QLatin1Char(' '))
        ++n;
    return n;
}

// Wider than leadingBlanks: trimmed() drops tabs and other white space too, so a line holding one
// tab is blank here.
bool isBlank(const QString &line)
{
    return line.trimmed().isEmpty();
}

} // namespace

int TemplateEditing::commonIndent(const QStringList &lines)
{
    // -1 means no non-blank line has been seen. 0 could not mark that, because it is a real
    // indentation that has to win the minimum. Indentations 4, 2, 7 give 4, 2, 2.
    qsizetype common = -1;
    for (const QString &line : lines) {
        if (isBlank(line))
            continue;
        const qsizetype n = leadingBlanks(line);
        common = common < 0 ? n : std::min(common, n);
    }
    return int(std::max<qsizetype>(common, 0));
}

QStringList TemplateEditing::indent(const QStringList &lines, int leftMargin)
{
    // A negative margin counts as 0, and the division drops an odd rest: margin 5 gives 2 blanks.
    const int n = std::max(leftMargin, 0) / 2;
    // Margin 6 with lines indented by 2 and 5: common is 2 and n is 3, so they end at 3 and 6. A
    // second run finds common 3 and puts the same 3 back.
    const int common = commonIndent(lines);
    QStringList out;
    out.reserve(lines.size());
    for (const QString &line : lines)
        out << (isBlank(line) ? line : QString(n, QLatin1Char(' ')) + line.mid(common));
    return out;
}

TemplateEditing::Insertion TemplateEditing::insertAtCaret(const QString &text, int caret,
                                                          const QString &insert)
{
    // Keeps the caret within the text; QString::insert past the end would pad the gap with blanks.
    const int at = std::clamp(caret, 0, int(text.size()));
    const qsizetype start = text.lastIndexOf(QLatin1Char('\n'), at - 1) + 1;
    // The last line has no line feed after it and ends with the text.
    qsizetype end = text.indexOf(QLatin1Char('\n'), at);
    if (end < 0)
        end = text.size();
    const QString line = text.mid(start, end - start);
    QString result = text;
    if (isBlank(line)) {
        // The line's own blanks go as well: in "A\n    " with the caret at 4, inserting "[NET]"
        // gives "A\n[NET]" and caret 2 + 5 = 7.
        result.replace(start, end - start, insert);
        return {result, int(start + insert.size())};
    }
    result.insert(at, insert);
    return {result, int(at + insert.size())};
}

QString TemplateEditing::swapColonSidesKeepingIndent(const QString &line)
{
    // label, blanks, ":", blanks, value  ->  value, blanks, ":", blanks, label: each side takes its
    // blanks along, so the blanks that line up the raw ticket's columns stay and a second swap
    // gives the line back as it was. The indentation in front and the blanks at the end stay put.
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    // With two colons there is no single label and value, as in the sample line holding both entry
    // time and entry date. The swap keeps the number of colons, so a line skipped on the way to
    // the editor is skipped on the way back too.
    if (colon < 0 || line.indexOf(QLatin1Char(':'), colon + 1) >= 0)
        return line;
    const qsizetype lead = leadingBlanks(line);
    qsizetype end = line.size();
    // Stops just after the colon, so a line with only blanks behind it gets an empty value and the
    // blanks count as the line's tail.
    while (end > colon + 1 && line.at(end - 1) == QLatin1Char(' '))
        --end;
    qsizetype labelEnd = colon;
    while (labelEnd > lead && line.at(labelEnd - 1) == QLatin1Char(' '))
        --labelEnd;
    qsizetype valueStart = colon + 1;
    while (valueStart < end && line.at(valueStart) == QLatin1Char(' '))
        ++valueStart;
    const QString label = line.mid(lead, labelEnd - lead);
    const QString labelBlanks = line.mid(labelEnd, colon - labelEnd);
    const QString valueBlanks = line.mid(colon + 1, valueStart - colon - 1);
    const QString value = line.mid(valueStart, end - valueStart);
    // "NET   : 5" has three blanks before the colon and one after; it becomes "5 :   NET", and the
    // same steps on that give "NET   : 5" again.
    return line.left(lead) + value + valueBlanks + QLatin1Char(':') + labelBlanks + label + line.mid(end);
}

QStringList TemplateEditing::swapColonSidesKeepingIndent(const QStringList &lines)
{
    QStringList out;
    out.reserve(lines.size());
    for (const QString &line : lines)
        out << swapColonSidesKeepingIndent(line);
    return out;
}

QString TemplateEditing::toEditor(const QStringList &fileLines, bool rightToLeft)
{
    return (rightToLeft ? swapColonSidesKeepingIndent(fileLines) : fileLines).join(QLatin1Char('\n'));
}

QStringList TemplateEditing::fromEditor(const QString &editorText, bool rightToLeft)
{
    // An empty editor is an empty template, not one empty line.
    if (editorText.isEmpty())
        return {};
    QStringList lines = editorText.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        // The carriage return has to go before the swap, which would otherwise take it for the end
        // of the value and carry it in front of the colon.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return rightToLeft ? swapColonSidesKeepingIndent(lines) : lines;
}

QStringList TemplateEditing::sampleExit()
{
    // Spacer lines hold blanks only, so indent passes them through and they have no part in the
    // common indentation.
    const QString blanks(38, QLatin1Char(' '));
    return {
        QStringLiteral("       [#27][#14]KANTAR FIRMA ADI[#18]"),
        QStringLiteral("  [#27][#14]ILCE / IL[#18]"),
        QStringLiteral("  [#27][#14]Tel:0 (000) 000 00 00[#18]"),
        blanks,
        QStringLiteral("GIRIS SAATI :[GSAATI]   GIRIŞ TARİHİ:   [GTARIHI]"),
        QStringLiteral("CIKIS SAATI :[CSAATI]   ÇIKIŞ TARİHİ:   [CTARIHI]"),
        QStringLiteral("FIS NO      :[FISNO]          OPERATOR KODU  :[KANTARMEMURU]"),
        blanks,
        QStringLiteral("PLAKA       :[#27][#14][PLAKANO] [#18]"),
        blanks,
        QStringLiteral("GELDIGI YER :[GELISYERI]"),
        QStringLiteral("GITTIGI YER :[GIDECEGIYER]"),
        QStringLiteral("FIRMA ADI   :[MUSTERIADI]"),
        QStringLiteral("MALZEME ADI :[MALCINSI]"),
        QStringLiteral("ACIKLAMA   : [KANTARMEMURU]"),
        blanks,
        QString(41, QLatin1Char('-')),
        QStringLiteral("BRUT           : [#27][#14][TARTIM1][#18]"),
        QStringLiteral("DARA           : [#27][#14][TARTIM2][#18]"),
        QString(14, QLatin1Char(' ')) + QString(24, QLatin1Char('-')),
        QStringLiteral("NET AGIRLIK    : [#27][#14][NET][#18]"),
    };
}

// The bracketed number codes are replaced only by a profile with printerCodes; entryRaw has a rule
// for each named placeholder used here.
QStringList TemplateEditing::sampleEntry()
{
    const QString dashes(41, QLatin1Char('-'));
    return {
        QStringLiteral("[#27][#14]KANTAR FIRMA ADI[#18]"),
        QStringLiteral("[#27][#14]Tel:0 (000) 000 00 00[#18]"),
        QStringLiteral("[#27][#14]ILCE / IL[#18]"),
        QString(38, QLatin1Char(' ')),
        QStringLiteral("              FIS NO      :[FISNO] "),
        QStringLiteral("PLAKA          : [#27][#14][PLAKANO][#18]"),
        dashes,
        QStringLiteral("GIRIS TARIHI   : [GTARIHI]"),
        QStringLiteral("GIRIS SAATI    : [GSAATI]"),
        QStringLiteral("MÜSTERI ADI    : [MUSTERIADI]"),
        QStringLiteral("MALZEME ADI    : [MALCINSI]"),
        QStringLiteral("IRSALIYE NO    : [IRSALIYENO]"),
        QStringLiteral("KANTAR MEMURU  : [KANTARMEMURU]"),
        QStringLiteral("SOFÖR ADI      : [SOFORADI]"),
        dashes,
        QStringLiteral("NET            : [#27][#14][NET][#18]"),
        QString(41, QLatin1Char('/')),
    };
}

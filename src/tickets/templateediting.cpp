#include "templateediting.h"

#include "texthelpers.h"

namespace {

qsizetype leadingBlanks(const QString &line)
{
    qsizetype n = 0;
    while (n < line.size() && line.at(n) == QLatin1Char(' '))
        ++n;
    return n;
}

bool isBlank(const QString &line)
{
    return line.trimmed().isEmpty();
}

} // namespace

int TemplateEditing::commonIndent(const QStringList &lines)
{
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
    const int n = std::max(leftMargin, 0) / 2;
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
    const int at = std::clamp(caret, 0, int(text.size()));
    const qsizetype start = text.lastIndexOf(QLatin1Char('\n'), at - 1) + 1;
    qsizetype end = text.indexOf(QLatin1Char('\n'), at);
    if (end < 0)
        end = text.size();
    const QString line = text.mid(start, end - start);
    QString result = text;
    if (isBlank(line)) {
        result.replace(start, end - start, insert);
        return {result, int(start + insert.size())};
    }
    result.insert(at, insert);
    return {result, int(at + insert.size())};
}

QString TemplateEditing::swapColonSidesKeepingIndent(const QString &line)
{
    const qsizetype n = leadingBlanks(line);
    const QString rest = line.mid(n);
    const QString swapped = SwapColonSides(rest);
    return swapped == rest ? line : line.left(n) + swapped;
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
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return rightToLeft ? swapColonSidesKeepingIndent(lines) : lines;
}

QStringList TemplateEditing::sampleExit()
{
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

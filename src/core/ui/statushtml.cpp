/*
 * Turns a panel's snippet into rich text and a background colour by passing one working copy
 * through a chain of replacements. The BODY tag gives its colour before it is taken out, old
 * colour names in FONT tags become hex values, and center tags become aligned divs. Background and
 * font colours share one name lookup, so a name added to its table serves both.
 */
#include "statushtml.h"

#include <QHash>
#include <QRegularExpression>

QColor namedUiColour(const QString &name)
{
    // Keys must stay in lower case, because the lookup lowers the name it is given: "clLime" is
    // found as "cllime".
    static const QHash<QString, QColor> colours = {
        {QStringLiteral("cllime"), QColor(0, 255, 0)},
        {QStringLiteral("clred"), QColor(255, 0, 0)},
        {QStringLiteral("clblue"), QColor(0, 0, 255)},
        {QStringLiteral("clwhite"), QColor(255, 255, 255)},
        {QStringLiteral("clblack"), QColor(0, 0, 0)},
        {QStringLiteral("clyellow"), QColor(255, 255, 0)},
        {QStringLiteral("clinfobk"), QColor(255, 255, 225)},
        {QStringLiteral("cl3dlight"), QColor(227, 227, 227)},
        {QStringLiteral("clgreen"), QColor(0, 128, 0)},
        {QStringLiteral("clgray"), QColor(128, 128, 128)},
        {QStringLiteral("clsilver"), QColor(192, 192, 192)},
        {QStringLiteral("clnavy"), QColor(0, 0, 128)},
        {QStringLiteral("clmaroon"), QColor(128, 0, 0)},
        {QStringLiteral("clbtnface"), QColor(240, 240, 240)},
    };
    const QString key = name.trimmed().toLower();
    if (colours.contains(key))
        return colours.value(key);
    // An unknown name gives an invalid colour: as a background it counts as none set, in a FONT
    // tag its name() comes out as #000000.
    return QColor(name.trimmed()); // plain HTML names and #rrggbb pass through
}

StatusHtml convertStatusHtml(const QString &panelText)
{
    StatusHtml out;
    QString text = panelText;
    static const QRegularExpression body(QStringLiteral("<BODY\\s+BGCOLOR=\"([^\"]*)\"\\s*>"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (const auto m = body.match(text); m.hasMatch())
        out.background = namedUiColour(m.captured(1));
    text.remove(body);
    static const QRegularExpression bodyEnd(QStringLiteral("</BODY>"),
                                            QRegularExpression::CaseInsensitiveOption);
    text.remove(bodyEnd);
    static const QRegularExpression fontColour(QStringLiteral("(<FONT\\s+COLOR=\")(cl[A-Za-z0-9]+)(\")"),
                                               QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch m;
    // The search restarts after a replacement because the offsets have shifted. It ends because
    // the new value begins with # and no longer matches: clRed becomes #ff0000.
    while ((m = fontColour.match(text)).hasMatch())
        text.replace(m.capturedStart(), m.capturedLength(),
                     m.captured(1) + namedUiColour(m.captured(2)).name() + m.captured(3));
    static const QRegularExpression center(QStringLiteral("<center>"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression centerEnd(QStringLiteral("</center>"),
                                              QRegularExpression::CaseInsensitiveOption);
    text.replace(center, QStringLiteral("<div align=\"center\">"));
    text.replace(centerEnd, QStringLiteral("</div>"));
    out.richText = text;
    return out;
}

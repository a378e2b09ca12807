/*
 * Pads a text with leading blanks until it fills its field, measured in the font it is drawn with.
 */
#include "talignmenthelper.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

QString TAlignmentHelper::AlignRight(const QString &text, int maxWidth, const QFont &font)
{
    return AlignRight(text, maxWidth, QFontMetrics(font));
}

QString TAlignmentHelper::AlignRight(const QString &text, int maxWidth, const QFontMetrics &metrics)
{
    if (metrics.horizontalAdvance(text) >= maxWidth)
        return text;
    QString result = text;
    // With blanks of 4 pixels, a 30-pixel text in a field of 40 takes three and ends at 42. The
    // bound stops the loop even if blanks have no width.
    for (int i = 0; i < maxWidth; ++i) {
        if (metrics.horizontalAdvance(result) >= maxWidth)
            break;
        result.prepend(QLatin1Char(' '));
    }
    return result;
}

void TAlignmentHelper::PrintAlignedText(QPainter *canvas, int x, int y, const QString &text, int maxWidth)
{
    if (canvas == nullptr)
        return;
    const QFontMetrics metrics(canvas->font(), canvas->device());
    // The point given to drawText is the baseline, so the ascent is added.
    canvas->drawText(QPoint(x, y + metrics.ascent()), AlignRight(text, maxWidth, metrics));
}

int MeasureTextWidth(const QString &text, const QFont &font)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

#pragma once

#include <QString>

class QFont;
class QFontMetrics;
class QPainter;

// Right-aligns text by pixel width for printing: tickets of a right-to-left language put every
// value flush against the right end of its field.
class TAlignmentHelper
{
public:
    // The text with blanks in front so that it is at least `maxWidth` pixels wide in the font
    // (at most `maxWidth` blanks are added); a text already that wide comes back unchanged.
    static QString AlignRight(const QString &text, int maxWidth, const QFont &font);
    static QString AlignRight(const QString &text, int maxWidth, const QFontMetrics &metrics);

    // Writes the text with its top at (x, y), its right end at about x + maxWidth, measured in the
    // painter's own font on the painter's device.
    static void PrintAlignedText(QPainter *canvas, int x, int y, const QString &text, int maxWidth);
};

// Width of the text in pixels, in the font.
int MeasureTextWidth(const QString &text, const QFont &font);

#pragma once

#include <QList>
#include <QString>

// Rules of the right-to-left and sizing helpers that need no widgets, so that they are tested
// (and fuzzed) on their own.

// New widths for grid columns that first took the width of their content: each column gets its
// share of the grid width (width × gridWidth ÷ sum, truncated) less the margin, never below 0.
// At most 255 columns take part; an empty list or a sum of 0 comes back unchanged.
QList<int> FitColumnWidths(const QList<int> &contentWidths, int gridWidth, int margin);

// Column widths that fill `available`. When the content widths fit, each column gets its content
// width and the spare width is shared out in proportion. When they do not, the columns that may
// give way (free text, which can wrap) shrink in proportion to their content, each down to
// `minimum` at most, while every other column (numbers, dates, times, ticket numbers) keeps its
// content width. `fits` (when given) is false when even that is too wide; the widths are then the
// proportional shares of all columns.
QList<double> FitColumnsGivingWay(const QList<double> &content, const QList<bool> &givesWay, double available,
                                  double minimum, bool *fits = nullptr);
// The same with a minimum of its own for each column (a caption that must stay whole).
QList<double> FitColumnsGivingWay(const QList<double> &content, const QList<bool> &givesWay, double available,
                                  const QList<double> &minimums, bool *fits = nullptr);

// How a rich edit shows the text of a language: its direction and the character set the font asks
// for (178 Arabic, 204 Cyrillic, 1 the default, 162 Turkish).
struct RichEditLanguageStyle
{
    bool rightToLeft = false;
    int charset = 162;
};
RichEditLanguageStyle RichEditStyleForLanguage(const QString &languageCode);

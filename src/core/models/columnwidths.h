#pragma once

#include <QList>

// Spreads column widths over the width a grid offers: each column keeps its share of the sum of
// the widths it would take (its content's width), less `margin` pixels. Widths that sum to 0 and
// an empty list come back unchanged; no width goes below 0.
QList<int> FitColumnWidths(const QList<int> &contentWidths, int available, int margin = 3);

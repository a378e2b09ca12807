#include "columnwidths.h"

#include <algorithm>

QList<int> FitColumnWidths(const QList<int> &contentWidths, int available, int margin)
{
    qint64 sum = 0;
    for (int w : contentWidths)
        sum += std::max(w, 0);
    if (sum == 0)
        return contentWidths;
    QList<int> widths;
    widths.reserve(contentWidths.size());
    for (int w : contentWidths) {
        // Truncated toward zero, as the share of a pixel is never given.
        const int share = int(double(std::max(w, 0)) * double(available) / double(sum));
        widths << std::max(share - margin, 0);
    }
    return widths;
}

#include "layoutrules.h"

#include <algorithm>

QList<int> FitColumnWidths(const QList<int> &contentWidths, int gridWidth, int margin)
{
    constexpr qsizetype MaxColumns = 255;
    const qsizetype count = std::min(contentWidths.size(), MaxColumns);
    qint64 sum = 0;
    for (qsizetype i = 0; i < count; ++i)
        sum += std::max(0, contentWidths.at(i));
    if (count == 0 || sum <= 0)
        return contentWidths;
    QList<int> widths = contentWidths;
    for (qsizetype i = 0; i < count; ++i) {
        const double share = static_cast<double>(std::max(0, contentWidths.at(i))) * gridWidth / sum;
        widths[i] = std::max(0, static_cast<int>(share) - margin);
    }
    return widths;
}

RichEditLanguageStyle RichEditStyleForLanguage(const QString &languageCode)
{
    const QString code = languageCode.trimmed().toUpper();
    if (code == QLatin1String("FA") || code == QLatin1String("AR"))
        return {true, 178};
    if (code == QLatin1String("RU"))
        return {false, 204};
    if (code == QLatin1String("EN"))
        return {false, 1};
    return {false, 162};
}

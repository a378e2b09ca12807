/*
 * Computes column widths and rich edit settings from plain values, without touching a widget. Both
 * width calculations treat negative content widths as 0 and share space in proportion to content.
 * They differ when space is short: one scales each column, the other first shrinks only the
 * columns allowed to give way.
 */
#include "layoutrules.h"

#include <algorithm>

QList<int> FitColumnWidths(const QList<int> &contentWidths, int gridWidth, int margin)
{
    constexpr qsizetype MaxColumns = 255;
    // Columns past the limit stay out of the sum and keep the width they came with.
    const qsizetype count = std::min(contentWidths.size(), MaxColumns);
    qint64 sum = 0;
    for (qsizetype i = 0; i < count; ++i)
        sum += std::max(0, contentWidths.at(i));
    if (count == 0 || sum <= 0)
        return contentWidths;
    QList<int> widths = contentWidths;
    for (qsizetype i = 0; i < count; ++i) {
        // Widths 100 and 300 in a grid of 200 with margin 2 get shares of 50 and 150, so 48 and
        // 148.
        const double share = static_cast<double>(std::max(0, contentWidths.at(i))) * gridWidth / sum;
        widths[i] = std::max(0, static_cast<int>(share) - margin);
    }
    return widths;
}

QList<double> FitColumnsGivingWay(const QList<double> &content, const QList<bool> &givesWay, double available,
                                  double minimum, bool *fits)
{
    return FitColumnsGivingWay(content, givesWay, available, QList<double>(content.size(), minimum), fits);
}

QList<double> FitColumnsGivingWay(const QList<double> &content, const QList<bool> &givesWay, double available,
                                  const QList<double> &minimums, bool *fits)
{
    double sum = 0;
    for (double w : content)
        sum += std::max(0.0, w);
    const auto proportional = [&] {
        QList<double> widths;
        // When all contents are 0 the space is split evenly, which also avoids dividing by 0.
        for (double w : content)
            widths << (sum > 0 ? std::max(0.0, w) * available / sum : available / double(content.size()));
        return widths;
    };
    if (fits)
        *fits = true;
    if (content.isEmpty() || sum <= available)
        return proportional();
    // Too wide: the free-text columns give way, each down to its minimum.
    double fixed = 0;
    double base = 0;
    double shrinkable = 0;
    for (qsizetype i = 0; i < content.size(); ++i) {
        const double w = std::max(0.0, content[i]);
        if (givesWay.value(i)) {
            // A column already narrower than its minimum is not widened. value(i) yields false or
            // 0 past the end, so shorter lists are allowed.
            const double least = std::min(w, std::max(0.0, minimums.value(i)));
            base += least;
            shrinkable += w - least;
        } else {
            fixed += w;
        }
    }
    // Within rounding of the width, what is left to share out.
    double extra = available - fixed - base;
    // The tolerance grows with the width, so a tiny negative remainder from rounding still counts
    // as fitting and is set to 0 below.
    if (extra < -1e-9 * std::max(1.0, available)) {
        if (fits)
            *fits = false;
        return proportional();
    }
    extra = std::max(0.0, extra);
    QList<double> widths;
    for (qsizetype i = 0; i < content.size(); ++i) {
        const double w = std::max(0.0, content[i]);
        if (!givesWay.value(i)) {
            widths << w;
            continue;
        }
        const double least = std::min(w, std::max(0.0, minimums.value(i)));
        // Contents 100 and 200 in 220, the second giving way down to 80: extra is 40, shrinkable
        // 120, so it gets 80 + 120 × 40 / 120 = 120.
        widths << least + (shrinkable > 0 ? (w - least) * extra / shrinkable : 0.0);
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

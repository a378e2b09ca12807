#include "netweight.h"

#include "texthelpers.h"

#include <cmath>

namespace {

// Differences of decimal weights carry binary noise (30000.5 - 12340.2); the indicator never
// resolves below a gram, so six decimals keep every real digit.
double roundNoise(double value)
{
    const double r = std::round(value * 1e6) / 1e6;
    return r == 0 ? 0 : r; // no "-0"
}

} // namespace

NetWeight::Result NetWeight::compute(const Input &input)
{
    Result r;
    if (input.fixedTare) {
        // The stored tare is the empty vehicle: the first weight when it leaves loaded, the second
        // when it came loaded. Either way the net is the reading less the tare.
        r.first = input.loading ? *input.fixedTare : input.reading;
        r.second = input.loading ? input.reading : *input.fixedTare;
    } else {
        r.first = input.entryWeight;
        r.second = input.reading;
    }
    if (input.loading)
        r.net = r.second - r.first;
    else if (r.first != 0 || input.fixedTare)
        r.net = r.first - r.second;
    else
        r.net = 0; // unloading without a first weight has nothing to subtract from
    r.net = roundNoise(r.net);
    r.belowOne = r.net < 1;
    r.firstText = displayText(r.first, input.groupThousands);
    r.secondText = displayText(r.second, input.groupThousands);
    r.netText = displayText(r.net, input.groupThousands);
    const bool tareAfterReading = input.fixedTare && !input.loading;
    r.liveText = tareAfterReading ? r.firstText : r.secondText;
    r.otherText = tareAfterReading ? r.secondText : r.firstText;
    return r;
}

QString NetWeight::displayText(double value, bool groupThousands)
{
    const QString text = QString::number(roundNoise(value), 'f', 6);
    QString trimmed = text;
    if (trimmed.contains(QLatin1Char('.'))) {
        while (trimmed.endsWith(QLatin1Char('0')))
            trimmed.chop(1);
        if (trimmed.endsWith(QLatin1Char('.')))
            trimmed.chop(1);
    }
    return groupThousands ? GroupThousands(trimmed) : trimmed;
}

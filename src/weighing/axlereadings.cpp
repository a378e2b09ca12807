/*
 * Collects axle weights slot by slot and turns them into display texts and a sum.
 */
#include "axlereadings.h"

#include <algorithm>
#include <cmath>

AxleReadings::AxleReadings(int DingSay) : m_dingSay(DingSay) {}

bool AxleReadings::take(std::optional<double> reading)
{
    // With `DingSay` 3 the fourth reading is refused; with 12 the ninth is.
    if (!validAxleCount() || m_count >= std::min(m_dingSay, Slots) || !reading)
        return false;
    ++m_count;
    for (std::optional<double> &slot : m_slots) {
        if (!slot) {
            slot = *reading;
            break;
        }
    }
    return true;
}

QString AxleReadings::numberText(double value)
{
    return QString::number(std::round(value), 'f', 0);
}

QString AxleReadings::slotText(int index) const
{
    if (index < 0 || index >= Slots || !m_slots[size_t(index)])
        return QStringLiteral("0");
    // Keeps decimals: 1250.5 stays "1250.5" here, while `numberText` makes it "1251".
    return QString::number(*m_slots[size_t(index)], 'g', 15);
}

double AxleReadings::total() const
{
    double sum = 0;
    for (const std::optional<double> &slot : m_slots)
        sum += slot.value_or(0);
    return sum;
}

QString AxleReadings::totalText() const
{
    const QString text = numberText(total());
    // A small negative sum such as -0.3 rounds to negative zero, printed as "-0".
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

#pragma once

#include <QString>
#include <array>
#include <optional>

// The axle window's readings: up to eight axle weights taken one by one, and the vehicle's
// weight made of them. The weight is the sum of the axle weights (the whole vehicle), and a
// station set up with no axles (`DingSay` 0) takes no reading at all.
class AxleReadings
{
public:
    static constexpr int Slots = 8;

    explicit AxleReadings(int DingSay);

    // False for an axle count below 1 (the window refuses such a setting).
    bool validAxleCount() const { return m_dingSay >= 1; }
    int DingSay() const { return m_dingSay; }

    // Records a reading in the first empty slot. Nothing changes when the counter has reached
    // `DingSay` (or the eight slots are full), when the axle count is not valid, or when there
    // is no reading.
    bool take(std::optional<double> reading);

    int count() const { return m_count; }
    // The slot's caption: "0" while empty, else the reading.
    QString slotText(int index) const;
    // The vehicle's weight: the sum of the readings, with no decimals.
    double total() const;
    QString totalText() const;

    static QString numberText(double value);

private:
    int m_dingSay;
    int m_count = 0;
    std::array<std::optional<double>, Slots> m_slots{};
};

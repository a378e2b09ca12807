#pragma once

#include <QString>
#include <optional>

// The scale's part in the weight a weighing window shows: when a new reading replaces it, and
// when what is shown may be stored.
class LiveWeight
{
public:
    static const QString StaleMessage;   // the save's refusal while the scale's weight is not current
    static const QString NotCurrentText; // what the weight shows instead of digits meanwhile

    // Whether the window takes this reading. A weight typed by hand or from the axle window
    // stays until the scale reads something other than what it read last.
    bool takes(double reading, bool shownFromScale);
    // The next reading is taken whatever it is (a new weighing begins).
    void forget() { m_last.reset(); }

    // A weight from the scale is stored only while the scale's reading is current.
    static bool mayStore(bool shownFromScale, bool scaleCurrent) { return !shownFromScale || scaleCurrent; }

private:
    std::optional<double> m_last;
};

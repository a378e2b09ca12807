#pragma once

#include <QMetaType>
#include <QString>
#include <optional>

// One weight read from the indicator: the text the weighing windows show and the number that a
// save stores, both taken from the same packet once, so a save never parses a display text.
struct ScaleReading
{
    QString packet;      // the packet as it came (bytes as characters 0 to 255)
    QString displayText; // without its sign, leading zeros removed ("0012340" -> "12340")
    bool negative = false;
    double value = 0; // signed; keeps a decimal point when the indicator sends one

    // The reading of a packet of the right length, or nothing when the packet is no weight:
    // blanks, at most one sign ("-" or "+") in front, then digits with at most one decimal
    // point or comma (shown and stored as a point); any other byte (letters, control bytes, a
    // second sign) rejects the packet.
    static std::optional<ScaleReading> fromPacket(const QString &packet);

    friend bool operator==(const ScaleReading &, const ScaleReading &) = default;
};

Q_DECLARE_METATYPE(ScaleReading)

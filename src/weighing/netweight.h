#pragma once

#include <QString>
#include <optional>

// The net weight of an exit weighing by the station's loading rule, with the texts the exit window
// shows. The numbers it gives are the ones the exit save stores, so screen and record never differ.
class NetWeight
{
public:
    struct Input
    {
        bool loading = true;             // `Yukleme`: the vehicle leaves heavier than it came
        double entryWeight = 0;          // first weight of the vehicle's entry row (0: none)
        double reading = 0;              // weight on the scale now (indicator or typed)
        std::optional<double> fixedTare; // stored tare of a fixed-tare vehicle
        bool groupThousands = false;     // `TonliSayi`
    };

    struct Result
    {
        double first = 0;  // `IlkTart`
        double second = 0; // `SonTart`
        double net = 0;    // `NetTart`, signed
        QString firstText;
        QString secondText;
        QString netText;
        // What the window's two weight labels show: the large one always the weight on the scale
        // now, the other one the weight it is compared with (for an unloading vehicle with a
        // stored tare that is the tare, though the record keeps it as the second weight).
        QString liveText;
        QString otherText;
        // A net below 1 kg (a vehicle that left lighter when loading, or heavier when unloading):
        // the window shows it as a warning.
        bool belowOne = false;
    };

    static Result compute(const Input &input);
    // The shown form of a weight: shortest exact decimal text, grouped by "." when asked.
    static QString displayText(double value, bool groupThousands);
};

#pragma once

#include <functional>

class WindowHost;
struct WeighingContext;

// Registers the lists of the vehicles inside ("G2Dlg") and of the fixed-tare vehicles
// ("SabitDlg") with the host on their commands; each is captioned with its command.
void registerVehicleListWindows(WindowHost &host, std::function<WeighingContext &()> context);

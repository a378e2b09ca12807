#pragma once

#include <QString>
#include <functional>

class WindowHost;
struct ScaleWindows;
struct Session;
struct WeighingContext;

// The names under which the weighing module's windows are hosted.
namespace WeighingWindows {
inline const QString Entry = QStringLiteral("G1Dlg");
inline const QString Exit = QStringLiteral("C1Dlg");
// The port setup window, which a weighing window closes before it opens.
inline const QString PortSetup = QStringLiteral("FormPort");
} // namespace WeighingWindows

// Registers the entry and exit weighing windows with the host on their commands. `context` gives
// what the windows work with; it is asked for only when a window opens, after the start steps
// have chosen the database.
void registerWeighingWindows(WindowHost &host, std::function<WeighingContext &()> context);

// Which weighing windows are open now, for the scale link's routing of its packets.
ScaleWindows openWeighingWindows(const WindowHost &host, const Session &session);

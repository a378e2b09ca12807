#pragma once

#include <QString>
#include <functional>
#include <memory>

class ErrorLog;
class MirrorTable;
class WindowHost;
struct DatabaseSettings;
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

// The MySQL copy of the weighings: connected once by the exit command and shared by every exit
// window after it. The MySQL settings window tests through it and disconnects it on saving, so
// that the next use connects with the new settings.
class MySqlCopy
{
public:
    MySqlCopy();
    ~MySqlCopy();
    MySqlCopy(const MySqlCopy &) = delete;
    MySqlCopy &operator=(const MySqlCopy &) = delete;

    // The copy's table, made on first use (not connected by this).
    MirrorTable &table(const DatabaseSettings &settings, const ErrorLog &log);
    // Connects when the copy is switched on and not yet connected, shows the state in the status
    // bar and says so when it fails; the table, or null when the copy is off and was never made.
    MirrorTable *connect(WeighingContext &ctx);
    void disconnect();

private:
    std::unique_ptr<MirrorTable> m_mirror;
    bool m_connected = false;
};

// Registers the entry and exit weighing windows with the host on their commands. `context` gives
// what the windows work with; it is asked for only when a window opens, after the start steps
// have chosen the database. `copy` outlives the host's windows.
void registerWeighingWindows(WindowHost &host, std::function<WeighingContext &()> context, MySqlCopy &copy);

// Which weighing windows are open now, for the scale link's routing of its packets.
ScaleWindows openWeighingWindows(const WindowHost &host, const Session &session);

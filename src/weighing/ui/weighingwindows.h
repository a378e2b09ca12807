#pragma once

#include "statuspanel.h"

#include <QString>
#include <functional>
#include <memory>

class ErrorLog;
class MirrorSender;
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

// The MySQL copy of the weighings: connected once by the exit command, which shows its state in
// the status bar. The MySQL settings window tests through it and disconnects it on saving, so
// that the next use connects with the new settings. The copies themselves go through the outbox's
// sender, whose waiting count shares the MYSQL panel.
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
    // The outbox's sender for the weighings' database, made on first use; it writes the MYSQL
    // status panel through `ctx` from then on.
    MirrorSender &sender(WeighingContext &ctx);

private:
    void showPanel() const;

    std::unique_ptr<MirrorTable> m_mirror;
    std::unique_ptr<MirrorSender> m_sender;
    std::function<void(StatusPanel, const QString &)> m_setStatus;
    bool m_connected = false;
    bool m_connectFailed = false;
};

// Registers the entry and exit weighing windows with the host on their commands. `context` gives
// what the windows work with; it is asked for only when a window opens, after the start steps
// have chosen the database. `copy` outlives the host's windows.
void registerWeighingWindows(WindowHost &host, std::function<WeighingContext &()> context, MySqlCopy &copy);

// Which weighing windows are open now, for the scale link's routing of its packets.
ScaleWindows openWeighingWindows(const WindowHost &host, const Session &session);

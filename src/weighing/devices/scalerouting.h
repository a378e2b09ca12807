#pragma once

#include "porterrortexts.h"
#include "scalereading.h"

#include <QMetaType>
#include <QString>
#include <optional>

// Which of the windows that take scale packets and port errors are open at this moment. The
// main window fills it; the scale link asks for it on every packet and error.
struct ScaleWindows
{
    bool FormPort = false;        // port setup window exists
    bool C1Dlg = false;           // exit window exists
    bool C1Bool = false;          // exit window has been created
    bool G1Dlg = false;           // entry window exists
    bool EntryDialogOpen = false; // entry window created and not yet closed
};

enum class ScaleTarget
{
    None,
    PortWindow,  // FormPort: Memo1 for packets, Label_Hata (Panel5 emptied) for errors
    ExitWindow,  // C1Dlg: Edit_Tart and the colour of SonTart; Panel50 for errors
    EntryWindow, // G1Dlg: ilkTart's caption and colour; Panel19 for errors
};

// Where one packet goes and what that window shows.
struct ScalePacketRoute
{
    ScaleTarget target = ScaleTarget::None;
    QString text;                             // monitor line, or the weight's display text
    Qt::GlobalColor colour = Qt::transparent; // weight label colour; none for the monitor
    std::optional<ScaleReading> reading;      // set for the weighing windows
};

// Where one port error is shown and for how long.
struct ScaleErrorRoute
{
    ScaleTarget target = ScaleTarget::None;
    QString panel;      // object name of the control that shows the text
    int durationMs = 0; // the window's error timer
};

// A port error as the windows show it and the log keeps it.
struct ScaleLinkError
{
    PortError code = PortError::None;
    QString message; // `Commport`, two blanks, the translated text
    QString logLine; // the untranslated line written to the error log
    ScaleErrorRoute route;
};

namespace ScaleRouting {

inline constexpr int PortWindowErrorMs = 3000;
inline constexpr int WeighingWindowErrorMs = 4300;

// The monitor text of a packet: a minus that leads the trimmed text is taken out, zeros stay.
QString monitorText(const QString &packet);

// The first open of: port window (every packet of the right length), exit window, entry window
// (readings only: a packet that is no weight goes to neither weighing window).
ScalePacketRoute routePacket(const ScaleWindows &windows, const QString &packet,
                             const std::optional<ScaleReading> &reading);

// The first open of: port window, entry window (while `EntryDialogOpen`), exit window (while
// `C1Bool`).
ScaleErrorRoute routeError(const ScaleWindows &windows);

// Status panel 12: plain, after a successful open (green) and after an error (red).
QString ScalePortStatusText(const QString &slot91, const QString &commport);
QString openedStatusHtml(const QString &slot91, const QString &commport);
QString errorStatusHtml(const QString &slot91, const QString &commport);

// The error log line of a port failure with its English message.
QString failureLogLine(const QString &commport, const QString &libraryMessage);

} // namespace ScaleRouting

Q_DECLARE_METATYPE(ScaleWindows)
Q_DECLARE_METATYPE(ScalePacketRoute)
Q_DECLARE_METATYPE(ScaleLinkError)

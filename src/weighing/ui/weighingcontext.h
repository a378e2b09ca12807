#pragma once

#include "statuspanel.h"

#include <QString>
#include <functional>

struct AppPaths;
class Database;
class ErrorLog;
class IniFile;
class KeyboardControl;
class MirrorSender;
class MirrorTable;
class CameraStation;
class Notifier;
class PickLists;
class ScaleLink;
class SecretBox;
struct Session;
struct StationSettings;
class TicketPrinter;

// What the weighing windows work with, handed to them by the composition root: the shared
// settings and session, the database of this run, the scale link, the one notifier, the shared
// pick lists and ticket printer, and the main window's status bar and windows (reached through
// functions, so the windows do not depend on the main window).
struct WeighingContext
{
    const AppPaths &paths;
    Database &db;
    StationSettings &settings;
    const IniFile &ini;
    const SecretBox &secrets;
    Session &session;
    const ErrorLog &log;
    ScaleLink &scale;
    Notifier &notifier;
    PickLists &pickLists;
    // The program's ticket printer: the printer and copies chosen in this run hold for both windows.
    TicketPrinter &ticketPrinter;

    // Writes a panel of the main window's status bar.
    std::function<void(StatusPanel panel, const QString &text)> setStatusText;
    // Opens another window of the main window by name ("G2Dlg", "SabitDlg", ...); false when
    // that window is not available in this build.
    std::function<bool(const QString &name)> openWindow;
    // The MySQL copy the exit command connected.
    MirrorTable *mirror = nullptr;
    // The outbox of the MySQL copies, which the saves fill when the copy is switched on (none:
    // no copy).
    MirrorSender *copies = nullptr;
    // The station's camera windows behind the camera buttons (none: the buttons do nothing).
    CameraStation *cameras = nullptr;
    // Opens the help file at a topic; empty when the station has no help file (the help buttons
    // are then disabled).
    std::function<void(int topic)> showHelp = {};
    // The keyboard's lock keys (none: left as they are).
    KeyboardControl *keyboard = nullptr;
};

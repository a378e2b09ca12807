#pragma once

#include <QString>
#include <functional>

struct AppPaths;
class Database;
class ErrorLog;
class IniFile;
class ScaleLink;
class SecretBox;
struct Session;
struct StationSettings;

// What the weighing windows work with, handed to them by the composition root: the shared
// settings and session, the database of this run, the scale link and the main window's status
// bar (reached through functions, so the windows do not depend on the main window).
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

    // Status bar panels of the main window (panel 3 is the logged-in user).
    std::function<QString(int panel)> panelText;
    std::function<void(int panel, const QString &text)> setPanelText;
    // Opens another window of the main window by name ("G2Dlg", "SabitDlg", ...); false when
    // that window is not available in this build.
    std::function<bool(const QString &name)> openWindow;
};

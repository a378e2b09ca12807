#pragma once

#include "externaltool.h"

#include <QColor>
#include <QString>
#include <QUrl>
#include <functional>

struct AppPaths;
class Database;
class ErrorLog;
class IniFile;
class MirrorTable;
class SecretBox;
struct Session;
struct StationSettings;
class QWidget;

// What the settings windows work with, handed to them by the composition root: the shared
// settings and session, the settings file, and the services of the main window reached through
// functions, so the windows do not depend on the main window.
struct SettingsWindowContext
{
    const AppPaths &paths;
    StationSettings &settings;
    const IniFile &ini;
    const SecretBox &secrets;
    Session &session;
    const ErrorLog &log;

    // The MySQL copy's connection (made when first asked for).
    std::function<MirrorTable &()> mirror;
    // Drops an open copy connection so that the next use takes new settings.
    std::function<void()> dropMirrorConnection;
    // Shows a help topic; empty when the station has no help file.
    std::function<void(int topic)> help;
    // A notification: title, message, colour (red error, yellow refusal, green success), tenths
    // of a second, whether the title shows.
    std::function<void(const QString &, const QString &, const QColor &, int, bool)> toast;

    // The general settings window only:
    // The database of this run (server log commands).
    std::function<Database &()> database;
    // The version check of the main window.
    std::function<void()> checkVersion;
    // Whether the computer is online.
    std::function<bool()> online;
    // Applies full screen and the status panels after a save.
    std::function<void()> applied;
    // Opens a web page with the desktop's browser.
    std::function<bool(const QUrl &)> openUrl;
    // The maker's contact page.
    QUrl contactPage;
    // Starts the station's remote-support tool.
    std::function<ExternalTool::Result()> startRemoteSupport;
    // Where the remote-support tool is downloaded from, opened when the station does not have it.
    QUrl remoteSupportPage;
    // The main window's timed warning dialog: caption and text.
    std::function<void(const QString &, const QString &)> warn;
};

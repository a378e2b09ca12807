#pragma once

#include <QString>
#include <functional>

struct AppPaths;
class Database;
class Notifier;
class ShellOpener;
struct Session;
struct StationSettings;

// What the report window works with, handed to it by the composition root.
struct ReportContext
{
    const AppPaths &paths;
    Database &db;
    const StationSettings &settings;
    const Session &session;
    Notifier &notifier;
    ShellOpener &shell;
    // Opens another window of the main window by name ("TekrarYazDlg"); false when that window is
    // not available in this build.
    std::function<bool(const QString &name)> openWindow = {};
};

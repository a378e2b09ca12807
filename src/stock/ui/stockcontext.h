#pragma once

#include <QString>
#include <functional>

struct AppPaths;
class Database;
class GridOutput;
class Notifier;
class ShellOpener;
struct Session;
struct StationSettings;

// What the stock windows work with, handed to them by the composition root.
struct StockContext
{
    const AppPaths &paths;
    Database &db;
    const StationSettings &settings;
    const Session &session;
    Notifier &notifier;
    GridOutput &output;
    ShellOpener &opener;
    // The logged-in user's name (status panel 3 of the main window).
    std::function<QString()> userName;
};

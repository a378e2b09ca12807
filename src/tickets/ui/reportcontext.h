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
    // Shows the reprint dialog for a dispatch `Id` (modal); empty when there is none.
    std::function<void(const QString &idStr, const QString &caption)> reprint = {};
};

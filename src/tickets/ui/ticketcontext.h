#pragma once

#include <QString>
#include <functional>

struct AppPaths;
class Database;
class ErrorLog;
class IniFile;
class SecretBox;
struct Session;
struct StationSettings;
class TicketPrinter;

// What the ticket windows work with, handed to them by the composition root. The dialogs and
// messages are functions, so that tests answer them; left empty, the windows use Qt's own.
struct TicketContext
{
    const AppPaths &paths;
    Database &db;
    StationSettings &settings;
    const IniFile &ini;
    const SecretBox &secrets;
    Session &session;
    const ErrorLog &log;
    // The program's ticket printer (the printer and copies last chosen stay for the reprint).
    TicketPrinter *printer = nullptr;

    std::function<void(int panel, const QString &text)> setPanelText = {};
    // The shared printer setup dialog.
    std::function<void()> printerSetup = {};
    std::function<void(int context)> showHelp = {};
    // An open dialog for a picture, a save dialog (start folder and filter in); empty when cancelled.
    std::function<QString()> choosePicture = {};
    std::function<QString(const QString &folder, const QString &filter)> chooseSaveFile = {};
    std::function<void(const QString &text)> showMessage = {};
    // A yes/no question; true for yes.
    std::function<bool(const QString &text)> confirm = {};
};

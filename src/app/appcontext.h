#pragma once

#include "apppaths.h"
#include "database.h"
#include "errorlog.h"
#include "inifile.h"
#include "linuxkeyboardcontrol.h"
#include "secretbox.h"
#include "session.h"
#include "stationsettings.h"
#include "tanaekran.h"
#include "tform1.h"
#include "weighingwindows.h"

#include <QPointer>
#include <functional>
#include <memory>

class CameraWindows;
class ClockChangeWatcher;
class ShellOpener;
class SnapshotHandOver;
class SystemInfo;
struct CameraContext;
class RfidLink;
class ScaleLink;
class PickLists;
class ToastNotifier;
class WindowHost;
class QPrinter;
class TicketPrinter;
struct WeighingContext;
struct ReportContext;
class DesktopShellOpener;
struct TicketContext;
class LoginService;
class QtTranslations;
class UdlConnector;
class PickLists;
class Notifier;
struct MasterDataContext;
struct SettingsWindowContext;

// Builds every service of the program once, owns them, and hands each window what it uses.
class AppContext final
{
public:
    explicit AppContext(AppPaths paths);
    ~AppContext();
    AppContext(const AppContext &) = delete;
    AppContext &operator=(const AppContext &) = delete;

    // Creates the splash and the main window and runs the main window's creation steps.
    void start();

    // Ends the program: the event loop stops, or does not start when it is not running yet.
    void endProgram();
    bool ending() const { return m_ending; }

    TForm1 *mainWindow() const { return m_form1; }
    TAnaEkran *anaEkran() const { return m_anaEkran; }
    StationSettings &settings() { return m_settings; }
    Session &session() { return m_session; }
    const AppPaths &paths() const { return m_paths; }
    ErrorLog &log() { return m_log; }
    // The database this run works on (the SQLite file or the server).
    Database &database() { return m_settings.database.ZLite ? m_sqlite : m_server; }
    ScaleLink &scale() { return *m_scale; }
    RfidLink &rfid() { return *m_rfid; }
    // The camera windows behind the weighing windows' camera buttons (built on first use).
    CameraWindows &cameras();

    // Whether the computer is online; every online-only command asks it (tests replace it).
    std::function<bool()> isOnline;

private:
    void openHelpFile() const;
    MainWindowHooks makeHooks();
    bool openDatabase();
    void loadLanguage();
    void loadTemplates();
    void dayStart();
    bool login();
    void registerWindows();
    void portBak();
    void connectScale();
    void registerPortWindow();
    void bindSystemCommands();
    WeighingContext &weighingContext();
    PickLists &pickLists();
    MasterDataContext &masterDataContext();
    TicketContext &ticketContext();
    QString choosePrinter();
    SettingsWindowContext &settingsWindowContext();
    void openGeneralSettings();
    void applyGeneralSettings();
    // The version check of the update command and the settings window; reports its result itself.
    void CheckLatestVersion();
    void ArkaResimAyar();
    MakerLinks makerLinks() const;
    ManualPlaces manualPlaces() const;

    AppPaths m_paths;
    ErrorLog m_log;
    IniFile m_ini;
    SecretBox m_secrets;
    StationSettings m_settings;
    Session m_session;
    Database m_sqlite;
    Database m_server;
    std::unique_ptr<UdlConnector> m_udl;
    std::unique_ptr<LoginService> m_login;
    std::unique_ptr<QtTranslations> m_qtTranslations;
    std::unique_ptr<ClockChangeWatcher> m_clockWatcher;
    std::unique_ptr<ScaleLink> m_scale;
    std::unique_ptr<RfidLink> m_rfid;
    std::unique_ptr<ToastNotifier> m_notifier;
    std::unique_ptr<PickLists> m_pickLists;
    MySqlCopy m_mySqlCopy;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<TicketPrinter> m_ticketPrinter;
    std::unique_ptr<WeighingContext> m_weighing;
    std::unique_ptr<MasterDataContext> m_masterData;
    std::unique_ptr<TicketContext> m_tickets;
    std::unique_ptr<SettingsWindowContext> m_settingsWindows;
    std::unique_ptr<DesktopShellOpener> m_shell;
    std::unique_ptr<ReportContext> m_report;
    QPointer<TAnaEkran> m_anaEkran;
    QPointer<TForm1> m_form1;
    bool m_ending = false;
    QString m_helpFile; // <FileRegD>/Help/<ExeName>.chm when the station has one
    std::unique_ptr<ShellOpener> m_opener;
    std::unique_ptr<SystemInfo> m_system;
    std::unique_ptr<SnapshotHandOver> m_handOver;
    std::unique_ptr<CameraContext> m_cameraContext;
    std::unique_ptr<CameraWindows> m_cameras;
    LinuxKeyboardControl m_keyboard;
};

#pragma once

#include "apppaths.h"
#include "makerlinks.h"
#include "session.h"

#include <QColor>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class ErrorLog;
class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class QToolButton;
class QSystemTrayIcon;
class QVBoxLayout;
class TAnaEkran;
struct StationSettings;
class IniFile;

// What the main window's start steps call into. The composition root fills these with the
// services of the program; each is a step of the start-up that lives in its own library.
struct MainWindowHooks
{
    // Start step 2 and 15: the program's folder tree and the files moved into it.
    std::function<void()> prepareFolders;
    // Start step 3: reads the settings file into the settings structs.
    std::function<void()> readSettings;
    // Start step 17: the ticket templates of the language chosen at start.
    std::function<void()> ensureTemplates;
    // Timer2 step 3 and 4: loads the two ticket templates into the session.
    std::function<void()> loadTemplates;
    // Language menu: whether the language file of a code ("TR", "EN", ...) is there, and its path.
    std::function<QString(const QString &code)> languageFilePath;
    // Shows a red notification (title, message, shown title).
    std::function<void(const QString &, const QString &, bool)> errorToast;
    // Shows the yellow refusal notification with its message.
    std::function<void(const QString &)> refusalToast;
    // Shows the login dialog for a change of user (the result is not used).
    std::function<void()> changeUser;
    // Start step 12: chooses and opens the database; returns false when the program cannot go on.
    std::function<bool()> openDatabase;
    // Start step 1 of Timer2: loads the language table into the session's StrDil.
    std::function<void()> loadLanguage;
    // Start step 1 of Timer2: closes and reconfigures the scale port (and the RFID reader).
    std::function<void()> portBak;
    // Start step 2 of Timer1: the daily database copy.
    std::function<void()> dayStart;
    // Start step 2 of Timer1: shows the login dialog; returns whether someone logged in.
    std::function<bool()> login;
    // The printer setup command: lets the user choose the ticket printer and its page; returns
    // the chosen printer's name, empty when nothing was chosen.
    std::function<QString()> choosePrinter;
    // Stores the chosen printer; false when the settings file could not be written.
    std::function<bool(const QString &)> storePrinter;
    // Closing: frees the weighing windows and closes the devices.
    std::function<void()> shutdownDevices;
    // The maker's pages, opened in the desktop's browser only while the computer is online.
    MakerLinks makerLinks;
    std::function<bool()> isOnline;
    std::function<bool(const QUrl &)> openUrl;
    // Start step 11: the name of the system's language; the keyboard layout of a language code.
    std::function<QString()> systemLanguageName;
    std::function<void(const QString &code)> setKeyboardLayout;
};

// A window the main window opens on a command: created on demand, at most once.
struct ChildWindowSpec
{
    std::function<QWidget *()> create;
    bool asTab = true;
    bool managerOnly = false;
    // Runs after the window was created (not when an existing one is shown again).
    std::function<void(QWidget *)> created;
    // Runs on every command that opens the window, before it is created or shown again.
    std::function<void()> prepare = {};
};

// The main window: navigation bar, tabbed child windows, the 17-panel status bar, the menus and
// the start-up sequence. It holds no settings of its own: it works on the shared structs.
class TForm1 final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm1)

public:
    TForm1(const AppPaths &paths, StationSettings &settings, IniFile &ini, Session &session, ErrorLog &log,
           TAnaEkran *anaEkran, MainWindowHooks hooks, QWidget *parent = nullptr);
    ~TForm1() override;

    // The program's start steps, in order (the timers call them; tests may call them directly).
    void FormCreate();
    void Timer2Timer();
    void Timer1Timer();

    // Status bar panel 0..16: the stored text (as written) and the label showing it.
    QString panelText(int index) const;
    void setPanelText(int index, const QString &text);
    void setPanelImage(int index, int imageIndex);
    int panelImage(int index) const;
    // The label holding a panel's text, and the one holding its picture.
    QLabel *panel(int index) const { return m_panels.value(index); }
    QLabel *panelPicture(int index) const;

    QAction *action(const QString &objectName) const { return m_actions.value(objectName); }
    QToolButton *navButton(const QString &objectName) const { return m_navButtons.value(objectName); }
    QTabWidget *tabs() const { return AdvOfficeMDITabSet1; }
    QMenu *kameraMenu() const { return Kamera1; }
    QLabel *marquee() const { return ScrollText1; }

    // Switches the interface language (a language menu item, or a test).
    void Dil_iniYaz(const QString &code);

    // The background picture of the day in place of the logo; an empty path shows the logo.
    void showBackgroundPicture(const QString &path);
    // Status panel 16 as a progress bar (0..maximum) while `maximum` > 0, its text again after.
    void setPanelProgress(int value, int maximum);

    // Adds a window as a tab (or as a free window) and shows it.
    void hostWindow(QWidget *window, bool asTab);

    // Makes `commands` (menu items and navigation buttons) open the window `name`; they are
    // enabled from now on. Manager-only windows refuse other users with a notification.
    void registerChildWindow(const QString &name, const QStringList &commands, ChildWindowSpec spec);
    // Opens the window by the hosting rules: shows the existing one again or creates it.
    QWidget *openChild(const QString &name);
    // The window if it exists (null otherwise).
    QWidget *child(const QString &name) const { return m_children.value(name); }
    // Closes a window that exists; returns whether there was one.
    bool closeChild(const QString &name);
    // The manager-only rule: true for rank 3, else the refusal notification.
    bool managerGate();
    // Enables a command and runs `handler` on it (menu item or navigation button).
    void bindCommand(const QString &command, std::function<void()> handler);

    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    QTimer *TimerHalt = nullptr;
    QTimer *Timer_TB = nullptr;

    int widthInt = 45;
    int EnInt = 0;
    QString Surum;
    QString SystemLanguageName;

Q_SIGNALS:
    // Emitted when the program decided to end (failed login, closing the window).
    void programEnding();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildMenus();
    void buildNavigationBar();
    void buildStatusBar();
    void applyCaptions();
    void applyDeviceCaptions();
    void updateLanguageMenu();
    void showPrinterPanels();
    void FormActivate();
    void TimerHaltTimer();
    void languageItemClicked(const QString &code, QAction *item);
    void bindStandardCommands();
    void ApplyLanguageDirection();
    void applyAccelerators();
    void buildWebLinks();
    void FormResize();
    void updateLanguageMenuPicture();
    void keyboardBackToTurkish();
    void openWhenOnline(const QUrl &url);
    QAction *addAction(QMenu *menu, const QString &name, const QString &caption);
    QToolButton *addNavButton(QVBoxLayout *layout, const QString &name, const QString &caption);

    AppPaths m_paths;
    StationSettings &m_settings;
    IniFile &m_ini;
    Session &m_session;
    ErrorLog &m_log;
    QPointer<TAnaEkran> m_anaEkran;
    MainWindowHooks m_hooks;
    bool m_ending = false;

    QWidget *AdvNavBar1 = nullptr;
    QTabWidget *AdvOfficeMDITabSet1 = nullptr;
    QLabel *ScrollText1 = nullptr;
    QSystemTrayIcon *TrayI1 = nullptr;
    QLabel *Image1 = nullptr;
    QMenu *ProgramDiliLanguage1 = nullptr;
    QMenu *Kamera1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QToolButton *Image_www = nullptr;
    QHash<int, QLabel *> m_panels;
    QHash<int, QString> m_panelTexts;
    QHash<int, int> m_panelImages;
    QHash<int, QColor> m_panelGrounds; // a panel's own ground where its text sets none
    QHash<QString, QAction *> m_actions;
    QHash<QString, QToolButton *> m_navButtons;
    QHash<QString, QPointer<QWidget>> m_children;
    QHash<QString, ChildWindowSpec> m_childSpecs;
    QPointer<QWidget> m_panelProgress;
};

#pragma once

#include "apppaths.h"
#include "makerlinks.h"
#include "session.h"
#include "statuspanel.h"
#include "ttrayi.h"
#include "windowhost.h"

#include <QColor>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

namespace Ui {
class TForm1;
}

class QAction;
class QLabel;

class TTrayI;
class QMenu;
class QTimer;
class QToolButton;
class QSystemTrayIcon;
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
    // The manual beside the program at a page (0: its start), or the maker's copy when it is
    // missing and the computer is online (OpenManualPage); false when nothing was opened.
    std::function<bool(int page)> openManualPage;
    // Start step 11: the name of the system's language; the keyboard layout of a language code.
    std::function<QString()> systemLanguageName;
    std::function<void(const QString &code)> setKeyboardLayout;
};

// The main window: navigation bar, tabbed child windows, the 17-panel status bar, the menus and
// the start-up sequence. It holds no settings of its own: it works on the shared structs. Its
// layout is the form tform1.ui; tests reach its controls by their object names.
class TForm1 final : public QMainWindow, public WindowHost
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm1)

public:
    TForm1(const AppPaths &paths, StationSettings &settings, IniFile &ini, Session &session,
           TAnaEkran *anaEkran, MainWindowHooks hooks, QWidget *parent = nullptr);
    ~TForm1() override;

    // The program's start steps, in order (the timers `Timer2`, `Timer1` and `TimerHalt` call
    // them; tests may call them directly).
    void FormCreate();
    void Timer2Timer();
    void Timer1Timer();

    // A status bar panel: the stored text (as written) and the labels showing its text and picture.
    QString panelText(StatusPanel panel) const override;
    void setPanelText(StatusPanel panel, const QString &text) override;
    void setPanelImage(StatusPanel panel, int imageIndex);
    int panelImage(StatusPanel panel) const;
    QLabel *panel(StatusPanel panel) const { return m_panels.value(statusPanelIndex(panel)); }
    QLabel *panelPicture(StatusPanel panel) const;
    // By panel number, for windows that still name the panels by number.
    QString panelText(int index) const { return panelText(static_cast<StatusPanel>(index)); }
    void setPanelText(int index, const QString &text) { setPanelText(static_cast<StatusPanel>(index), text); }

    // A menu command or navigation button by its object name (null when there is none).
    QAction *action(const QString &objectName) const;
    QToolButton *navButton(const QString &objectName) const;

    // Switches the interface language (a language menu item, or a test). Once the new language
    // is loaded (Timer2), every open window is opened again in it, keeping what was typed.
    void Dil_iniYaz(const QString &code);

    // The background picture of the day in place of the logo; an empty path shows the logo.
    void showBackgroundPicture(const QString &path);
    // Status panel 16 as a progress bar (0..maximum) while `maximum` > 0, its text again after.
    void setPanelProgress(int value, int maximum);
    // The camera menu and status panel 11 for the device chosen now (after the general settings).
    void showDeviceChoice();

    // Adds a window as a tab (or as a free window) and shows it.
    void hostWindow(QWidget *window, bool asTab);
    // The hosted window of the tab shown now (null without tabs); the tab of a window (-1: none).
    QWidget *currentChild() const;
    int tabIndexOf(const QWidget *window) const;
    // The names of the windows the modules registered.
    QStringList childWindowNames() const;

    // The navigation bar folded to its pictures (the windows' work area gains its width), or open
    // with its captions; its own arrow button switches it back.
    void setNavBarCollapsed(bool collapsed);
    bool navBarCollapsed() const { return m_navBarCollapsed; }

    void registerChildWindow(const QString &name, const QStringList &commands, ChildWindowSpec spec) override;
    QWidget *openChild(const QString &name) override;
    QWidget *child(const QString &name) const override { return m_children.value(name); }
    bool closeChild(const QString &name) override;
    void bindCommand(const QString &command, std::function<void()> handler) override;
    QString commandText(const QString &command) const override;
    // The manager-only rule: true for rank 3, else the refusal notification.
    bool managerGate() override;
    QWidget *dialogParent() override { return this; }

    QString Surum;

Q_SIGNALS:
    // Emitted when the program decided to end (failed login, closing the window).
    void programEnding();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setUpMenus();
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
    void reopenInLanguage();
    void buildNavBarToggle();
    void showNavBarToggle();

    std::unique_ptr<Ui::TForm1> m_ui;
    AppPaths m_paths;
    StationSettings &m_settings;
    IniFile &m_ini;
    Session &m_session;
    QPointer<TAnaEkran> m_anaEkran;
    MainWindowHooks m_hooks;

    QTimer *m_timer1 = nullptr;
    QTimer *m_timer2 = nullptr;
    QTimer *m_timerHalt = nullptr;
    TTrayI *TrayI1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QToolButton *Image_www = nullptr;
    QHash<int, QLabel *> m_panels;
    QHash<int, QString> m_panelTexts;
    QHash<int, int> m_panelImages;
    QHash<int, QColor> m_panelGrounds; // a panel's own ground where its text sets none
    QHash<QString, QPointer<QWidget>> m_children;
    QHash<QString, ChildWindowSpec> m_childSpecs;
    QStringList m_openOrder; // names of the open windows, in the order they were opened
    bool m_reopenAfterLanguage = false;
    bool m_navBarCollapsed = false;
    int m_navBarWidth = 0; // the open bar's width, as designed
    QToolButton *m_navBarToggle = nullptr;
    QPointer<QWidget> m_panelProgress;
};

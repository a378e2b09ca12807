#pragma once

#include "statuspanel.h"
#include "texthelpers.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// A window the host opens on a command: created on demand, at most once.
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

// The main window as a module sees it when it registers its windows and commands
// (`registerWeighingWindows(host, ctx)` and the like): modules depend on this, never on the
// main window's class.
class WindowHost
{
public:
    virtual ~WindowHost() = default;

    // Makes `commands` (menu items and navigation buttons) open the window `name`; they are
    // enabled from now on. Manager-only windows refuse other users with a notification.
    virtual void registerChildWindow(const QString &name, const QStringList &commands,
                                     ChildWindowSpec spec) = 0;
    // Opens the window by the hosting rules: shows the existing one again or creates it.
    virtual QWidget *openChild(const QString &name) = 0;
    // The window if it exists (null otherwise).
    virtual QWidget *child(const QString &name) const = 0;
    // Closes a window that exists; returns whether there was one.
    virtual bool closeChild(const QString &name) = 0;
    // Enables a command and runs `handler` on it (menu item or navigation button).
    virtual void bindCommand(const QString &command, std::function<void()> handler) = 0;
    // A command's caption as it shows now, "&" marks included; empty for an unknown command.
    virtual QString commandText(const QString &command) const = 0;
    // The caption without its "&" marks: the title of the window the command opens.
    QString commandCaption(const QString &command) const { return RemoveAmpersand(commandText(command)); }
    // The manager-only rule for commands that open a dialog: true for a manager, otherwise the
    // refusal notification and false.
    virtual bool managerGate() = 0;
    // The window a module's modal dialogs belong to.
    virtual QWidget *dialogParent() = 0;
    // The status bar: a panel's text as written, and writing it.
    virtual QString panelText(StatusPanel panel) const = 0;
    virtual void setPanelText(StatusPanel panel, const QString &text) = 0;

protected:
    WindowHost() = default;
    WindowHost(const WindowHost &) = default;
    WindowHost &operator=(const WindowHost &) = default;
};

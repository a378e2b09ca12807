#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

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

// What a module sees of the main window when it registers its windows: the commands that open
// them, the windows open now, and the captions of the commands. Modules register through this,
// never through the main window's class.
class WindowHost
{
public:
    virtual ~WindowHost() = default;

    // Makes `commands` (menu items and navigation buttons) open the window `name`.
    virtual void registerChildWindow(const QString &name, const QStringList &commands,
                                     ChildWindowSpec spec) = 0;
    // The window if it exists (null otherwise).
    virtual QWidget *child(const QString &name) const = 0;
    // Opens the window: shows the existing one again or creates it; null when there is none.
    virtual QWidget *openChild(const QString &name) = 0;
    // Closes a window that exists; returns whether there was one.
    virtual bool closeChild(const QString &name) = 0;
    // The caption of a navigation command without its "&" (the title of the window it opens).
    virtual QString commandCaption(const QString &command) const = 0;
};

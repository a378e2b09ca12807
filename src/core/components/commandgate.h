#pragma once

#include <QList>
#include <QPointer>
#include <utility>

class QAbstractButton;
class QCloseEvent;
class QWidget;

// One command at a time in a window (a save, or a command that waits on a modal dialog), and the
// window kept whole while it runs. From `begin` until `end` the save buttons are disabled, a
// further `begin` is refused (a key or a click that reaches a command does nothing), and a close
// asked for meanwhile (while a question or dialog of the command is open) is held back and done
// once the command has ended.
class CommandGate
{
public:
    CommandGate(QWidget *window, QList<QAbstractButton *> buttons);

    // False while a command runs: the caller does nothing.
    [[nodiscard]] bool begin();
    // The buttons come back (unless `keepButtonsOff`: the window gives them back itself) and a
    // close held back meanwhile is done.
    void end(bool keepButtonsOff = false);
    bool running() const { return m_running; }

    // For the window's close event: true when the close is held back (the event is ignored).
    bool holdClose(QCloseEvent *event);

    // Runs one command: `command` only when none runs, ended however it returns; at its end
    // `keepButtonsOff()` tells whether the window gives the save buttons back itself.
    template <class Command, class Keep> void run(Command &&command, Keep &&keepButtonsOff)
    {
        if (!begin())
            return;
        struct Ender
        {
            CommandGate *gate;
            Keep &keep;
            ~Ender() { gate->end(keep()); }
        } ender{this, keepButtonsOff};
        command();
    }
    template <class Command> void run(Command &&command)
    {
        run(std::forward<Command>(command), [] { return false; });
    }

private:
    QPointer<QWidget> m_window;
    QList<QPointer<QAbstractButton>> m_buttons;
    bool m_running = false;
    bool m_closeHeld = false;
};

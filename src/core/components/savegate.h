#pragma once

#include <QList>
#include <QPointer>

class QAbstractButton;
class QCloseEvent;
class QWidget;

// One save at a time in a window, and the window kept whole while its save runs. From `begin`
// until `end` the save's buttons are disabled, a further `begin` is refused (a key or a click
// that reaches the command does nothing), and a close asked for meanwhile (while a question of
// the save is open) is held back and done once the save has ended.
class SaveGate
{
public:
    SaveGate(QWidget *window, QList<QAbstractButton *> buttons);

    // False while a save runs: the caller does nothing.
    [[nodiscard]] bool begin();
    // The buttons come back (unless `keepButtonsOff`: the window gives them back itself) and a
    // close held back meanwhile is done.
    void end(bool keepButtonsOff = false);
    bool running() const { return m_running; }

    // For the window's close event: true when the close is held back (the event is ignored).
    bool holdClose(QCloseEvent *event);

    // Runs one save: `save` only when none runs, ended however it returns.
    template <class Save> void run(Save &&save)
    {
        if (!begin())
            return;
        struct Ender
        {
            SaveGate *gate;
            ~Ender() { gate->end(); }
        } ender{this};
        save();
    }

private:
    QPointer<QWidget> m_window;
    QList<QPointer<QAbstractButton>> m_buttons;
    bool m_running = false;
    bool m_closeHeld = false;
};

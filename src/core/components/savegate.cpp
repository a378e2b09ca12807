/*
 * Keeps one flag for a running save: begin sets it, end clears it, and holdClose uses it to turn
 * away a close event that end later repeats through the event queue.
 */
#include "savegate.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QMetaObject>
#include <QWidget>

SaveGate::SaveGate(QWidget *window, QList<QAbstractButton *> buttons) : m_window(window)
{
    for (QAbstractButton *b : buttons)
        m_buttons << b;
}

bool SaveGate::begin()
{
    if (m_running)
        return false;
    m_running = true;
    // A button deleted while the save runs has become null in its QPointer and is skipped.
    for (const QPointer<QAbstractButton> &b : std::as_const(m_buttons))
        if (b)
            b->setEnabled(false);
    return true;
}

void SaveGate::end(bool keepButtonsOff)
{
    if (!m_running)
        return;
    m_running = false;
    if (!keepButtonsOff)
        for (const QPointer<QAbstractButton> &b : std::as_const(m_buttons))
            if (b)
                b->setEnabled(true);
    if (m_closeHeld && m_window) {
        // Cleared first, so the end of a later save does not close the window again.
        m_closeHeld = false;
        // After the command that ran the save has returned: nothing of it runs in a closed window.
        QMetaObject::invokeMethod(m_window.data(), &QWidget::close, Qt::QueuedConnection);
    }
}

bool SaveGate::holdClose(QCloseEvent *event)
{
    if (!m_running)
        return false;
    m_closeHeld = true;
    event->ignore();
    return true;
}

/*
 * Lets a window run one command at a time through a single flag: while it is set the buttons are
 * off and a close is only remembered, and `end` carries that close out through the event loop. The
 * weak pointers allow a button or the window to go away meanwhile.
 */
#include "commandgate.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QMetaObject>
#include <QWidget>

CommandGate::CommandGate(QWidget *window, QList<QAbstractButton *> buttons) : m_window(window)
{
    for (QAbstractButton *b : buttons)
        m_buttons << b;
}

bool CommandGate::begin()
{
    if (m_running)
        return false;
    m_running = true;
    for (const QPointer<QAbstractButton> &b : std::as_const(m_buttons))
        if (b)
            b->setEnabled(false);
    return true;
}

void CommandGate::end(bool keepButtonsOff)
{
    if (!m_running)
        return;
    // Cleared before the close is queued, so `holdClose` lets that close pass.
    m_running = false;
    if (!keepButtonsOff)
        for (const QPointer<QAbstractButton> &b : std::as_const(m_buttons))
            if (b)
                b->setEnabled(true);
    if (m_closeHeld && m_window) {
        m_closeHeld = false;
        // After the command that ran has returned: nothing of it runs in a closed window.
        QMetaObject::invokeMethod(m_window.data(), &QWidget::close, Qt::QueuedConnection);
    }
}

bool CommandGate::holdClose(QCloseEvent *event)
{
    if (!m_running)
        return false;
    m_closeHeld = true;
    event->ignore();
    return true;
}

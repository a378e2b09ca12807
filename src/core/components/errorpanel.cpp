/*
 * Puts an error text on a label and starts a single-shot timer whose timeout empties it again.
 */
#include "errorpanel.h"

#include <QLabel>
#include <QTimer>

ErrorPanel::ErrorPanel(QLabel *panel, const char *timerName) : QObject(panel), m_panel(panel)
{
    QObject *owner = panel->window() != nullptr ? static_cast<QObject *>(panel->window()) : panel;
    m_timer = new QTimer(owner);
    m_timer->setObjectName(QLatin1String(timerName));
    m_timer->setSingleShot(true);
    m_timer->setInterval(DefaultMs);
    connect(m_timer, &QTimer::timeout, this, &ErrorPanel::clear);
}

void ErrorPanel::show(const QString &text, int durationMs)
{
    if (m_panel)
        m_panel->setText(text);
    // Starting with a value also replaces the timer's interval, so the default is passed again
    // here.
    m_timer->start(durationMs > 0 ? durationMs : DefaultMs);
}

void ErrorPanel::clear()
{
    m_timer->stop();
    if (m_panel)
        m_panel->clear();
}

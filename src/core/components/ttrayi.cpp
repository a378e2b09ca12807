/*
 * Holds a tray icon with its requested state, keeps the tool tip and icon for reading back, and
 * turns the desktop's activation reports into signals.
 */
#include "ttrayi.h"

#include <QCursor>
#include <QMenu>

TTrayI::TTrayI(QObject *parent) : QObject(parent), m_tray(new QSystemTrayIcon(this))
{
    connect(m_tray, &QSystemTrayIcon::activated, this, &TTrayI::handleActivation);
}

TTrayI::~TTrayI()
{
    m_tray->hide();
}

void TTrayI::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    // m_active keeps the request even where no system tray is available; isShown tells what is
    // visible.
    m_tray->setVisible(active && QSystemTrayIcon::isSystemTrayAvailable());
}

bool TTrayI::isShown() const
{
    return m_tray->isVisible();
}

void TTrayI::setToolTip(const QString &text)
{
    m_toolTip = text.left(ToolTipMaxChars);
    m_tray->setToolTip(m_toolTip);
}

void TTrayI::setIcon(const QIcon &icon)
{
    m_icon = icon;
    m_tray->setIcon(icon);
}

void TTrayI::handleActivation(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        emit clicked();
        break;
    case QSystemTrayIcon::DoubleClick:
        emit doubleClicked();
        break;
    case QSystemTrayIcon::Context: {
        // Read before exec, which blocks until the menu closes: rightClicked has to report where
        // the click was, not where the pointer ended.
        const QPoint at = QCursor::pos();
        if (m_menu) {
            emit popupShowing(m_menu);
            m_menu->exec(at);
        }
        emit rightClicked(at);
        break;
    }
    default:
        break;
    }
}

#include "tdrlabel.h"

#include <QTimer>

TDRLabel::TDRLabel(QWidget *parent) : QLabel(parent), m_timer(new QTimer(this))
{
    m_timer->setInterval(300);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_shown = !m_shown;
        update();
    });
}

void TDRLabel::setBlinkInterval(int ms)
{
    m_timer->setInterval(ms);
}

int TDRLabel::blinkInterval() const
{
    return m_timer->interval();
}

void TDRLabel::setBlink(BlinkMode mode)
{
    m_mode = mode;
    m_shown = true;
    if (mode == blBlink)
        m_timer->start();
    else
        m_timer->stop();
    update();
}

void TDRLabel::paintEvent(QPaintEvent *event)
{
    if (m_shown)
        QLabel::paintEvent(event);
}

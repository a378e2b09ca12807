/*
 * Paints a label's frame, shadow and text itself and makes the text blink through the palette. The
 * timer calls blinkTick, which changes the text colour, and paintEvent draws with the colour it
 * finds there; the blink phase is stored nowhere else. The colour to return to is in m_saved,
 * which setBlink stores or puts back when the mode changes.
 */
#include "tdrlabel.h"

#include <QPainter>
#include <QTimer>

TDRLabel::TDRLabel(QWidget *parent) : QLabel(parent), m_timer(new QTimer(this))
{
    // Taken once from the palette; a later palette change does not alter the shadow.
    m_shadow = palette().color(QPalette::Light);
    m_saved = fontColor();
    m_timer->setInterval(m_interval);
    connect(m_timer, &QTimer::timeout, this, &TDRLabel::blinkTick);
}

QColor TDRLabel::fontColor() const
{
    return palette().color(QPalette::WindowText);
}

void TDRLabel::setFontColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

QColor TDRLabel::backgroundColor() const
{
    return palette().color(QPalette::Window);
}

bool TDRLabel::isBlinkTimerActive() const
{
    return m_timer->isActive();
}

void TDRLabel::setBlink(BlinkMode blink)
{
    // Setting blBlink again must stop here: in the hidden phase the text has the background's
    // colour, which would be saved as its own.
    if (blink == m_blink)
        return;
    m_blink = blink;
    if (blink == blBlink)
        m_saved = fontColor();
    else
        setFontColor(m_saved);
    if (blink == blNone)
        m_timer->stop();
    else
        m_timer->start();
    update();
}

void TDRLabel::setBlinkInterval(int ms)
{
    if (ms == m_interval)
        return;
    m_interval = ms;
    m_timer->setInterval(ms);
    update();
}

void TDRLabel::setDeep(int deep)
{
    if (deep == m_deep || (deep != 1 && deep != 2))
        return;
    m_deep = deep;
    update();
}

void TDRLabel::setBorder(Border border)
{
    if (border != m_border) {
        m_border = border;
        update();
    }
}

void TDRLabel::setCtl3D(bool on)
{
    if (on != m_ctl3D) {
        m_ctl3D = on;
        update();
    }
}

void TDRLabel::setShadowColor(const QColor &color)
{
    if (color != m_shadow) {
        m_shadow = color;
        update();
    }
}

void TDRLabel::setHiColor(const QColor &color)
{
    if (color != m_hi) {
        m_hi = color;
        update();
    }
}

void TDRLabel::setLoColor(const QColor &color)
{
    if (color != m_lo) {
        m_lo = color;
        update();
    }
}

void TDRLabel::blinkTick()
{
    // Any colour other than the high one goes to the high one, so the first tick always shows m_hi
    // unless the text already had that colour.
    if (m_blink == blHiLo)
        setFontColor(fontColor() == m_hi ? m_lo : m_hi);
    else
        setFontColor(fontColor() == backgroundColor() ? m_saved : backgroundColor());
}

void TDRLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect area = rect();
    if (autoFillBackground())
        p.fillRect(area, backgroundColor());
    // An outline drawn with a one-pixel pen covers one pixel more than its rectangle each way, so
    // a 100 by 20 label needs a 99 by 19 rectangle to keep drawRect inside.
    const QRect frame = area.adjusted(0, 0, -1, -1);
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    // The second colour is drawn last and so takes the corners where both meet. Swapping the two
    // colours turns a raised frame into a lowered one.
    const auto edges = [&](const QColor &topLeft, const QColor &bottomRight) {
        p.setPen(topLeft);
        p.drawLine(frame.topLeft(), frame.topRight());
        p.drawLine(frame.topLeft(), frame.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(frame.bottomLeft(), frame.bottomRight());
        p.drawLine(frame.topRight(), frame.bottomRight());
    };
    // The frame comes before the test for a hidden text, so it stays visible while the text
    // blinks.
    switch (m_border) {
    case Border::Single:
        p.setPen(palette().color(QPalette::WindowText));
        p.drawRect(frame);
        break;
    case Border::Raised:
        edges(light, dark);
        break;
    case Border::Lowered:
        edges(dark, light);
        break;
    case Border::None:
        break;
    }
    const QColor colour = fontColor();
    // A text in the background's colour is hidden whole: neither its shadow nor itself is drawn.
    if (colour == backgroundColor())
        return;
    const int flags = int(alignment()) | Qt::TextWordWrap | Qt::TextExpandTabs;
    const QString caption = text().left(255);
    p.setFont(font());
    if (m_ctl3D) {
        // The shadow goes first so that the text lies over it, shifted right and down by 1 or 2
        // pixels.
        p.setPen(m_shadow);
        p.drawText(area.translated(m_deep, m_deep), flags, caption);
    }
    p.setPen(isEnabled() ? colour : palette().color(QPalette::Disabled, QPalette::WindowText));
    p.drawText(area, flags, caption);
}

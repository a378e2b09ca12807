/*
 * Draws lines of text that move across a widget, one step per timer tick. Step, step limit and
 * direction decide where the text stands, and ScrollTextOrigin turns them into a position whenever
 * the widget is painted. A tick advances the step and repaints; at the end of a pass it resets the
 * step and, when continuous, starts the timer again. Setters for the look ask for a repaint, while
 * those for direction and continuity act on the timer.
 */
#include "tscrolltext.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTimer>

TScrollText::TScrollText(QWidget *parent) : QWidget(parent), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("ScrollText"));
    m_color = palette().color(QPalette::Button);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(10);
    setFont(f);
    resize(200, 20);
    m_timer->setInterval(m_speed);
    connect(m_timer, &QTimer::timeout, this, &TScrollText::tick);
    // Comes last because it starts the timer: the marquee runs from construction on.
    setDirection(ScrollDirection::RightToLeft);
}

void TScrollText::setItems(const QStringList &items)
{
    if (items == m_items)
        return;
    m_items = items;
    updateGeometry();
    update();
}

void TScrollText::setDirection(ScrollDirection direction)
{
    m_direction = direction;
    if (direction == ScrollDirection::Static)
        scrollStop();
    else
        scrollStart(m_step);
}

void TScrollText::setAlignment(ScrollAlignment alignment)
{
    if (alignment != m_alignment) {
        m_alignment = alignment;
        update();
    }
}

void TScrollText::setTextStyle(TextStyle style)
{
    if (style != m_style) {
        m_style = style;
        update();
    }
}

void TScrollText::setDepth(int depth)
{
    if (depth != m_depth) {
        m_depth = depth;
        update();
    }
}

void TScrollText::setColor(const QColor &color)
{
    if (color != m_color) {
        m_color = color;
        update();
    }
}

void TScrollText::setTextColor(const QColor &color)
{
    if (color != m_textColor) {
        m_textColor = color;
        update();
    }
}

void TScrollText::setTextFont(const QFont &font)
{
    setFont(font);
    updateGeometry();
    update();
}

// The current step is not adjusted: at step 50, a new limit of 20 makes the next tick end the
// pass.
void TScrollText::setSteps(int steps)
{
    m_steps = steps;
}

void TScrollText::setSpeed(int ms)
{
    m_speed = ClampScrollSpeed(ms);
    m_timer->setInterval(m_speed);
}

void TScrollText::setContinuous(bool continuous)
{
    if (continuous == m_continuous)
        return;
    m_continuous = continuous;
    if (m_direction != ScrollDirection::Static)
        scrollStart(m_step);
}

bool TScrollText::isRunning() const
{
    return m_timer->isActive();
}

void TScrollText::scrollStart(int startingStep)
{
    if (m_timer->isActive())
        return;
    if (startingStep >= 0 && startingStep <= m_steps)
        m_step = startingStep;
    m_timer->start();
}

void TScrollText::scrollStop()
{
    m_timer->stop();
}

void TScrollText::reverseDirection()
{
    if (m_direction == ScrollDirection::Static)
        return;
    // Mirrors the progress, so step 20 of 80 becomes step 60. The timer is left as it is, so a
    // stopped marquee stays stopped.
    m_step = m_steps - m_step;
    switch (m_direction) {
    case ScrollDirection::RightToLeft:
        m_direction = ScrollDirection::LeftToRight;
        break;
    case ScrollDirection::LeftToRight:
        m_direction = ScrollDirection::RightToLeft;
        break;
    case ScrollDirection::TopToBottom:
        m_direction = ScrollDirection::BottomToTop;
        break;
    case ScrollDirection::BottomToTop:
        m_direction = ScrollDirection::TopToBottom;
        break;
    case ScrollDirection::Static:
        break;
    }
}

void TScrollText::tick()
{
    if (!m_timer->isActive())
        return;
    if (m_step == 0)
        emit passBegun();
    ++m_step;
    repaint();
    emit stepped();
    // With 80 steps the 81st tick gets here. The timer stops before passEnded, so that slots find
    // the marquee at rest and scrollStart does not return early; the step is reset after the
    // signal, so slots still read 81.
    if (m_step > m_steps) {
        m_timer->stop();
        emit passEnded();
        m_step = 0;
        if (m_continuous)
            scrollStart(0);
    }
}

int TScrollText::lineHeight() const
{
    const QFontMetrics fm(font());
    // Leaves room for the displaced copies of the text: at depth 2, a font height of 16 becomes 20
    // when raised or lowered and 18 with a shadow.
    int h = fm.height();
    if (m_style == TextStyle::Raised || m_style == TextStyle::Lowered)
        h += 2 * m_depth;
    else if (m_style == TextStyle::Shadow)
        h += m_depth;
    return h;
}

ScrollMetrics TScrollText::metrics() const
{
    const QFontMetrics fm(font());
    int widest = 0;
    for (const QString &item : m_items)
        widest = std::max(widest, fm.horizontalAdvance(item));
    // The copies are moved sideways by the same depth, so the width gets the allowance that
    // lineHeight adds.
    const int extra = lineHeight() - fm.height();
    return {width(), height(), widest + extra, int(m_items.size()) * lineHeight()};
}

QSize TScrollText::sizeHint() const
{
    return {200, std::max(20, int(m_items.size()) * lineHeight())};
}

void TScrollText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_color);
    p.setFont(font());
    const ScrollMetrics m = metrics();
    const QPoint origin = ScrollTextOrigin(m_direction, m_step, m_steps, m);
    const QFontMetrics fm(font());
    const QColor highlight = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    for (int k = 0; k < m_items.size(); ++k) {
        const QString &item = m_items[k];
        const int c = ScrollItemOffset(m_alignment, m.textWidth, fm.horizontalAdvance(item));
        const int x = origin.x() + c;
        // drawText places the baseline, hence the ascent: with origin 0, line height 16 and ascent
        // 13, the second line is drawn at 29.
        const int y = origin.y() + k * lineHeight() + fm.ascent();
        const auto draw = [&](const QColor &colour, int dx, int dy) {
            p.setPen(colour);
            p.drawText(x + dx, y + dy, item);
        };
        if (m_style == TextStyle::Raised) {
            draw(highlight, -m_depth, -m_depth);
            draw(shadow, m_depth, m_depth);
        } else if (m_style == TextStyle::Lowered) {
            draw(shadow, -m_depth, -m_depth);
            draw(highlight, m_depth, m_depth);
        } else if (m_style == TextStyle::Shadow) {
            draw(shadow, m_depth, m_depth);
        }
        // Drawn last so that the text covers its displaced copies.
        draw(m_textColor, 0, 0);
    }
}

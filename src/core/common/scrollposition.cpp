/*
 * Computes where a marquee's text block, and an item inside it, belongs. ScrollTextOrigin turns a
 * step count into a fraction of a pass, moves the block by it along one axis and centres it on the
 * other; nothing is remembered between calls.
 */
#include "scrollposition.h"

#include <cmath>

int NearestEven(double v)
{
    return static_cast<int>(std::nearbyint(v)); // the default rounding mode rounds ties to even
}

int ScrollCentre(int control, int text)
{
    return text < control ? (control - text) / 2 : 0;
}

QPoint ScrollTextOrigin(ScrollDirection direction, int step, int steps, const ScrollMetrics &m)
{
    // Zero or negative `steps` counts as the start of a pass, which also avoids a division by
    // zero.
    const double f = steps > 0 ? double(step) / double(steps) : 0.0;
    const int x = ScrollCentre(m.controlWidth, m.textWidth);
    const int y = ScrollCentre(m.controlHeight, m.textHeight);
    switch (direction) {
    case ScrollDirection::RightToLeft:
        // With a control 100 wide and a text 40 wide, x runs from 100 to -40; step 1 of 4 gives
        // 140 * 0.75 - 40 = 65.
        return {NearestEven((m.textWidth + m.controlWidth) * (1 - f)) - m.textWidth, y};
    case ScrollDirection::LeftToRight:
        return {NearestEven((m.textWidth + m.controlWidth) * f) - m.textWidth, y};
    case ScrollDirection::TopToBottom:
        return {x, NearestEven(f * (m.textHeight + m.controlHeight)) - m.textHeight};
    case ScrollDirection::BottomToTop:
        return {x, NearestEven((m.textHeight + m.controlHeight) * (1 - f)) - m.textHeight};
    case ScrollDirection::Static:
        break;
    }
    return {x, y};
}

int ScrollItemOffset(ScrollAlignment alignment, int textWidth, int itemWidth)
{
    switch (alignment) {
    case ScrollAlignment::Center:
        return NearestEven(textWidth / 2.0 - itemWidth / 2.0);
    case ScrollAlignment::Right:
        return NearestEven(double(textWidth - itemWidth));
    case ScrollAlignment::Left:
        break;
    }
    return 0;
}

int ClampScrollSpeed(int ms)
{
    if (ms > 1000)
        return 1000;
    return ms <= 0 ? 1 : ms;
}

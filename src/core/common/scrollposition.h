#pragma once

#include <QPoint>

// Which way the marquee's text block moves across its area.
enum class ScrollDirection
{
    Static,
    RightToLeft,
    LeftToRight,
    TopToBottom,
    BottomToTop,
};

// Where an item sits in the marquee's text block (the order of the marquee's own enumeration).
enum class ScrollAlignment
{
    Center,
    Left,
    Right,
};

// The sizes the marquee's position rule works with, in pixels.
struct ScrollMetrics
{
    int controlWidth = 0;
    int controlHeight = 0;
    int textWidth = 0;  // the widest item
    int textHeight = 0; // all items
};

// The integer nearest to v, a tie going to the even one.
int NearestEven(double v);
// The centred position of a text in a control: (control - text) / 2 when narrower, else 0.
int ScrollCentre(int control, int text);
// The origin of the text block at `step` of `steps`: a pass starts with the block just outside the
// area on the side it enters from and ends with it just outside on the other side.
QPoint ScrollTextOrigin(ScrollDirection direction, int step, int steps, const ScrollMetrics &m);
// The offset of an item of `itemWidth` inside the block of `textWidth`.
int ScrollItemOffset(ScrollAlignment alignment, int textWidth, int itemWidth);
// A step interval the marquee accepts: 1 to 1000 ms.
int ClampScrollSpeed(int ms);

#pragma once

#include "ticketfiller.h"
#include "ticketsettings.h"

#include <QList>
#include <QString>

class QPainter;

// One line of a ticket placed on the page, in design pixels (1/96 inch).
struct PlacedLine
{
    QString text;
    int pointSize = 12;
    double x = 0;
    double y = 0; // top of the text
    // Right to left: the line ends at x + width unless it is wider, then it starts at x.
    bool rightAligned = false;
    double width = 0;
};

// Lays filled ticket lines out on a page and draws them. The page is planned in 96-dpi design
// pixels and drawn scaled to the device's resolution, so a ticket looks the same on a 96-dpi and
// a 600-dpi printer; font sizes are points and scale by themselves.
class TicketPainter
{
public:
    static constexpr int BaseFontSize = 12;
    static constexpr int RtlWidthChars = 50;

    // `lineHeight` is the height of "A" in Arial 12 in design pixels (h).
    static QList<PlacedLine> layout(const QList<FilledLine> &lines, const TicketPage &page, bool rightToLeft,
                                    double lineHeight);

    // Draws logo and lines on a painter that is active on its device. Returns the lines drawn.
    static QList<PlacedLine> paint(QPainter &painter, const QList<FilledLine> &lines, const TicketPage &page,
                                   bool rightToLeft);
    // Height of "A" in Arial 12 on the painter's device, in design pixels.
    static double lineHeight(QPainter &painter);
};

/*
 * Builds a page from the settings, computes where each line goes and draws the result. The layout
 * is plain arithmetic in 96-dpi design pixels and needs no painter, only a line height. Painting
 * measures that height on the real device, asks for the layout and multiplies places by the
 * device's scale at the moment of drawing. Any new distance must therefore stay in design pixels
 * until then, or it would be scaled twice.
 */
#include "ticketpainter.h"

#include "texthelpers.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

namespace {

constexpr double DesignDpi = 96.0;
// Right-to-left lines start this far below the top.
constexpr int RtlFirstOffset = 100;
constexpr int RtlExtraStep = 5;

QFont ticketFont(int pointSize)
{
    QFont font(QStringLiteral("Arial"));
    // QFont does not accept a size of zero or less, so such a setting falls back to the base size.
    font.setPointSize(pointSize > 0 ? pointSize : TicketPainter::BaseFontSize);
    return font;
}

double scaleX(const QPaintDevice *device)
{
    // A 600-dpi printer gives 600 / 96 = 6.25 device pixels for one design pixel. The two axes are
    // scaled apart because a device may have different resolutions across and down.
    return device->logicalDpiX() / DesignDpi;
}
double scaleY(const QPaintDevice *device)
{
    return device->logicalDpiY() / DesignDpi;
}

} // namespace

TicketPage TicketPage::forTicket(const TicketSettings &s, TicketKind kind)
{
    const bool entry = kind == TicketKind::Entry;
    TicketPage page;
    page.top = s.FisUst;
    page.lineStep = s.FisAra;
    page.left = entry ? s.FisSol_G1 : s.FisSol_C1;
    page.fontSize1 = s.FisFont1;
    page.fontSize2 = s.FisFont2;
    page.rtlWidth = entry ? s.FisGMax : s.FisCMax;
    // FisAra feeds both steps, but the layout uses them differently: right to left it is added to
    // the line height, left to right it is the whole distance between later lines.
    page.rtlStep = s.FisAra;
    page.logoFile = entry ? s.Fis_GR_Resim : s.Fis_CR_Resim;
    page.logo = (entry ? s.Fis_G_Resim : s.Fis_C_Resim) && !page.logoFile.isEmpty() &&
                QFileInfo::exists(page.logoFile);
    page.logoLeft = entry ? s.Fis_GR_Sol : s.Fis_CR_Sol;
    page.logoTop = entry ? s.Fis_GR_Ust : s.Fis_CR_Ust;
    return page;
}

QList<PlacedLine> TicketPainter::layout(const QList<FilledLine> &lines, const TicketPage &page,
                                        bool rightToLeft, double lineHeight)
{
    QList<PlacedLine> placed;
    int pointSize = BaseFontSize;
    int shift = 0;
    // A negative maxLines takes all lines; otherwise lines past the limit are dropped, even when
    // they are marked.
    const qsizetype count =
        page.maxLines < 0 ? lines.size() : std::min<qsizetype>(lines.size(), page.maxLines);
    for (qsizetype i = 0; i < count; ++i) {
        const FilledLine &line = lines.at(i);
        PlacedLine out;
        // A marked size holds for the following lines until another mark. A line with both
        // marks takes "<F2>" left to right and "<F1>" right to left.
        const bool takeFont2 = line.font2 && (!rightToLeft || !line.font1);
        if (line.font1 && !takeFont2) {
            pointSize = page.fontSize1;
            shift = page.fontSize1;
        } else if (line.font2) {
            pointSize = page.fontSize2;
            // The shift is kept for the following lines just as the size is. With fontSize2 = 14
            // it is 28: right to left the width shrinks by 28, left to right the line moves only
            // when testShift is set.
            shift = 2 * page.fontSize2;
        }
        out.pointSize = pointSize;
        if (rightToLeft) {
            // Shorter texts are padded with blanks on the left to 50 characters; longer ones are
            // not cut.
            out.text = SwapColonSides(line.text).rightJustified(RtlWidthChars, QLatin1Char(' '));
            out.x = 0;
            // With top 10, line height 18 and rtlStep 2, the first line sits at 110 and each next
            // one 18 + 2 + 5 = 25 lower, at 135 and 160.
            out.y = page.top + RtlFirstOffset + i * (lineHeight + page.rtlStep + RtlExtraStep);
            out.rightAligned = true;
            out.width = page.rtlWidth - shift;
        } else {
            out.text = line.text;
            out.x = page.left - (page.testShift ? shift : 0);
            // The line height is added once, after the first line. With top 10, height 18 and step
            // 20 the lines sit at 10, 48 and 68.
            out.y = i == 0 ? page.top : page.top + lineHeight + i * page.lineStep;
        }
        placed << out;
    }
    return placed;
}

double TicketPainter::lineHeight(QPainter &painter)
{
    // The metrics come in device pixels, so they are divided back: 112.5 at 600 dpi becomes 112.5
    // / 6.25 = 18.
    return QFontMetricsF(ticketFont(BaseFontSize), painter.device()).height() / scaleY(painter.device());
}

QList<PlacedLine> TicketPainter::paint(QPainter &painter, const QList<FilledLine> &lines,
                                       const TicketPage &page, bool rightToLeft)
{
    QPaintDevice *device = painter.device();
    const double sx = scaleX(device);
    const double sy = scaleY(device);
    painter.save();
    if (page.logo) {
        const QImage logo(page.logoFile);
        // A picture that cannot be read is left out and the text still prints. Logo places count
        // in steps of 4 design pixels across and 5 down, so logoLeft 10 means 40.
        if (!logo.isNull()) {
            // The picture's pixels count as design pixels, like the places.
            const QRectF target(4.0 * page.logoLeft * sx, 5.0 * page.logoTop * sy, logo.width() * sx,
                                logo.height() * sy);
            painter.drawImage(target, logo);
        }
    }
    const QList<PlacedLine> placed = layout(lines, page, rightToLeft, lineHeight(painter));
    for (const PlacedLine &line : placed) {
        const QFont font = ticketFont(line.pointSize);
        // Measured for this device, so that the widths are in the same pixels as x and room.
        const QFontMetricsF metrics(font, device);
        painter.setFont(font);
        double x = line.x * sx;
        if (line.rightAligned) {
            // At 600 dpi a width of 300 gives a room of 1875; a text 1500 wide then starts at 375.
            const double room = line.width * sx;
            const double advance = metrics.horizontalAdvance(line.text);
            if (advance < room)
                x += room - advance;
        }
        // Left-to-right reading order also for Arabic lines: "value : label" then shows the label
        // at the right end, where a right-to-left reader starts.
        const QRectF box(x, line.y * sy, metrics.horizontalAdvance(line.text) + metrics.maxWidth(),
                         metrics.height() * 2);
        // The box is one widest character wider and one line taller than the text needs, so that
        // its edges do not clip the text.
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextForceLeftToRight, line.text);
    }
    painter.restore();
    return placed;
}

/*
 * Lays a grid out over the pages of a printer or PDF writer and paints it row by row. The source
 * is walked twice: a short walk measures the first rows to settle column widths, orientation and
 * font scale, and a full walk draws. The page layout is set between the two, before the painter
 * starts, because the page's size in device units depends on it. Drawing shares one vertical
 * position, which moves down with each row and returns to the top on a new page. For a PDF the
 * same painting runs into a file that is committed after both painting and writing have succeeded.
 */
#include "gridpages.h"

#include "exportfile.h"
#include "layoutrules.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>

namespace {

// Rows after the 200th do not influence the widths; a longer text there wraps or is drawn smaller
// by DrawCellText.
constexpr int MeasuredRows = 200;
// Progress is asked at rows 500, 1000 and so on, so a grid of 499 rows runs through without a
// chance to cancel.
constexpr qint64 ProgressStep = 500;

double mm(const QPagedPaintDevice &device, double millimetres)
{
    return millimetres * device.logicalDpiY() / 25.4;
}

QFont cellFont(double points, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Where the columns lie across the page: left edges and widths, mirrored for right to left.
struct ColumnGeometry
{
    QList<double> left;
    QList<double> width;
};

// With x0 10, 100 available and widths 30 and 70, the left edges are 10 and 40, or 80 and 10 when
// mirrored: the first column then ends at the right edge.
ColumnGeometry placeColumns(const QList<double> &widths, double x0, double available, bool rightToLeft)
{
    ColumnGeometry g;
    double x = 0;
    for (double w : widths) {
        g.left << (rightToLeft ? x0 + available - x - w : x0 + x);
        g.width << w;
        x += w;
    }
    return g;
}

} // namespace

QList<double> FitWidths(const QList<double> &content, double available)
{
    return FitColumnsGivingWay(content, {}, available, 0);
}

// Tests that centre and right are absent, not that left is set, so a text column with no
// horizontal flag wraps too. A Number column keeps its width whatever its alignment.
bool ColumnGivesWay(const ExportColumn &column)
{
    return column.kind == ExportCellKind::Text && !(column.alignment & (Qt::AlignHCenter | Qt::AlignRight));
}

// Tries the preferred orientation, then landscape if that was portrait, and last a smaller font on
// the page reached. A landscape preference is not turned to portrait.
GridColumnFit FitGridColumnsToPage(const QList<double> &content, const QList<bool> &givesWay, double minimum,
                                   double portraitWidth, double landscapeWidth,
                                   QPageLayout::Orientation preferred)
{
    GridColumnFit fit;
    fit.orientation = preferred;
    bool fits = false;
    fit.widths = FitColumnsGivingWay(content, givesWay,
                                     preferred == QPageLayout::Portrait ? portraitWidth : landscapeWidth,
                                     minimum, &fits);
    if (!fits && preferred == QPageLayout::Portrait) {
        fit.orientation = QPageLayout::Landscape;
        fit.widths = FitColumnsGivingWay(content, givesWay, landscapeWidth, minimum, &fits);
    }
    if (!fits) {
        // Even across the page the numbers need more room: everything is printed smaller, so
        // that no number is cut.
        const double available = fit.orientation == QPageLayout::Portrait ? portraitWidth : landscapeWidth;
        double need = 0;
        // A column that gives way counts with at most `minimum`. Contents of 300 (gives way) and
        // 500, a minimum of 100 and 400 available need 600, so the scale is 0.667; the second
        // column then takes 333 and leaves 67, just the scaled minimum.
        for (qsizetype i = 0; i < content.size(); ++i)
            need += givesWay.value(i) ? std::min(content[i], minimum) : content[i];
        // The scale stops at 0.4 to keep the print readable; what is still too wide is left to
        // DrawCellText. Without columns `need` is 0 and must not be divided by.
        fit.scale = need > 0 ? std::max(0.4, available / need) : 1.0;
        QList<double> scaled;
        for (double w : content)
            scaled << w * fit.scale;
        fit.widths = FitColumnsGivingWay(scaled, givesWay, available, minimum * fit.scale);
    }
    return fit;
}

void DrawCellText(QPainter &painter, const QRectF &box, const QString &text, Qt::Alignment alignment,
                  bool wrap)
{
    if (text.isEmpty())
        return;
    const int flags = int(alignment | Qt::AlignVCenter) | (wrap ? int(Qt::TextWordWrap) : 0);
    // Measured in the font the painter holds now, so the caller sets it before the call.
    const double advance = painter.fontMetrics().horizontalAdvance(text);
    if (wrap || advance <= box.width()) {
        painter.drawText(box, flags, text);
        return;
    }
    // A number, date or ticket never loses a character: it is drawn smaller to fit its cell.
    const QFont normal = painter.font();
    QFont smaller = normal;
    // An 8 point text 160 wide in a box of 100 becomes 8 * 100 / 160 * 0.98 = 4.9 points; the 2%
    // leaves room for widths that do not shrink exactly with the size. The floor of 1 keeps the
    // size positive in a box without width.
    smaller.setPointSizeF(std::max(1.0, normal.pointSizeF() * box.width() / advance * 0.98));
    painter.setFont(smaller);
    painter.drawText(box, flags, text);
    // The other cells of the row are drawn with the same painter and expect the normal font.
    painter.setFont(normal);
}

double WrappedTextHeight(const QFontMetricsF &metrics, double width, const QString &text)
{
    if (text.isEmpty())
        return metrics.height();
    // The box is made far taller than a text needs, so that only the width shapes the result. A
    // column narrower than its padding would give a negative width, hence the 1.
    return metrics.boundingRect(QRectF(0, 0, std::max(1.0, width), 1e7), int(Qt::TextWordWrap), text)
        .height();
}

ExportOutcome PaintGridPages(QPagedPaintDevice &device, const ExportSource &source,
                             const GridPageLayout &layout, const ExportProgress &progress)
{
    ExportOutcome outcome;
    const QList<ExportColumn> columns = source.columns();
    const QStringList footer = source.footer();
    QStringList captions;
    QList<bool> givesWay;
    for (const ExportColumn &c : columns) {
        captions << c.caption;
        givesWay << ColumnGivesWay(c);
    }

    // Widths from the captions' longest words (captions wrap), the first rows' texts and the
    // footer, at the page's resolution.
    const double dpi = device.logicalDpiX();
    const auto fontAt = [](double points, bool bold) { return cellFont(points, bold); };
    const QFontMetricsF bodyMetrics(fontAt(layout.cellPointSize, false), &device);
    const QFontMetricsF boldMetrics(fontAt(layout.cellPointSize, true), &device);
    const double basePad = bodyMetrics.averageCharWidth() * 0.6;
    QList<double> content;
    for (const QString &caption : std::as_const(captions)) {
        double widest = 0;
        // Captions wrap at spaces, so "Net weight" needs just the room of its wider word.
        for (const QString &word : caption.split(u' ', Qt::SkipEmptyParts))
            widest = std::max(widest, boldMetrics.horizontalAdvance(word));
        content << widest + 2 * basePad;
    }
    int measured = 0;
    // Returning false ends this walk after 200 rows. Its result is not used, since stopping early
    // also makes it false; the drawing walk below decides whether the rows were complete.
    source.forEachRow([&](const QStringList &texts, const QVariantList &) {
        for (int c = 0; c < columns.size(); ++c)
            content[c] = std::max(content[c], bodyMetrics.horizontalAdvance(texts[c]) + 2 * basePad);
        return ++measured < MeasuredRows;
    });
    for (int c = 0; c < columns.size() && c < footer.size(); ++c)
        content[c] = std::max(content[c], boldMetrics.horizontalAdvance(footer[c]) + 2 * basePad);

    const QSizeF paper = QPageSize(layout.paper).size(QPageSize::Millimeter);
    const double sideMm = layout.marginsMm.left() + layout.marginsMm.right();
    // The printable width in device units: 210 mm of A4 less 5 mm on either side is 200 mm, or
    // 2362 units at 300 dpi.
    const auto usable = [&](double widthMm) { return (widthMm - sideMm) * dpi / 25.4; };
    const GridColumnFit fit =
        FitGridColumnsToPage(content, givesWay, bodyMetrics.averageCharWidth() * 10 + 2 * basePad,
                             usable(std::min(paper.width(), paper.height())),
                             usable(std::max(paper.width(), paper.height())), layout.orientation);
    outcome.landscape = fit.orientation == QPageLayout::Landscape;

    // Must come before the painter begins and before the device's size is read. The page margins
    // are zero here because the layout's own are applied by hand below.
    device.setPageLayout(QPageLayout(QPageSize(layout.paper), fit.orientation, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device)) {
        outcome.error = QStringLiteral("Yazıcı başlatılamadı.");
        return outcome;
    }
    const QRectF page(0, 0, device.width(), device.height());
    const double left = mm(device, layout.marginsMm.left());
    const double right = page.width() - mm(device, layout.marginsMm.right());
    const double top = mm(device, layout.marginsMm.top());
    const double bottom = page.height() - mm(device, layout.marginsMm.bottom());
    const double available = right - left;

    const QFont body = cellFont(layout.cellPointSize * fit.scale);
    const QFont bold = cellFont(layout.cellPointSize * fit.scale, true);
    const QFont headerFont = cellFont(layout.headerPointSize, true);
    const QFont footerFont = cellFont(layout.footerPointSize);
    painter.setFont(body);
    const QFontMetricsF metrics(body, &device);
    const QFontMetricsF boldPrinted(bold, &device);
    const double pad = basePad * fit.scale;
    const double rowHeight = metrics.height() * 1.45;
    // Wrapped text keeps the same spare space as a single line: three lines take about 3.45 line
    // heights, not three times 1.45.
    const double lineGap = rowHeight - metrics.height();
    const ColumnGeometry geometry = placeColumns(fit.widths, left, available, layout.rightToLeft);

    // A row is as tall as its most wrapped text, and never taller than a page.
    const auto heightOf = [&](const QStringList &texts, const QFontMetricsF &m, bool wrapAll) {
        double h = rowHeight;
        for (int c = 0; c < columns.size(); ++c) {
            if (wrapAll || givesWay[c])
                h = std::max(h, WrappedTextHeight(m, geometry.width[c] - 2 * pad, texts.value(c)) + lineGap);
        }
        // Half the printable height is the limit for captions and rows alike, so a caption row and
        // one row fit together on a fresh page and no second page break is needed for a row.
        return std::min(h, (bottom - top) / 2);
    };
    const auto drawRow = [&](double y, double height, const QStringList &texts, const QFont &font,
                             const QColor &fill, bool wrapAll) {
        painter.setFont(font);
        for (int c = 0; c < columns.size(); ++c) {
            const QRectF cell(geometry.left[c], y, geometry.width[c], height);
            if (fill.isValid())
                painter.fillRect(cell, fill);
            // Width 0 draws a line one device pixel thin. The pen goes back to black before the
            // text, which would otherwise be grey.
            painter.setPen(QPen(QColor(128, 128, 128), 0));
            painter.drawRect(cell);
            painter.setPen(Qt::black);
            Qt::Alignment align = columns[c].alignment & Qt::AlignHorizontal_Mask;
            // Flipping both bits swaps left and right for a mirrored page; centred columns have
            // neither bit and stay as they are.
            if (layout.rightToLeft && (align & (Qt::AlignLeft | Qt::AlignRight)))
                align ^= (Qt::AlignLeft | Qt::AlignRight);
            DrawCellText(painter, cell.adjusted(pad, 0, -pad, 0), texts.value(c), align,
                         wrapAll || givesWay[c]);
        }
    };
    const double captionHeight = heightOf(captions, boldPrinted, true);

    int pageNumber = 0;
    double y = 0;
    // Beginning the painter has already opened the first page, so newPage is asked from the second
    // on. Leaves `y` just below the captions, where the next row goes.
    const auto startPage = [&]() -> bool {
        if (pageNumber > 0 && !device.newPage())
            return false;
        ++pageNumber;
        painter.setPen(Qt::black);
        const QRectF headerBox(left, mm(device, layout.headerMm), available,
                               top - mm(device, layout.headerMm));
        painter.setFont(headerFont);
        painter.drawText(headerBox, int(Qt::AlignLeft | Qt::AlignTop), layout.headerLeft);
        painter.drawText(headerBox, int(Qt::AlignHCenter | Qt::AlignTop), layout.headerText);
        painter.drawText(headerBox, int(Qt::AlignRight | Qt::AlignTop), layout.headerRight);
        const QRectF footerBox(left, bottom, available, page.height() - mm(device, layout.footerMm) - bottom);
        painter.setFont(footerFont);
        painter.drawText(footerBox, int(Qt::AlignLeft | Qt::AlignBottom), layout.footerLeft);
        painter.drawText(footerBox, int(Qt::AlignHCenter | Qt::AlignBottom), layout.footerText);
        painter.drawText(footerBox, int(Qt::AlignRight | Qt::AlignBottom), layout.footerRight);
        y = top;
        drawRow(y, captionHeight, captions, bold, QColor(255, 234, 234), true);
        y += captionHeight;
        return true;
    };
    // The result can be ignored: the first call does not ask for a new page and so returns true.
    startPage();
    const qint64 total = source.rowCount();
    bool deviceFailed = false;
    const bool complete = source.forEachRow([&](const QStringList &texts, const QVariantList &) {
        const double height = heightOf(texts, metrics, false);
        // A successful startPage has moved `y`, so the row is drawn on the new page with the
        // height already worked out.
        if (y + height > bottom && !startPage()) {
            deviceFailed = true;
            return false;
        }
        drawRow(y, height, texts, body, QColor(), false);
        y += height;
        ++outcome.rows;
        if (progress && outcome.rows % ProgressStep == 0 && !progress(outcome.rows, total)) {
            outcome.cancelled = true;
            return false;
        }
        return true;
    });
    // Totals are left off after a cancel or a failed read, where they would stand under an
    // incomplete list.
    if (complete && !footer.isEmpty()) {
        const double height = heightOf(footer, boldPrinted, false);
        if (y + height > bottom && !startPage())
            deviceFailed = true;
        else
            drawRow(y, height, footer, bold, QColor(255, 255, 159), false);
    }
    // Ending the painter writes the rest of the document; a device that failed says so here.
    if (!painter.end())
        deviceFailed = true;
    outcome.pages = pageNumber;
    return outcome.finishPages(complete, deviceFailed);
}

ExportOutcome WriteGridPdf(const QString &path, const ExportSource &source, const GridPageLayout &layout,
                           const ExportProgress &progress)
{
    return WritePdfFile(path, layout.documentTitle, [&](QPagedPaintDevice &device) {
        return PaintGridPages(device, source, layout, progress);
    });
}

ExportOutcome WritePdfFile(const QString &path, const QString &title,
                           const std::function<ExportOutcome(QPagedPaintDevice &)> &paint)
{
    RemoveExportLeftovers(QFileInfo(path).absolutePath());
    ExportOutcome outcome;
    ExportFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        outcome.error = file.errorString();
        return outcome;
    }
    {
        // The inner block destroys the writer before the file is asked about failures and
        // committed, so whatever it still writes at its end is covered.
        QPdfWriter writer(&file);
        // Set before painting, because PaintGridPages turns points and millimetres into device
        // units with this resolution.
        writer.setResolution(300);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Tovrelt"));
        outcome = paint(writer);
    }
    // The old file is replaced only by a whole new one: every page painted and every byte written.
    if (file.failed()) {
        // A write failure outranks what painting reported, even a cancel, so that the caller gets
        // the file's error.
        outcome.ok = false;
        outcome.cancelled = false;
        outcome.error = file.errorString();
        return outcome;
    }
    if (!outcome.ok)
        return outcome;
    if (!file.commit()) {
        outcome.ok = false;
        outcome.error = file.errorString();
    }
    return outcome;
}

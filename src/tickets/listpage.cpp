/*
 * Lays out and paints the printed dispatch list on a paged device. fromLanguage prepares the
 * captions, and the caller supplies the title, totals and printing time. PaintListPage fixes the
 * column cells once, then pulls rows through a callback, measuring each row before drawing it and
 * starting a new page when it does not fit. The page number and the vertical position are shared
 * by its lambdas, and the outcome collects rows, pages, cancellation and errors.
 */
#include "listpage.h"

#include "gridpages.h"
#include "languagetable.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <array>

namespace {

// Progress is reported once per this many rows: a list of 1200 rows reports at 500 and 1000.
constexpr qint64 ProgressStep = 500;
// Shares of the printable width, in the order of the columns.
constexpr std::array<double, 8> Shares = {0.06, 0.14, 0.15, 0.17, 0.17, 0.13, 0.09, 0.09};

// The suffix goes only onto a text from the language table, because the design texts already carry
// their unit: a table text "Total" becomes "Total KG", while " TOPLAM KG. :" is used as it stands.
QString slotsOr(const LanguageTable &table, std::initializer_list<int> numbers, const char *design,
                const QString &suffix = {})
{
    const QString text = table.join(numbers);
    return text.trimmed().isEmpty() ? QString::fromUtf8(design) : text + suffix;
}

QFont font(double points, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace

// Fills the captions alone; title, countValue, totalValue, printedAt and rightToLeft keep their
// defaults until the caller sets them.
ListPageTexts ListPageTexts::fromLanguage(const LanguageTable &t)
{
    ListPageTexts texts;
    texts.pageNumber = slotsOr(t, {177, 18}, "SAYFA NO :");
    texts.date = slotsOr(t, {22}, "TARİH :");
    texts.time = slotsOr(t, {120}, "SAAT :");
    texts.recordCount = slotsOr(t, {20, 121}, " KAYIT SAYISI :");
    texts.totalKg = slotsOr(t, {37}, " TOPLAM KG. :", QStringLiteral(" KG"));
    // Each column takes its own caption, the one the report grid gives the same values.
    texts.columns = {slotsOr(t, {18}, "NO"),
                     slotsOr(t, {192, 18}, "PLAKA NO"),
                     slotsOr(t, {167, 16}, "MALZEME"),
                     slotsOr(t, {54, 22}, "TARIH"),
                     slotsOr(t, {17}, "MÜŞTERI"),
                     slotsOr(t, {144, 145}, "ÇIKIŞ"),
                     slotsOr(t, {161}, "NET KG.", QStringLiteral(" KG")),
                     slotsOr(t, {138, 18}, "FİŞ NO")};
    return texts;
}

ExportOutcome PaintListPage(QPagedPaintDevice &device, const ListPageTexts &texts,
                            const std::function<bool(const std::function<bool(const ListPageRow &)> &)> &rows,
                            qint64 rowCount, const ExportProgress &progress)
{
    ExportOutcome outcome;
    // The layout margins are zero because the margins are worked out by hand below. It is set
    // before the painter begins so that the first page already has it.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device)) {
        outcome.error = QStringLiteral("Yazıcı başlatılamadı.");
        return outcome;
    }
    // Converts millimetres to device units, with 25.4 mm to the inch: at 300 dpi one millimetre is
    // about 11.8 units and the 12 mm left margin about 142.
    const double dpmm = device.logicalDpiY() / 25.4;
    const double left = 12 * dpmm;
    const double right = device.width() - 10 * dpmm;
    const double top = 10 * dpmm;
    const double bottom = device.height() - 10 * dpmm;
    const double width = right - left;

    const QFont titleFont = font(14, true);
    const QFont labelFont = font(9, false);
    const QFont boldFont = font(9, true);
    const QFont bodyFont = font(8, false);
    const QFont bodyBold = font(8, true);
    // Font metrics are taken for the device, so heights come out in its own units and match what
    // is painted.
    const double line = QFontMetricsF(labelFont, &device).height() * 1.5;
    const double rowHeight = QFontMetricsF(bodyFont, &device).height() * 1.4;

    QList<QRectF> cells;
    {
        double x = 0;
        // The eight shares add up to 1.00, so the cells fill the width exactly; widening one
        // column means narrowing another.
        for (double share : Shares) {
            const double w = share * width;
            // Right to left, the columns are mirrored: the first one ends at the right margin and
            // the following ones go leftwards.
            const double cellLeft = texts.rightToLeft ? right - x - w : left + x;
            cells << QRectF(cellLeft, 0, w, rowHeight);
            x += w;
        }
    }
    // Free text wraps inside its column; numbers, dates and ticket numbers are never cut.
    constexpr std::array<bool, 8> Wraps = {false, false, true, false, true, true, false, false};
    // The height of a row is that of its tallest wrapped cell plus the padding of a normal row,
    // and never less than rowHeight. The 2 units taken off the width match the inset in drawCells,
    // so text is measured at the width it is drawn in.
    const auto heightOf = [&](const QStringList &values, const QFont &font) {
        const QFontMetricsF m(font, &device);
        double h = rowHeight;
        for (int c = 0; c < cells.size(); ++c) {
            if (Wraps[c])
                h = std::max(h, WrappedTextHeight(m, cells[c].width() - 2, values.value(c)) + rowHeight -
                                    m.height());
        }
        // Capped at half the printable height, about 138 mm of the 277 mm on A4, so one very long
        // text cannot outgrow a page.
        return std::min(h, (bottom - top) / 2);
    };
    // The first column has its own font: in the rows the line number is plain and the other cells
    // are bold.
    const auto drawCells = [&](double y, double height, const QStringList &values, const QFont &first,
                               const QFont &others) {
        for (int c = 0; c < cells.size(); ++c) {
            painter.setFont(c == 0 ? first : others);
            const QRectF cell(cells[c].left() + 1, y, cells[c].width() - 2, height);
            DrawCellText(painter, cell, values.value(c), Qt::AlignHCenter, Wraps[c]);
        }
    };

    int page = 0;
    double y = 0;
    const Qt::Alignment leading = texts.rightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    const Qt::Alignment trailing = texts.rightToLeft ? Qt::AlignLeft : Qt::AlignRight;
    const auto startPage = [&]() -> bool {
        // The painter opens the first page itself, so newPage is needed from the second page on.
        // Failing here leaves the page count unchanged.
        if (page > 0 && !device.newPage())
            return false;
        ++page;
        y = top;
        painter.setPen(Qt::black);
        painter.setFont(titleFont);
        const double titleHeight = QFontMetricsF(titleFont, &device).height() * 1.4;
        painter.drawText(QRectF(left, y, width, titleHeight), int(Qt::AlignHCenter | Qt::AlignVCenter),
                         texts.title);
        y += titleHeight;
        painter.setFont(labelFont);
        painter.drawText(QRectF(left, y, width, line), int(leading | Qt::AlignVCenter),
                         texts.pageNumber + u' ' + QString::number(page));
        painter.drawText(QRectF(left, y, width, line), int(trailing | Qt::AlignVCenter),
                         texts.date + u' ' + texts.printedAt.date().toString(QStringLiteral("dd.MM.yyyy")) +
                             QStringLiteral("    ") + texts.time + u' ' +
                             texts.printedAt.time().toString(QStringLiteral("hh:mm:ss")));
        y += line;
        // The count and total are drawn on the first page alone, so later pages have room for one
        // more line of text.
        if (page == 1) {
            painter.setFont(boldFont);
            painter.drawText(QRectF(left, y, width, line), int(leading | Qt::AlignVCenter),
                             texts.recordCount + QStringLiteral("  ") + texts.countValue);
            painter.drawText(QRectF(left, y, width, line), int(trailing | Qt::AlignVCenter),
                             texts.totalKg + u' ' + texts.totalValue);
            y += line;
        }
        painter.drawLine(QPointF(left, y), QPointF(right, y));
        const double captionHeight = heightOf(texts.columns, boldFont);
        drawCells(y, captionHeight, texts.columns, boldFont, boldFont);
        y += captionHeight;
        painter.drawLine(QPointF(left, y), QPointF(right, y));
        return true;
    };
    // Cannot fail, as no new page is requested for page 1. Calling it before the rows gives an
    // empty list its header and captions.
    startPage();
    bool deviceFailed = false;
    QStringList values;
    const bool complete = rows([&](const ListPageRow &row) {
        // The order must match Shares, Wraps and texts.columns, which are all matched by position.
        values = {QString::number(row.number),
                  row.plate,
                  row.product,
                  row.exitDateTime,
                  row.customer,
                  row.destination,
                  row.net,
                  row.ticket};
        // Measured in bold, since the wrapping columns are drawn in bold and could need more lines
        // than plain text would.
        const double height = heightOf(values, bodyBold);
        // startPage also moves y below the new page's captions, so the row that did not fit is
        // drawn there with the height already measured.
        if (y + height > bottom && !startPage()) {
            deviceFailed = true;
            return false;
        }
        drawCells(y, height, values, bodyFont, bodyBold);
        y += height;
        ++outcome.rows;
        // Checked after the row is drawn and counted, so a cancelled outcome includes the row at
        // which it stopped.
        if (progress && outcome.rows % ProgressStep == 0 && !progress(outcome.rows, rowCount)) {
            outcome.cancelled = true;
            return false;
        }
        return true;
    });
    // Ending the painter completes the output, so an error can still appear here after the last
    // row has been drawn.
    if (!painter.end())
        deviceFailed = true;
    outcome.pages = page;
    return outcome.finishPages(complete, deviceFailed);
}

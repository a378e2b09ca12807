#include "gridpages.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>

namespace {

constexpr int MeasuredRows = 200;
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
    double sum = 0;
    for (double w : content)
        sum += w;
    QList<double> widths;
    if (content.isEmpty())
        return widths;
    if (sum <= 0) {
        for (qsizetype i = 0; i < content.size(); ++i)
            widths << available / double(content.size());
        return widths;
    }
    for (double w : content)
        widths << w * available / sum;
    return widths;
}

ExportOutcome PaintGridPages(QPagedPaintDevice &device, const ExportSource &source,
                             const GridPageLayout &layout, const ExportProgress &progress)
{
    ExportOutcome outcome;
    device.setPageLayout(QPageLayout(QPageSize(layout.paper), layout.orientation, QMarginsF(0, 0, 0, 0),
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

    const QFont body = cellFont(layout.cellPointSize);
    const QFont bold = cellFont(layout.cellPointSize, true);
    const QFont headerFont = cellFont(layout.headerPointSize, true);
    const QFont footerFont = cellFont(layout.footerPointSize);
    painter.setFont(body);
    const QFontMetricsF bodyMetrics(body, &device);
    const QFontMetricsF boldMetrics(bold, &device);
    const double pad = bodyMetrics.averageCharWidth() * 0.6;
    const double rowHeight = bodyMetrics.height() * 1.45;

    // Widths from the captions and the first rows' texts.
    const QList<ExportColumn> columns = source.columns();
    QList<double> content;
    for (const ExportColumn &c : columns)
        content << boldMetrics.horizontalAdvance(c.caption) + 2 * pad;
    int measured = 0;
    source.forEachRow([&](const QStringList &texts, const QVariantList &) {
        for (int c = 0; c < columns.size(); ++c)
            content[c] = std::max(content[c], bodyMetrics.horizontalAdvance(texts[c]) + 2 * pad);
        return ++measured < MeasuredRows;
    });
    const ColumnGeometry geometry =
        placeColumns(FitWidths(content, available), left, available, layout.rightToLeft);
    const QStringList footer = source.footer();

    const auto drawRow = [&](double y, const QStringList &texts, const QFont &font, const QColor &fill) {
        painter.setFont(font);
        for (int c = 0; c < columns.size(); ++c) {
            const QRectF cell(geometry.left[c], y, geometry.width[c], rowHeight);
            if (fill.isValid())
                painter.fillRect(cell, fill);
            painter.setPen(QPen(QColor(128, 128, 128), 0));
            painter.drawRect(cell);
            painter.setPen(Qt::black);
            Qt::Alignment align = columns[c].alignment;
            if (layout.rightToLeft && (align & (Qt::AlignLeft | Qt::AlignRight)))
                align ^= (Qt::AlignLeft | Qt::AlignRight);
            const QString text = QFontMetricsF(font, &device)
                                     .elidedText(texts.value(c), Qt::ElideRight, geometry.width[c] - 2 * pad);
            painter.drawText(cell.adjusted(pad, 0, -pad, 0), int(align | Qt::AlignVCenter), text);
        }
    };
    QStringList captions;
    for (const ExportColumn &c : columns)
        captions << c.caption;

    int pageNumber = 0;
    double y = 0;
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
        drawRow(y, captions, bold, QColor(255, 234, 234));
        y += rowHeight;
        return true;
    };
    startPage();
    const qint64 total = source.rowCount();
    bool deviceFailed = false;
    const bool complete = source.forEachRow([&](const QStringList &texts, const QVariantList &) {
        if (y + rowHeight > bottom && !startPage()) {
            deviceFailed = true;
            return false;
        }
        drawRow(y, texts, body, QColor());
        y += rowHeight;
        ++outcome.rows;
        if (progress && outcome.rows % ProgressStep == 0 && !progress(outcome.rows, total)) {
            outcome.cancelled = true;
            return false;
        }
        return true;
    });
    if (complete && !footer.isEmpty()) {
        if (y + rowHeight > bottom && !startPage())
            deviceFailed = true;
        else
            drawRow(y, footer, bold, QColor(255, 255, 159));
    }
    painter.end();
    outcome.pages = pageNumber;
    return outcome.finishPages(complete, deviceFailed);
}

ExportOutcome WriteGridPdf(const QString &path, const ExportSource &source, const GridPageLayout &layout,
                           const ExportProgress &progress)
{
    const QFileInfo target(path);
    const QString partial =
        target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".part");
    ExportOutcome outcome;
    {
        QPdfWriter writer(partial);
        writer.setResolution(300);
        writer.setTitle(layout.documentTitle);
        writer.setCreator(QStringLiteral("Tovrelt"));
        outcome = PaintGridPages(writer, source, layout, progress);
    }
    if (!outcome.ok) {
        QFile::remove(partial);
        return outcome;
    }
    QFile::remove(path);
    if (QFileInfo(partial).size() == 0 || !QFile::rename(partial, path)) {
        QFile::remove(partial);
        outcome.ok = false;
        outcome.error = QStringLiteral("Dosya yazılamadı: ") + path;
    }
    return outcome;
}

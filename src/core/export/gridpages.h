#pragma once

#include "exportsource.h"

#include <QColor>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

class QPagedPaintDevice;

// The page set-up of a printed grid: paper, margins and header/footer distances in millimetres, the
// header and footer texts (centred, and at the left and right edges), and the document's title.
struct GridPageLayout
{
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    QPageSize::PageSizeId paper = QPageSize::A4;
    QMarginsF marginsMm{5.0, 12.7, 5.0, 12.7}; // left, top, right, bottom
    double headerMm = 6.35;                    // from the top edge to the header text
    double footerMm = 6.35;                    // from the bottom edge to the footer text
    QString headerText;
    QString footerText;
    QString headerLeft;
    QString headerRight;
    QString footerLeft;
    QString footerRight;
    double headerPointSize = 8; // bold
    double footerPointSize = 12;
    double cellPointSize = 8;
    QString documentTitle = QStringLiteral("TOVREL");
    bool rightToLeft = false;
};

// Paints the grid onto the pages of a printer or PDF writer: the column captions on every page,
// the rows, the footer totals after the last row, the header and footer texts on every page; the
// columns share the printable width in proportion to their content, so the grid fits the page.
// A grid without rows still prints its captions. The device's page layout is set here.
ExportOutcome PaintGridPages(QPagedPaintDevice &device, const ExportSource &source,
                             const GridPageLayout &layout, const ExportProgress &progress = {});

// The grid as a PDF file (QPdfWriter), put in place only when complete.
ExportOutcome WriteGridPdf(const QString &path, const ExportSource &source, const GridPageLayout &layout,
                           const ExportProgress &progress = {});

// Column widths that fill `available`: in proportion to `content` when it does not fit, with the
// spare width shared out when it does.
QList<double> FitWidths(const QList<double> &content, double available);

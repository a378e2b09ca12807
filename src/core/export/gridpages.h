#pragma once

#include "exportsource.h"

#include <QColor>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

class QFontMetricsF;
class QPagedPaintDevice;
class QPainter;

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

// Free text (left-aligned text columns) gives way on a page: it wraps, while numbers, dates, times
// and ticket numbers keep the width their longest value needs.
bool ColumnGivesWay(const ExportColumn &column);

// How a grid's columns lie on a page: their widths, the orientation (a portrait page too narrow
// for the columns turns to landscape) and the scale of the cell font (below 1 only when the
// columns that keep their width do not fit even across the page).
struct GridColumnFit
{
    QList<double> widths;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double scale = 1.0;
};
GridColumnFit FitGridColumnsToPage(const QList<double> &content, const QList<bool> &givesWay, double minimum,
                                   double portraitWidth, double landscapeWidth,
                                   QPageLayout::Orientation preferred);

// Draws a cell's text in `box`: wrapped when `wrap`, else on one line, drawn smaller when it would
// not fit, so that no character is cut.
void DrawCellText(QPainter &painter, const QRectF &box, const QString &text, Qt::Alignment alignment,
                  bool wrap);
// The height of `text` wrapped into `width`.
double WrappedTextHeight(const QFontMetricsF &metrics, double width, const QString &text);

// Paints a document through `paint` into a PDF file at `path`, put in place only when painting
// succeeded and every byte reached the disk; a file already there stays as it was otherwise.
ExportOutcome WritePdfFile(const QString &path, const QString &title,
                           const std::function<ExportOutcome(QPagedPaintDevice &)> &paint);

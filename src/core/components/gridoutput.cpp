/*
 * Exports a table view to an XLSX, HTML or PDF file, or prints it, and runs the export command
 * around that. GridExport::run settles the path, hands the grid to a GridOutput and opens the
 * written file. The implementation here wraps the grid's SqlGridModel and its visible columns in
 * an export source, which the file writers and the page painter both read. PDF and print share one
 * page layout, so both get the same page settings.
 */
#include "gridoutput.h"
#include "tagopendialog.h"

#include "gridpages.h"
#include "htmlexport.h"
#include "messagedialogs.h"
#include "shellopener.h"
#include "sqlgridmodel.h"
#include "xlsxexport.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableView>

namespace {

GridPageLayout pageLayout(const QTableView *grid, const GridPage &page)
{
    GridPageLayout layout;
    layout.orientation = page.portrait ? QPageLayout::Portrait : QPageLayout::Landscape;
    layout.paper = page.paper;
    // Without given margins the layout keeps its own default.
    if (page.marginsMm)
        layout.marginsMm = *page.marginsMm;
    layout.headerMm = page.headerMm;
    layout.footerMm = page.footerMm;
    layout.headerLeft = page.headerLeft;
    layout.headerText = page.headerCentre;
    layout.headerRight = page.headerRight;
    layout.footerLeft = page.footerLeft;
    layout.footerText = page.footerCentre;
    layout.footerRight = page.footerRight;
    layout.headerPointSize = page.headerPointSize;
    layout.footerPointSize = page.footerPointSize;
    // The reading direction comes from the grid, not from the page settings.
    layout.rightToLeft = grid->layoutDirection() == Qt::RightToLeft;
    return layout;
}

// The grids handed here show a SqlGridModel; its rows are read again from the database in the
// grid's order, so that rows not scrolled to yet are written too.
const SqlGridModel *sqlModel(const QTableView *grid)
{
    // Null for a null grid, a grid without a model and a model of another type alike, so callers
    // need only this one check before they use the grid.
    return grid ? qobject_cast<const SqlGridModel *>(grid->model()) : nullptr;
}

class ExportGridOutput final : public GridOutput
{
public:
    bool write(QTableView *grid, GridFileFormat format, const QString &path, const GridPage &page,
               QString *error) override
    {
        QString ignored;
        // Callers may pass a null `error`; the text then goes to a local string.
        QString &why = error ? *error : ignored;
        const SqlGridModel *model = sqlModel(grid);
        if (model == nullptr) {
            why = QStringLiteral("Dosya yazılamadı: ") + path;
            return false;
        }
        const SqlGridExportSource source(*model, VisibleGridColumns(grid));
        ExportOutcome out;
        switch (format) {
        case GridFileFormat::Xlsx:
            out = WriteXlsx(path, source);
            break;
        case GridFileFormat::Html:
            out = WriteHtml(path, source, QFileInfo(path).completeBaseName(),
                            grid->layoutDirection() == Qt::RightToLeft);
            break;
        case GridFileFormat::Pdf:
            out = WriteGridPdf(path, source, pageLayout(grid, page));
            break;
        }
        // Set on success too, so whatever the caller's string held before is replaced.
        why = out.error;
        return out.ok;
    }

    void print(QTableView *grid, const GridPage &page, bool preview, QWidget *parent) override
    {
        const SqlGridModel *model = sqlModel(grid);
        if (model == nullptr)
            return;
        const SqlGridExportSource source(*model, VisibleGridColumns(grid));
        const GridPageLayout layout = pageLayout(grid, page);
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(layout.documentTitle);
        if (!preview) {
            PaintGridPages(printer, source, layout);
            return;
        }
        QPrintPreviewDialog dialog(&printer, parent);
        // The preview asks for its pages again whenever its settings change, so painting must be
        // repeatable. The lambda holds `source` and `layout` by reference, which works because
        // exec() blocks until the dialog closes, while both are still alive.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&source, &layout](QPrinter *p) { PaintGridPages(*p, source, layout); });
        dialog.exec();
    }
};

QString extensionOf(GridFileFormat format)
{
    switch (format) {
    case GridFileFormat::Xlsx:
        return QStringLiteral(".xlsx");
    case GridFileFormat::Html:
        return QStringLiteral(".html");
    case GridFileFormat::Pdf:
        break;
    }
    return QStringLiteral(".pdf");
}

// "Text|*.ext" to Qt's "Text (*.ext)".

} // namespace

QList<int> VisibleGridColumns(const QTableView *grid)
{
    QList<int> columns;
    const QHeaderView *header = grid->horizontalHeader();
    // Walks the positions on screen and collects model columns: with column 2 dragged to the front
    // of 0, 1, 2 and column 1 hidden, the result is 2, 0.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            columns << logical;
    }
    return columns;
}

GridOutput &DefaultGridOutput()
{
    static ExportGridOutput output;
    return output;
}

QString ExportFileName(const QString &chosen, GridFileFormat format)
{
    const QString name = chosen.trimmed();
    return name.isEmpty() ? name : WithExtension(name, extensionOf(format));
}

QString ExportFilter(GridFileFormat format)
{
    switch (format) {
    case GridFileFormat::Xlsx:
        return QStringLiteral("Excel ( XLSX Format )|*.xlsx");
    case GridFileFormat::Html:
        return QStringLiteral("internet ( html Format )|*.html");
    case GridFileFormat::Pdf:
        break;
    }
    return QStringLiteral("Dokuman ( PDF Format )|*.pdf");
}

QString ExportNameMissingMessage()
{
    return QStringLiteral("Dosya Ismi Verilmedi\r\nKayit Edemiyor");
}

QString GridExport::run(QWidget *window, QTableView *grid, GridOutput &output, ShellOpener &opener,
                        const AskName &ask) const
{
    const QString filter = ExportFilter(format);
    std::optional<QString> chosen;
    if (ask) {
        chosen = ask(folder, proposed, filter);
    } else {
        QDir().mkpath(folder);
        // A null name means cancelled and ends the export silently. An empty but non-null name
        // goes on and is refused below with a message.
        if (const QString name = ChooseSaveFile(window, folder, filter, proposed); !name.isNull())
            chosen = name;
    }
    if (!chosen)
        return {};
    const QString path = ExportFileName(*chosen, format);
    // A blank name, or the bare extension the dialog proposed, names no file.
    if (path.isEmpty() || QFileInfo(path).isDir() || QFileInfo(path).completeBaseName().trimmed().isEmpty()) {
        // For example, ".xlsx" already ends in its extension and stays as it is, but its base name
        // is empty, so it is refused. An existing folder's path is refused too.
        ShowPlainMessage(ExportNameMissingMessage(), window);
        return {};
    }
    QWidget *top = window ? window->window() : nullptr;
    const QString caption = top ? top->windowTitle() : QString();
    if (top && !busyCaption.isEmpty())
        top->setWindowTitle(busyCaption);
    // Override cursors stack, so this one needs its matching restore; keep early returns out of
    // the stretch between them.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool ok = output.write(grid, format, path, page, &error);
    QApplication::restoreOverrideCursor();
    // The caption goes back before the result is looked at, so a failure message appears over the
    // window's usual title.
    if (top && !busyCaption.isEmpty())
        top->setWindowTitle(caption);
    if (!ok) {
        ShowPlainMessage(error, window);
        return {};
    }
    // `output` may be any GridOutput, and one that reports success without creating a file opens
    // nothing; the path is still returned.
    if (QFileInfo::exists(path))
        opener.openFile(path);
    return path;
}

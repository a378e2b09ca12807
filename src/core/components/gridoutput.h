#pragma once

#include <QList>
#include <QMarginsF>
#include <QPageSize>
#include <QString>
#include <functional>
#include <optional>

class QTableView;
class QWidget;
class ShellOpener;

enum class GridFileFormat
{
    Xlsx,
    Html,
    Pdf,
};

// The page of a printed grid or of its PDF: orientation, paper, margins and the six texts of the
// page header and footer.
struct GridPage
{
    bool portrait = false;
    QPageSize::PageSizeId paper = QPageSize::A4;
    std::optional<QMarginsF> marginsMm; // the printer's own margins when not given
    double headerMm = 6.35;             // distance of the header from the top edge
    double footerMm = 6.35;             // distance of the footer from the bottom edge
    QString headerLeft;
    QString headerCentre;
    QString headerRight;
    QString footerLeft;
    QString footerCentre;
    QString footerRight;
    int headerPointSize = 12;
    int footerPointSize = 12;
};

// Writes and prints what a grid shows: every row of its model (read to the end), the visible
// columns in their order, the header captions and the footer totals. Windows are handed one.
class GridOutput
{
public:
    virtual ~GridOutput() = default;
    // False with `error` set when the file could not be written.
    virtual bool write(QTableView *grid, GridFileFormat format, const QString &path, const GridPage &page,
                       QString *error) = 0;
    // Prints at once on the current printer, or shows a modal print preview first.
    virtual void print(QTableView *grid, const GridPage &page, bool preview, QWidget *parent) = 0;
};

// The program's grid output: the shared grid exports and printed grid pages over a grid that shows
// a SqlGridModel, its rows read again from the database.
GridOutput &DefaultGridOutput();

// The model columns a grid shows, in the order it shows them.
QList<int> VisibleGridColumns(const QTableView *grid);

// The name an export writes: the chosen name with its format's extension added only when the
// name does not end in it already; empty when the chosen name is blank.
QString ExportFileName(const QString &chosen, GridFileFormat format);
// The save dialog's filter of a format ("Excel ( XLSX Format )|*.xlsx" in the Parts' notation).
QString ExportFilter(GridFileFormat format);
// What a blank name is refused with.
QString ExportNameMissingMessage();

// One export command of a window: asks for the name, writes the grid and opens the written file.
struct GridExport
{
    // The save dialog: folder, proposed name and filter in, the chosen path out (nullopt: cancelled).
    using AskName = std::function<std::optional<QString>(const QString &folder, const QString &proposed,
                                                         const QString &filter)>;

    GridFileFormat format = GridFileFormat::Xlsx;
    QString folder;      // where the dialog starts (`<FileRegD>/Temp`)
    QString proposed;    // the name it proposes
    QString busyCaption; // the window's caption while writing; empty keeps it
    GridPage page;       // for the PDF

    // Returns the path written, or empty (cancelled, refused or failed; the operator was told).
    QString run(QWidget *window, QTableView *grid, GridOutput &output, ShellOpener &opener,
                const AskName &ask = {}) const;
};

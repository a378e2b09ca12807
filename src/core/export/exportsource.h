#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <Qt>
#include <functional>

class SqlGridModel;

// How an exported cell is written: as its text, or as a number that spreadsheets can count with.
enum class ExportCellKind
{
    Text,
    Number,
};

// One column of an export or a print, as the grid shows it.
struct ExportColumn
{
    QString caption;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    ExportCellKind kind = ExportCellKind::Text;
    QString numberFormat; // spreadsheet number format of a Number column ("0.000")
    // A weight: grouped, with as many decimals as each value has (a format per value).
    bool decimalsFromValue = false;
};

// Called now and then while rows are written; returning false cancels the work.
using ExportProgress = std::function<bool(qint64 done, qint64 total)>;

// What an export, a print or a PDF came to.
struct ExportOutcome
{
    bool ok = false;
    bool cancelled = false;
    QString error; // in the operator's words, empty after success or a cancel
    qint64 rows = 0;
    int pages = 0;          // prints and PDFs
    bool landscape = false; // pages printed across

    // Ends a paged print: success when every row was read and every page written, otherwise the
    // operator's words for what stopped it (nothing more after a cancel).
    ExportOutcome &finishPages(bool rowsComplete, bool deviceFailed);
};

// The rows a grid export or print writes: its columns, its footer and a walk over its rows that
// need not keep them in memory, so that a year of dispatches exports in constant memory.
class ExportSource
{
public:
    virtual ~ExportSource() = default;
    virtual QList<ExportColumn> columns() const = 0;
    // The number of rows the walk will visit (for progress), or -1 when unknown.
    virtual qint64 rowCount() const = 0;
    // The footer texts under the columns (totals); empty for none.
    virtual QStringList footer() const { return {}; }
    // The footer's counts and sums as numbers (double), in the columns of footer(); other entries
    // null. A spreadsheet writes these as numbers.
    virtual QVariantList footerValues() const { return {}; }
    // Visits each row: the texts as the grid shows them, and the values, a number (double) for a
    // Number column or a number stored as one, and the text for the others. `visit` returns false to stop;
    // false when the walk did not reach the end. Without `numberTexts` the texts of Number columns may be
    // left empty (a spreadsheet writes their values).
    using RowVisitor = std::function<bool(const QStringList &texts, const QVariantList &values)>;
    virtual bool forEachRow(const RowVisitor &visit, bool numberTexts = true) const = 0;
};

// The visible columns of a grid model, in the order given (the view's order), as it is filtered
// and sorted now, read again from the database as the export walks.
class SqlGridExportSource final : public ExportSource
{
public:
    SqlGridExportSource(const SqlGridModel &model, QList<int> columns);

    QList<ExportColumn> columns() const override;
    qint64 rowCount() const override;
    QStringList footer() const override;
    QVariantList footerValues() const override;
    bool forEachRow(const RowVisitor &visit, bool numberTexts = true) const override;

private:
    const SqlGridModel &m_model;
    QList<int> m_columns;
};

// A file name with its extension: `extension` (".html") is appended unless the name already ends
// with it in any letter case.
QString WithExtension(const QString &fileName, const QString &extension);

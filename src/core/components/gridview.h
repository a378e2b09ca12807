#pragma once

#include <QColor>
#include <QHeaderView>
#include <QPointer>

class QAbstractItemModel;
class QTableView;
class SqlGridModel;

// Colours of a data grid: rows, alternate rows and the column headers.
struct GridLook
{
    QColor row = QColor(Qt::white);
    QColor alternateRow = QColor(255, 255, 190); // pale yellow
    QColor headerBackground = QColor(0, 0, 128);
    QColor headerText = QColor(Qt::white);
};

// A read-only grid of whole-row selection in the given colours; the operator sorts by clicking a
// column header (the model sorts, in SQL for a grid model).
void SetupGridView(QTableView *view, const GridLook &look = {});
// Shows a grid model in the view the way every grid looks: SetupGridView, cells of the language's
// direction, and the footer row of totals right under the grid (returned).
class GridFooterView;
GridFooterView *ShowGrid(QTableView *view, SqlGridModel *model, const QString &dilName,
                         const GridLook &look = {});
// Shows or hides a column; its footer follows.
void SetGridColumnVisible(QTableView *view, int column, bool visible);
// Spreads the visible columns over the grid's width in proportion to their content's width, less
// `margin` pixels each (FitColumnWidths).
void FitGridColumns(QTableView *view, int margin = 3);

// The footer row of totals under a grid: a header over a footer model (GridFooterModel) whose
// sections follow the grid's columns in size, order, visibility, scrolling and direction.
class GridFooterView final : public QHeaderView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridFooterView)

public:
    GridFooterView(QTableView *grid, QAbstractItemModel *footerModel, QWidget *parent = nullptr);

    // Puts a footer right under the grid in the grid's box layout (or parentless when it has none).
    static GridFooterView *attachBelow(QTableView *grid, QAbstractItemModel *footerModel,
                                       const GridLook &look = {});

    // Takes over the grid's column sizes, order, hidden columns, scroll offset and side margins.
    void follow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QTableView> m_grid;
};

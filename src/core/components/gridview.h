#pragma once

#include <QColor>
#include <QHeaderView>
#include <QPointer>

class QAbstractItemModel;
class QLineEdit;
class QMenu;
class QPushButton;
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
// column header (the model sorts, in SQL for a grid model). The header has the column menu
// (CreateGridHeaderMenu), Ctrl+F opens the find panel, and an empty grid says so; every text is
// the grid texts' of the language set last.
void SetupGridView(QTableView *view, const GridLook &look = {});
// The column header's menu for `column`: sort ascending / descending, clear sorting, hide the
// column, the hidden columns to show again, best fit (this column, every column) and the find panel.
QMenu *CreateGridHeaderMenu(QTableView *view, int column, QWidget *parent = nullptr);
class GridFindPanel;
// Shows the find panel right above the grid, made the first time; null when the grid has no parent.
GridFindPanel *ShowGridFindPanel(QTableView *view);
// Shows a grid model in the view the way every grid looks: SetupGridView, cells of the language's
// direction, and the footer row of totals right under the grid (returned).
class GridFooterView;
GridFooterView *ShowGrid(QTableView *view, SqlGridModel *model, const QString &dilName,
                         const GridLook &look = {});
// Shows or hides a column; its footer follows.
void SetGridColumnVisible(QTableView *view, int column, bool visible);
// Spreads the visible columns over the grid's width in proportion to their content's width, less
// `margin` pixels each (FitColumnWidths). When their content is wider than the grid, free text
// (left-aligned columns) gives way and the other columns keep what their values need.
void FitGridColumns(QTableView *view, int margin = 3);

// The find box of a grid with its Find and Clear buttons: Find narrows the grid's rows to those
// holding the text (SqlGridModel::setFindText, a bound value), Clear shows them all again.
class GridFindPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridFindPanel)

public:
    explicit GridFindPanel(QTableView *grid, QWidget *parent = nullptr);

    QLineEdit *findBox() const { return m_box; }
    QPushButton *findButton() const { return m_find; }
    QPushButton *clearButton() const { return m_clear; }

    void find();
    void clear();
    // Takes the grid texts of the language set last.
    void retext();

protected:
    bool event(QEvent *event) override;

private:
    QPointer<QTableView> m_grid;
    QLineEdit *m_box = nullptr;
    QPushButton *m_find = nullptr;
    QPushButton *m_clear = nullptr;
};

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

#pragma once

#include <QColor>
#include <QHeaderView>
#include <QPointer>

#include "gridquery.h"

class QAbstractItemModel;
class QLabel;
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
    // The filter row under the headers (GridFilterHeader): one box per column.
    bool filterRow = false;
};

// A read-only grid of whole-row selection in the given colours; the operator sorts by clicking a
// column header (the model sorts, in SQL for a grid model). The header has the column menu
// (CreateGridHeaderMenu), Ctrl+F opens the find panel, and an empty grid says so; every text is
// the grid texts' of the grid's language (SetGridLanguage), else of the language set last.
void SetupGridView(QTableView *view, const GridLook &look = {});
// The language of a grid's own texts (menus, filter row, find panel, navigator, empty grid),
// whatever language another window set last. ShowGrid sets the language it is given.
void SetGridLanguage(QTableView *view, const QString &dilName);
// A grid text in the grid's language.
QString GridTextOf(const QTableView *view, const char *identifier);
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
// The grid's navigator under its footer (GridNavigator), made the first time; null when the grid
// is in no box layout.
class GridNavigator;
GridNavigator *ShowGridNavigator(QTableView *view);
// The row indicator at the rows' start: a mark at the current row; rows can be made taller there.
void ShowGridRowIndicator(QTableView *view, const GridLook &look = {});
// Shows or hides a column; its footer follows.
void SetGridColumnVisible(QTableView *view, int column, bool visible);
// The first column on screen (in the header's order), 0 when none is shown: where a row is made
// current so that the grid shows it.
int FirstShownColumn(const QTableView *view);
// Spreads the visible columns over the grid's width in proportion to their content's width, less
// `margin` pixels each (FitColumnWidths). When their content is wider than the grid, free text
// (left-aligned columns) gives way and the other columns keep what their values need; captions
// that do not fit on one line go over more (GridHeader). No column is
// narrower than its caption or its footer total.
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
// sections follow the grid's columns in size, order, visibility, scrolling and direction. A column
// narrower than its footer's text is widened to it, so a total is always shown whole.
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
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    QPointer<QTableView> m_grid;
};

// The column header every grid shows: when FitGridColumns finds the grid too narrow for its
// captions on one line, each caption goes over up to MaxCaptionLines lines, split at blanks so
// that its widest line is the narrowest it can be.
class GridHeader : public QHeaderView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridHeader)

public:
    static constexpr int MaxCaptionLines = 3;

    explicit GridHeader(QTableView *grid);

    void setCaptionLines(int lines);
    int captionLines() const { return m_lines; }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override;

private:
    QString shownCaption(int logicalIndex) const;

    int m_lines = 1;
};

// The column header with the filter row under it: one box per column that follows the column's
// place, width, visibility, scrolling and direction. A text column's box finds the rows that
// contain the text; a number or date column's box compares with an operator (=, <, <=, >, >=,
// between, named in the grid's language). A box applies when Enter is pressed or it is left;
// the condition runs in SQL (SqlGridModel::setColumnFilter), a wrong number or date is marked
// and not applied.
class GridFilterHeader final : public GridHeader
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridFilterHeader)

public:
    explicit GridFilterHeader(QTableView *grid);
    ~GridFilterHeader() override;

    // The box of a column (a line edit for text; for numbers and dates a widget holding the
    // operator button "operator" and the line edits "value" and "upTo").
    QWidget *filterBox(int column) const { return m_boxes.value(column); }
    int filterRowHeight() const;
    // Chooses a number or date column's operator (as its menu does) and applies the box.
    void setOperator(int column, GridFilterOperator op);
    // Reads every box into the model again.
    void applyBox(int column);
    void retext();

    QSize sizeHint() const override;
    void setModel(QAbstractItemModel *model) override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void rebuild();
    void place();
    void modelFiltersChanged();
    bool inFilterRow(const QPoint &at) const;

    QPointer<QTableView> m_grid;
    QList<QWidget *> m_boxes;
    QList<GridFilterOperator> m_operators;
};

// The navigator under a grid: first, previous page, previous, next, next page and last row, and
// the record panel ("3 of 120" in the grid texts' words) for the current row of every matching row.
class GridNavigator final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridNavigator)

public:
    explicit GridNavigator(QTableView *grid, QWidget *parent = nullptr);

    enum Button
    {
        First,
        PriorPage,
        Prior,
        Next,
        NextPage,
        Last,
    };
    QPushButton *button(Button b) const { return m_buttons.value(int(b)); }
    QString recordText() const;
    void go(Button b);

protected:
    bool event(QEvent *event) override;

private:
    void update();

    QPointer<QTableView> m_grid;
    QList<QPushButton *> m_buttons;
    QLabel *m_record = nullptr;
};

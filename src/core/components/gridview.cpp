#include "gridview.h"

#include "gridfootermodel.h"
#include "languagecodes.h"
#include "layoutrules.h"
#include "sqlgridmodel.h"

#include <QBoxLayout>
#include <QEvent>
#include <QScrollBar>
#include <QTableView>

namespace {

QString headerStyle(const GridLook &look)
{
    return QStringLiteral("QHeaderView::section { background-color: %1; color: %2; font-weight: bold; "
                          "border: 1px solid %3; padding: 2px 4px; }")
        .arg(look.headerBackground.name(), look.headerText.name(), look.headerBackground.darker(130).name());
}

} // namespace

void SetupGridView(QTableView *view, const GridLook &look)
{
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->hide();
    view->setAlternatingRowColors(true);
    QPalette p = view->palette();
    p.setColor(QPalette::Base, look.row);
    p.setColor(QPalette::AlternateBase, look.alternateRow);
    view->setPalette(p);
    view->horizontalHeader()->setStyleSheet(headerStyle(look));
    view->horizontalHeader()->setHighlightSections(false);
    // The rows keep the query's own order until the operator clicks a column.
    view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    view->setSortingEnabled(true);
}

GridFooterView *ShowGrid(QTableView *view, SqlGridModel *model, const QString &dilName, const GridLook &look)
{
    model->setRightToLeft(IsRightToLeftLanguage(dilName));
    view->setModel(model);
    SetupGridView(view, look);
    return GridFooterView::attachBelow(view, new GridFooterModel(model, view), look);
}

void SetGridColumnVisible(QTableView *view, int column, bool visible)
{
    view->setColumnHidden(column, !visible);
}

void FitGridColumns(QTableView *view, int margin)
{
    QHeaderView *header = view->horizontalHeader();
    QList<int> columns;
    QList<int> content;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        columns << c;
        // The content width as any item view measures it (the table view hides that call).
        const QAbstractItemView *items = view;
        content << std::max(items->sizeHintForColumn(c), header->sectionSizeHint(c));
    }
    const QList<int> widths = FitColumnWidths(content, view->viewport()->width(), margin);
    for (int i = 0; i < columns.size(); ++i)
        header->resizeSection(columns[i], widths[i]);
}

GridFooterView::GridFooterView(QTableView *grid, QAbstractItemModel *footerModel, QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent), m_grid(grid)
{
    setObjectName(grid->objectName() + QStringLiteral("_Footer"));
    setModel(footerModel);
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
    setStretchLastSection(false);
    setSectionResizeMode(QHeaderView::Fixed);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); // one row, however tall the window

    QHeaderView *header = grid->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, &GridFooterView::follow);
    connect(header, &QHeaderView::sectionMoved, this, &GridFooterView::follow);
    connect(header, &QHeaderView::geometriesChanged, this, &GridFooterView::follow);
    connect(header, &QHeaderView::sectionCountChanged, this, &GridFooterView::follow);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &GridFooterView::follow);
    connect(footerModel, &QAbstractItemModel::modelReset, this, &GridFooterView::follow);
    grid->installEventFilter(this);
    grid->verticalScrollBar()->installEventFilter(this);
    follow();
}

GridFooterView *GridFooterView::attachBelow(QTableView *grid, QAbstractItemModel *footerModel,
                                            const GridLook &look)
{
    auto *footer = new GridFooterView(grid, footerModel, grid->parentWidget());
    footer->setStyleSheet(headerStyle(look));
    if (grid->parentWidget() != nullptr) {
        if (auto *box = qobject_cast<QBoxLayout *>(grid->parentWidget()->layout())) {
            const int at = box->indexOf(grid);
            if (at >= 0)
                box->insertWidget(at + 1, footer);
        }
    }
    return footer;
}

void GridFooterView::follow()
{
    if (!m_grid)
        return;
    QHeaderView *header = m_grid->horizontalHeader();
    const int n = std::min(count(), header->count());
    for (int logical = 0; logical < n; ++logical) {
        const bool hidden = header->isSectionHidden(logical);
        if (isSectionHidden(logical) != hidden)
            setSectionHidden(logical, hidden);
        if (!hidden && sectionSize(logical) != header->sectionSize(logical))
            resizeSection(logical, header->sectionSize(logical));
        const int visual = header->visualIndex(logical);
        if (visualIndex(logical) != visual && visual >= 0)
            moveSection(visualIndex(logical), visual);
    }
    // The footer's sections start where the grid's viewport starts and end where it ends.
    const int frame = m_grid->frameWidth();
    const int leading =
        frame + (m_grid->verticalHeader()->isVisible() ? m_grid->verticalHeader()->width() : 0);
    const int trailing =
        frame + (m_grid->verticalScrollBar()->isVisible() ? m_grid->verticalScrollBar()->width() : 0);
    // Viewport margins are not mirrored: right to left, the scroll bar's side is the left one.
    if (isRightToLeft())
        setViewportMargins(trailing, 0, leading, 0);
    else
        setViewportMargins(leading, 0, trailing, 0);
    setOffset(header->offset());
    if (header->height() > 0 && height() != header->height())
        setFixedHeight(header->height());
}

bool GridFooterView::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::LayoutDirectionChange:
        follow();
        break;
    default:
        break;
    }
    return QHeaderView::eventFilter(watched, event);
}

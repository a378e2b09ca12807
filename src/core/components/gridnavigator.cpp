/*
 * Adds two things to a grid: a narrow header at the rows' start that marks the current row, and a
 * bar of buttons with a record text for moving through the rows. The bar keeps no position of its
 * own: `go` moves the grid's current index, the selection model reports the new row, and `update`
 * reads index and count back into the text and the buttons. Both are connected to the model and
 * selection model the view has when they are made, so the model must be set first.
 */
#include "gridview.h"

#include "sqlgridmodel.h"

#include <QBoxLayout>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTableView>

namespace {

// The row indicator: a header at the rows' start, empty but for a mark at the current row.
class GridRowIndicator final : public QHeaderView
{
public:
    GridRowIndicator(QTableView *grid, const GridLook &look)
        : QHeaderView(Qt::Vertical, grid), m_grid(grid), m_look(look)
    {
        setObjectName(grid->objectName() + QStringLiteral("_Indicator"));
        setSectionsClickable(false);
        setHighlightSections(false);
        setSectionResizeMode(QHeaderView::Interactive); // rows can be made taller
    }

    // The width is fixed, whatever the row numbers would need, as none are drawn.
    QSize sizeHint() const override { return {14, QHeaderView::sizeHint().height()}; }

    void follow(QItemSelectionModel *selection)
    {
        // The viewport is the context object, so the connection ends with it. All of it is
        // repainted, because the mark must go from the old row as well as appear in the new one.
        if (selection != nullptr)
            connect(selection, &QItemSelectionModel::currentRowChanged, viewport(),
                    [this] { viewport()->update(); });
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        painter->save();
        painter->fillRect(rect, m_look.headerBackground);
        painter->setPen(m_look.headerBackground.darker(130));
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        if (m_grid && m_grid->currentIndex().isValid() && m_grid->currentIndex().row() == logicalIndex) {
            // A small triangle pointing into the row, from whichever side the rows start.
            const int h = std::min(rect.height(), rect.width()) / 2;
            // A section 14 wide and 24 high gives h = 7, so the mark reaches 3 to each side of the
            // centre and 3 up and down. Right to left, `dir` is -1 and the point changes sides.
            const QPoint c = rect.center();
            const int dir = isRightToLeft() ? -1 : 1;
            QPainterPath mark;
            mark.moveTo(c.x() - dir * h / 2, c.y() - h / 2);
            mark.lineTo(c.x() + dir * h / 2, c.y());
            mark.lineTo(c.x() - dir * h / 2, c.y() + h / 2);
            mark.closeSubpath();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->fillPath(mark, m_look.headerText);
        }
        painter->restore();
    }

private:
    QPointer<QTableView> m_grid;
    GridLook m_look;
};

// The mask "[RecordIndex] / [RecordCount]" with 3 and 120 gives "3 / 120"; a mask without these
// marks comes back unchanged.
QString maskText(QString mask, qint64 index, qint64 count)
{
    mask.replace(QStringLiteral("[RecordIndex]"), QString::number(index));
    mask.replace(QStringLiteral("[RecordCount]"), QString::number(count));
    return mask;
}

} // namespace

void ShowGridRowIndicator(QTableView *view, const GridLook &look)
{
    auto *indicator = new GridRowIndicator(view, look);
    view->setVerticalHeader(indicator);
    // Row heights belong to the vertical header, so they are set on the new one, after it is in
    // place. A font height of 16 gives rows of 24.
    indicator->setDefaultSectionSize(view->fontMetrics().height() + 8);
    indicator->follow(view->selectionModel());
    indicator->show();
}

// Needs a view that sits directly in its parent's box layout; otherwise nothing is made and the
// result is null.
GridNavigator *ShowGridNavigator(QTableView *view)
{
    QWidget *parent = view->parentWidget();
    auto *box = parent != nullptr ? qobject_cast<QBoxLayout *>(parent->layout()) : nullptr;
    if (box == nullptr || box->indexOf(view) < 0)
        return nullptr;
    // A second call gives back the first navigator. It is found by name, so grids under one parent
    // need different object names.
    if (auto *existing =
            parent->findChild<GridNavigator *>(view->objectName() + QStringLiteral("_Navigator")))
        return existing;
    auto *navigator = new GridNavigator(view, parent);
    // Under the footer when the grid has one.
    int at = box->indexOf(view) + 1;
    if (QWidget *footer = parent->findChild<QWidget *>(view->objectName() + QStringLiteral("_Footer"));
        footer != nullptr && box->indexOf(footer) >= 0)
        at = box->indexOf(footer) + 1;
    // With the grid at position 1 and its footer at 2 the navigator goes in at 3, without a footer
    // at 2.
    box->insertWidget(at, navigator);
    return navigator;
}

GridNavigator::GridNavigator(QTableView *grid, QWidget *parent)
    : QWidget(parent), m_grid(grid), m_record(new QLabel(this))
{
    setObjectName(grid->objectName() + QStringLiteral("_Navigator"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(1);
    // `update` uses the Button values as indexes into `m_buttons` and into its texts, so they must
    // start at 0 and the buttons must be added in that order.
    for (int b = First; b <= Last; ++b) {
        auto *button = new QPushButton(this);
        button->setObjectName(QStringLiteral("navigator%1").arg(b));
        // A click leaves the keyboard focus where it was, for instance in the grid.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("MMM")) + 8);
        connect(button, &QPushButton::clicked, this, [this, b] { go(Button(b)); });
        m_buttons << button;
        row->addWidget(button);
    }
    m_record->setObjectName(QStringLiteral("recordPanel"));
    m_record->setMargin(4);
    row->addWidget(m_record);
    row->addStretch(1);
    if (QAbstractItemModel *model = grid->model()) {
        connect(model, &QAbstractItemModel::modelReset, this, &GridNavigator::update);
        connect(model, &QAbstractItemModel::layoutChanged, this, &GridNavigator::update);
        connect(model, &QAbstractItemModel::rowsInserted, this, &GridNavigator::update);
        if (auto *sql = qobject_cast<SqlGridModel *>(model))
            connect(sql, &SqlGridModel::totalsChanged, this, &GridNavigator::update);
    }
    if (grid->selectionModel() != nullptr)
        connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                &GridNavigator::update);
    update();
}

QString GridNavigator::recordText() const
{
    return m_record->text();
}

void GridNavigator::go(Button b)
{
    if (!m_grid || m_grid->model() == nullptr)
        return;
    QAbstractItemModel *model = m_grid->model();
    // This is -1 when no row is current: Next then aims at row 0, and Prior at -2, which the clamp
    // below brings to 0.
    const int current = m_grid->currentIndex().row();
    // The rows that fit by the default row height: a viewport 400 high with rows of 24 gives 16.
    // The inner limit prevents a division by zero, the outer one keeps a page at one row or more
    // in a very low grid.
    const int page = std::max(1, m_grid->viewport()->height() /
                                     std::max(1, m_grid->verticalHeader()->defaultSectionSize()));
    int target = current;
    switch (b) {
    case First:
        target = 0;
        break;
    case PriorPage:
        target = current - page;
        break;
    case Prior:
        target = current - 1;
        break;
    case Next:
        target = current + 1;
        break;
    case NextPage:
        target = current + page;
        break;
    case Last:
        // The last row is read in: the rows arrive a page at a time.
        while (model->canFetchMore({}))
            model->fetchMore({});
        target = model->rowCount() - 1;
        break;
    }
    // From row 90 a page of 16 aims at 106; with 100 rows loaded, more are read until row 106 is
    // there or the model has no more.
    while (target >= model->rowCount() && model->canFetchMore({}))
        model->fetchMore({});
    target = std::clamp(target, 0, model->rowCount() - 1);
    if (target < 0)
        return;
    // The current column is kept, so moving between rows does not shift the view sideways. A
    // hidden column gives way to the next visible one on its right; the search ends at the last
    // column, hidden or not.
    int column = m_grid->currentIndex().isValid() ? m_grid->currentIndex().column() : 0;
    while (column < model->columnCount() - 1 && m_grid->isColumnHidden(column))
        ++column;
    m_grid->setCurrentIndex(model->index(target, column));
    m_grid->scrollTo(m_grid->currentIndex());
}

// Hides QWidget::update: a plain `update()` in this class refreshes text and buttons and is not a
// request to repaint.
void GridNavigator::update()
{
    if (!m_grid || m_grid->model() == nullptr)
        return;
    const QAbstractItemModel *model = m_grid->model();
    const auto *sql = qobject_cast<const SqlGridModel *>(model);
    // The row count of a model that loads by pages covers only what has been read so far, so an
    // SqlGridModel is asked for its own total.
    const qint64 count = sql != nullptr ? sql->matchingRows() : model->rowCount();
    const int current = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : -1;
    // Rows count from 0 and the text from 1; 0 is shown when no row is current.
    m_record->setText(maskText(GridTextOf(m_grid, "scxGridLayoutViewRecordCaptionDefaultMask"),
                               current < 0 ? 0 : current + 1, count));
    // At row 4 of 5, 4 + 1 >= 5 turns the forward buttons off. Without a current row the back
    // buttons are off, but the forward ones stay on while there are rows, so that they can lead
    // into the grid.
    const bool atStart = current <= 0;
    const bool atEnd = current < 0 ? count == 0 : current + 1 >= count;
    m_buttons[First]->setEnabled(!atStart);
    m_buttons[PriorPage]->setEnabled(!atStart);
    m_buttons[Prior]->setEnabled(!atStart);
    m_buttons[Next]->setEnabled(!atEnd);
    m_buttons[NextPage]->setEnabled(!atEnd);
    m_buttons[Last]->setEnabled(!atEnd);
    // Arrows point the way the rows are read: mirrored right to left. The texts are shown as
    // written (a left-to-right mark first), whatever the button's direction.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QString back = rtl ? QStringLiteral("\u25B6") : QStringLiteral("\u25C0");
    const QString ahead = rtl ? QStringLiteral("\u25C0") : QStringLiteral("\u25B6");
    const QString bar = QStringLiteral("|");
    // The order follows Button, First to Last. The bar stands on the side where the rows end in
    // that direction: for First it is left of the arrow left to right, and right of it right to
    // left.
    const QString texts[] = {rtl ? back + bar : bar + back,  back + back, back, ahead, ahead + ahead,
                             rtl ? bar + ahead : ahead + bar};
    for (int b = First; b <= Last; ++b)
        m_buttons[b]->setText(QChar(0x200E) + texts[b]);
}

bool GridNavigator::event(QEvent *event)
{
    // The base class handles the event first; then a new direction swaps the arrows, and showing
    // the bar brings it up to date.
    const bool done = QWidget::event(event);
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::Show)
        update();
    return done;
}

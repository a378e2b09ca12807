/*
 * Adds a row of filter boxes under a grid's captions and turns what is typed there into column
 * conditions on its SqlGridModel. `rebuild` makes one box per column: a plain edit for text, an
 * operator button with two edits for other kinds. `applyBox` parses a box and hands the model a
 * condition that differs from the one it holds; `modelFiltersChanged` is the way back and empties
 * boxes whose condition is gone. `m_boxes` and `m_operators` run in parallel by logical column,
 * and `place` keeps each box under its caption.
 */
#include "gridview.h"

#include "gridfilters.h"
#include "sqlgridmodel.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>

namespace {

struct OperatorText
{
    GridFilterOperator op;
    const char *symbol;
    const char *identifier;
};

const OperatorText Operators[] = {
    {GridFilterOperator::Equal, "=", "cxSFilterOperatorEqual"},
    {GridFilterOperator::Less, "<", "cxSFilterOperatorLess"},
    {GridFilterOperator::LessEqual, "<=", "cxSFilterOperatorLessEqual"},
    {GridFilterOperator::Greater, ">", "cxSFilterOperatorGreater"},
    {GridFilterOperator::GreaterEqual, ">=", "cxSFilterOperatorGreaterEqual"},
    {GridFilterOperator::Between, "..", "cxSFilterOperatorBetween"},
};

// An operator that is not in the table, such as Contains, gives the "=" entry.
const OperatorText &textOf(GridFilterOperator op)
{
    for (const OperatorText &t : Operators) {
        if (t.op == op)
            return t;
    }
    return Operators[0];
}

// Null without a grid and also for a model of another class, so callers test the result before
// using it.
SqlGridModel *gridModel(const QTableView *grid)
{
    return grid != nullptr ? qobject_cast<SqlGridModel *>(grid->model()) : nullptr;
}

// The property lets `modelFiltersChanged` find marked boxes later. Unmarking takes the background
// from the style's standard palette, not from what the edit had before.
void markWrong(QLineEdit *edit, bool wrong, const QString &why = {})
{
    edit->setProperty("wrongValue", wrong);
    edit->setToolTip(wrong ? why : QString());
    QPalette p = edit->palette();
    p.setColor(QPalette::Base,
               wrong ? QColor(255, 200, 200) : edit->style()->standardPalette().color(QPalette::Base));
    edit->setPalette(p);
}

} // namespace

GridFilterHeader::GridFilterHeader(QTableView *grid) : GridHeader(grid), m_grid(grid)
{
    // Set before any box is made, since the boxes build their names on it: for a grid named "g",
    // column 3 gets "g_FilterRow_3".
    setObjectName(grid->objectName() + QStringLiteral("_FilterRow"));
    connect(this, &QHeaderView::sectionResized, this, &GridFilterHeader::place);
    connect(this, &QHeaderView::sectionMoved, this, &GridFilterHeader::place);
    connect(this, &QHeaderView::geometriesChanged, this, &GridFilterHeader::place);
    connect(this, &QHeaderView::sectionCountChanged, this, &GridFilterHeader::rebuild);
    // The view moves the header's offset first; the boxes follow it.
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &GridFilterHeader::place);
}

GridFilterHeader::~GridFilterHeader()
{
    // A box losing the focus as the grid goes applies nothing to a grid that is half gone.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->blockSignals(true);
}

void GridFilterHeader::setModel(QAbstractItemModel *model)
{
    QHeaderView::setModel(model);
    // The kind of box depends on the columns' values, so the boxes are made again even when the
    // number of columns stays the same.
    rebuild();
}

int GridFilterHeader::filterRowHeight() const
{
    // A font height of 16 gives 26; with captions 24 high, `sizeHint` then asks for 50. Painting,
    // the mouse tests and `place` take off the same 26 at the bottom, so a different value in one
    // of them would make boxes and captions overlap.
    return fontMetrics().height() + 10;
}

QSize GridFilterHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.setHeight(size.height() + filterRowHeight());
    return size;
}

void GridFilterHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    GridHeader::paintSection(painter, rect.adjusted(0, 0, 0, -filterRowHeight()), logicalIndex);
}

bool GridFilterHeader::inFilterRow(const QPoint &at) const
{
    return at.y() >= height() - filterRowHeight();
}

void GridFilterHeader::mousePressEvent(QMouseEvent *event)
{
    // The row of boxes is no place to sort or move a column.
    if (!inFilterRow(event->position().toPoint()))
        QHeaderView::mousePressEvent(event);
}

void GridFilterHeader::mouseReleaseEvent(QMouseEvent *event)
{
    if (!inFilterRow(event->position().toPoint()))
        QHeaderView::mouseReleaseEvent(event);
}

void GridFilterHeader::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!inFilterRow(event->position().toPoint()))
        QHeaderView::mouseDoubleClickEvent(event);
}

bool GridFilterHeader::event(QEvent *event)
{
    // The base class goes first, so that `place` reads sections already laid out for the event.
    const bool done = QHeaderView::event(event);
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::LayoutDirectionChange:
        place();
        break;
    default:
        break;
    }
    return done;
}

// Typed text and chosen operators do not survive this: text columns start again at Contains, the
// others at Equal.
void GridFilterHeader::rebuild()
{
    qDeleteAll(m_boxes);
    m_boxes.clear();
    m_operators.clear();
    SqlGridModel *model = gridModel(m_grid);
    if (model != nullptr) {
        // This runs again whenever the columns change; without the disconnect the slot would be
        // connected once more each time and run several times per change.
        disconnect(model, &SqlGridModel::columnFiltersChanged, this, nullptr);
        connect(model, &SqlGridModel::columnFiltersChanged, this, &GridFilterHeader::modelFiltersChanged);
    }
    for (int c = 0; c < count(); ++c) {
        const GridValueKind kind =
            model != nullptr ? model->query().columns.value(c).valueKind() : GridValueKind::Text;
        m_operators << (kind == GridValueKind::Text ? GridFilterOperator::Contains
                                                    : GridFilterOperator::Equal);
        QWidget *box = nullptr;
        if (kind == GridValueKind::Text) {
            auto *edit = new QLineEdit(this);
            // Sent on Enter and also when the focus leaves, so one entry can arrive twice;
            // `applyBox` finds the second equal to the model's condition and stops.
            connect(edit, &QLineEdit::editingFinished, this, [this, c] { applyBox(c); });
            box = edit;
        } else {
            box = new QWidget(this);
            auto *row = new QHBoxLayout(box);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(1);
            auto *op = new QToolButton(box);
            op->setObjectName(QStringLiteral("operator"));
            op->setPopupMode(QToolButton::InstantPopup);
            op->setAutoRaise(true);
            auto *menu = new QMenu(op);
            for (const OperatorText &t : Operators) {
                QAction *a = menu->addAction(QString(), this, [this, c, o = t.op] { setOperator(c, o); });
                // The action carries its operator as a number, from which `retext` finds the
                // caption; until then the caption is empty.
                a->setData(int(t.op));
            }
            op->setMenu(menu);
            auto *value = new QLineEdit(box);
            value->setObjectName(QStringLiteral("value"));
            auto *upTo = new QLineEdit(box);
            upTo->setObjectName(QStringLiteral("upTo"));
            upTo->hide();
            for (QLineEdit *e : {value, upTo})
                connect(e, &QLineEdit::editingFinished, this, [this, c] { applyBox(c); });
            row->addWidget(op);
            row->addWidget(value, 1);
            row->addWidget(upTo, 1);
        }
        box->setObjectName(objectName() + QStringLiteral("_") + QString::number(c));
        box->setAutoFillBackground(true);
        m_boxes << box;
    }
    // Both steps are needed for new boxes: `retext` fills in captions and hints, and `place` shows
    // them, as a child added to a visible widget stays hidden until shown.
    retext();
    place();
}

// Changes only captions, hints and whether the second edit shows. Typed values stay, so it can run
// again without a rebuild.
void GridFilterHeader::retext()
{
    for (int c = 0; c < m_boxes.size(); ++c) {
        QWidget *box = m_boxes[c];
        // A box that is itself a QLineEdit belongs to a text column and has no operator button;
        // the other methods tell the two kinds apart in the same way.
        if (auto *edit = qobject_cast<QLineEdit *>(box)) {
            edit->setPlaceholderText(GridTextOf(m_grid, "cxSFilterOperatorContains"));
            continue;
        }
        auto *op = box->findChild<QToolButton *>(QStringLiteral("operator"));
        const OperatorText &current = textOf(m_operators[c]);
        op->setText(QString::fromLatin1(current.symbol));
        op->setToolTip(GridTextOf(m_grid, current.identifier));
        for (QAction *a : op->menu()->actions()) {
            const OperatorText &t = textOf(GridFilterOperator(a->data().toInt()));
            a->setText(QString::fromLatin1(t.symbol) + QStringLiteral("  ") +
                       GridTextOf(m_grid, t.identifier));
        }
        const bool between = m_operators[c] == GridFilterOperator::Between;
        auto *value = box->findChild<QLineEdit *>(QStringLiteral("value"));
        auto *upTo = box->findChild<QLineEdit *>(QStringLiteral("upTo"));
        value->setPlaceholderText(between ? GridTextOf(m_grid, "cxSFilterFromCaption") : QString());
        upTo->setPlaceholderText(GridTextOf(m_grid, "cxSFilterToCaption"));
        upTo->setVisible(between);
    }
}

// Text columns are left alone. For the others the typed value is applied again at once: with 5 in
// the box, going from "=" to "<" asks for values below 5 without new typing.
void GridFilterHeader::setOperator(int column, GridFilterOperator op)
{
    if (column < 0 || column >= m_boxes.size() || qobject_cast<QLineEdit *>(m_boxes[column]) != nullptr)
        return;
    m_operators[column] = op;
    retext();
    applyBox(column);
}

void GridFilterHeader::applyBox(int column)
{
    SqlGridModel *model = gridModel(m_grid);
    if (model == nullptr || column < 0 || column >= m_boxes.size() || column >= model->columnCount())
        return;
    const GridColumn &spec = model->query().columns[column];
    QWidget *box = m_boxes[column];
    QList<QLineEdit *> edits;
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        edits << edit;
    else
        edits << box->findChild<QLineEdit *>(QStringLiteral("value"))
              << box->findChild<QLineEdit *>(QStringLiteral("upTo"));
    // The second edit keeps its text while hidden, so it may count only for Between. With 5 and a
    // leftover 9, "=" passes 5 and an empty string, while Between passes 5 and 9.
    const bool between = m_operators[column] == GridFilterOperator::Between;
    const std::optional<GridColumnFilter> filter = ParseColumnFilter(
        spec, m_operators[column], edits[0]->text(), between ? edits.value(1)->text() : QString());
    for (QLineEdit *e : edits)
        markWrong(e, !filter, GridTextOf(m_grid, "cxSFilterDialogInvalidValue"));
    // A box that cannot be read shows no rows: the whole file is no answer to it.
    GridColumnFilter wanted = filter.value_or(GridColumnFilter{});
    wanted.refused = !filter;
    if (wanted == model->columnFilter(column))
        return; // nothing changed: no read
    model->setColumnFilter(column, wanted);
}

void GridFilterHeader::modelFiltersChanged()
{
    // A condition the model dropped (the all selection clears them) empties its box.
    SqlGridModel *model = gridModel(m_grid);
    if (model == nullptr)
        return;
    for (int c = 0; c < m_boxes.size(); ++c) {
        if (!model->columnFilter(c).isEmpty())
            continue;
        // `findChildren` looks only below the box, so a text column's box, which is the edit
        // itself, is added by hand.
        QList<QLineEdit *> edits = m_boxes[c]->findChildren<QLineEdit *>();
        if (auto *edit = qobject_cast<QLineEdit *>(m_boxes[c]))
            edits << edit;
        // A refused box went with its condition too.
        for (QLineEdit *e : std::as_const(edits)) {
            // Whatever listens to the edit hears nothing of this change, which comes from the
            // model and not from the user.
            const QSignalBlocker quiet(e);
            e->clear();
            if (e->property("wrongValue").toBool())
                markWrong(e, false);
        }
    }
}

void GridFilterHeader::place()
{
    const int rowHeight = filterRowHeight();
    const int top = height() - rowHeight;
    // The boxes are children of the header, but section positions count from its viewport. With
    // the viewport at x 2 and a section at 100, the box goes to 102. A section scrolled off to the
    // left has a negative position, and the header clips its box.
    const int left = viewport()->geometry().left();
    for (int c = 0; c < m_boxes.size(); ++c) {
        QWidget *box = m_boxes[c];
        // The count can already be smaller than the number of boxes when this runs before
        // `rebuild`; the first test keeps the section calls within range.
        const bool shown = c < count() && !isSectionHidden(c) && sectionSize(c) > 0;
        if (!shown) {
            box->hide();
            continue;
        }
        box->setGeometry(left + sectionViewportPosition(c), top, sectionSize(c), rowHeight);
        box->show();
    }
}

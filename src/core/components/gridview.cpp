#include "gridview.h"

#include "gridfootermodel.h"
#include "gridtexts.h"
#include "languagecodes.h"
#include "layoutrules.h"
#include "sqlgridmodel.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyleOption>
#include <QTableView>

namespace {

QString headerStyle(const GridLook &look)
{
    return QStringLiteral("QHeaderView::section { background-color: %1; color: %2; font-weight: bold; "
                          "border: 1px solid %3; padding: 2px 4px; }")
        .arg(look.headerBackground.name(), look.headerText.name(), look.headerBackground.darker(130).name());
}

const char *const LanguageProperty = "gridTextLanguage";

// A painter reads text in the program's direction, not the widget's: a left-to-right report in a
// right-to-left program would show "Kg." as ".Kg" and turn its captions' alignment round. For as
// long as it lives, the painter reads the way `widget` is laid out.
class ReadingDirection final
{
    Q_DISABLE_COPY_MOVE(ReadingDirection)

public:
    ReadingDirection(QPainter *painter, const QWidget *widget) : m_painter(painter)
    {
        m_painter->save();
        m_painter->setLayoutDirection(widget->layoutDirection());
    }
    ~ReadingDirection() { m_painter->restore(); }

private:
    QPainter *m_painter;
};

QString text(const QTableView *view, const char *identifier)
{
    return GridTextOf(view, identifier);
}

int visibleColumns(const QHeaderView *header)
{
    return header->count() - header->hiddenSectionCount();
}

// The layout that holds the grid, where the find panel goes; null when there is none.
QLayout *holdingLayout(QTableView *view)
{
    QWidget *parent = view->parentWidget();
    if (parent == nullptr || parent->layout() == nullptr || parent->layout()->indexOf(view) < 0)
        return nullptr;
    return parent->layout();
}

// What every grid carries besides its look: the header menu, Ctrl+F and the text of an empty grid.
// The texts are read when shown, so a grid follows the language the last window opened set.
class GridKit final : public QObject
{
public:
    explicit GridKit(QTableView *view) : QObject(view), m_view(view)
    {
        QHeaderView *header = view->horizontalHeader();
        header->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(header, &QWidget::customContextMenuRequested, this, [view, header](const QPoint &at) {
            QMenu *menu = CreateGridHeaderMenu(view, header->logicalIndexAt(at), view);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(header->mapToGlobal(at));
        });
        auto *find =
            new QShortcut(QKeySequence::Find, view, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(find, &QShortcut::activated, this, [view] {
            if (GridFindPanel *panel = ShowGridFindPanel(view))
                panel->findBox()->setFocus();
        });

        m_noData = new QLabel(view->viewport());
        m_noData->setObjectName(QStringLiteral("noDataText"));
        m_noData->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        m_noData->setContentsMargins(0, 8, 0, 0);
        m_noData->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_noData->setForegroundRole(QPalette::PlaceholderText);
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        update();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::WindowActivate:
        case QEvent::Resize:
            update();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void update()
    {
        if (!m_view)
            return;
        QAbstractItemModel *model = m_view->model();
        if (model != m_model) {
            if (m_model)
                disconnect(m_model, nullptr, this, nullptr);
            m_model = model;
            if (model != nullptr) {
                connect(model, &QAbstractItemModel::modelReset, this, &GridKit::update);
                connect(model, &QAbstractItemModel::layoutChanged, this, &GridKit::update);
                connect(model, &QAbstractItemModel::rowsInserted, this, &GridKit::update);
                connect(model, &QAbstractItemModel::rowsRemoved, this, &GridKit::update);
            }
        }
        // A paged model has no rows right after a reset until the view asks for them.
        const bool empty = model == nullptr || (model->rowCount() == 0 && !model->canFetchMore({}));
        m_noData->setText(text(m_view, "scxGridNoDataInfoText"));
        m_noData->setGeometry(m_view->viewport()->rect());
        m_noData->setVisible(empty);
    }

    QPointer<QTableView> m_view;
    QPointer<QAbstractItemModel> m_model;
    QLabel *m_noData = nullptr;
};

} // namespace

void SetGridLanguage(QTableView *view, const QString &dilName)
{
    view->setProperty(LanguageProperty, dilName);
    for (QWidget *w : view->findChildren<QWidget *>()) {
        if (auto *header = qobject_cast<GridFilterHeader *>(w))
            header->retext();
    }
}

QString GridTextOf(const QTableView *view, const char *identifier)
{
    const QVariant language = view != nullptr ? view->property(LanguageProperty) : QVariant();
    if (!language.isValid())
        return GridText(QLatin1String(identifier));
    return GridTexts::text(GridTexts::languageFor(language.toString()), QLatin1String(identifier));
}

void SetupGridView(QTableView *view, const GridLook &look)
{
    QHeaderView *form = view->horizontalHeader();
    QHeaderView *header = nullptr;
    if (look.filterRow && qobject_cast<GridFilterHeader *>(form) == nullptr)
        header = new GridFilterHeader(view);
    else if (qobject_cast<GridHeader *>(form) == nullptr)
        header = new GridHeader(view);
    if (header != nullptr) {
        // What the form set on the header it had.
        header->setSectionsClickable(form->sectionsClickable());
        header->setStretchLastSection(form->stretchLastSection());
        header->setVisible(!form->isHidden());
        view->setHorizontalHeader(header);
    }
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
    new GridKit(view);
}

QMenu *CreateGridHeaderMenu(QTableView *view, int column, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    QHeaderView *header = view->horizontalHeader();
    const bool onColumn = column >= 0 && column < header->count();
    const int sorted = header->sortIndicatorSection();
    const bool anySort = sorted >= 0 && sorted < header->count();

    // The view's sort goes through the header's indicator to the model (SQL for a grid model).
    QAction *asc = menu->addAction(text(view, "cxSGridSortColumnAsc"),
                                   [view, column] { view->sortByColumn(column, Qt::AscendingOrder); });
    QAction *desc = menu->addAction(text(view, "cxSGridSortColumnDesc"),
                                    [view, column] { view->sortByColumn(column, Qt::DescendingOrder); });
    QAction *clear = menu->addAction(text(view, "cxSGridClearSorting"),
                                     [view] { view->sortByColumn(-1, Qt::AscendingOrder); });
    for (QAction *a : {asc, desc})
        a->setCheckable(true);
    asc->setEnabled(onColumn);
    desc->setEnabled(onColumn);
    asc->setChecked(onColumn && sorted == column && header->sortIndicatorOrder() == Qt::AscendingOrder);
    desc->setChecked(onColumn && sorted == column && header->sortIndicatorOrder() == Qt::DescendingOrder);
    clear->setEnabled(anySort);
    menu->addSeparator();

    QAction *hide = menu->addAction(text(view, "cxSGridRemoveColumn"),
                                    [view, column] { SetGridColumnVisible(view, column, false); });
    // The last column shown stays: a grid without columns could not open this menu again.
    hide->setEnabled(onColumn && !header->isSectionHidden(column) && visibleColumns(header) > 1);
    QMenu *chooser = menu->addMenu(text(view, "cxSGridFieldChooser"));
    for (int c = 0; c < header->count(); ++c) {
        const QString caption = view->model()->headerData(c, Qt::Horizontal).toString();
        QAction *shown =
            chooser->addAction(caption, [view, c](bool on) { SetGridColumnVisible(view, c, on); });
        shown->setCheckable(true);
        shown->setChecked(!header->isSectionHidden(c));
        shown->setEnabled(header->isSectionHidden(c) || visibleColumns(header) > 1);
    }
    menu->addSeparator();

    QAction *fit = menu->addAction(text(view, "cxSGridBestFit"),
                                   [view, column] { view->resizeColumnToContents(column); });
    fit->setEnabled(onColumn && !header->isSectionHidden(column));
    menu->addAction(text(view, "cxSGridBestFitAllColumns"), [view] { view->resizeColumnsToContents(); });
    menu->addSeparator();

    QAction *find = menu->addAction(text(view, "cxSGridShowFindPanel"), [view] {
        if (GridFindPanel *panel = ShowGridFindPanel(view))
            panel->findBox()->setFocus();
    });
    find->setEnabled(holdingLayout(view) != nullptr);
    return menu;
}

GridFindPanel *ShowGridFindPanel(QTableView *view)
{
    QWidget *parent = view->parentWidget();
    if (parent == nullptr)
        return nullptr;
    const auto existing = parent->findChildren<GridFindPanel *>(Qt::FindDirectChildrenOnly);
    for (GridFindPanel *panel : existing) {
        if (panel->property("grid").value<QObject *>() == view) {
            panel->show();
            return panel;
        }
    }
    QLayout *layout = holdingLayout(view);
    if (layout == nullptr)
        return nullptr;
    auto *box = qobject_cast<QBoxLayout *>(layout);
    if (box == nullptr) {
        // In any other layout the grid's place becomes a column of the panel over the grid.
        auto *column = new QWidget(parent);
        box = new QVBoxLayout(column);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
        delete layout->replaceWidget(view, column);
        box->addWidget(view);
        parent = column;
    }
    auto *panel = new GridFindPanel(view, parent);
    panel->setProperty("grid", QVariant::fromValue<QObject *>(view));
    box->insertWidget(box->indexOf(view), panel);
    panel->show();
    return panel;
}

GridFindPanel::GridFindPanel(QTableView *grid, QWidget *parent)
    : QWidget(parent), m_grid(grid), m_box(new QLineEdit(this)), m_find(new QPushButton(this)),
      m_clear(new QPushButton(this))
{
    setObjectName(grid->objectName() + QStringLiteral("_Find"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    row->addWidget(m_box, 1);
    row->addWidget(m_find);
    row->addWidget(m_clear);
    connect(m_box, &QLineEdit::returnPressed, this, &GridFindPanel::find);
    connect(m_find, &QPushButton::clicked, this, &GridFindPanel::find);
    connect(m_clear, &QPushButton::clicked, this, &GridFindPanel::clear);
    retext();
}

void GridFindPanel::find()
{
    if (auto *model = m_grid ? qobject_cast<SqlGridModel *>(m_grid->model()) : nullptr)
        model->setFindText(m_box->text());
}

void GridFindPanel::clear()
{
    m_box->clear();
    find();
}

void GridFindPanel::retext()
{
    m_box->setPlaceholderText(text(m_grid, "scxGridFindPanelInfoText"));
    m_find->setText(text(m_grid, "scxGridFindPanelFindButtonCaption"));
    m_clear->setText(text(m_grid, "scxGridFindPanelClearButtonCaption"));
}

bool GridFindPanel::event(QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)
        retext();
    return QWidget::event(event);
}

GridFooterView *ShowGrid(QTableView *view, SqlGridModel *model, const QString &dilName, const GridLook &look)
{
    model->setRightToLeft(IsRightToLeftLanguage(dilName));
    view->setModel(model);
    view->setProperty(LanguageProperty, dilName);
    SetupGridView(view, look);
    return GridFooterView::attachBelow(view, new GridFooterModel(model, view), look);
}

void SetGridColumnVisible(QTableView *view, int column, bool visible)
{
    view->setColumnHidden(column, !visible);
}

int FirstShownColumn(const QTableView *view)
{
    const QHeaderView *header = view->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!header->isSectionHidden(column))
            return column;
    }
    return 0;
}

GridHeader::GridHeader(QTableView *grid) : QHeaderView(Qt::Horizontal, grid)
{
    setObjectName(grid->objectName() + QStringLiteral("_Header"));
}

void GridHeader::setCaptionLines(int lines)
{
    lines = std::clamp(lines, 1, MaxCaptionLines);
    if (m_lines == lines)
        return;
    m_lines = lines;
    // Captions over lines are measured whole; one line may be shortened with "..." as before.
    setTextElideMode(lines > 1 ? Qt::ElideNone : Qt::ElideRight);
    // The size hint is measured again and the grid makes room for the header's new height.
    if (count() > 0)
        headerDataChanged(Qt::Horizontal, 0, count() - 1);
    updateGeometry();
    Q_EMIT geometriesChanged();
}

namespace {

// The words put on at most `lines` lines so that the widest line is the narrowest it can be.
QStringList narrowestLines(const QStringList &words, int lines, const QFontMetrics &metrics, int *widest)
{
    const QString whole = words.join(u' ');
    *widest = metrics.horizontalAdvance(whole);
    if (lines <= 1 || words.size() <= 1)
        return {whole};
    QStringList best{whole};
    for (qsizetype split = 1; split < words.size(); ++split) {
        const QString first = words.mid(0, split).join(u' ');
        int rest = 0;
        const QStringList more = narrowestLines(words.mid(split), lines - 1, metrics, &rest);
        const int wider = std::max(metrics.horizontalAdvance(first), rest);
        if (wider < *widest) {
            *widest = wider;
            best = QStringList{first} + more;
        }
    }
    return best;
}

} // namespace

QString GridHeader::shownCaption(int logicalIndex) const
{
    const QString caption =
        model() != nullptr ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
    if (m_lines <= 1)
        return caption;
    int widest = 0;
    return narrowestLines(caption.split(u' ', Qt::SkipEmptyParts), m_lines, fontMetrics(), &widest)
        .join(u'\n');
}

void GridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const ReadingDirection reading(painter, this);
    QHeaderView::paintSection(painter, rect, logicalIndex);
}

QSize GridHeader::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    if (model() == nullptr)
        return size;
    // The style measures the caption in the captions' own font, on one line and as shown.
    QStyleOptionHeaderV2 option;
    initStyleOption(&option);
    option.section = logicalIndex;
    option.text = model()->headerData(logicalIndex, Qt::Horizontal).toString();
    const QSize whole = style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
    // With sorting on, the header keeps room for the sort arrow in every caption; only the
    // sorted column shows one.
    if (isSortIndicatorShown() && sortIndicatorSection() != logicalIndex)
        size.rwidth() -= std::max(0, size.width() - whole.width());
    option.text = shownCaption(logicalIndex);
    if (option.text.contains(u'\n'))
        size += style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this) - whole;
    return size;
}

void GridHeader::initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    if (m_lines > 1)
        option->text = shownCaption(logicalIndex);
}

namespace {

// What the visible columns of a grid need, in the header's order of logical columns.
struct ColumnNeeds
{
    QList<int> columns;
    QList<double> wanted; // content, caption and footer total, with the margin
    QList<double> least;  // what a column giving way keeps, with the margin
    QList<bool> givesWay;
    double leastSum = 0;
};

ColumnNeeds columnNeeds(QTableView *view, const GridFooterView *footer, int margin)
{
    const QHeaderView *header = view->horizontalHeader();
    const double tenCharacters = view->fontMetrics().averageCharWidth() * 10.0;
    ColumnNeeds needs;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        needs.columns << c;
        // The content width as any item view measures it (the table view hides that call).
        const QAbstractItemView *items = view;
        const int caption = header->sectionSizeHint(c);
        const int total = footer != nullptr && c < footer->count() &&
                                  !footer->model()->headerData(c, Qt::Horizontal).toString().isEmpty()
                              ? footer->sectionSizeHint(c)
                              : 0;
        const int whole = std::max(caption, total);
        needs.wanted << std::max(items->sizeHintForColumn(c), whole) + margin;
        needs.least << std::max(tenCharacters, double(whole)) + margin;
        // Free text (left-aligned) gives way; numbers, dates, times and ticket numbers do not.
        const QVariant align = view->model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole);
        needs.givesWay << (!align.isValid() ||
                           !(align.value<Qt::Alignment>() & (Qt::AlignHCenter | Qt::AlignRight)));
        needs.leastSum +=
            needs.givesWay.last() ? std::min(needs.wanted.last(), needs.least.last()) : needs.wanted.last();
    }
    return needs;
}

} // namespace

void FitGridColumns(QTableView *view, int margin)
{
    QHeaderView *header = view->horizontalHeader();
    const GridFooterView *footer =
        view->parentWidget() != nullptr
            ? view->parentWidget()->findChild<GridFooterView *>(
                  view->objectName() + QStringLiteral("_Footer"), Qt::FindDirectChildrenOnly)
            : nullptr;
    const int width = view->viewport()->width();
    // Free text wraps down to ten characters, then captions go over more lines, before numbers,
    // dates and times leave the grid's sight.
    auto *captions = qobject_cast<GridHeader *>(header);
    int lines = 1;
    if (captions != nullptr)
        captions->setCaptionLines(lines);
    ColumnNeeds needs = columnNeeds(view, footer, margin);
    while (captions != nullptr && needs.leastSum > width && lines < GridHeader::MaxCaptionLines) {
        captions->setCaptionLines(++lines);
        needs = columnNeeds(view, footer, margin);
    }
    // When even the least is too wide, free text stays at its least and the grid scrolls sideways.
    bool fits = false;
    const QList<double> widths = FitColumnsGivingWay(needs.wanted, needs.givesWay, width, needs.least, &fits);
    for (qsizetype i = 0; i < needs.columns.size(); ++i) {
        const double w = fits                ? widths[i]
                         : needs.givesWay[i] ? std::min(needs.wanted[i], needs.least[i])
                                             : needs.wanted[i];
        header->resizeSection(needs.columns[i], std::max(0, int(w) - margin));
    }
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
    connect(footerModel, &QAbstractItemModel::headerDataChanged, this, &GridFooterView::follow);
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
    // A total is never cut: a column sized for its cells widens to its footer's text. (A column
    // being hidden passes through size 0 before it counts as hidden.)
    for (int logical = 0; logical < n; ++logical) {
        if (header->isSectionHidden(logical) || header->sectionSize(logical) == 0 ||
            model()->headerData(logical, Qt::Horizontal).toString().isEmpty())
            continue;
        if (const int needed = sectionSizeHint(logical); header->sectionSize(logical) < needed)
            header->resizeSection(logical, needed);
    }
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
    // As tall as the headers' captions, without the filter row under them; one line of totals
    // where the captions go over more.
    int captions = header->height();
    if (const auto *filters = qobject_cast<const GridFilterHeader *>(header))
        captions -= filters->filterRowHeight();
    if (const auto *lines = qobject_cast<const GridHeader *>(header);
        lines != nullptr && lines->captionLines() > 1)
        captions = std::min(captions, sizeHint().height());
    if (captions > 0 && height() != captions)
        setFixedHeight(captions);
}

void GridFooterView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const ReadingDirection reading(painter, this);
    QHeaderView::paintSection(painter, rect, logicalIndex);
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

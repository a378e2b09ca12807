/*
 * Puts the grid's footer texts into the horizontal header of a model that has columns but no rows.
 * Each text is asked of the grid when a view wants it, so only the column count is kept here. The
 * grid's totalsChanged signal drives every update.
 */
#include "gridfootermodel.h"

#include "sqlgridmodel.h"
#include "textisolation.h"

GridFooterModel::GridFooterModel(SqlGridModel *grid, QObject *parent)
    : QAbstractTableModel(parent), m_grid(grid), m_columns(grid != nullptr ? grid->columnCount() : 0)
{
    if (grid != nullptr)
        connect(grid, &SqlGridModel::totalsChanged, this, &GridFooterModel::totalsChanged);
}

int GridFooterModel::rowCount(const QModelIndex &) const
{
    return 0;
}

int GridFooterModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant GridFooterModel::data(const QModelIndex &, int) const
{
    return {};
}

QVariant GridFooterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The grid is held by a guarded pointer, so after its destruction the header turns empty
    // instead of reading a dead object.
    if (orientation != Qt::Horizontal || m_grid == nullptr || section < 0 || section >= m_columns)
        return {};
    if (role == Qt::DisplayRole) {
        // Shown right to left, a unit ("Kg.") or a total with its unit keeps its own order.
        const QString text = m_grid->footerText(section);
        return m_grid->isRightToLeft() ? IsolateByFirstLetter(text) : text;
    }
    if (role == Qt::TextAlignmentRole)
        return m_grid->headerData(section, Qt::Horizontal, Qt::TextAlignmentRole);
    return {};
}

void GridFooterModel::totalsChanged()
{
    const int columns = m_grid != nullptr ? m_grid->columnCount() : 0;
    // A new column count needs a full reset; otherwise announcing the header texts is enough.
    if (columns != m_columns) {
        beginResetModel();
        m_columns = columns;
        endResetModel();
    } else if (m_columns > 0) {
        emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
    }
}

#pragma once

#include <QAbstractTableModel>
#include <QPointer>

class SqlGridModel;

// The totals row under a grid, as a model without rows whose horizontal header holds the footer
// texts: a header view over it lines the totals up with the grid's columns in either direction.
class GridFooterModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridFooterModel)

public:
    explicit GridFooterModel(SqlGridModel *grid, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void totalsChanged();

    QPointer<SqlGridModel> m_grid;
    int m_columns = 0;
};

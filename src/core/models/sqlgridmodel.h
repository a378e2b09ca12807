#pragma once

#include "gridquery.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QVariantList>
#include <QVector>
#include <functional>

class Database;
class LanguageTable;

// A read-only table model over the rows of a GridQuery. Rows arrive a page at a time as the view
// scrolls (canFetchMore/fetchMore); sorting and filtering run in SQL, and the footer totals are
// SQL aggregates over every matching row, so a grid of millions of rows opens at once.
class SqlGridModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SqlGridModel)

public:
    // Raw value of a cell (number, date, text), for exports and for callers that compute.
    static constexpr int ValueRole = Qt::UserRole + 1;
    // The row's key (the query's `key`, its Id): what a window that picks the row identifies it by.
    static constexpr int KeyRole = Qt::UserRole + 2;
    static constexpr int DefaultPageSize = 256;

    // `captions` may be null (design captions only); it must outlive the model.
    SqlGridModel(Database &db, GridQuery query, const LanguageTable *captions = nullptr,
                 QObject *parent = nullptr);
    ~SqlGridModel() override;

    const GridQuery &query() const { return m_query; }
    void setPageSize(int rows) { m_pageSize = rows > 0 ? rows : DefaultPageSize; }
    // Cells are shown as isolated runs, so that a Latin plate keeps its order in a right-to-left grid.
    void setRightToLeft(bool rightToLeft);
    bool isRightToLeft() const { return m_rightToLeft; }

    // The background of a row, decided from its values (in the query's column order); none by default.
    using RowBackground = std::function<QVariant(const QVariantList &row)>;
    void setRowBackground(RowBackground background) { m_rowBackground = std::move(background); }

    // The footer of a column without a total: a fixed text (from the language slots when they
    // give one, else `text`); after a total, `text` is its unit (" Kg.").
    void setFooterText(int column, const QString &text, const QList<int> &slotNumbers = {});

    // The window's own selection (today, a date range, ...). `columnFilters` Clear also empties
    // the filter row's conditions, in the same read.
    enum class ColumnFilters
    {
        Keep,
        Clear,
    };
    void setFilter(const GridFilter &filter, ColumnFilters columnFilters = ColumnFilters::Keep);
    const GridFilter &filter() const { return m_filter; }
    // The filter row's condition of a column, besides the selection and the find text; an empty
    // one removes it. Counts, totals and every read of the rows follow.
    void setColumnFilter(int column, const GridColumnFilter &filter);
    GridColumnFilter columnFilter(int column) const { return m_columnFilters.value(column); }
    bool hasColumnFilters() const { return !m_columnFilters.isEmpty(); }
    void clearColumnFilters();
    // The find panel's text: besides the filter, only rows with the text in any column's value
    // match, in the database's letter-case rule for LIKE. Empty finds every row of the filter.
    void setFindText(const QString &text);
    const QString &findText() const { return m_findText; }
    // Counts, totals and the first rows again (after a save or a delete).
    bool refresh();
    // The last failure of a query, empty after success (the failure is also logged).
    QString lastError() const { return m_lastError; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Visits every matching row in the grid's order straight from the database, without keeping
    // them (exports and prints of any size); `visit` returns false to stop. False when the read
    // failed or was stopped.
    // With `only` given, the other columns are not read (they come as null values).
    bool forEachMatchingRow(const std::function<bool(const QVariantList &row)> &visit,
                            const QList<int> &only = {}) const;

    // Every row that matches, loaded or not.
    qint64 matchingRows() const { return m_matchingRows; }
    // The footer of a column: its total as text, or empty for a column without one.
    QString footerText(int column) const;
    QVariant total(int column) const;
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    // Captions changed (after a language switch): the header and footer are shown again.
    void captionsChanged();

    // The text of a value in a format (what the cells and the footer show).
    static QString formatValue(const QVariant &value, GridFormat format);

Q_SIGNALS:
    void totalsChanged();
    // The filter row's conditions changed (a column's, or all cleared).
    void columnFiltersChanged();

private:
    QString whereClause() const;
    // The filter row's conditions joined by AND, in column order.
    GridFilter columnFiltersSql() const;
    // The values of the placeholders of whereClause(), in their order.
    QVariantList whereValues() const;
    QString orderClause() const;
    QString selectSql(const QList<int> &only = {}) const;
    bool loadTotals();

    Database &m_db;
    GridQuery m_query;
    const LanguageTable *m_captions = nullptr;
    GridFilter m_filter;
    QHash<int, GridColumnFilter> m_columnFilters; // by column
    QString m_findText;
    int m_pageSize = DefaultPageSize;
    bool m_rightToLeft = false;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QVector<QVariantList> m_rows;
    bool m_atEnd = true;
    bool m_totalsLoaded = false;
    qint64 m_matchingRows = 0;
    QVariantList m_totals;
    QString m_lastError;
    RowBackground m_rowBackground;
    QHash<int, QPair<QString, QList<int>>> m_footerTexts;
};

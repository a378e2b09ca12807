#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <QVariantList>

class Database;

// A list of texts read a page at a time once it is started (a drop-down opened), then as its view
// scrolls: a combo box over a table of any size opens at once. The statement comes from a
// data-access class: it selects the text and the row's key, takes the last key read as its first
// placeholder (after `values`), keeps to the rows after it and orders them by that key, so that a
// page is read from where the previous one ended instead of counting past every row before it.
class SqlListModel final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SqlListModel)

public:
    static constexpr int DefaultPageSize = 256;

    SqlListModel(Database &db, QString keyedSql, QVariantList values = {}, QObject *parent = nullptr);

    void setPageSize(int rows) { m_pageSize = rows > 0 ? rows : DefaultPageSize; }
    // Nothing is read before: views and completers asking early find an empty list.
    void start();
    bool started() const { return m_started; }
    // The texts read so far.
    const QStringList &texts() const { return m_texts; }
    // How many pages were read (one per request).
    int pagesRead() const { return m_pagesRead; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;

private:
    Database &m_db;
    QString m_sql;
    QVariantList m_values;
    QStringList m_texts;
    QVariant m_lastKey;
    int m_pageSize = DefaultPageSize;
    int m_pagesRead = 0;
    bool m_started = false;
    bool m_atEnd = false;
    bool m_fetching = false;
};

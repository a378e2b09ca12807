/*
 * Reads a column of texts from the database one page at a time, each page continuing after the
 * last key of the one before. Nothing is read until start() fetches the first page; later pages
 * come through fetchMore() as the view asks. A short page or a failed read ends the list.
 */
#include "sqllistmodel.h"

#include "database.h"
#include "errorlog.h"
#include "sqldialect.h"

#include <QScopedValueRollback>
#include <QSqlQuery>
#include <limits>

// The last key starts at the smallest 64-bit integer, so the first page needs no statement of its
// own.
SqlListModel::SqlListModel(Database &db, QString keyedSql, QVariantList values, QObject *parent)
    : QAbstractListModel(parent), m_db(db), m_sql(std::move(keyedSql)), m_values(std::move(values)),
      m_lastKey(std::numeric_limits<qint64>::min())
{}

int SqlListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_texts.size());
}

QVariant SqlListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_texts.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_texts.at(index.row());
    return {};
}

void SqlListModel::start()
{
    if (m_started)
        return;
    m_started = true;
    fetchMore();
}

bool SqlListModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_started && !m_atEnd;
}

void SqlListModel::fetchMore(const QModelIndex &parent)
{
    // A view that answers the new rows by asking for more would read every page in one nested
    // call: a request made while a page is being added is left to the view's next one.
    if (parent.isValid() || !m_started || m_atEnd || m_fetching)
        return;
    // The guard clears the flag on each way out, the failed read included.
    const QScopedValueRollback<bool> fetching(m_fetching, true);
    const QString sql = m_sql + m_db.dialect().pageClause();
    QVariantList params = m_values;
    params << m_lastKey << qint64(0) << m_pageSize;
    QSqlQuery q = m_db.query();
    q.setForwardOnly(true);
    const DbResult r = m_db.select(q, sql, params);
    ++m_pagesRead;
    if (!r) {
        if (const ErrorLog *log = m_db.errorLog())
            log->WriteErrorLog(Database::queryFailureText(m_db.kind(), QString(), r.message, QString(), sql));
        m_atEnd = true;
        return;
    }
    QStringList page;
    QVariant lastKey;
    while (q.next()) {
        page << q.value(0).toString();
        lastKey = q.value(1);
    }
    // With a page size of 256, 255 rows end the list. Exactly 256 leave it open, so a table of
    // that size costs one more, empty read.
    m_atEnd = page.size() < m_pageSize;
    if (page.isEmpty())
        return;
    // Key and end flag are both set before the rows are announced, so a view that reacts to the
    // insertion sees the finished state.
    m_lastKey = lastKey;
    const int first = int(m_texts.size());
    beginInsertRows({}, first, first + int(page.size()) - 1);
    m_texts += page;
    endInsertRows();
}

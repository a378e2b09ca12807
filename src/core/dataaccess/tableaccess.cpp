/*
 * Runs the reads that the table classes share: open() picks the log tag by database kind and
 * starts the query, and column() and any() turn its rows into results.
 */
#include "tableaccess.h"

TableAccess::TableAccess(Database &db, QueryTag tag) : m_db(db), m_tag(std::move(tag)) {}

bool TableAccess::open(QSqlQuery &query, const QString &sql, const QVariantList &params) const
{
    const QString &tag = m_db.kind() == DatabaseKind::Sqlite ? m_tag.sqlite : m_tag.server;
    return m_db.openQueryLogged(query, sql, params, tag, m_tag.station);
}

std::optional<QStringList> TableAccess::column(const QString &sql, const QVariantList &params) const
{
    QSqlQuery q;
    if (!open(q, sql, params))
        return std::nullopt;
    QStringList items;
    for (bool row = q.isValid(); row; row = q.next())
        items << q.value(0).toString();
    return items;
}

std::optional<bool> TableAccess::any(const QString &sql, const QVariantList &params) const
{
    QSqlQuery q;
    if (!open(q, sql, params))
        return std::nullopt;
    // The query already stands on its first row if it has one, so no next() is needed.
    return q.isValid();
}

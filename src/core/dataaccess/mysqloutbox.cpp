/*
 * Keeps a per-station queue of records in a database table: copies are inserted, read back in Id
 * order and deleted by Id. Reads go through open(), so a failed query gives nullopt, while an
 * empty queue gives an empty list or a count of 0.
 */
#include "mysqloutbox.h"

DbResult MySqlOutbox::add(const QString &station, const QString &ticket, const QByteArray &record)
{
    return m_db.insertChecked(QStringLiteral("MySqlOutbox"),
                              {{QStringLiteral("KantarNo"), station},
                               {QStringLiteral("FisNo"), ticket},
                               {QStringLiteral("Kayit"), QString::fromUtf8(record)}});
}

std::optional<QList<OutboxRow>> MySqlOutbox::pending(const QString &station, int limit) const
{
    QSqlQuery q;
    if (!open(
            q,
            m_db.dialect().selectTop(
                QStringLiteral("Id, KantarNo, FisNo, Kayit FROM MySqlOutbox WHERE KantarNo = ? ORDER BY Id"),
                limit),
            {station}))
        return std::nullopt;
    QList<OutboxRow> rows;
    // open() has already moved to the first row, so the loop tests isValid() before calling
    // next(); starting with next() would skip the oldest copy.
    for (bool row = q.isValid(); row; row = q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                     q.value(3).toString().toUtf8()});
    return rows;
}

DbResult MySqlOutbox::remove(qint64 id)
{
    return m_db.exec(QStringLiteral("DELETE FROM MySqlOutbox WHERE Id = ?"), {id});
}

std::optional<int> MySqlOutbox::count(const QString &station) const
{
    QSqlQuery q;
    if (!open(q, QStringLiteral("SELECT COUNT(*) FROM MySqlOutbox WHERE KantarNo = ?"), {station}))
        return std::nullopt;
    return q.isValid() ? q.value(0).toInt() : 0;
}

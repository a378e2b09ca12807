#pragma once

#include "tableaccess.h"

#include <QByteArray>
#include <QList>
#include <optional>

// One MySQL copy waiting to be sent.
struct OutboxRow
{
    qint64 id = 0;
    QString station; // `KantarNo`
    QString ticket;  // "G..." or "C..."
    QByteArray record;
};

// The outbox of the MySQL copies (`MySqlOutbox`): a weighing's copy is added in the weighing's own
// transaction and removed once it is in the MySQL table.
class MySqlOutbox : public TableAccess
{
public:
    explicit MySqlOutbox(Database &db)
        : TableAccess(db, {QStringLiteral("ZQueryMy"), QStringLiteral("QueryMy"), {}})
    {}

    DbResult add(const QString &station, const QString &ticket, const QByteArray &record);
    // The oldest `limit` copies of station `station`, first in first out. Stations that share a
    // server database share the table; each sends (and removes) only its own copies.
    std::optional<QList<OutboxRow>> pending(const QString &station, int limit) const;
    DbResult remove(qint64 id);
    std::optional<int> count(const QString &station) const;
};

/*
 * Lists the users, tests for a name with or without a rank, and adds, changes or deletes users.
 * Values are bound by position throughout.
 */
#include "kuldata.h"

std::optional<QList<User>> KulData::all() const
{
    QSqlQuery q;
    if (!open(q, QStringLiteral("SELECT Id, Ad, S, P FROM KulData ORDER BY Id")))
        return std::nullopt;
    QList<User> rows;
    // The selected columns follow the member order of User, which this braced initialisation
    // depends on.
    for (bool row = q.isValid(); row; row = q.next())
        rows << User{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt()};
    return rows;
}

std::optional<bool> KulData::contains(const QString &name) const
{
    return any(QStringLiteral("SELECT Id FROM KulData WHERE Ad = ?"), {name});
}

std::optional<bool> KulData::contains(const QString &name, int rank) const
{
    return any(QStringLiteral("SELECT Id FROM KulData WHERE P = ? AND Ad = ?"), {rank, name});
}

DbResult KulData::insert(const QString &name, const QString &stored, int rank)
{
    return m_db.insertChecked(
        QStringLiteral("KulData"),
        {{QStringLiteral("Ad"), name}, {QStringLiteral("S"), stored}, {QStringLiteral("P"), rank}});
}

// Works by `Id`, so other users of the same name are untouched, and name and rank stay as they
// are.
DbResult KulData::setStored(int id, const QString &stored)
{
    const QString where = m_db.dialect().quoteIdentifier(QStringLiteral("Id")) + QStringLiteral(" = ?");
    return m_db.updateChecked(QStringLiteral("KulData"), {{QStringLiteral("S"), stored}}, where, {id});
}

// The rank is bound before the name, as in the condition; swapped values would still compile.
DbResult KulData::remove(const QString &name, int rank, int *rows)
{
    return m_db.exec(QStringLiteral("DELETE FROM KulData WHERE P = ? AND Ad = ?"), {rank, name}, rows);
}

#include "musteridata.h"

#include <functional>

namespace {

const QString Table = QStringLiteral("MusteriData");
const QString Columns = QStringLiteral("SELECT Id, Ad, Kod, Adres, Vd, Vn, Tel, Yet FROM MusteriData");

std::optional<QList<Customer>> read(const std::function<bool(QSqlQuery &)> &open)
{
    QSqlQuery q;
    if (!open(q))
        return std::nullopt;
    QList<Customer> rows;
    for (bool row = q.isValid(); row; row = q.next())
        rows << Customer{q.value(0).toInt(),    q.value(1).toString(), q.value(2).toString(),
                         q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                         q.value(6).toString(), q.value(7).toString()};
    return rows;
}

QList<DbField> fieldsOf(const Customer &c)
{
    return {
        {QStringLiteral("Ad"), c.name},      {QStringLiteral("Adres"), c.address},
        {QStringLiteral("Vd"), c.taxOffice}, {QStringLiteral("Vn"), c.taxNo},
        {QStringLiteral("Tel"), c.phone},    {QStringLiteral("Yet"), c.contact},
        {QStringLiteral("Kod"), c.code},
    };
}

} // namespace

std::optional<QList<Customer>> MusteriData::all() const
{
    return read([this](QSqlQuery &q) { return open(q, Columns); });
}

std::optional<QStringList> MusteriData::names() const
{
    return column(QStringLiteral("SELECT Ad FROM MusteriData"));
}

std::optional<QList<Customer>> MusteriData::byName(const QString &name) const
{
    return read(
        [this, &name](QSqlQuery &q) { return open(q, Columns + QStringLiteral(" WHERE Ad = ?"), {name}); });
}

std::optional<bool> MusteriData::contains(const QString &name) const
{
    return any(QStringLiteral("SELECT Id FROM MusteriData WHERE Ad = ?"), {name});
}

DbResult MusteriData::insert(const Customer &customer)
{
    return m_db.insertChecked(Table, fieldsOf(customer));
}

DbResult MusteriData::update(const QString &name, const QString &code, const Customer &customer, int *rows)
{
    const SqlDialect &d = m_db.dialect();
    const QString where = d.quoteIdentifier(QStringLiteral("Ad")) + QStringLiteral(" = ? AND ") +
                          d.quoteIdentifier(QStringLiteral("Kod")) + QStringLiteral(" = ?");
    return m_db.updateChecked(Table, fieldsOf(customer), where, {name, code}, rows);
}

DbResult MusteriData::removeName(const QString &name, int *rows)
{
    return m_db.exec(QStringLiteral("DELETE FROM MusteriData WHERE Ad = ?"), {name}, rows);
}

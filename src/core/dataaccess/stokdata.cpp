/*
 * Runs single statements on the stock table, matching rows by product name. No method opens a
 * transaction, so a caller that combines them, such as addUnlessPresent() followed by openStock(),
 * has to supply one.
 */
#include "stokdata.h"

std::optional<QList<StockRow>> StokData::all() const
{
    QSqlQuery q;
    if (!open(q, QStringLiteral("SELECT Id, Tarih, UrunAdi, NetKg, MinKg FROM StokData")))
        return std::nullopt;
    QList<StockRow> rows;
    for (bool row = q.isValid(); row; row = q.next())
        rows << StockRow{q.value(0).toInt(), q.value(1), q.value(2).toString(), q.value(3).toDouble(),
                         q.value(4).toDouble()};
    return rows;
}

DbResult StokData::change(const QString &product, double change, int *rows)
{
    // In SQL, NULL plus a number is NULL, so COALESCE counts an unset stock as 0: NULL changed by
    // -250 becomes -250. An unknown product matches no row, which shows in `rows` and not as an
    // error.
    return m_db.exec(QStringLiteral("UPDATE StokData SET NetKg = COALESCE(NetKg, 0) + ? WHERE UrunAdi = ?"),
                     {change, product}, rows);
}

DbResult StokData::addUnlessPresent(const QString &product, bool *added)
{
    const DbField name{QStringLiteral("UrunAdi"), product};
    return m_db.insertUnlessExists(QStringLiteral("StokData"), {name}, {name, {QStringLiteral("NetKg"), 0.0}},
                                   added);
}

DbResult StokData::add(const QString &product, double stock, std::optional<double> minimum)
{
    QList<DbField> row{{QStringLiteral("UrunAdi"), product}, {QStringLiteral("NetKg"), stock}};
    if (minimum)
        row.append({QStringLiteral("MinKg"), *minimum});
    return m_db.insertChecked(QStringLiteral("StokData"), row);
}

DbResult StokData::openStock(const QString &product, double stock, double minimum)
{
    // The stock is added but the minimum is replaced: a row at 40 opened with 100 ends at 140,
    // whatever minimum it had before.
    return m_db.exec(
        QStringLiteral("UPDATE StokData SET NetKg = COALESCE(NetKg, 0) + ?, MinKg = ? WHERE UrunAdi = ?"),
        {stock, minimum, product});
}

DbResult StokData::setMinimum(const QString &product, double minimum, int *rows)
{
    return m_db.exec(QStringLiteral("UPDATE StokData SET MinKg = ? WHERE UrunAdi = ?"), {minimum, product},
                     rows);
}

DbResult StokData::remove(const QString &product, int *rows)
{
    return m_db.exec(QStringLiteral("DELETE FROM StokData WHERE UrunAdi = ?"), {product}, rows);
}

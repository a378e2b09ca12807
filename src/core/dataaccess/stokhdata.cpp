/*
 * Builds, reads and stores the movement rows of a product. manual() fills a movement for bookings
 * without a weighing, insert() writes one row, and forProduct() turns stored rows back into the
 * same struct. Nothing here touches the stock itself; that is the caller's part of a booking.
 */
#include "stokhdata.h"

const QString StockMovement::EntryText = QStringLiteral("Stok Giris");
const QString StockMovement::ExitText = QStringLiteral("Stok CIKI ");

StockMovement StockMovement::manual(bool entry, const QString &product, double quantity, const QString &user)
{
    StockMovement m;
    m.entry = entry;
    m.customer = entry ? EntryText : ExitText;
    m.product = product.trimmed();
    m.user = user.trimmed();
    // Only the quantity of the chosen direction is set. An exit of 30 gives exitQuantity 30 and
    // leaves entryQuantity empty, so insert() omits that column.
    if (entry)
        m.entryQuantity = quantity;
    else
        m.exitQuantity = quantity;
    return m;
}

std::optional<QList<StockMovement>> StokHData::forProduct(const QString &product) const
{
    QSqlQuery q;
    if (!open(q,
              QStringLiteral("SELECT FirmaAd, GC, SevkAdres, Ir_No, Plaka, UrunName, Kulanici, FisNoC, "
                             "FisNoG, GNetKg, CNetKg, Tarih, Saat FROM StokHData WHERE UrunName = ?"),
              {product}))
        return std::nullopt;
    QList<StockMovement> rows;
    for (bool row = q.isValid(); row; row = q.next()) {
        StockMovement m;
        m.customer = q.value(0).toString();
        m.entry = q.value(1).toBool();
        m.dispatchAddress = q.value(2).toString();
        m.waybill = q.value(3).toString();
        m.plate = q.value(4).toString();
        m.product = q.value(5).toString();
        m.user = q.value(6).toString();
        m.exitTicket = q.value(7).toString();
        m.entryTicket = q.value(8).toString();
        m.entryQuantity = q.value(9).toDouble();
        m.exitQuantity = q.value(10).toDouble();
        m.date = q.value(11);
        m.time = q.value(12);
        rows << m;
    }
    return rows;
}

DbResult StokHData::insert(const StockMovement &m)
{
    QList<DbField> row{
        {QStringLiteral("FirmaAd"), m.customer},
        {QStringLiteral("GC"), m.entry ? 1 : 0},
        {QStringLiteral("SevkAdres"), m.dispatchAddress},
        {QStringLiteral("Ir_No"), m.waybill},
        {QStringLiteral("Plaka"), m.plate},
        {QStringLiteral("UrunName"), m.product},
        {QStringLiteral("Kulanici"), m.user},
        {QStringLiteral("FisNoC"), m.exitTicket},
        {QStringLiteral("FisNoG"), m.entryTicket},
    };
    // This tests whether a quantity is present, not whether it is nonzero: a quantity of 0 is
    // still written. The date and time of `m` are not written at all.
    if (m.entryQuantity)
        row.append({QStringLiteral("GNetKg"), *m.entryQuantity});
    if (m.exitQuantity)
        row.append({QStringLiteral("CNetKg"), *m.exitQuantity});
    return m_db.insertChecked(QStringLiteral("StokHData"), row);
}

DbResult StokHData::removeProduct(const QString &product, int *rows)
{
    return m_db.exec(QStringLiteral("DELETE FROM StokHData WHERE UrunName = ?"), {product}, rows);
}

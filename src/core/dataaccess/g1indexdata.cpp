/*
 * Keeps the table of vehicles that are inside: lists them, tests for a plate, ticket or waybill,
 * and adds, rewrites or deletes rows. Whole rows are read with one column list and rowOf, and the
 * writes of an entry share valuesOf. insert adds a row without looking for the plate,
 * insertUnlessInside looks first, so code that works by plate must expect more than one row. Reads
 * return nullopt on failure, which differs from an empty list or false.
 */
#include "g1indexdata.h"

namespace {

// The order is fixed by rowOf, which reads by position; change both together.
const QString Columns =
    QStringLiteral("SELECT Id, KantarNo, Plaka, Cins, GeYer, Fisno, Firma, Irno, SAd, KAd, GTarih, GSaat, Kg "
                   "FROM G1IndexData");

VehicleInsideRow rowOf(const QSqlQuery &q)
{
    VehicleInsideRow r;
    r.id = q.value(0).toInt();
    r.station = q.value(1).toString();
    r.plate = q.value(2).toString();
    r.product = q.value(3).toString();
    r.origin = q.value(4).toString();
    r.ticket = q.value(5).toString();
    r.customer = q.value(6).toString();
    r.waybill = q.value(7).toString();
    r.driver = q.value(8).toString();
    r.officer = q.value(9).toString();
    r.entryDate = q.value(10);
    r.entryTime = q.value(11);
    // The weight is kept as the database gives it, so a missing weight does not turn into 0.
    r.weight = q.value(12);
    return r;
}

// The plate is left out on purpose: the inserts put it in front themselves, and overwrite uses it
// as the condition. Listing it here too would name the column twice in an insert. No date or time
// is listed either, so overwrite sends none.
QList<DbField> valuesOf(const VehicleEntry &e)
{
    return {
        {QStringLiteral("SAd"), e.driver},     {QStringLiteral("KAd"), e.officer},
        {QStringLiteral("Irno"), e.waybill},   {QStringLiteral("KantarNo"), e.station},
        {QStringLiteral("Cins"), e.product},   {QStringLiteral("Fisno"), e.ticket},
        {QStringLiteral("GeYer"), e.origin},   {QStringLiteral("Kg"), e.weight},
        {QStringLiteral("Firma"), e.customer},
    };
}

const QString Table = QStringLiteral("G1IndexData");

} // namespace

std::optional<QList<VehicleInsideRow>> G1IndexData::all() const
{
    QSqlQuery q;
    if (!open(q, Columns))
        return std::nullopt;
    QList<VehicleInsideRow> rows;
    for (bool row = q.isValid(); row; row = q.next())
        rows << rowOf(q);
    return rows;
}

std::optional<QList<VehicleInsideRow>> G1IndexData::newestFirst() const
{
    QSqlQuery q;
    if (!open(q, Columns + QStringLiteral(" ORDER BY Id DESC")))
        return std::nullopt;
    QList<VehicleInsideRow> rows;
    for (bool row = q.isValid(); row; row = q.next())
        rows << rowOf(q);
    return rows;
}

std::optional<QList<VehicleInsideRow>> G1IndexData::byPlate(const QString &plate) const
{
    QSqlQuery q;
    if (!open(q, Columns + QStringLiteral(" WHERE Plaka = ? ORDER BY Id"), {plate}))
        return std::nullopt;
    QList<VehicleInsideRow> rows;
    for (bool row = q.isValid(); row; row = q.next())
        rows << rowOf(q);
    return rows;
}

std::optional<QStringList> G1IndexData::plates() const
{
    // In the order the vehicles came in: without an order a server returns the rows as its
    // indexes lie, and the plate index would sort them.
    return column(QStringLiteral("SELECT Plaka FROM G1IndexData ORDER BY Id"));
}

// Test the optional before its value: an answer of false is still a filled optional, so `if
// (contains(plate))` would also hold for a plate that is not inside.
std::optional<bool> G1IndexData::contains(const QString &plate) const
{
    return any(QStringLiteral("SELECT Id FROM G1IndexData WHERE Plaka = ?"), {plate});
}

QString G1IndexData::entrySql(const SqlDialect &dialect)
{
    // The check after a lost connection whether the entry save's commit landed: it must wait for a
    // commit the server is still finishing, not read the version before it.
    return QStringLiteral("SELECT Id FROM G1IndexData%1 WHERE Plaka = ? AND Fisno = ?")
        .arg(dialect.lockingReadHint());
}

std::optional<bool> G1IndexData::hasEntry(const QString &plate, const QString &ticket) const
{
    return any(entrySql(m_db.dialect()), {plate, ticket});
}

// Ticket and station are tested together, so "G7" at one station does not make "G7" taken at
// another.
std::optional<bool> G1IndexData::hasTicket(const QString &ticket, const QString &station) const
{
    return any(QStringLiteral("SELECT Id FROM G1IndexData WHERE Fisno = ? AND KantarNo = ?"),
               {ticket, station});
}

std::optional<bool> G1IndexData::hasWaybill(const QString &waybill, const QString &station) const
{
    return any(QStringLiteral("SELECT Id FROM G1IndexData WHERE Irno = ? AND KantarNo = ?"),
               {waybill, station});
}

DbResult G1IndexData::insert(const VehicleEntry &entry)
{
    QList<DbField> row{{QStringLiteral("Plaka"), entry.plate}};
    row += valuesOf(entry);
    return m_db.insertChecked(Table, row);
}

// The plate field serves twice, as the condition that must find no row and as the first column of
// the new row, so the value tested is the value stored.
DbResult G1IndexData::insertUnlessInside(const VehicleEntry &entry, bool *inserted)
{
    const DbField plate{QStringLiteral("Plaka"), entry.plate};
    return m_db.insertUnlessExists(Table, {plate}, QList<DbField>{plate} + valuesOf(entry), inserted);
}

// Rows are chosen by plate alone, whatever their ticket. A plate that is not inside matches
// nothing, which the caller can see only from `rows`.
DbResult G1IndexData::overwrite(const VehicleEntry &entry, int *rows)
{
    const QString where = m_db.dialect().quoteIdentifier(QStringLiteral("Plaka")) + QStringLiteral(" = ?");
    return m_db.updateChecked(Table, valuesOf(entry), where, {entry.plate}, rows);
}

DbResult G1IndexData::removePlate(const QString &plate, int *rows)
{
    return m_db.exec(QStringLiteral("DELETE FROM G1IndexData WHERE Plaka = ?"), {plate}, rows);
}

// Narrower than removePlate: the ticket is part of both conditions, so another entry of the same
// plate with a different ticket stays.
DbResult G1IndexData::removeEntry(const QString &plate, const QString &ticket, int *rows)
{
    // An entry without a ticket number may hold NULL, which "= ''" never matches.
    if (ticket.isEmpty())
        return m_db.exec(
            QStringLiteral("DELETE FROM G1IndexData WHERE Plaka = ? AND (Fisno IS NULL OR Fisno = '')"),
            {plate}, rows);
    return m_db.exec(QStringLiteral("DELETE FROM G1IndexData WHERE Plaka = ? AND Fisno = ?"), {plate, ticket},
                     rows);
}

DbResult G1IndexData::removeId(int id, int *rows)
{
    return m_db.exec(QStringLiteral("DELETE FROM G1IndexData WHERE Id = ?"), {id}, rows);
}

// There are three outcomes: an empty outer optional for a failed read, an empty inner one for a
// row that is gone, and otherwise the row.
std::optional<std::optional<VehicleInsideRow>> G1IndexData::byId(int id) const
{
    QSqlQuery q;
    if (!open(q, Columns + QStringLiteral(" WHERE Id = ?"), {id}))
        return std::nullopt;
    // The inner type is spelled out because a plain std::nullopt would empty the outer optional
    // and report a missing row as a failed read.
    if (!q.isValid())
        return std::optional<VehicleInsideRow>();
    return std::optional<VehicleInsideRow>(rowOf(q));
}

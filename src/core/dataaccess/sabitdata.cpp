/*
 * Reads and writes the fixed-tare rows of one table. The full-row reads share one column list and
 * one row converter, while the lighter ones use column() and any() of the base class. The two
 * store() overloads differ in what they match: a weighing writes by plate, the editor by Id.
 */
#include "sabitdata.h"

namespace {

const QString Table = QStringLiteral("SabitData");
const QString Columns = QStringLiteral(
    "SELECT Id, KantarNo, Plaka, SAd, KAd, GeYer, Firma, Fisno, Irno, GTarih, GSaat, Kg FROM SabitData");

// Values are read by position, so indexes 0 to 11 must follow the order of `Columns`; a column
// added or moved there has to change here too. Date, time and weight stay QVariant, which keeps a
// NULL distinct from an empty text or 0.
FixedTareRow rowOf(const QSqlQuery &q)
{
    FixedTareRow r;
    r.id = q.value(0).toInt();
    r.station = q.value(1).toString();
    r.plate = q.value(2).toString();
    r.driver = q.value(3).toString();
    r.officer = q.value(4).toString();
    r.origin = q.value(5).toString();
    r.customer = q.value(6).toString();
    r.ticket = q.value(7).toString();
    r.waybill = q.value(8).toString();
    r.date = q.value(9);
    r.time = q.value(10);
    r.weight = q.value(11);
    return r;
}

} // namespace

std::optional<QList<FixedTareRow>> SabitData::all() const
{
    QSqlQuery q;
    if (!open(q, Columns))
        return std::nullopt;
    QList<FixedTareRow> rows;
    for (bool row = q.isValid(); row; row = q.next())
        rows << rowOf(q);
    return rows;
}

std::optional<QList<FixedTareRow>> SabitData::byPlate(const QString &plate) const
{
    QSqlQuery q;
    if (!open(q, Columns + QStringLiteral(" WHERE Plaka = ?"), {plate}))
        return std::nullopt;
    QList<FixedTareRow> rows;
    for (bool row = q.isValid(); row; row = q.next())
        rows << rowOf(q);
    return rows;
}

std::optional<QStringList> SabitData::plates() const
{
    return column(QStringLiteral("SELECT Plaka FROM SabitData"));
}

std::optional<bool> SabitData::contains(const QString &plate) const
{
    return any(QStringLiteral("SELECT Id FROM SabitData WHERE Plaka = ?"), {plate});
}

DbResult SabitData::store(const QString &plate, const WeighedTare &tare)
{
    return m_db.upsertChecked(Table, {{QStringLiteral("Plaka"), plate}},
                              {
                                  {QStringLiteral("SAd"), tare.driver},
                                  {QStringLiteral("KAd"), tare.officer},
                                  {QStringLiteral("KantarNo"), tare.station},
                                  {QStringLiteral("Fisno"), tare.ticket},
                                  {QStringLiteral("Firma"), tare.customer},
                                  {QStringLiteral("Irno"), tare.waybill},
                                  {QStringLiteral("GeYer"), tare.origin},
                                  {QStringLiteral("Kg"), tare.weight},
                              });
}

DbResult SabitData::store(int id, const QString &plate, const EditedTare &tare)
{
    // The plate is not in this shared list: the update leaves the stored plate alone, and only the
    // insert below adds it.
    const QList<DbField> fields{
        {QStringLiteral("SAd"), tare.driver},     {QStringLiteral("KAd"), tare.officer},
        {QStringLiteral("Firma"), tare.customer}, {QStringLiteral("GSaat"), tare.time},
        {QStringLiteral("GTarih"), tare.date},    {QStringLiteral("GeYer"), tare.origin},
        {QStringLiteral("Kg"), tare.weight},
    };
    int rows = 0;
    const QString where = m_db.dialect().quoteIdentifier(QStringLiteral("Id")) + QStringLiteral(" = ?");
    // A failure or any count other than 0 ends here. Only a successful update that matched nothing
    // goes on to the insert, for example when Id 7 was deleted while its editor was open; the
    // insert does not pass the 7 on.
    if (DbResult r = m_db.updateChecked(Table, fields, where, {id}, &rows); !r || rows != 0)
        return r;
    return m_db.insertChecked(Table, QList<DbField>{{QStringLiteral("Plaka"), plate}} + fields);
}

DbResult SabitData::removeId(int id, int *rows)
{
    return m_db.exec(QStringLiteral("DELETE FROM SabitData WHERE Id = ?"), {id}, rows);
}

std::optional<std::optional<FixedTareRow>> SabitData::byId(int id) const
{
    QSqlQuery q;
    if (!open(q, Columns + QStringLiteral(" WHERE Id = ?"), {id}))
        return std::nullopt;
    // The inner type is spelled out because returning a bare std::nullopt here would empty the
    // outer optional and report a missing row as a failed query.
    if (!q.isValid())
        return std::optional<FixedTareRow>();
    return std::optional<FixedTareRow>(rowOf(q));
}

/*
 * Finds stored weighing records for a reprint and describes the grid a user picks one from. The
 * readers by `Id`, ticket and waybill share one path: each opens a statement made of the common
 * column list and its own condition, and readAll turns the rows into records through recordOf. The
 * static functions touch no database; they return SQL text or grid descriptions for other code to
 * run. A failed read gives nullopt, a read that finds nothing gives an empty list.
 */
#include "dispatchrecords.h"

namespace {

// recordOf reads these columns by position, so a column added or moved here shifts the indexes
// there. The text ends at the table name because the readers append their WHERE to it.
const QString Columns =
    QStringLiteral("SELECT Id, Plaka, Fisno, Irno, GTarih, GSaat, CTarih, CSaat, GeYer, CYer, "
                   "KAd, SAd, Cins, Mu, IlkKg, SonKg, NetKg FROM CIndexData");

DispatchRecord recordOf(const QSqlQuery &q)
{
    DispatchRecord r;
    r.id = q.value(0).toLongLong();
    r.plate = q.value(1).toString();
    r.ticket = q.value(2).toString();
    r.waybill = q.value(3).toString();
    // Dates, times and weights stay QVariant, so a NULL remains distinct from a zero. In the text
    // columns toString() turns a NULL into an empty string.
    r.entryDate = q.value(4);
    r.entryTime = q.value(5);
    r.exitDate = q.value(6);
    r.exitTime = q.value(7);
    r.origin = q.value(8).toString();
    r.destination = q.value(9).toString();
    r.officer = q.value(10).toString();
    r.driver = q.value(11).toString();
    r.product = q.value(12).toString();
    r.customer = q.value(13).toString();
    r.firstWeight = q.value(14);
    r.secondWeight = q.value(15);
    r.netWeight = q.value(16);
    return r;
}

} // namespace

// The one bound value is the last `Id` of the page before; the first page needs a value below the
// smallest `Id`. With rows 1 "A", 2 "B", 3 "A", 4 NULL and 5 '', the list is rows 1, 2 and 4: row
// 3 repeats row 1, and row 5 is blank like row 4.
QString DispatchRecords::keyListSql(DispatchKey key)
{
    // A column name cannot be a bound value, so it is put into the text; it comes from these
    // literals and not from the caller.
    QString column;
    switch (key) {
    case DispatchKey::Plate:
        column = QStringLiteral("Plaka");
        break;
    case DispatchKey::Ticket:
        column = QStringLiteral("Fisno");
        break;
    case DispatchKey::Waybill:
        column = QStringLiteral("Irno");
        break;
    }
    // Each value once, at its first row, in table order: a row is listed when no earlier row
    // holds its value (an empty and a missing value count as one). Every test is a look-up in the
    // column's index, and a page goes on from the last row of the one before, so that no page
    // groups or counts the whole table.
    return QStringLiteral("SELECT COALESCE(c.%1, ''), c.Id FROM CIndexData c WHERE c.Id > ? "
                          "AND NOT EXISTS (SELECT 1 FROM CIndexData d WHERE d.%1 = c.%1 AND d.Id < c.Id) "
                          "AND (COALESCE(c.%1, '') <> '' "
                          "OR (NOT EXISTS (SELECT 1 FROM CIndexData d WHERE d.%1 IS NULL AND d.Id < c.Id) "
                          "AND NOT EXISTS (SELECT 1 FROM CIndexData d WHERE d.%1 = '' AND d.Id < c.Id))) "
                          "ORDER BY c.Id")
        .arg(column);
}

namespace {

std::optional<QList<DispatchRecord>> readAll(QSqlQuery &q, bool opened)
{
    if (!opened)
        return std::nullopt;
    QList<DispatchRecord> rows;
    // The query already stands on its first row here, so calling next() before reading would lose
    // that row.
    for (bool row = q.isValid(); row; row = q.next())
        rows << recordOf(q);
    return rows;
}

} // namespace

std::optional<QList<DispatchRecord>> DispatchRecords::byId(qint64 id) const
{
    QSqlQuery q;
    return readAll(q, open(q, Columns + QStringLiteral(" WHERE Id = ?"), {id}));
}

// Several records may carry the same number, hence a list; the order by `Id` keeps it the same
// from one read to the next.
std::optional<QList<DispatchRecord>> DispatchRecords::byTicket(const QString &ticket) const
{
    QSqlQuery q;
    return readAll(q, open(q, Columns + QStringLiteral(" WHERE Fisno = ? ORDER BY Id"), {ticket}));
}

std::optional<QList<DispatchRecord>> DispatchRecords::byWaybill(const QString &waybill) const
{
    QSqlQuery q;
    return readAll(q, open(q, Columns + QStringLiteral(" WHERE Irno = ? ORDER BY Id"), {waybill}));
}

GridQuery DispatchRecords::pickerQuery()
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    GridQuery q;
    q.from = QStringLiteral("CIndexData");
    q.key = QStringLiteral("Id");
    q.keyOrder = Qt::AscendingOrder;
    // Exit date under the third header, entry date under the fourth; the weight as every list shows
    // weights.
    q.columns = {
        {int(PickerColumn::Plate), QStringLiteral("Plaka"), {192, 18}, QStringLiteral("Palaka")},
        {int(PickerColumn::Waybill), QStringLiteral("Irno"), {148, 18}, QStringLiteral("İrsayliye")},
        {int(PickerColumn::ExitDate),
         QStringLiteral("CTarih"),
         {54, 22},
         QStringLiteral("Cıkış T."),
         left,
         GridFormat::Date},
        {int(PickerColumn::EntryDate),
         QStringLiteral("GTarih"),
         {53, 22},
         QStringLiteral("Giriş T."),
         left,
         GridFormat::Date},
        {int(PickerColumn::SecondWeight),
         QStringLiteral("SonKg"),
         {179, 12},
         QStringLiteral("Son Tartım"),
         Qt::AlignRight | Qt::AlignVCenter,
         GridFormat::GroupedNumber},
        {int(PickerColumn::Ticket), QStringLiteral("Fisno"), {138, 18}, QStringLiteral("Fiş No")},
        {int(PickerColumn::Id),
         QStringLiteral("Id"),
         {},
         QStringLiteral("Id"),
         left,
         GridFormat::Text,
         GridTotal::None,
         {},
         GridValueKind::Number},
    };
    return q;
}

// Spaces around the typed plate are dropped before it is bound, those inside it stay.
GridFilter DispatchRecords::pickerFilter(const QString &plate)
{
    return {QStringLiteral("Plaka = ?"), {plate.trimmed()}};
}

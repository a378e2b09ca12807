/*
 * Describes the grid over the G1IndexData table and passes row reads and removals on to the table
 * object. The query and the caption are static and need no instance, while remove and row go
 * through m_table, whose log tags are fixed at construction.
 */
#include "vehiclesinside.h"

const QString VehiclesInside::DeleteQuestion = QStringLiteral("Bu kayıt silinecektir. Onaylıyor musunuz ?");

// The picker flag changes only the tag names, ZQuery3/Query3 against ZQuery1/Query1; the table and
// station are the same either way.
VehiclesInside::VehiclesInside(Database &db, const QString &station, bool picker)
    : m_table(db, picker ? QueryTag{QStringLiteral("ZQuery3"), QStringLiteral("Query3"), station}
                         : QueryTag{QStringLiteral("ZQuery1"), QStringLiteral("Query1"), station})
{}

// The entries follow the Column enum, from Id as 0 to Ticket as 9, so a column added to one
// belongs at the same place in the other.
GridQuery VehiclesInside::gridQuery()
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    GridQuery q;
    q.from = QStringLiteral("G1IndexData");
    q.key = QStringLiteral("Id");
    q.keyOrder = Qt::AscendingOrder; // table order
    // The second column shows the station number, though its caption names the waybill.
    q.columns = {
        {Id, QStringLiteral("Id"), {}, QStringLiteral("ID"), right},
        {Station, QStringLiteral("KantarNo"), {148, 18}, QStringLiteral("İrsaliye No"), left},
        // A plate is never broken over two lines: it keeps its width as numbers do.
        {Plate, QStringLiteral("Plaka"), {192, 18}, QStringLiteral("Plaka No"), Qt::AlignCenter},
        {EntryDate, QStringLiteral("GTarih"), {53, 22}, QStringLiteral("Giriş Tarihi"), left},
        {EntryTime,
         QStringLiteral("GSaat"),
         {53, 120},
         QStringLiteral("Giriş Saati"),
         left,
         GridFormat::Time8},
        {Officer, QStringLiteral("KAd"), {159, 158}, QStringLiteral("Kantar Memuru"), left},
        {Driver, QStringLiteral("SAd"), {184, 140}, QStringLiteral("Şoför Adı"), left},
        {Weight,
         QStringLiteral("Kg"),
         {185, 12},
         QStringLiteral("İlk Tartım"),
         right,
         GridFormat::GroupedNumber},
        {Origin, QStringLiteral("GeYer"), {149, 145}, QStringLiteral("Geldiği Yer"), left},
        {Ticket, QStringLiteral("Fisno"), {138, 18}, QStringLiteral("Fiş No"), left},
    };
    return q;
}

// QString::number adds no group separators: the title "Inside" with 1500 rows gives "Inside =
// 1500".
QString VehiclesInside::caption(const QString &title, qint64 rows)
{
    return title + QStringLiteral(" = ") + QString::number(rows);
}

DbResult VehiclesInside::remove(const QString &plate, const QString &ticket, int *rows)
{
    return m_table.removeEntry(plate, ticket, rows);
}

// Callers must test both levels: the outer optional holds a value even when the row is gone.
std::optional<std::optional<VehicleInsideRow>> VehiclesInside::row(int id) const
{
    return m_table.byId(id);
}

#include "dispatchrecords.h"

namespace {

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

void addOnce(QStringList &list, const QString &text)
{
    if (!list.contains(text))
        list << text;
}

} // namespace

std::optional<DispatchKeys> DispatchRecords::keys() const
{
    QSqlQuery q;
    if (!open(q, QStringLiteral("SELECT Irno, Fisno, Plaka FROM CIndexData ORDER BY Id")))
        return std::nullopt;
    DispatchKeys keys;
    for (bool row = q.isValid(); row; row = q.next()) {
        addOnce(keys.waybills, q.value(0).toString());
        addOnce(keys.tickets, q.value(1).toString());
        addOnce(keys.plates, q.value(2).toString());
    }
    return keys;
}

namespace {

std::optional<QList<DispatchRecord>> readAll(QSqlQuery &q, bool opened)
{
    if (!opened)
        return std::nullopt;
    QList<DispatchRecord> rows;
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

std::optional<QList<DispatchRecord>> DispatchRecords::byPlate(const QString &plate) const
{
    QSqlQuery q;
    return readAll(q, open(q, Columns + QStringLiteral(" WHERE Plaka = ? ORDER BY Id"), {plate}));
}

/*
 * Reads and writes the CIndexData table, one row per dispatch. insert maps the fields of a
 * Dispatch to columns, reportQuery describes the grid that lists the rows, and the two exit
 * filters supply conditions on CTarih with their values. The has... checks look a number up
 * together with its station, since the same number at another station does not count. Values reach
 * the SQL as bound parameters, so their order must follow the question marks.
 */
#include "cindexdata.h"

DbResult CIndexData::insert(const Dispatch &d)
{
    // The columns are paired by name, so the order of this list does not matter. Id, CTarih and
    // CSaat, which the report also shows, are not written here.
    return m_db.insertChecked(QStringLiteral("CIndexData"), {
                                                                {QStringLiteral("Plaka"), d.plate},
                                                                {QStringLiteral("SAd"), d.driver},
                                                                {QStringLiteral("KAd"), d.officer},
                                                                {QStringLiteral("Irno"), d.waybill},
                                                                {QStringLiteral("KantarNo"), d.station},
                                                                {QStringLiteral("GeYer"), d.origin},
                                                                {QStringLiteral("Fisno"), d.ticket},
                                                                {QStringLiteral("SonKg"), d.secondWeight},
                                                                {QStringLiteral("CYer"), d.dispatchAddress},
                                                                {QStringLiteral("Mu"), d.customer},
                                                                {QStringLiteral("Cins"), d.product},
                                                                {QStringLiteral("GFisno"), d.entryTicket},
                                                                {QStringLiteral("GSaat"), d.entryTime},
                                                                {QStringLiteral("GTarih"), d.entryDate},
                                                                {QStringLiteral("IlkKg"), d.firstWeight},
                                                                {QStringLiteral("NetKg"), d.netWeight},
                                                            });
}

GridQuery CIndexData::reportQuery(bool tonnes)
{
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Only the cell format of the three weight columns depends on the choice; the query reads the
    // same columns either way.
    const GridFormat weight = tonnes ? GridFormat::Tonnes : GridFormat::GroupedNumber;
    const QString kg = QStringLiteral(" KG");
    GridQuery q;
    q.from = QStringLiteral("CIndexData");
    q.key = QStringLiteral("Id");
    // Rows with the highest Id come first.
    q.keyOrder = Qt::DescendingOrder;
    q.columns = {
        {FisNo,
         QStringLiteral("Fisno"),
         {138, 18},
         QStringLiteral("FİŞ NO"),
         centre,
         GridFormat::Text,
         GridTotal::Count},
        {Irno, QStringLiteral("Irno"), {148, 18}, QStringLiteral("İRSALİYE NO"), centre},
        {Plaka,
         QStringLiteral("Plaka"),
         {192, 18},
         QStringLiteral("PLAKA NO"),
         centre,
         GridFormat::Text,
         GridTotal::Count},
        {SAd, QStringLiteral("SAd"), {184, 140}, QStringLiteral("ŞOFÖR ADI")},
        {GeYer, QStringLiteral("GeYer"), {149, 145}, QStringLiteral("GELDİĞİ YER")},
        {CYer, QStringLiteral("CYer"), {144, 145}, QStringLiteral("SEVK YERİ")},
        {GTarih,
         QStringLiteral("GTarih"),
         {53, 22},
         QStringLiteral("GİRİŞ TARİHİ"),
         centre,
         GridFormat::Date},
        {GSaat, QStringLiteral("GSaat"), {53, 120}, QStringLiteral("GİRİŞ SAATİ"), centre, GridFormat::Time8},
        {CTarih,
         QStringLiteral("CTarih"),
         {54, 22},
         QStringLiteral("ÇIKIŞ TARİHİ"),
         centre,
         GridFormat::Date},
        {CSaat, QStringLiteral("CSaat"), {54, 120}, QStringLiteral("ÇIKIŞ SAATİ"), centre, GridFormat::Time8},
        {Cins, QStringLiteral("Cins"), {16}, QStringLiteral("CİNSİ")},
        {Mu, QStringLiteral("Mu"), {17}, QStringLiteral("MÜŞTERİ")},
        {IlkKg, QStringLiteral("IlkKg"), {53}, QStringLiteral("İLK KG"), right, weight, GridTotal::None, kg},
        {SonKg, QStringLiteral("SonKg"), {179}, QStringLiteral("SON KG"), right, weight, GridTotal::None, kg},
        // The footer sum stays in kilograms also when the cells show tonnes.
        {NetKg, QStringLiteral("NetKg"), {161}, QStringLiteral("NET KG"), right, weight, GridTotal::Sum, kg},
        {Id, QStringLiteral("Id"), {}, QStringLiteral(" No"), right, GridFormat::Text, GridTotal::Count},
        {KAd, QStringLiteral("KAd"), {}, QStringLiteral("KANTARCI")},
        {KantarNo, QStringLiteral("KantarNo"), {}, QStringLiteral("KANTAR NO")},
    };
    // Found by identifier rather than by position, so the columns above can be reordered. It has
    // to follow their assignment, and Id has to stay among them because the result is used as an
    // index without a check.
    q.columns[q.indexOf(Id)].kind = GridValueKind::Number;
    return q;
}

GridFilter CIndexData::exitedOn(const QDate &day)
{
    // The day is bound as ISO text (yyyy-MM-dd); an invalid QDate would give an empty text.
    return {QStringLiteral("CTarih = ?"), {day.toString(Qt::ISODate)}};
}

GridFilter CIndexData::exitedBetween(const QDate &first, const QDate &last)
{
    // Both ends are included, so equal days select the same rows as exitedOn, and a first day
    // after the last selects none. ISO text sorts in date order, so the range also holds where
    // dates are compared as text.
    return {QStringLiteral("CTarih >= ? AND CTarih <= ?"),
            {first.toString(Qt::ISODate), last.toString(Qt::ISODate)}};
}

// The hint is placed directly behind the table name, so one that is not empty has to bring its own
// leading blank. The ticket is bound first, then the station.
QString CIndexData::ticketSql(const SqlDialect &dialect)
{
    // Also the check after a lost connection whether a save's commit landed: it must wait for a
    // commit the server is still finishing, not read the version before it.
    return QStringLiteral("SELECT Id FROM CIndexData%1 WHERE Fisno = ? AND KantarNo = ?")
        .arg(dialect.lockingReadHint());
}

std::optional<bool> CIndexData::hasTicket(const QString &ticket, const QString &station) const
{
    // The result has three states: yes, no and empty. Testing the optional itself only tells
    // whether there is an answer, so callers must look at its value too.
    return any(ticketSql(m_db.dialect()), {ticket, station});
}

std::optional<bool> CIndexData::hasWaybill(const QString &waybill, const QString &station) const
{
    // An ordinary read, without the locking hint that ticketSql adds.
    return any(QStringLiteral("SELECT Id FROM CIndexData WHERE Irno = ? AND KantarNo = ?"),
               {waybill, station});
}

std::optional<bool> CIndexData::hasEntryTicket(const QString &ticket, const QString &station) const
{
    // GFisno is the entry ticket that insert stores beside the dispatch's own Fisno; the two are
    // looked up separately.
    return any(QStringLiteral("SELECT Id FROM CIndexData WHERE GFisno = ? AND KantarNo = ?"),
               {ticket, station});
}

DbResult CIndexData::removeById(qint64 id)
{
    // In SQL a DELETE that matches no row is not an error, so an Id already gone does not make the
    // statement fail.
    return m_db.exec(QStringLiteral("DELETE FROM CIndexData WHERE Id = ?"), {id});
}

/*
 * Finds a stored exit record, turns it and its customer into display texts, and prints from those
 * texts instead of the record. The searches and the picker meet in withCustomer, which takes the
 * first row, reads the customer by name and lets screenOf do the formatting. Printing adds the
 * product's code from a lookup of its own, then hands over to TicketOutput. No record is kept
 * between calls: the caller holds the screen and passes it back.
 */
#include "ticketreprint.h"

#include "texthelpers.h"
#include "ticketoutput.h"
#include "urundata.h"

TicketReprint::TicketReprint(Database &db, QString station) : m_db(db), m_station(std::move(station)) {}

std::unique_ptr<SqlListModel> TicketReprint::keyList(DispatchKey key) const
{
    return std::make_unique<SqlListModel>(m_db, DispatchRecords::keyListSql(key));
}

QString TicketReprint::dateText(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return TicketValues::dateText(v.toDate());
    const QString text = v.toString().trimmed();
    // The first ten characters are enough for a date with a time behind it: "2024-03-05 14:20:31"
    // is read as 2024-03-05, while "05.03.2024" does not parse and is returned whole.
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    // A day-first text of an older row is shown as it stands.
    return date.isValid() ? TicketValues::dateText(date) : text;
}

QString TicketReprint::timeText(const QVariant &v)
{
    if (v.isNull())
        return {};
    // Typed values are handled before the text branch, so that their format does not depend on how
    // QVariant writes them.
    if (v.typeId() == QMetaType::QTime)
        return TicketValues::timeText(v.toTime());
    if (v.typeId() == QMetaType::QDateTime)
        return TicketValues::timeText(v.toDateTime().time());
    // The length test further down protects short texts with a blank in them: "9:05 AM" has 7
    // characters and is not split.
    QString text = v.toString().trimmed();
    // A time stored with a date shows only the time.
    if (const qsizetype blank = text.indexOf(QLatin1Char(' ')); blank >= 0 && text.size() > 10)
        text = text.mid(blank + 1);
    // Cuts fractions of a second: "2024-03-05 14:20:31.500" has become "14:20:31.500" and ends as
    // "14:20:31".
    return text.left(8);
}

QString TicketReprint::weightText(const QVariant &v, ReprintWeights weights)
{
    if (v.isNull())
        return {};
    QString text = v.toString();
    // A whole weight read back as a real shows without its decimals.
    bool ok = false;
    const double value = v.toDouble(&ok);
    // "1250.0" becomes "1250", while "1250.5" and texts that are no number keep their stored form.
    // Below 1e15 a double holds whole numbers exactly and the cast to qint64 cannot overflow.
    if (ok && value == std::trunc(value) && std::abs(value) < 1e15)
        text = QString::number(qint64(value));
    return weights == ReprintWeights::Grouped ? GroupThousands(text) : text;
}

ReprintScreen TicketReprint::screenOf(const DispatchRecord &r, const QList<Customer> &customers,
                                      ReprintWeights weights)
{
    ReprintScreen s;
    s.plate = r.plate;
    s.ticket = r.ticket;
    s.waybill = r.waybill;
    s.entryDate = dateText(r.entryDate);
    s.entryTime = timeText(r.entryTime);
    s.exitDate = dateText(r.exitDate);
    s.exitTime = timeText(r.exitTime);
    s.origin = r.origin;
    s.destination = r.destination;
    s.officer = r.officer;
    s.driver = r.driver;
    s.product = r.product;
    s.customer = r.customer;
    // If several customers share the name, the first one's details are used.
    if (!customers.isEmpty()) {
        const Customer &c = customers.first();
        s.address = c.address;
        s.taxOffice = c.taxOffice;
        s.taxNo = c.taxNo;
        s.customerCode = c.code;
    }
    s.weight1 = weightText(r.firstWeight, weights);
    s.weight2 = weightText(r.secondWeight, weights);
    s.net = weightText(r.netWeight, weights);
    return s;
}

std::optional<ReprintScreen> TicketReprint::withCustomer(const std::optional<QList<DispatchRecord>> &rows,
                                                         ReprintWeights weights) const
{
    // A failed read and an empty result look the same from here on. A caller that must tell them
    // apart, as load does, has to test first.
    if (!rows || rows->isEmpty())
        return std::nullopt;
    const DispatchRecord &record = rows->first();
    // Every record shown brings its own customer's details, so the ticket never mixes two.
    const MusteriData customers(m_db, {QStringLiteral("ZQueryK"), QStringLiteral("QueryK"), m_station});
    // A customer read that fails counts as no customer: the record is still shown, with empty
    // customer details.
    return screenOf(record, customers.byName(record.customer).value_or(QList<Customer>()), weights);
}

std::optional<ReprintScreen> TicketReprint::load(const QString &idStr) const
{
    const DispatchRecords records(m_db, {QStringLiteral("ZQueryK"), QStringLiteral("QueryK"), m_station});
    bool isNumber = false;
    const qint64 id = idStr.trimmed().toLongLong(&isNumber);
    // Text that is no number, such as "" or "abc", asks the database nothing and stands for an
    // empty result, so it ends like an unknown `Id`.
    const std::optional<QList<DispatchRecord>> rows =
        isNumber ? records.byId(id) : std::optional<QList<DispatchRecord>>(QList<DispatchRecord>());
    if (!rows)
        return std::nullopt;
    // Must come before withCustomer, which would turn the empty list into "nothing" and so into a
    // failed read for the caller.
    if (rows->isEmpty())
        return ReprintScreen();
    return withCustomer(rows, ReprintWeights::Grouped);
}

std::optional<ReprintScreen> TicketReprint::findByTicket(const QString &ticket) const
{
    const DispatchRecords records(m_db, {QStringLiteral("ZQueryK"), QStringLiteral("QueryK"), m_station});
    return withCustomer(records.byTicket(ticket), ReprintWeights::Grouped);
}

std::optional<ReprintScreen> TicketReprint::findByWaybill(const QString &waybill) const
{
    const DispatchRecords records(m_db, {QStringLiteral("ZQueryK"), QStringLiteral("QueryK"), m_station});
    return withCustomer(records.byWaybill(waybill), ReprintWeights::Grouped);
}

std::unique_ptr<SqlGridModel> TicketReprint::pickerModel(const LanguageTable *captions) const
{
    return std::make_unique<SqlGridModel>(m_db, DispatchRecords::pickerQuery(), captions);
}

std::optional<ReprintScreen> TicketReprint::pick(qint64 id) const
{
    const DispatchRecords records(m_db, {QStringLiteral("ZQuery1"), QStringLiteral("Query1"), m_station});
    // Unlike load, a missing record gives nothing here instead of an empty screen.
    return withCustomer(records.byId(id), ReprintWeights::AsStored);
}

// Copies the texts as shown, so grouped weights print grouped. The product code is not part of the
// screen and stays unset here; print fills it in afterwards.
TicketValues TicketReprint::ticketValues(const ReprintScreen &s, const QString &company, const QDateTime &now)
{
    TicketValues v;
    v.plate = s.plate;
    v.storedPlate = s.plate;
    v.waybillNo = s.waybill;
    v.entryDate = s.entryDate;
    v.entryTime = s.entryTime;
    v.exitDate = s.exitDate;
    v.exitTime = s.exitTime;
    v.origin = s.origin;
    v.officer = s.officer;
    v.driver = s.driver;
    v.product = s.product;
    v.customerName = s.customer;
    v.customerCode = s.customerCode;
    v.customerAddress = s.address;
    v.customerTaxOffice = s.taxOffice;
    v.customerTaxNo = s.taxNo;
    v.destination = s.destination;
    v.weight1 = s.weight1;
    v.weight2 = s.weight2;
    v.net = s.net;
    // The one text that is converted on the way instead of being copied.
    v.ticketNo = TicketValues::reprintTicketNo(s.ticket);
    v.company = company;
    v.printedAt = now;
    return v;
}

TicketReprint::ProductLookup TicketReprint::product(const QString &name) const
{
    const UrunData products(m_db, {QStringLiteral("ZQueryK"), QStringLiteral("QueryK"), m_station});
    const std::optional<QList<Product>> rows = products.byName(name);
    // The default has ok false. That keeps a failed read apart from an unknown product, which
    // gives ok true with empty texts.
    if (!rows)
        return {};
    ProductLookup found{true, {}, {}};
    if (!rows->isEmpty()) {
        found.id = QString::number(rows->first().id);
        found.unit = rows->first().unit;
    }
    return found;
}

TicketResult TicketReprint::print(TicketOutput &output, const QStringList &PRsatir_C,
                                  const ReprintScreen &screen, const QString &company, QString *unit) const
{
    // Looked up before anything is sent, so that a failed read cannot leave a ticket without its
    // code on paper. An unknown product does print, with an empty code.
    const ProductLookup found = product(screen.product);
    if (!found.ok)
        return TicketResult::failure(QStringLiteral("Ürün bilgisi okunamadı: ") + screen.product);
    // Written before the print, so the caller gets the unit even if printing then fails. Without a
    // unit the caller's text stays as it was.
    if (unit && !found.unit.isEmpty())
        *unit = found.unit;
    TicketValues values = ticketValues(screen, company);
    values.productCode = found.id;
    return output.printReprint(PRsatir_C, values);
}

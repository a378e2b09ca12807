/*
 * Supplies the exit weighing window with its lists, the vehicle for a plate or a picked record,
 * customer and product details, and the checks and input of a save. Vehicles come from two tables,
 * `G1IndexData` asked before `SabitData`, and the source set on the result tells which of the two
 * ids is filled. A failed query becomes QueryFailed or a false `queryOk` where the result has room
 * for it; the list loaders return what they have so far, and the plate check answers false. At the
 * end `saveInput` joins the screen's fields with the computed weights into the input that
 * `ExitSave::KayitIslem` takes.
 */
#include "exitform.h"

#include "database.h"
#include "g1indexdata.h"
#include "liveweight.h"
#include "musteridata.h"
#include "sabitdata.h"
#include "stationsettings.h"
#include "texthelpers.h"
#include "urundata.h"

namespace {

// What a vehicle-inside row and a fixed-tare row both give the exit screen (their fields share
// these names); `time` is the entry time or the time the tare was stored.
template <typename Row> void takeWeighing(ExitVehicle &v, const Row &row, const QVariant &time)
{
    v.entryTime = time.toString();
    v.driver = row.driver;
    v.origin = row.origin;
    // A weight that is null or not a number becomes 0 here, without an error.
    v.weight = row.weight.toDouble();
    v.officer = row.officer;
    v.entryTicket = row.ticket;
    v.customer = row.customer;
}

} // namespace

NetWeight::Result ExitWeights::compute(bool loading, bool groupThousands) const
{
    NetWeight::Input in;
    in.loading = loading;
    in.entryWeight = entryWeight;
    in.reading = reading;
    in.fixedTare = fixedTare;
    in.groupThousands = groupThousands;
    return NetWeight::compute(in);
}

// Both references are kept, not copied, so the database and the settings must outlive the form.
ExitForm::ExitForm(Database &db, const StationSettings &settings) : m_db(db), m_settings(settings) {}

QueryTag ExitForm::tag() const
{
    // Built anew for each query, so a station number changed in the settings is used from the next
    // one on.
    return {QStringLiteral("ZQueryC1"), QStringLiteral("QueryC1"), m_settings.identity.KantarNo};
}

ExitForm::Lists ExitForm::loadLists() const
{
    Lists lists;
    if (const std::optional<QList<Customer>> customers = MusteriData(m_db, tag()).all()) {
        for (const Customer &c : *customers) {
            // Names are made distinct but codes are not, so the two lists cannot be paired by
            // index: customers A/1, A/2, B/3 give the names A, B and the codes 1, 2, 3.
            if (!lists.customerNames.contains(c.name))
                lists.customerNames << c.name;
            lists.customerCodes << c.code;
        }
    }
    if (const std::optional<QStringList> products = UrunData(m_db, tag()).names())
        lists.products = *products;
    return lists;
}

QStringList ExitForm::PlakaYukle() const
{
    QStringList plates;
    const std::optional<QStringList> inside = G1IndexData(m_db, tag()).plates();
    // A failed query looks the same to the caller as a yard with no vehicles; the fixed-tare
    // plates are then not read either.
    if (!inside)
        return plates;
    for (const QString &plate : *inside) {
        if (!plate.trimmed().isEmpty())
            plates << plate;
    }
    const std::optional<QStringList> tared = SabitData(m_db, tag()).plates();
    // The plates inside are still worth showing when the tares cannot be read.
    if (!tared)
        return plates;
    for (const QString &plate : *tared) {
        // The test runs against the growing list, so a plate repeated among the tares is also
        // listed once.
        if (!plate.trimmed().isEmpty() && !plates.contains(plate))
            plates << plate;
    }
    return plates;
}

bool ExitForm::PlakaYukleVarMi(const QString &plate, const QStringList &items) const
{
    // A plate already in the list needs no query.
    if (items.contains(plate))
        return true;
    const std::optional<bool> inside = G1IndexData(m_db, tag()).contains(plate);
    // A query that fails counts as an unknown plate, so `checkBeforeSave` refuses a hand-typed
    // plate it could not verify.
    if (!inside)
        return false;
    if (*inside)
        return true;
    return SabitData(m_db, tag()).contains(plate).value_or(false);
}

bool ExitForm::findApplies(const QString &plateText)
{
    // Spaces around the plate do not count: " 34AB1 " has 5 characters and is not looked up,
    // "34AB12" has 6 and is.
    return plateText.trimmed().size() > 5;
}

bool ExitForm::findBeforeSave(const QString &plateText, const QString &loadedPlate)
{
    const QString plate = NormalizePlateText(plateText);
    // `loadedPlate` must already be normalised, or the same plate would look like another one. An
    // empty box asks for no lookup; `checkBeforeSave` reports it.
    return !plate.isEmpty() && plate != loadedPlate;
}

ExitVehicle ExitForm::find(const QString &plateText) const
{
    ExitVehicle v;
    const QString plate = NormalizePlateText(plateText);

    const std::optional<QList<VehicleInsideRow>> inside = G1IndexData(m_db, tag()).byPlate(plate);
    if (!inside) {
        v.source = ExitVehicle::Source::QueryFailed;
        return v;
    }
    if (!inside->isEmpty()) {
        // When a plate has several entries the first is taken, and its id goes along so that the
        // save can remove exactly that row.
        const VehicleInsideRow &row = inside->first();
        takeWeighing(v, row, row.entryTime);
        v.entryDate = entryDateFrom(row.entryDate);
        v.product = row.product;
        v.entryId = row.id;
        v.source = ExitVehicle::Source::Inside;
        return v;
    }
    // Reached only when the plate has no entry inside, so an open entry wins over a stored tare.
    const std::optional<QList<FixedTareRow>> tared = SabitData(m_db, tag()).byPlate(plate);
    if (!tared) {
        v.source = ExitVehicle::Source::QueryFailed;
        return v;
    }
    if (!tared->isEmpty()) {
        const FixedTareRow &row = tared->first();
        takeWeighing(v, row, row.time);
        v.tareId = row.id;
        v.entryDate = QDate::currentDate();
        v.source = ExitVehicle::Source::FixedTare;
        return v;
    }
    v.source = ExitVehicle::Source::NotFound;
    return v;
}

QString ExitForm::recordKey(const ExitVehicle &vehicle)
{
    // The key is table name and id, such as "G1IndexData:17". A vehicle that was not found, or
    // whose lookup failed, gets an empty key, which `byRecordKey` answers with NotFound.
    switch (vehicle.source) {
    case ExitVehicle::Source::Inside:
        return QStringLiteral("G1IndexData:%1").arg(vehicle.entryId);
    case ExitVehicle::Source::FixedTare:
        return QStringLiteral("SabitData:%1").arg(vehicle.tareId);
    default:
        return {};
    }
}

ExitVehicle ExitForm::byRecordKey(const QString &key, qint32 waybillCounter) const
{
    ExitVehicle failed;
    failed.source = ExitVehicle::Source::QueryFailed;
    const QString table = key.section(QLatin1Char(':'), 0, 0);
    bool ok = false;
    // Takes everything after the first colon, so a key with a missing id or a second colon fails
    // the conversion and counts as no record.
    const int id = key.section(QLatin1Char(':'), 1).toInt(&ok);
    if (!ok)
        return ExitVehicle();
    if (table == QLatin1String("G1IndexData")) {
        const std::optional<std::optional<VehicleInsideRow>> row = G1IndexData(m_db, tag()).byId(id);
        // The outer optional is empty when the query failed, the inner one when the row no longer
        // exists; a default `ExitVehicle` is NotFound.
        return !row ? failed : *row ? handOver(**row) : ExitVehicle();
    }
    if (table == QLatin1String("SabitData")) {
        const std::optional<std::optional<FixedTareRow>> row = SabitData(m_db, tag()).byId(id);
        return !row ? failed : *row ? handOver(**row, waybillCounter) : ExitVehicle();
    }
    return ExitVehicle();
}

ExitCustomer ExitForm::lookupCustomer(const QString &name) const
{
    ExitCustomer c;
    const std::optional<QList<Customer>> found = MusteriData(m_db, tag()).byName(name.toUpper());
    // Set before the early return, so the caller can tell a failed query from a customer that does
    // not exist.
    c.queryOk = found.has_value();
    if (!found || found->isEmpty())
        return c;
    const Customer &row = found->first();
    c.found = true;
    c.address = row.address;
    c.taxOffice = row.taxOffice;
    c.taxNo = row.taxNo;
    c.code = row.code;
    c.contact = row.contact;
    return c;
}

ExitProduct ExitForm::lookupProduct(const QString &product) const
{
    ExitProduct p;
    const std::optional<QList<Product>> found = UrunData(m_db, tag()).byName(product);
    p.queryOk = found.has_value();
    if (!found || found->isEmpty())
        return p;
    p.found = true;
    p.id = QString::number(found->first().id);
    p.unit = found->first().unit;
    return p;
}

ExitCheck ExitForm::checkBeforeSave(const QString &plateText, bool typedByHand,
                                    const QStringList &items) const
{
    ExitCheck check;
    if (plateText.trimmed().isEmpty()) {
        check.verdict = ExitCheck::Verdict::EmptyPlate;
        check.caption = QStringLiteral("Eksik Bilgi");
        check.text = QStringLiteral(" PLAKA GIRILMEMIŞ");
        return check;
    }
    // A plate that was not typed by hand skips this check and its queries. The lookup uses the
    // normalised plate, while the message shows the text as typed.
    if (typedByHand && !PlakaYukleVarMi(NormalizePlateText(plateText), items)) {
        check.verdict = ExitCheck::Verdict::UnknownPlate;
        check.caption = QStringLiteral("TANIMSIZ PALAKA");
        check.text = plateText + QLatin1Char('\r') + QStringLiteral(" GİRİŞ YAPILMAYAN ARAÇ");
    }
    return check;
}

ExitCheck ExitForm::checkLoadedPlate(const QString &plateText, const QString &loadedPlate)
{
    ExitCheck check;
    const QString plate = NormalizePlateText(plateText);
    // With no plate loaded there is nothing to mix up, so the check passes.
    if (!loadedPlate.isEmpty() && plate != loadedPlate) {
        check.verdict = ExitCheck::Verdict::PlateChanged;
        check.caption = QStringLiteral("PLAKA DEĞİŞTİ");
        check.text = QStringLiteral("Ekrandaki araç bilgileri ") + loadedPlate +
                     QStringLiteral(" plakasına ait, ") + plate +
                     QStringLiteral(" plakasına kaydedilmez. Plakayı listeden seçin ya da tam yazın.");
    }
    return check;
}

ExitCheck ExitForm::checkWeight(const ExitWeights &weights, bool scaleCurrent)
{
    ExitCheck check;
    // A typed weight does not depend on the scale, so the first argument is true only for a
    // reading taken from it.
    if (!LiveWeight::mayStore(!weights.typed, scaleCurrent)) {
        check.verdict = ExitCheck::Verdict::StaleWeight;
        check.caption = QStringLiteral("TARTI");
        check.text = LiveWeight::StaleMessage;
    }
    return check;
}

ExitInput ExitForm::saveInput(const ExitScreen &screen, const NetWeight::Result &weights)
{
    ExitInput in;
    in.plateText = screen.plateText;
    in.driver = screen.driver;
    in.officer = screen.officer;
    // Trimmed because the save falls back to this name when the officer is blank and also records
    // it as the stock movement's user.
    in.userName = screen.userName.trimmed();
    in.waybill = screen.waybill;
    in.origin = screen.origin;
    in.dispatchAddress = screen.dispatchAddress;
    in.customer = screen.customer;
    in.product = screen.product;
    in.entryTicket = screen.entryTicket;
    // With an id the save removes that row and fails if it has gone; without one it falls back to
    // plate and entry ticket.
    in.entryId = screen.entryId;
    in.entryTime = screen.entryTime;
    in.entryDate = screen.entryDate;
    in.firstWeight = weights.first;
    in.secondWeight = weights.second;
    in.netWeight = weights.net;
    in.storeFixedTare = screen.storeFixedTare;
    return in;
}

ExitVehicle ExitForm::handOver(const VehicleInsideRow &row)
{
    ExitVehicle v;
    v.source = ExitVehicle::Source::Inside;
    v.plate = row.plate;
    // Keeps the time to the second: "08:15:30.000" becomes "08:15:30".
    v.entryTime = row.entryTime.toString().left(8);
    v.driver = row.driver;
    v.origin = row.origin;
    v.weight = row.weight.toDouble();
    v.officer = row.officer;
    v.entryTicket = row.ticket;
    v.customer = row.customer;
    v.entryDate = entryDateFrom(row.entryDate);
    v.product = row.product;
    v.waybill = row.waybill;
    v.entryId = row.id;
    return v;
}

ExitVehicle ExitForm::handOver(const FixedTareRow &row, qint32 waybillCounter)
{
    ExitVehicle v;
    v.source = ExitVehicle::Source::FixedTare;
    v.plate = row.plate;
    v.entryTime = row.time.toString().left(8);
    v.driver = row.driver;
    v.origin = row.origin;
    v.weight = row.weight.toDouble();
    v.officer = row.officer;
    v.entryTicket = row.ticket;
    v.customer = row.customer;
    v.entryDate = QDate::currentDate(); // the operator may still change it
    v.waybill = QString::number(waybillCounter);
    // `entryId` stays 0 and the product empty, since a stored tare is not an entry inside and
    // brings no product.
    v.tareId = row.id;
    return v;
}

QDate ExitForm::entryDateFrom(const QVariant &stored)
{
    // An invalid date means unknown here, and the save writes it as null.
    if (stored.isNull())
        return {};
    if (stored.typeId() == QMetaType::QDate)
        return stored.toDate();
    if (stored.typeId() == QMetaType::QDateTime)
        return stored.toDateTime().date();
    const QString text = stored.toString().trimmed();
    if (text.contains(QLatin1Char('.'))) {
        // Day first, as older rows were written: "dd.mm.yyyy" or "d.mm.yyyy".
        const QStringList parts = text.left(10).split(QLatin1Char('.'));
        if (parts.size() != 3)
            return {};
        // The year is cut to 4 characters because a one-digit day lets a time's leading space in:
        // "5.03.2021 14:20" is cut to "5.03.2021 ", whose last part is "2021 ", giving 5 March
        // 2021. Numbers that form no real date give an invalid one.
        return QDate(parts[2].left(4).toInt(), parts[1].toInt(), parts[0].toInt());
    }
    // The first 10 characters drop a time that follows, so "2021-03-05 08:15" reads as 5 March
    // 2021; other text gives an invalid date.
    return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
}

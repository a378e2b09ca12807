/*
 * Turns settings, input values and database rows into what the entry window shows and saves.
 * EntryForm is stateless: its functions depend on their arguments alone. EntryLists reads through
 * the database and formats the rows as text; the plate and origin lists are then derived from the
 * vehicles already read, without another query. A failed read comes back as an empty optional,
 * which callers must tell apart from an empty list.
 */
#include "entryform.h"

#include "database.h"
#include "g1indexdata.h"
#include "musteridata.h"
#include "sabitdata.h"
#include "stationsettings.h"
#include "texthelpers.h"
#include "urundata.h"

#include <QDate>
#include <QTime>
#include <QVariant>

bool EntryForm::manualEntryAllowed(const StationSettings &settings)
{
    return settings.behaviour.ElGir;
}

QString EntryForm::weightHint(const StationSettings &settings)
{
    return manualEntryAllowed(settings) ? QStringLiteral("EL ILE GIRIŞ SERBEST")
                                        : QStringLiteral("EL ILE GIRIŞ YASAK");
}

bool EntryForm::waybillVisible(const StationSettings &settings)
{
    return settings.reports.G_IrGor;
}

bool EntryForm::fixedTareOffered(const StationSettings &settings)
{
    return settings.behaviour.Yukleme;
}

EntryInput EntryForm::saveInput(const EntryFields &fields, const EntryWeight &weight,
                                const StationSettings &settings)
{
    EntryInput in;
    in.plateText = fields.plate;
    in.driver = fields.driver;
    in.officer = fields.officer;
    in.waybill = fields.waybill;
    in.origin = fields.origin;
    in.customer = fields.customer;
    in.product = fields.product;
    // Passed on as an optional: an unweighed entry stays empty here, and KayitIslem treats it as 0
    // and may ask whether to cancel.
    in.weight = weight.value;
    // A tick counts only while loading mode is on, so one left in a hidden box stores no tare.
    in.storeFixedTare = fields.fixedTareTicked && fixedTareOffered(settings);
    return in;
}

EntryWeight EntryForm::typedWeight(const QString &shown, std::optional<double> value,
                                   EntryWeight::Source source)
{
    EntryWeight w;
    w.shown = shown;
    w.value = value;
    // The value is tested before it is read. -120 gives true; 0 and an empty value give false.
    w.negative = value && *value < 0;
    w.source = source;
    return w;
}

QString EntryForm::pickListPath(const QString &fileRegD, const QString &dilName, const QString &number)
{
    // For language "TR" and number "003" the path ends in /Dat/TR_003.Tovrelt. The number is text
    // because its leading zeros belong to the name.
    return fileRegD + QStringLiteral("/Dat/") + dilName + QLatin1Char('_') + number +
           QStringLiteral(".Tovrelt");
}

QStringList EntryForm::withMissing(QStringList items, const QStringList &more)
{
    for (const QString &s : more) {
        // Checked against the growing list, so repeats within more are dropped too: {A} with {B,
        // blank, B, A} gives {A, B}. The comparison is exact, so texts differing in case or outer
        // blanks both stay; repeats already in items are kept.
        if (!s.trimmed().isEmpty() && !items.contains(s))
            items << s;
    }
    return items;
}

EntryLists::EntryLists(Database &db, QString station) : m_db(db), m_station(std::move(station)) {}

QueryTag EntryLists::tag(bool vehicles) const
{
    if (vehicles)
        return {QStringLiteral("ZQuery3"), QStringLiteral("Query3"), m_station};
    return {QStringLiteral("ZQuery4"), QStringLiteral("Query4"), m_station};
}

namespace {

QString dateText(const QVariant &v)
{
    // The column may arrive as a real date or as text. From text the first ten characters are
    // taken, the length of yyyy-MM-dd.
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    return v.toString().left(10);
}

QString timeText(const QVariant &v)
{
    if (v.typeId() == QMetaType::QTime)
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().time().toString(QStringLiteral("hh:mm:ss"));
    QString text = v.toString();
    // A time stored with its date shows only the time.
    if (const qsizetype blank = text.indexOf(QLatin1Char(' ')); blank >= 0 && text.size() > 10)
        text = text.mid(blank + 1);
    // Cuts fractions of a second: "08:15:30.000" becomes "08:15:30".
    return text.left(8);
}

QString weightText(const QVariant &v)
{
    // A missing weight stays blank instead of appearing as a weighed zero.
    if (v.isNull())
        return QString();
    bool ok = false;
    const double kg = v.toDouble(&ok);
    // Text that is no number is shown as stored, so an odd value stays visible in the grid.
    return ok ? FormatWeight(kg) : v.toString();
}

} // namespace

std::optional<QList<InsideVehicle>> EntryLists::vehiclesInside()
{
    const std::optional<QList<VehicleInsideRow>> stored = G1IndexData(m_db, tag(true)).newestFirst();
    // Keeps a failed read distinct from a yard with no vehicles, which returns an empty list.
    if (!stored)
        return std::nullopt;
    QList<InsideVehicle> rows;
    for (const VehicleInsideRow &v : *stored) {
        // A row without a plate is left out here, so it also adds nothing to the plate and origin
        // lists built from the result.
        if (v.plate.trimmed().isEmpty())
            continue;
        rows << InsideVehicle{v.plate,
                              v.customer,
                              dateText(v.entryDate),
                              timeText(v.entryTime),
                              v.product,
                              weightText(v.weight),
                              v.origin};
    }
    return rows;
}

std::optional<QStringList> EntryLists::fixedTarePlates()
{
    std::optional<QStringList> plates = SabitData(m_db, tag(false)).plates();
    // Blank plates are removed only after a successful read; a failure is passed on unchanged.
    if (plates)
        plates->removeIf([](const QString &plate) { return plate.trimmed().isEmpty(); });
    return plates;
}

std::optional<QStringList> EntryLists::products()
{
    return UrunData(m_db, tag(false)).names();
}

std::optional<QStringList> EntryLists::customers()
{
    return MusteriData(m_db, tag(false)).names();
}

QStringList EntryLists::platesOf(const QList<InsideVehicle> &vehicles)
{
    QStringList plates;
    for (const InsideVehicle &v : vehicles)
        plates << v.plate;
    // Starting from an empty list makes withMissing keep each plate's first appearance, so the
    // order of the vehicles is preserved.
    return EntryForm::withMissing({}, plates);
}

QStringList EntryLists::originsOf(const QList<InsideVehicle> &vehicles)
{
    QStringList origins;
    for (const InsideVehicle &v : vehicles)
        origins << v.origin;
    // Vehicles without an origin stay in the grid but add no blank line to this list.
    return EntryForm::withMissing({}, origins);
}

#include "entryform.h"

#include "database.h"
#include "stationsettings.h"
#include "texthelpers.h"

#include <QDate>
#include <QSqlQuery>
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
    in.weight = weight.value;
    in.storeFixedTare = fields.fixedTareTicked && fixedTareOffered(settings);
    return in;
}

EntryWeight EntryForm::typedWeight(const QString &shown, std::optional<double> value,
                                   EntryWeight::Source source)
{
    EntryWeight w;
    w.shown = shown;
    w.value = value;
    w.negative = value && *value < 0;
    w.source = source;
    return w;
}

QString EntryForm::pickListPath(const QString &fileRegD, const QString &dilName, const QString &number)
{
    return fileRegD + QStringLiteral("/Dat/") + dilName + QLatin1Char('_') + number +
           QStringLiteral(".Tovrelt");
}

QStringList EntryForm::withMissing(QStringList items, const QStringList &more)
{
    for (const QString &s : more) {
        if (!s.trimmed().isEmpty() && !items.contains(s))
            items << s;
    }
    return items;
}

EntryLists::EntryLists(Database &db, QString station) : m_db(db), m_station(std::move(station)) {}

QString EntryLists::tag(bool vehicles) const
{
    const bool sqlite = m_db.kind() == DatabaseKind::Sqlite;
    if (vehicles)
        return sqlite ? QStringLiteral("ZQuery3") : QStringLiteral("Query3");
    return sqlite ? QStringLiteral("ZQuery4") : QStringLiteral("Query4");
}

namespace {

QString dateText(const QVariant &v)
{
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
    return text.left(8);
}

QString weightText(const QVariant &v)
{
    if (v.isNull())
        return QString();
    bool ok = false;
    const double kg = v.toDouble(&ok);
    return GroupThousands(ok ? QString::number(kg, 'g', 15) : v.toString());
}

} // namespace

std::optional<QList<InsideVehicle>> EntryLists::vehiclesInside()
{
    QSqlQuery q;
    if (!m_db.openQueryLogged(
            q,
            QStringLiteral("SELECT Plaka, Firma, GTarih, GSaat, Cins, Kg, GeYer FROM G1IndexData "
                           "ORDER BY Id DESC"),
            {}, tag(true), m_station))
        return std::nullopt;
    QList<InsideVehicle> rows;
    for (bool more = q.isValid(); more; more = q.next()) {
        const QString plate = q.value(0).toString();
        if (plate.trimmed().isEmpty())
            continue;
        rows << InsideVehicle{plate,
                              q.value(1).toString(),
                              dateText(q.value(2)),
                              timeText(q.value(3)),
                              q.value(4).toString(),
                              weightText(q.value(5)),
                              q.value(6).toString()};
    }
    return rows;
}

std::optional<QStringList> EntryLists::column(const QString &sql, bool skipBlank)
{
    QSqlQuery q;
    if (!m_db.openQueryLogged(q, sql, {}, tag(false), m_station))
        return std::nullopt;
    QStringList items;
    for (bool more = q.isValid(); more; more = q.next()) {
        const QString text = q.value(0).toString();
        if (!skipBlank || !text.trimmed().isEmpty())
            items << text;
    }
    return items;
}

std::optional<QStringList> EntryLists::fixedTarePlates()
{
    return column(QStringLiteral("SELECT Plaka FROM SabitData"), true);
}

std::optional<QStringList> EntryLists::products()
{
    return column(QStringLiteral("SELECT UrunAdi FROM UrunData"), false);
}

std::optional<QStringList> EntryLists::customers()
{
    return column(QStringLiteral("SELECT Ad FROM MusteriData"), false);
}

QStringList EntryLists::platesOf(const QList<InsideVehicle> &vehicles)
{
    QStringList plates;
    for (const InsideVehicle &v : vehicles)
        plates << v.plate;
    return EntryForm::withMissing({}, plates);
}

QStringList EntryLists::originsOf(const QList<InsideVehicle> &vehicles)
{
    QStringList origins;
    for (const InsideVehicle &v : vehicles)
        origins << v.origin;
    return EntryForm::withMissing({}, origins);
}

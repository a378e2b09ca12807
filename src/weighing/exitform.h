#pragma once

#include "exitsave.h"
#include "netweight.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class Database;
struct FixedTareRow;
struct QueryTag;
struct VehicleInsideRow;
struct StationSettings;

// The vehicle the exit window finds by its plate: among the vehicles inside, else among the
// vehicles with a stored tare.
struct ExitVehicle
{
    enum class Source
    {
        QueryFailed, // a lookup could not run: the window keeps what it shows
        NotFound,    // neither table knows the plate: the previous vehicle's fields are cleared
        Inside,      // a `G1IndexData` row
        FixedTare,   // a `SabitData` row
    };

    Source source = Source::NotFound;
    QString entryTime;   // `GSaat`
    QString driver;      // `SAd`
    QString origin;      // `GeYer`
    double weight = 0;   // `Kg`: the entry weight, or the stored tare
    QString officer;     // `KAd`
    QString entryTicket; // `Fisno`
    int entryId = 0;     // `G1IndexData.Id` of a vehicle inside: the entry its exit removes
    int tareId = 0;      // `SabitData.Id` of a fixed-tare vehicle: the tare it leaves with
    QDate entryDate;     // `GTarih`; today for a fixed-tare vehicle
    QString customer;    // `Firma`
    QString product;     // `Cins` (vehicles inside only)
    QString plate;       // `Plaka` of the record a picker handed over
    // `Irno` of the vehicle's own record; a picker hands it over into the waybill field.
    std::optional<QString> waybill;

    bool found() const { return source == Source::Inside || source == Source::FixedTare; }
    // The date of a fixed-tare vehicle is the operator's to set.
    bool dateEditable() const { return source == Source::FixedTare; }
};

// A customer's details by name; `found` false empties the window's details.
struct ExitCustomer
{
    bool queryOk = false;
    bool found = false;
    QString address;   // `Adres`
    QString taxOffice; // `Vd`
    QString taxNo;     // `Vn`
    QString code;      // `Kod`
    QString contact;   // `Yet`
};

// The product's number (the ticket's "[MALKOD]") and unit.
struct ExitProduct
{
    bool queryOk = false;
    bool found = false;
    QString id;
    QString unit;
};

// The weights of the exit weighing as they stand: what the found vehicle brought and what the
// scale (or the operator) read. The net rule turns them into the numbers shown and stored.
struct ExitWeights
{
    double entryWeight = 0;
    std::optional<double> fixedTare;
    double reading = 0; // signed, as the indicator sent it or the operator typed it
    bool typed = false; // `reading` was typed by hand, not read from the scale

    NetWeight::Result compute(bool loading, bool groupThousands) const;
};

// What the exit window shows, read once when a save is asked for.
struct ExitScreen
{
    QString plateText;           // `ComboBox_Plaka`
    QString driver;              // `SoferBox`
    QString officer;             // `MemurBox`
    QString userName;            // status panel 3
    QString waybill;             // `SiraNoBox`
    QString origin;              // `GelYer`
    QString dispatchAddress;     // `SevkAdresBox`
    QString customer;            // `Edit_MAd`
    QString customerCode;        // `Edit_MKod`
    QString customerAddress;     // `Edit_Adres`
    QString taxOffice;           // `Edit_VD`
    QString taxNo;               // `Edit_VNo`
    QString product;             // `MalCinsiBox`
    QString entryTicket;         // `GFisLabel`
    std::optional<int> entryId;  // the vehicle inside whose fields are shown
    QString entryTime;           // `G_S_Edit`
    QDate entryDate;             // `DateTimePicker1`
    bool storeFixedTare = false; // `MABox3` ticked and shown
};

// Why a save may not start, with the timed message the window shows.
struct ExitCheck
{
    enum class Verdict
    {
        Ok,
        EmptyPlate,   // "Eksik Bilgi" / " PLAKA GIRILMEMIŞ"
        UnknownPlate, // "TANIMSIZ PALAKA" / plate, CR, " GİRİŞ YAPILMAYAN ARAÇ"
        PlateChanged, // the vehicle's fields belong to another plate than the one in the box
        StaleWeight,  // the scale's weight is not current
    };
    Verdict verdict = Verdict::Ok;
    QString caption;
    QString text;

    bool ok() const { return verdict == Verdict::Ok; }
};

// The rules of the exit weighing window that need no screen: its lists, the find of a vehicle by
// plate, the customer and product lookups, the checks before saving and the save's input.
class ExitForm
{
public:
    ExitForm(Database &db, const StationSettings &settings);

    struct Lists
    {
        QStringList customerNames; // distinct, in table order
        QStringList customerCodes;
        QStringList products;
    };
    Lists loadLists() const;

    // `PlakaYukle`: the plates inside (repeats kept), then the fixed-tare plates not yet listed.
    QStringList PlakaYukle() const;
    // `PlakaYukleVarMi`: the plate is one of `items`, or a vehicle inside, or a fixed-tare vehicle.
    bool PlakaYukleVarMi(const QString &plate, const QStringList &items) const;

    // A plate of 5 characters or fewer (trimmed) is not looked up while it is typed.
    static bool findApplies(const QString &plateText);
    // Before a save the vehicle is looked up whatever the plate's length when the fields on
    // screen were not loaded for it: a short plate must not leave with no first weight.
    static bool findBeforeSave(const QString &plateText, const QString &loadedPlate);
    // The find runs on the plate in its stored form, as the save deletes it.
    ExitVehicle find(const QString &plateText) const;
    // The key of the record a vehicle came from ("" when none), and that record again as a picker
    // hands it over (a fixed-tare vehicle on the waybill counter `waybillCounter`); NotFound once
    // it has gone.
    static QString recordKey(const ExitVehicle &vehicle);
    ExitVehicle byRecordKey(const QString &key, qint32 waybillCounter) const;

    // Looks the customer up by the upper-cased name.
    ExitCustomer lookupCustomer(const QString &name) const;
    ExitProduct lookupProduct(const QString &product) const;

    // The checks of both save buttons, in order. A plate typed by hand must be known.
    ExitCheck checkBeforeSave(const QString &plateText, bool typedByHand, const QStringList &items) const;

    // The fields on screen were loaded for `loadedPlate` (normalised; empty when none were): a
    // save under another plate would store that vehicle's entry under it.
    static ExitCheck checkLoadedPlate(const QString &plateText, const QString &loadedPlate);
    // A weight from the scale is stored only while the scale's reading is current.
    static ExitCheck checkWeight(const ExitWeights &weights, bool scaleCurrent);

    // The save's input: the screen's texts and the numbers of the net rule (never a display text).
    static ExitInput saveInput(const ExitScreen &screen, const NetWeight::Result &weights);

    // The vehicle a picker hands to the window: the chosen row itself (not the first row of its
    // plate). A vehicle inside brings its entry's date and waybill; a fixed-tare vehicle leaves
    // today, on the waybill counter `CIrno` (`waybillCounter`): the tare's own date and waybill
    // belong to the weighing that stored it.
    static ExitVehicle handOver(const VehicleInsideRow &row);
    static ExitVehicle handOver(const FixedTareRow &row, qint32 waybillCounter);

    // `GTarih` as stored: a date, "yyyy-MM-dd", or the older day-first "dd.mm.yyyy" / "d.mm.yyyy".
    static QDate entryDateFrom(const QVariant &stored);

private:
    QueryTag tag() const;

    Database &m_db;
    const StationSettings &m_settings;
};

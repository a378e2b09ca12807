#pragma once

#include "entrysave.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Database;
struct QueryTag;
struct StationSettings;

// The weight the entry window shows: its text, its sign (shown as a colour, not in the text) and
// the number a save stores, all set together from one source.
struct EntryWeight
{
    enum class Source
    {
        None,   // the design caption "00000": nothing weighed yet
        Scale,  // a reading of the indicator
        Manual, // the manual weight dialog
        Axle,   // the axle window
    };

    QString shown = QStringLiteral("00000");
    bool negative = false;
    std::optional<double> value; // signed; empty while nothing was weighed
    Source source = Source::None;
};

// One vehicle inside as the entry window lists it (texts as shown in the grid).
struct InsideVehicle
{
    QString plate;
    QString customer;
    QString entryDate;
    QString entryTime; // the first 8 characters of `GSaat`
    QString product;
    QString weight; // `Kg` grouped by thousands
    QString origin;
};

// The values of the entry window's input controls, read when a save is asked for.
struct EntryFields
{
    QString plate;                // ComboBox_Plaka
    QString driver;               // SoferBox
    QString officer;              // MemurBox
    QString waybill;              // SiraNoBox
    QString origin;               // GelenComboBox
    QString customer;             // Edit_MAd
    QString product;              // MalCinsiBox
    bool fixedTareTicked = false; // MABox3
};

// The entry weighing window's rules, without widgets: what it offers and shows for the
// settings, what its lists hold and what goes into a save.
class EntryForm
{
public:
    // `ilkTart`'s hint, and whether its double-click opens the manual weight dialog (`ElGir`).
    static bool manualEntryAllowed(const StationSettings &settings);
    static QString weightHint(const StationSettings &settings);
    // `SiraNoBox` and `Label8` only with the waybill number in use (`G_IrGor`).
    static bool waybillVisible(const StationSettings &settings);
    // `MABox3` and the fixed-tare plates only in loading mode (`Yukleme`).
    static bool fixedTareOffered(const StationSettings &settings);

    // The save's input: the fields as read, and the weight's number (never its display text).
    static EntryInput saveInput(const EntryFields &fields, const EntryWeight &weight,
                                const StationSettings &settings);

    // The weight from a manual entry or the axle window.
    static EntryWeight typedWeight(const QString &shown, std::optional<double> value,
                                   EntryWeight::Source source);

    // The pick-list file of one list of the current language ("002" officers, "003" drivers,
    // "005" origins): `<FileRegD>/Dat/<DilName>_<nnn>.Tovrelt`.
    static QString pickListPath(const QString &fileRegD, const QString &dilName, const QString &number);

    // Items added to a list when missing, in order, blanks skipped.
    static QStringList withMissing(QStringList items, const QStringList &more);
};

// The entry window's reads from the database. Each read logs a failure with its query tag
// ("ZQuery3"/"Query3" for the vehicles, "ZQuery4"/"Query4" for the others) and returns nothing.
class EntryLists
{
public:
    EntryLists(Database &db, QString station);

    // Every `G1IndexData` row with a plate that is not blank, newest first.
    std::optional<QList<InsideVehicle>> vehiclesInside();
    // `SabitData` plates that are not blank.
    std::optional<QStringList> fixedTarePlates();
    // `UrunData.UrunAdi` and `MusteriData.Ad`, as read (duplicates and blanks kept).
    std::optional<QStringList> products();
    std::optional<QStringList> customers();

    // The plates and origins of the listed vehicles, each once.
    static QStringList platesOf(const QList<InsideVehicle> &vehicles);
    static QStringList originsOf(const QList<InsideVehicle> &vehicles);

private:
    QueryTag tag(bool vehicles) const;

    Database &m_db;
    QString m_station;
};

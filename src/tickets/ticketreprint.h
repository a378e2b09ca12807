#pragma once

#include "dispatchrecords.h"
#include "musteridata.h"
#include "sqlgridmodel.h"
#include "sqllistmodel.h"
#include "ticketresult.h"
#include "ticketvalues.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class Database;
class TicketOutput;

// What the reprint dialog shows of a record, as texts: the controls' values.
struct ReprintScreen
{
    QString plate;        // Edit_PlakaNo
    QString ticket;       // ComboBox1 (the stored ticket, "C125")
    QString waybill;      // ComboBox2
    QString entryDate;    // Edit_GirisTarihi, "dd.mm.yyyy"
    QString entryTime;    // Edit_GirisSaati, "hh:mm:ss"
    QString exitDate;     // Edit_CikisTarihi
    QString exitTime;     // Edit_CikisSaati
    QString origin;       // xpEdit2
    QString destination;  // xpEdit13
    QString officer;      // ComboBox3
    QString driver;       // xpEdit10
    QString product;      // Edit_MalzemeAdi
    QString customer;     // Edit_FirmaAdi
    QString address;      // Edit_Adresi
    QString taxOffice;    // Edit_VD
    QString taxNo;        // Edit_VNo
    QString customerCode; // LabelMKod
    QString weight1;      // xpEdit3
    QString weight2;      // xpEdit5
    QString net;          // xpEdit4
};

// How weights appear: the loads of the dialog group them by thousands, the picker keeps them as
// stored.
enum class ReprintWeights
{
    Grouped,
    AsStored,
};

// The reprint of a stored exit ticket (no widgets): finding the record, by key, ticket, waybill or
// through the picker by plate, always with its own customer's details, and printing it with the
// reprint's fill profile.
class TicketReprint
{
public:
    TicketReprint(Database &db, QString station);

    // The drop-down list of plates, tickets or waybill numbers: read a page at a time when it is
    // opened, so that the dialog opens at once on a table of any size.
    std::unique_ptr<SqlListModel> keyList(DispatchKey key) const;
    // The record of `idStr` with its customer; nothing when the read failed. An `Id` that matches
    // no record gives an empty screen.
    std::optional<ReprintScreen> load(const QString &idStr) const;
    // The first record of that ticket or waybill number with its customer; nothing when the read
    // failed or found no record (the screen then stays as it is).
    std::optional<ReprintScreen> findByTicket(const QString &ticket) const;
    std::optional<ReprintScreen> findByWaybill(const QString &waybill) const;

    // The picker's grid: the records of a plate (DispatchRecords::pickerFilter), a page at a
    // time, each row identified by its `Id` (PickerColumn::Id). Nothing is read before the filter.
    std::unique_ptr<SqlGridModel> pickerModel(const LanguageTable *captions) const;
    // The record chosen in the picker, by its key, weights as stored; nothing when the read failed
    // or the record is gone.
    std::optional<ReprintScreen> pick(qint64 id) const;

    // The screen from a record and its customer (none: empty customer details).
    static ReprintScreen screenOf(const DispatchRecord &record, const QList<Customer> &customers,
                                  ReprintWeights weights);
    static QString dateText(const QVariant &stored);
    static QString timeText(const QVariant &stored);
    static QString weightText(const QVariant &stored, ReprintWeights weights);

    // The ticket's values from what the dialog shows.
    static TicketValues ticketValues(const ReprintScreen &screen, const QString &company,
                                     const QDateTime &now = QDateTime::currentDateTime());

    struct ProductLookup
    {
        bool ok = false; // the read worked
        QString id;      // the product's `Id` (the "[MALKOD]" value); empty when there is none
        QString unit;    // `Birim`
    };
    ProductLookup product(const QString &name) const;

    // Looks the product up and prints the exit ticket again; nothing is printed when the lookup
    // fails. `unit` receives the product's unit when it was found.
    TicketResult print(TicketOutput &output, const QStringList &PRsatir_C, const ReprintScreen &screen,
                       const QString &company, QString *unit = nullptr) const;

private:
    std::optional<ReprintScreen> withCustomer(const std::optional<QList<DispatchRecord>> &rows,
                                              ReprintWeights weights) const;

    Database &m_db;
    QString m_station;
};

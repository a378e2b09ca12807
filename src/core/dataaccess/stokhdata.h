#pragma once

#include "tableaccess.h"

#include <QList>
#include <QVariant>

// One change of a product's stock. A row with no weighing behind it carries "-" in the ticket,
// plate, waybill and address columns; a quantity left empty takes the column's default (0).
struct StockMovement
{
    QString customer;                              // `FirmaAd`: the customer, or the booking's text
    bool entry = true;                             // `GC`: true for an entry or a weighing
    QString dispatchAddress = QStringLiteral("-"); // `SevkAdres`
    QString waybill = QStringLiteral("-");         // `Ir_No`
    QString plate = QStringLiteral("-");           // `Plaka`
    QString product;                               // `UrunName`
    QString user;                                  // `Kulanici`: the logged-in user
    QString exitTicket = QStringLiteral("-");      // `FisNoC`
    QString entryTicket = QStringLiteral("-");     // `FisNoG`
    std::optional<double> entryQuantity;           // `GNetKg`
    std::optional<double> exitQuantity;            // `CNetKg`
    QVariant date;                                 // `Tarih` when read
    QVariant time;                                 // `Saat` when read

    static const QString EntryText; // "Stok Giris": opening and manual entries
    static const QString ExitText;  // "Stok CIKI ": manual exits (the trailing blank is stored)

    // A manual booking into (`entry`) or out of stock; also a new product's opening stock.
    static StockMovement manual(bool entry, const QString &product, double quantity, const QString &user);
};

// The stock movements (`StokHData`), tied to their product by name.
class StokHData : public TableAccess
{
public:
    using TableAccess::TableAccess;

    // The movements of one product, in table order.
    std::optional<QList<StockMovement>> forProduct(const QString &product) const;

    DbResult insert(const StockMovement &movement);
    DbResult removeProduct(const QString &product, int *rows = nullptr);
};

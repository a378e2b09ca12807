#pragma once

#include "tableaccess.h"

#include <QList>
#include <QVariant>

// The stock of one product, as stored.
struct StockRow
{
    int id = 0;
    QVariant date;      // `Tarih`
    QString product;    // `UrunAdi`, the key shared with the products and the movements
    double stock = 0;   // `NetKg`
    double minimum = 0; // `MinKg`
};

// The stock per product (`StokData`). Stock is only ever moved by a change of the stored value
// (`NetKg = NetKg + ?`), so that no other writer's change is lost; see StockBook for the booking
// that goes with its movement row.
class StokData : public TableAccess
{
public:
    using TableAccess::TableAccess;

    std::optional<QList<StockRow>> all() const;

    // Adds `change` (signed) to the product's stock; `rows` receives how many rows it moved.
    DbResult change(const QString &product, double change, int *rows);
    // A stock row of 0 for the product unless it has one; `added` tells whether it was made. On the
    // server the check holds the name until the transaction ends.
    DbResult addUnlessPresent(const QString &product, bool *added);
    // A new product's opening: its stock moves by `stock` and its minimum is set.
    DbResult openStock(const QString &product, double stock, double minimum);
    // A new stock row; without a minimum the column's default (0) stays.
    DbResult add(const QString &product, double stock, std::optional<double> minimum = std::nullopt);
    DbResult setMinimum(const QString &product, double minimum, int *rows = nullptr);
    DbResult remove(const QString &product, int *rows = nullptr);
};

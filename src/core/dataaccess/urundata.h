#pragma once

#include "stockbook.h"
#include "tableaccess.h"

#include <QList>
#include <QVariant>

// One product; the name is the key shared with its stock row and its movements.
struct Product
{
    int id = 0;
    QVariant date;       // `Tarih`: the day of the last edit
    QString name;        // `UrunAdi`
    QString description; // `Oz`
    QString unit;        // `Birim`
    double minimum = 0;  // `Mmik`
    double stock = 0;    // `Smik`: the opening stock
};

struct ProductWrite
{
    DbResult result;
    QString failedTable;    // the table whose write failed
    bool nameTaken = false; // a rename to a name another product has was refused

    bool ok() const { return result.ok(); }
};

// The products (`UrunData`), with the stock rows that belong to them.
class UrunData : public TableAccess
{
public:
    using TableAccess::TableAccess;

    std::optional<QList<Product>> all() const;
    // Every name, in table order (repeats and blanks kept).
    std::optional<QStringList> names() const;
    std::optional<QList<Product>> byName(const QString &name) const;
    std::optional<bool> contains(const QString &name) const;

    // A new product with its stock row and its opening movement (booked by `user`), in one
    // transaction.
    ProductWrite add(const Product &product, const QString &user);
    // Rewrites the product with `product.id` (name, description, unit, minimum, `date` as
    // "yyyy-MM-dd") and the minimum of the stock row of that name, in one transaction. When
    // `oldName` is given and differs, the product is renamed: its stock row and its movements take
    // the new name too, and a name another product has is refused (nameTaken).
    ProductWrite update(const Product &product, const QString &date, const QString &oldName = QString());
    // The product, its stock row and every movement of it, in one transaction.
    ProductWrite remove(const QString &name);
};

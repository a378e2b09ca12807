#pragma once

#include "gridquery.h"
#include "importrows.h"
#include "quantitytext.h"
#include "urundata.h"

#include <array>
#include <optional>

// The rules of the product window and its edit dialog: add a product with its stock row and
// opening movement, edit (and rename) it, delete it with its stock and movements, import from CSV.
// Every product write is one transaction.
class ProductBook
{
public:
    // Column boxes of the import: name, description, unit, minimum, stock.
    using Columns = std::array<int, 5>;
    // The stock tables hold product names of at most this many characters.
    static constexpr int NameMaxChars = 40;

    enum class Outcome
    {
        Done,
        EmptyName,
        NameTooLong,  // longer than NameMaxChars
        Exists,       // add: "Urun ÖNCEDEN TANITILMIS, KONTROL EDIN.!"
        NameTaken,    // rename to the name of another product
        NotANumber,   // minimum or stock is not a number
        LookupFailed, // the read failed (logged)
        WriteFailed,  // the database refused; `error` says why, nothing was written
    };
    struct Result
    {
        Result(Outcome o = Outcome::Done, QString e = QString()) : outcome(o), error(std::move(e)) {}
        Outcome outcome;
        QString error;
    };

    ProductBook(Database &db, QueryTag tag);

    UrunData &table() { return m_table; }

    // The product list: code and name, in table order.
    static GridQuery gridQuery();

    // A quantity as typed or imported: blank is 0, anything else as TypedQuantity reads it
    // ("12.5", "12,5", " 40 ", "1.250,5"); a sign, letters or an ambiguous "1.250" are refused
    // with their reason.
    static TypedQuantity parseQuantity(const QString &text);
    // A stored quantity as an editor shows it ("0.125", "40").
    static QString quantityText(double stored);
    // A quantity an editor was filled with from `stored` and reads back: the stored value while
    // `text` is still the text shown, else the text as parseQuantity reads it. A stored 0.125 thus
    // stays 0.125, though typed as "0.125" it is refused as ambiguous.
    static TypedQuantity keptQuantity(const QString &text, double stored);

    // Adds the product (values trimmed; a blank unit becomes "KG"); `user` books the opening
    // movement.
    Result add(Product product, const QString &user);
    // The edit dialog's save: the product `product.id` takes the values (name as typed, the others
    // trimmed) and `date`; a changed name renames its stock row and movements too.
    Result edit(Product product, const QString &oldName, const QString &date);
    // Removes the product, its stock row and every movement of it.
    Result remove(const QString &name);

    // Imports the rows after the header row, each new product in its own transaction. A blank name
    // or a quantity that is not a number marks the row refused; stored names are left alone.
    ImportReport import(const QList<QStringList> &rows, const Columns &columns, const QString &user,
                        const ImportProgress &progress = {});

private:
    UrunData m_table;
};

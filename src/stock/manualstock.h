#pragma once

#include "gridquery.h"
#include "stockbook.h"

#include <QString>

class Database;
class SqlGridModel;

// The manual stock panel's rules: the stock list it shows, the check of a typed quantity, and the
// booking of an entry or exit through the same stock booking as the exit weighing.
class ManualStock
{
public:
    enum Column
    {
        Id,
        Product,
        Date,
        Stock,
        Minimum,
    };

    // Why a typed quantity is refused (and the notification's text).
    enum class Refusal
    {
        None,
        Empty,    // "LÜTFEN MIKTARI GIRINIZ"
        NotValid, // "GIRIŞ MIKTARI YANLIŞ": no number, or below 1
        Ambiguous // "1.250" or "1,250": thousands or decimals? The text says why.
    };
    static Refusal check(const QString &typed);
    static QString refusalText(Refusal refusal, const QString &typed = QString());

    explicit ManualStock(Database &db);

    static GridQuery gridQuery();
    // The footer texts of the list under its model.
    static void setFooters(SqlGridModel &model);
    // "<name> - <Toplam> <Miktar> : <grouped stock>  KG".
    static QString summary(const QString &product, double stock, const QString &totalText,
                           const QString &quantityText);

    // Books the quantity into (`entry`) or out of the product's stock with its movement row, in one
    // transaction; a product without a stock row gets one. Only a quantity `check` accepts, and only
    // a named product.
    StockBooking book(bool entry, const QString &product, const QString &typed, const QString &user);

private:
    Database &m_db;
};

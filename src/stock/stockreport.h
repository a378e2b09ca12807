#pragma once

#include "gridquery.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QVariant>

class SqlGridModel;

// The stock report's rules: the stock list and the movements of the current product (read by
// the product's index, never the whole table), the stock label, the row colours and the page of
// its prints.
class StockReport
{
public:
    enum StockColumn
    {
        StockId,
        StockProduct,
        StockDate,
        StockNet,
        StockMinimum,
    };
    enum MovementColumn
    {
        MoveId,
        MoveCustomer,
        MoveDate,
        MoveExitTicket,
        MoveEntryTicket,
        MoveExitKg,
        MoveEntryKg,
        MovePlate,
        MoveAddress,
        MoveWaybill,
        MoveUser,
        MoveEntry, // `GC`, hidden: it decides the row's colour
    };

    static GridQuery stockQuery();
    // A product's minimum stock, "Min KG", as the stock report and the manual stock list show it.
    static GridColumn minimumColumn(int id);
    static GridQuery movementsQuery();
    // Footers and row colours of the two grids' models.
    static void prepareStock(SqlGridModel &model);
    static void prepareMovements(SqlGridModel &model);
    // The movements of one product.
    static GridFilter movementsOf(const QString &product);

    // The current product's stock as its label shows it: red with a leading "- " below zero.
    struct StockLabel
    {
        QString text;
        QColor colour;
    };
    static StockLabel stockLabel(const QVariant &netKg);
    // "<Stok>  : >> <product> <<".
    static QString caption(const QString &stockText, const QString &product);

    // Row colours: a stock below its minimum is red; weighing movements pale yellow, opening and
    // manual entries white, manual exits pale peach.
    static QVariant stockBackground(const QVariantList &row);
    static QVariant movementBackground(const QVariantList &row);

    // A margin as stored: millimetres, or thousandths of a millimetre above 100.
    static double marginMm(double stored);
};

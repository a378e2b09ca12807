/*
 * Describes the two grids of the stock report and decides the texts and colours that depend on
 * their values. The queries fix the columns, and the colour rules then read a row by the column
 * enumerators, so each column list must keep its enum's order. The prepare functions attach
 * footers and the matching colour rule to a model built from the query of the same grid.
 */
#include "stockreport.h"

#include "sqlgridmodel.h"
#include "stokhdata.h"
#include "texthelpers.h"

#include <cmath>

namespace {

bool truthy(const QVariant &v)
{
    // Compared as text so that a number 1, a boolean true and the strings "1" and "True" all
    // count; NULL becomes an empty text and counts as false.
    const QString text = v.toString().trimmed();
    return text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

} // namespace

GridQuery StockReport::stockQuery()
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const QString kg = QStringLiteral(" KG");
    GridQuery q;
    q.from = QStringLiteral("StokData");
    q.key = QStringLiteral("Id");
    q.keyOrder = Qt::AscendingOrder;
    // `stockBackground` looks up the net and minimum stock by StockNet and StockMinimum as
    // positions in the row, so a column moved here must move in the enum too.
    q.columns = {
        {StockId, QStringLiteral("Id"), {}, QStringLiteral("ID"), right},
        {StockProduct,
         QStringLiteral("UrunAdi"),
         {167, 140},
         QStringLiteral("Ürün Adı"),
         left,
         GridFormat::Text},
        {StockDate, QStringLiteral("Tarih"), {22}, QStringLiteral("Tarihi"), left},
        {StockNet,
         QStringLiteral("NetKg"),
         {161},
         QStringLiteral("Net KG"),
         right,
         GridFormat::GroupedNumber,
         GridTotal::Sum,
         kg},
        minimumColumn(StockMinimum),
    };
    return q;
}

GridColumn StockReport::minimumColumn(int id)
{
    // The caller gives the id because each list has its own column enum. There is no total, as a
    // sum of different products' minimums would mean nothing.
    return {id,
            QStringLiteral("MinKg"),
            {165},
            QStringLiteral("Min KG"),
            Qt::AlignRight | Qt::AlignVCenter,
            GridFormat::GroupedNumber,
            GridTotal::None,
            QStringLiteral(" KG")};
}

GridQuery StockReport::movementsQuery()
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignCenter;
    const QString kg = QStringLiteral(" KG");
    GridQuery q;
    q.from = QStringLiteral("StokHData");
    q.key = QStringLiteral("Id");
    q.keyOrder = Qt::AscendingOrder;
    // The date column's total counts the movements, while the two weight columns add up
    // separately, exits from `CNetKg` and entries from `GNetKg`.
    q.columns = {
        {MoveId, QStringLiteral("Id"), {}, QStringLiteral("ID"), right},
        {MoveCustomer,
         QStringLiteral("FirmaAd"),
         {139, 140},
         QStringLiteral("Firma Adı"),
         left,
         GridFormat::Text},
        {MoveDate,
         QStringLiteral("Tarih"),
         {22},
         QStringLiteral("Tarihi"),
         left,
         GridFormat::Text,
         GridTotal::Count},
        {MoveExitTicket, QStringLiteral("FisNoC"), {54, 138}, QStringLiteral("Cıkış Fiş"), left},
        {MoveEntryTicket, QStringLiteral("FisNoG"), {53, 138}, QStringLiteral("Giriş Fiş"), left},
        {MoveExitKg,
         QStringLiteral("CNetKg"),
         {54},
         QStringLiteral("Çıkış Kg"),
         right,
         GridFormat::GroupedNumber,
         GridTotal::Sum,
         kg},
        {MoveEntryKg,
         QStringLiteral("GNetKg"),
         {53},
         QStringLiteral("Giriş Kg"),
         centre,
         GridFormat::GroupedNumber,
         GridTotal::Sum,
         kg},
        {MovePlate, QStringLiteral("Plaka"), {192}, QStringLiteral("Plaka"), centre},
        {MoveAddress, QStringLiteral("SevkAdres"), {176, 82}, QStringLiteral("Sevk Adres"), left},
        {MoveWaybill, QStringLiteral("Ir_No"), {148}, QStringLiteral("Irsaliye"), left},
        {MoveUser, QStringLiteral("Kulanici"), {155}, QStringLiteral("Kullanıcı"), left},
        {MoveEntry, QStringLiteral("GC"), {}, QStringLiteral("GC"), left},
    };
    return q;
}

GridFilter StockReport::movementsOf(const QString &product)
{
    // Movements are tied to a product by its name, not by the stock row's Id. The name is bound to
    // the placeholder, so a quote in it cannot alter the statement.
    return {QStringLiteral("UrunName = ?"), {product}};
}

StockReport::StockLabel StockReport::stockLabel(const QVariant &netKg)
{
    const double stock = netKg.toDouble();
    // The sign is written by hand and the weight formatted without it: -250 becomes "- ", the text
    // for 250 and " Kg. " in red. Zero, and a NULL read as zero, takes the dark blue branch.
    if (stock < 0)
        return {QStringLiteral("- ") + FormatWeight(-stock) + QStringLiteral(" Kg. "), QColor(Qt::red)};
    return {FormatWeight(stock) + QStringLiteral(" Kg. "), QColor(0, 0, 128)};
}

QString StockReport::caption(const QString &stockText, const QString &product)
{
    return stockText + QStringLiteral("  : >> ") + product + QStringLiteral(" <<");
}

QVariant StockReport::stockBackground(const QVariantList &row)
{
    // Strictly below: 500 against a minimum of 500 keeps the normal colour and 499 turns red. A
    // NULL counts as 0, so without a minimum only a negative stock is marked.
    if (row.value(StockNet).toDouble() < row.value(StockMinimum).toDouble())
        return QColor(Qt::red);
    return {};
}

QVariant StockReport::movementBackground(const QVariantList &row)
{
    // The direction is tested first, so a row that is not marked as an entry is peach whatever its
    // customer says. Only then does the customer text separate booked entries from weighings.
    if (!truthy(row.value(MoveEntry)))
        return QColor(255, 244, 217); // manual exits
    if (row.value(MoveCustomer).toString() == StockMovement::EntryText)
        return QColor(Qt::white); // opening and manual entries
    return QColor(255, 255, 164); // weighings
}

double StockReport::marginMm(double stored)
{
    // 12700 gives 12.7 mm, while 15 stays 15 mm; exactly 100 is still taken as millimetres.
    return stored > 100 ? stored / 1000.0 : stored;
}

void StockReport::prepareStock(SqlGridModel &model)
{
    model.setFooterText(StockProduct, QStringLiteral("Toplam"), {37});
    // The unit stands under the minimum column, which has no total, right after the sum of the net
    // stock.
    model.setFooterText(StockMinimum, QStringLiteral("Kg."));
    model.setRowBackground(&StockReport::stockBackground);
}

void StockReport::prepareMovements(SqlGridModel &model)
{
    model.setFooterText(MoveCustomer, QStringLiteral("Toplam"), {37});
    // Here both weight columns are summed, so each gets its own unit text.
    model.setFooterText(MoveExitKg, QStringLiteral(" Kg."));
    model.setFooterText(MoveEntryKg, QStringLiteral(" Kg."));
    model.setRowBackground(&StockReport::movementBackground);
}

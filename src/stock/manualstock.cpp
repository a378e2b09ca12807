#include "manualstock.h"

#include "database.h"
#include "sqlgridmodel.h"
#include "texthelpers.h"
#include "textisolation.h"

#include <cmath>

namespace {

std::optional<double> quantityOf(const QString &typed)
{
    bool ok = false;
    const double value = typed.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

ManualStock::ManualStock(Database &db) : m_db(db) {}

ManualStock::Refusal ManualStock::check(const QString &typed)
{
    if (typed.trimmed().isEmpty())
        return Refusal::Empty;
    const std::optional<double> q = quantityOf(typed);
    if (!q || *q < 1)
        return Refusal::NotValid;
    return Refusal::None;
}

QString ManualStock::refusalText(Refusal refusal)
{
    switch (refusal) {
    case Refusal::Empty:
        return QStringLiteral("LÜTFEN MIKTARI GIRINIZ");
    case Refusal::NotValid:
        return QStringLiteral("GIRIŞ MIKTARI YANLIŞ");
    case Refusal::None:
        break;
    }
    return QString();
}

GridQuery ManualStock::gridQuery()
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    GridQuery q;
    q.from = QStringLiteral("StokData");
    q.key = QStringLiteral("Id");
    q.keyOrder = Qt::AscendingOrder;
    q.columns = {
        {Id, QStringLiteral("Id"), {}, QStringLiteral("ID"), right},
        {Product, QStringLiteral("UrunAdi"), {167, 140}, QStringLiteral("Ürün Adı"), left, GridFormat::Text},
        {Date, QStringLiteral("Tarih"), {22}, QStringLiteral("Tarihi"), left},
        {Stock,
         QStringLiteral("NetKg"),
         {161, 12},
         QStringLiteral("Net Tartım"),
         right,
         GridFormat::GroupedNumber,
         GridTotal::Sum},
        {Minimum, QStringLiteral("MinKg"), {165}, QStringLiteral("Min KG"), right, GridFormat::GroupedNumber},
    };
    return q;
}

QString ManualStock::summary(const QString &product, double stock, const QString &totalText,
                             const QString &quantityText)
{
    QString number = QString::number(stock, 'f', 6);
    while (number.contains(QLatin1Char('.')) &&
           (number.endsWith(QLatin1Char('0')) || number.endsWith(QLatin1Char('.'))))
        number.chop(1);
    // The product's name and the quantity with its unit keep their own order in right-to-left text.
    return IsolateByFirstLetter(product) + QStringLiteral(" - ") + totalText + QLatin1Char(' ') +
           quantityText + QStringLiteral(" : ") +
           IsolateLeftToRight(GroupThousands(number) + QStringLiteral("  KG"));
}

StockBooking ManualStock::book(bool entry, const QString &product, const QString &typed, const QString &user)
{
    StockBooking refused;
    if (check(typed) != Refusal::None) {
        refused.result = DbResult::failure(DbError::StatementFailed, refusalText(check(typed)));
        return refused;
    }
    // An empty product list leaves no product chosen; booking it would make a nameless stock row.
    if (product.trimmed().isEmpty()) {
        refused.result = DbResult::failure(DbError::StatementFailed, QStringLiteral("LÜTFEN ÜRÜN SEÇINIZ"));
        return refused;
    }
    const double quantity = *quantityOf(typed);
    const StockMovement movement = StockMovement::manual(entry, product.trimmed(), quantity, user.trimmed());
    return StockBook(m_db).book(movement, entry ? quantity : -quantity, MissingStock::Create);
}

void ManualStock::setFooters(SqlGridModel &model)
{
    model.setFooterText(Product, QStringLiteral("Toplam"), {37});
    model.setFooterText(Minimum, QStringLiteral("KG"));
}

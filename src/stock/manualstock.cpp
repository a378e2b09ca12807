/*
 * Turns a typed quantity and a product name into a stock booking, and describes the stock list
 * shown beside it. `check` sorts the text into a refusal or none, `refusalText` words that
 * refusal, and `book` repeats the check before it hands a movement to StockBook. A refusal leaves
 * `book` as a failed DbResult, so callers handle it like a database error.
 */
#include "manualstock.h"

#include "database.h"
#include "quantitytext.h"
#include "sqlgridmodel.h"
#include "stockreport.h"
#include "texthelpers.h"
#include "textisolation.h"

ManualStock::ManualStock(Database &db) : m_db(db) {}

ManualStock::Refusal ManualStock::check(const QString &typed)
{
    if (typed.trimmed().isEmpty())
        return Refusal::Empty;
    const TypedQuantity q = TypedQuantity::read(typed);
    // An ambiguous text has no value either, so it must be picked out by the reader's reason
    // before the test below would call it plain invalid.
    if (!q.value && q.why.contains(QLatin1String("belirsiz")))
        return Refusal::Ambiguous;
    // Applies to exits too, which are typed as positive numbers: 1 passes, while 0.5, 0 and -5 do
    // not.
    if (!q.value || *q.value < 1)
        return Refusal::NotValid;
    return Refusal::None;
}

QString ManualStock::refusalText(Refusal refusal, const QString &typed)
{
    switch (refusal) {
    case Refusal::Empty:
        return QStringLiteral("LÜTFEN MIKTARI GIRINIZ");
    case Refusal::NotValid:
        return QStringLiteral("GIRIŞ MIKTARI YANLIŞ");
    case Refusal::Ambiguous:
        // The reason is read again from `typed`, so a caller must pass the same text that `check`
        // refused.
        return QStringLiteral("GIRIŞ MIKTARI YANLIŞ: ") + TypedQuantity::read(typed).why;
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
    // Keep the order of the Column enum: the panel uses the enumerators as the model's column
    // numbers.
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
        StockReport::minimumColumn(Minimum),
    };
    // The key is a number and the stock date a date (a date and time on the server).
    q.columns[q.indexOf(Id)].kind = GridValueKind::Number;
    q.columns[q.indexOf(Date)].kind = GridValueKind::Date;
    return q;
}

QString ManualStock::summary(const QString &product, double stock, const QString &totalText,
                             const QString &quantityText)
{
    // The product's name and the quantity with its unit keep their own order in right-to-left text.
    return IsolateByFirstLetter(product) + QStringLiteral(" - ") + totalText + QLatin1Char(' ') +
           quantityText + QStringLiteral(" : ") +
           IsolateLeftToRight(FormatWeight(stock) + QStringLiteral("  KG"));
}

StockBooking ManualStock::book(bool entry, const QString &product, const QString &typed, const QString &user)
{
    StockBooking refused;
    if (const Refusal why = check(typed); why != Refusal::None) {
        refused.result = DbResult::failure(DbError::StatementFailed, refusalText(why, typed));
        return refused;
    }
    // An empty product list leaves no product chosen; booking it would make a nameless stock row.
    if (product.trimmed().isEmpty()) {
        refused.result = DbResult::failure(DbError::StatementFailed, QStringLiteral("LÜTFEN ÜRÜN SEÇINIZ"));
        return refused;
    }
    // `check` returned None for this same text, so the value is present and at least 1.
    const double quantity = *TypedQuantity::read(typed).value;
    const StockMovement movement = StockMovement::manual(entry, product.trimmed(), quantity, user.trimmed());
    // The movement takes the quantity unsigned with its direction, the stock change takes it
    // signed: 250 typed for an exit gives a movement of 250 and a change of -250.
    return StockBook(m_db).book(movement, entry ? quantity : -quantity, MissingStock::Create);
}

void ManualStock::setFooters(SqlGridModel &model)
{
    model.setFooterText(Product, QStringLiteral("Toplam"), {37});
    // The minimum has no total of its own, so its footer cell holds the unit for the sum in the
    // Stock column beside it.
    model.setFooterText(Minimum, QStringLiteral("KG"));
}

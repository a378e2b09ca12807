#include "fixedtarelist.h"

#include "database.h"
#include "texthelpers.h"
#include "transactionguard.h"

namespace {

QueryTag tagOf(FixedTareWindow window, const QString &station)
{
    switch (window) {
    case FixedTareWindow::List:
        return {QStringLiteral("ZQuery_S"), QStringLiteral("Query_S"), station};
    case FixedTareWindow::Picker:
        return {QStringLiteral("ZQuery2"), QStringLiteral("Query2"), station};
    case FixedTareWindow::Editor:
        break;
    }
    return {QStringLiteral("ZQuery_Sx"), QStringLiteral("Query_Sx"), station};
}

} // namespace

FixedTareList::FixedTareList(Database &db, const QString &station, FixedTareWindow window)
    : m_table(db, tagOf(window, station))
{}

GridQuery FixedTareList::gridQuery(bool groupedTare)
{
    const Qt::Alignment centre = Qt::AlignCenter;
    GridQuery q;
    q.from = QStringLiteral("SabitData");
    q.key = QStringLiteral("Id");
    q.keyOrder = Qt::AscendingOrder; // table order
    q.columns = {
        {Plate, QStringLiteral("Plaka"), {192, 18}, QStringLiteral("Plaka No"), centre},
        {Date, QStringLiteral("GTarih"), {53, 22}, QStringLiteral("Giriş Tarihi"), centre},
        {Time, QStringLiteral("GSaat"), {53, 120}, QStringLiteral("Giriş Saati"), centre, GridFormat::Time8},
        {Officer, QStringLiteral("KAd"), {159, 140}, QStringLiteral("Kantar Memuru"), centre},
        {Driver, QStringLiteral("SAd"), {184, 140}, QStringLiteral("Şoför Adı"), centre},
        {Tare,
         QStringLiteral("Kg"),
         {185, 12},
         QStringLiteral("İlk Tartım"),
         centre,
         groupedTare ? GridFormat::GroupedNumber : GridFormat::Text},
        {Origin, QStringLiteral("GeYer"), {149, 145}, QStringLiteral("Geldiği Yer"), centre},
        {Ticket, QStringLiteral("Fisno"), {138, 18}, QStringLiteral("Fiş No"), centre},
        {Customer, QStringLiteral("Firma"), {139, 140}, QStringLiteral("Firma Adı"), centre},
        {Id, QStringLiteral("Id"), {}, QStringLiteral("ID"), centre},
    };
    return q;
}

GridFilter FixedTareList::filter(const QString &typed, const SqlDialect &dialect)
{
    GridFilter f;
    // A row without a plate cannot be chosen, edited or removed by plate: it is not listed.
    f.where = QStringLiteral("Plaka IS NOT NULL AND LTRIM(RTRIM(Plaka)) <> ''");
    if (!typed.isEmpty()) {
        f.where += QStringLiteral(" AND Plaka LIKE ? ESCAPE '\\'");
        // The typed text matches itself only: no character of a plate is a wildcard.
        f.values << dialect.likeContaining(typed, QLatin1Char('\\'));
    }
    return f;
}

QString FixedTareList::caption(const QString &title, qint64 rows)
{
    return title + QStringLiteral(" = ") + QString::number(rows);
}

QString FixedTareList::deleteQuestion(const QString &plate)
{
    return QLatin1Char('\'') + plate + QStringLiteral("' Nolu Kayıt Silinecektir.") + QLatin1Char('\r') +
           QStringLiteral("Vazgeçmek istiyorsanız;") + QLatin1Char('\r') +
           QStringLiteral("Vazgeç Tuşuna Tıklayınız.");
}

std::optional<double> FixedTareList::tareFromText(const QString &text, bool grouped)
{
    const QString plain = grouped ? RemoveSeparatorsOnce(text.trimmed()) : text.trimmed();
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

DbResult FixedTareList::remove(const QString &plate, int *rows)
{
    return m_table.removePlate(plate, rows);
}

DbResult FixedTareList::save(const QString &plate, const EditedTare &tare)
{
    // Look-up and write together: another station's exit save may store the same plate.
    TransactionGuard tx(m_table.database());
    if (!tx.isActive())
        return DbResult::failure(DbError::StatementFailed, QStringLiteral("işlem başlatılamadı"));
    if (DbResult r = m_table.store(plate, tare); !r)
        return r;
    return tx.commit();
}

std::optional<std::optional<FixedTareRow>> FixedTareList::row(int id) const
{
    return m_table.byId(id);
}

/*
 * Builds the grid query, filter and texts for the fixed-tare windows and changes the stored rows
 * through one table object, whose log tag is chosen at construction. The static functions touch no
 * database: they prepare what a window shows or turn the typed tare into a number. Removing and
 * saving report their outcome as a `DbResult`, and a save counts as done only when its transaction
 * has committed.
 */
#include "fixedtarelist.h"

#include "database.h"
#include "texthelpers.h"
#include "transactionguard.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

QueryTag tagOf(FixedTareWindow window, const QString &station)
{
    switch (window) {
    case FixedTareWindow::List:
        return {QStringLiteral("ZQuery_S"), QStringLiteral("Query_S"), station};
    case FixedTareWindow::Picker:
        return {QStringLiteral("ZQuery2"), QStringLiteral("Query2"), station};
    // The editor takes the tag after the switch, which also gives the function a return value on
    // every path.
    case FixedTareWindow::Editor:
        break;
    }
    return {QStringLiteral("ZQuery_Sx"), QStringLiteral("Query_Sx"), station};
}

} // namespace

FixedTareList::FixedTareList(Database &db, const QString &station, FixedTareWindow window)
    : m_table(db, tagOf(window, station))
{}

GridQuery FixedTareList::gridQuery()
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
         GridFormat::GroupedNumber},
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
        // The ESCAPE character has to be the one handed to `likeContaining` below; the typed text
        // itself is bound as a value and never becomes part of the SQL.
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

std::optional<double> FixedTareList::tareFromText(const QString &text, QString *refusal)
{
    const QString t = text.trimmed();
    const auto refuse = [&](const QString &why) -> std::optional<double> {
        if (refusal)
            *refusal = why;
        return std::nullopt;
    };
    // Digits must stand on both sides of every mark, so ".5", "5." and "1..2" stop here, as do
    // empty text and exponents such as "1e3".
    static const QRegularExpression shape(QStringLiteral("^-?[0-9]+([.,][0-9]+)*$"));
    if (!shape.match(t).hasMatch())
        return refuse(QStringLiteral("\"%1\" sayı değil").arg(t));

    // -1 when the text has no mark: "12340" then skips the whole block and is converted as it
    // stands.
    const qsizetype lastMark = std::max(t.lastIndexOf(QLatin1Char('.')), t.lastIndexOf(QLatin1Char(',')));
    QString plain = t;
    if (lastMark >= 0) {
        const QChar mark = t.at(lastMark);
        const QChar other = mark == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
        const qsizetype marks = t.count(mark);
        const QStringList groups = t.split(QRegularExpression(QStringLiteral("[.,]")));
        // The first group is left out of the length check because it may be shorter: "12.340.500"
        // splits into 12, 340 and 500.
        const bool grouped =
            std::all_of(groups.begin() + 1, groups.end(), [](const QString &g) { return g.size() == 3; });
        if (t.contains(other)) {
            // Both marks: the last one is the decimal mark, the other one groups.
            if (marks > 1 || t.indexOf(other) > lastMark)
                return refuse(QStringLiteral("\"%1\" sayı değil").arg(t));
            plain.remove(other);
            plain.replace(mark, QLatin1Char('.'));
        } else if (marks > 1) {
            // A repeated mark can only group: "12.340.500" becomes "12340500", while "1.25.300" is
            // refused for its group of two.
            if (!grouped)
                return refuse(QStringLiteral("\"%1\" sayı değil").arg(t));
            plain.remove(mark);
        } else if (t.size() - lastMark - 1 == 3) {
            // "12.340" could mean 12340 or 12.34, a factor of a thousand apart, so the operator
            // has to choose; the message offers the text without its mark as one way to write it.
            return refuse(QStringLiteral("\"%1\" binlik mi ondalık mı belli değil: ayırıcısız (%2) ya da "
                                         "ondalığıyla yazın")
                              .arg(t, QString(t).remove(mark)));
        } else {
            plain.replace(mark, QLatin1Char('.'));
        }
    }
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok)
        return refuse(QStringLiteral("\"%1\" sayı değil").arg(t));
    return value;
}

DbResult FixedTareList::remove(int id)
{
    int rows = 0;
    if (DbResult r = m_table.removeId(id, &rows); !r)
        return r;
    // A DELETE that matches no row is no SQL error, so only the count tells a vanished record from
    // a removed one.
    if (rows == 0)
        return DbResult::failure(DbError::StatementFailed,
                                 QStringLiteral("kayıt bulunamadı (silinmiş olabilir)"));
    return DbResult::success();
}

DbResult FixedTareList::save(const FixedTareRow &row, const EditedTare &tare)
{
    // Look-up and write together: another station may remove the row in between.
    TransactionGuard tx(m_table.database());
    if (!tx.isActive())
        return DbResult::failure(DbError::StatementFailed, QStringLiteral("işlem başlatılamadı"));
    // Returning here skips the commit; otherwise the commit's own result decides what the caller
    // is told.
    if (DbResult r = m_table.store(row.id, row.plate, tare); !r)
        return r;
    return tx.commit();
}

std::optional<std::optional<FixedTareRow>> FixedTareList::row(int id) const
{
    return m_table.byId(id);
}

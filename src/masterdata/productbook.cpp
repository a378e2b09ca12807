/*
 * Applies the product rules in front of the product table: names and quantities are checked here,
 * then one write call does the storing, and its result is turned into an outcome for the window or
 * a mark for the import. Adding and importing look the name up first and still handle a name taken
 * between lookup and write. Editing and removing go straight to the write. The table object is the
 * only state and is shared by all of these paths.
 */
#include "productbook.h"

namespace {

// Success is tested first, then a taken name, and only what remains counts as a database failure,
// reported with the table that failed in front of the message.
ProductBook::Result fromWrite(const ProductWrite &w)
{
    if (w.ok())
        return {};
    if (w.nameTaken)
        return {ProductBook::Outcome::NameTaken, w.result.message};
    return {ProductBook::Outcome::WriteFailed, w.failedTable + QStringLiteral(": ") + w.result.message};
}

} // namespace

ProductBook::ProductBook(Database &db, QueryTag tag) : m_table(db, std::move(tag)) {}

TypedQuantity ProductBook::parseQuantity(const QString &text)
{
    if (text.trimmed().isEmpty())
        return {0.0, QString()};
    return TypedQuantity::read(text);
}

QString ProductBook::quantityText(double stored)
{
    // Fifteen significant digits hide binary rounding: a stored 0.1 + 0.2 shows as "0.3". The text
    // may therefore differ slightly from the stored value, which is why keptQuantity() compares
    // texts.
    return QString::number(stored, 'g', 15);
}

TypedQuantity ProductBook::keptQuantity(const QString &text, double stored)
{
    // The comparison is exact, so even an added space sends the text through parseQuantity(). An
    // untouched edit returns the stored double itself, without a rounding trip through text.
    if (text == quantityText(stored))
        return {stored, QString()};
    return parseQuantity(text);
}

ProductBook::Result ProductBook::add(Product p, const QString &user)
{
    // Trimming comes before the checks, so a name of blanks counts as empty and outer blanks do
    // not use up the 40 characters.
    p.name = p.name.trimmed();
    p.description = p.description.trimmed();
    p.unit = p.unit.trimmed();
    if (p.name.isEmpty())
        return {Outcome::EmptyName};
    if (p.name.size() > NameMaxChars)
        return {Outcome::NameTooLong};
    if (p.unit.isEmpty())
        p.unit = QStringLiteral("KG");
    // No value means the lookup itself failed, which must not be read as "not there".
    const std::optional<bool> exists = m_table.contains(p.name);
    if (!exists)
        return {Outcome::LookupFailed};
    if (*exists)
        return {Outcome::Exists};
    // Another station may have added the same name since the check.
    const ProductWrite w = m_table.add(p, user.trimmed());
    if (w.nameTaken)
        return {Outcome::Exists};
    return fromWrite(w);
}

ProductBook::Result ProductBook::edit(Product p, const QString &oldName, const QString &date)
{
    if (p.name.isEmpty())
        return {Outcome::EmptyName};
    if (p.name.size() > NameMaxChars)
        return {Outcome::NameTooLong};
    p.description = p.description.trimmed();
    p.unit = p.unit.trimmed();
    // A rename to another product's name is noticed by the write, not by a lookup here, and comes
    // back as NameTaken.
    return fromWrite(m_table.update(p, date, oldName));
}

ProductBook::Result ProductBook::remove(const QString &name)
{
    return fromWrite(m_table.remove(name.trimmed()));
}

ImportReport ProductBook::import(const QList<QStringList> &rows, const Columns &columns, const QString &user,
                                 const ImportProgress &progress)
{
    ImportReport report;
    report.marks = QList<RowMark>(rows.size(), RowMark::None);
    // The header row is not counted, so a file of 251 rows has a total of 250.
    const int total = int(rows.size()) - 1;
    for (qsizetype r = 1; r < rows.size(); ++r) {
        // Asked before rows 1, 101, 201 and so on, with 0, 100, 200 rows done. A cancel returns
        // the report as it stands; products stored before it stay stored.
        if (progress && (r - 1) % 100 == 0 && !progress(int(r - 1), total)) {
            report.cancelled = true;
            return report;
        }
        const QStringList &row = rows[r];
        Product p;
        p.name = ImportCell(row, columns[0]);
        if (p.name.isEmpty()) {
            // A row without a name is shown red, as before; it is counted as skipped.
            report.marks[r] = RowMark::Refused;
            ++report.skipped;
            continue;
        }
        if (p.name.size() > NameMaxChars) {
            report.refusedRow(r, QStringLiteral("ürün adı %1 karakterden uzun").arg(NameMaxChars));
            continue;
        }
        p.description = ImportCell(row, columns[1]);
        p.unit = ImportCell(row, columns[2]);
        const TypedQuantity minimum = parseQuantity(ImportCell(row, columns[3]));
        const TypedQuantity stock = parseQuantity(ImportCell(row, columns[4]));
        // Both quantities are read before either is judged; when both are bad, the reason for the
        // minimum is the one reported.
        if (!minimum.value || !stock.value) {
            report.refusedRow(r, !minimum.value ? minimum.why : stock.why);
            continue;
        }
        p.minimum = *minimum.value;
        p.stock = *stock.value;
        const std::optional<bool> exists = m_table.contains(p.name);
        // A failed lookup ends the whole import instead of refusing one row. The report keeps its
        // counts and marks, and complete stays false.
        if (!exists) {
            report.error = QStringLiteral("Ürün listesi okunamadı.");
            return report;
        }
        if (*exists) {
            ++report.existing;
            continue;
        }
        // The name may have been stored by someone else since the lookup; that counts as existing,
        // not as refused.
        const ProductWrite w = m_table.add(p, user.trimmed());
        if (w.ok())
            report.insertedRow(r);
        else if (w.nameTaken)
            ++report.existing;
        else
            report.refusedRow(r, w.failedTable + QStringLiteral(": ") + w.result.message);
    }
    // The last call only brings the display to its end. Its answer is ignored, since all rows are
    // done and a cancel would have nothing left to stop.
    if (progress)
        progress(total, total);
    report.complete = true;
    return report;
}

GridQuery ProductBook::gridQuery()
{
    GridQuery q;
    q.from = QStringLiteral("UrunData");
    q.key = QStringLiteral("Id");
    // Rows come in ascending Id order, and the same Id is shown as the product's code.
    q.keyOrder = Qt::AscendingOrder;
    q.columns = {
        {0,
         QStringLiteral("Id"),
         {84},
         QStringLiteral("Kod"),
         Qt::AlignCenter,
         GridFormat::Text,
         GridTotal::None},
        {1,
         QStringLiteral("UrunAdi"),
         {167, 140},
         QStringLiteral("Urun Adi"),
         Qt::AlignLeft | Qt::AlignVCenter,
         GridFormat::Text,
         GridTotal::None},
    };
    return q;
}

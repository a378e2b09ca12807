/*
 * Applies the naming rules between a caller and the customer table, and hands back outcomes as
 * values. An update takes two steps: checkUpdate() finds the Id, then update() takes that Id and
 * tests the name again before writing. Deleting is split likewise into checkRemove() and remove().
 * A failed read arrives as an empty optional and becomes LookupFailed, kept apart from a plain
 * "no". import() does not go through add(): it inserts in batches and records what became of the
 * rows in its report.
 */
#include "customerbook.h"

CustomerBook::CustomerBook(Database &db, QueryTag tag) : m_table(db, std::move(tag)) {}

Customer CustomerBook::trimmed(Customer c)
{
    // The parameter is a copy, so the caller's record keeps its blanks. A text field added to
    // Customer has to join this list to be trimmed.
    for (QString *v : {&c.name, &c.code, &c.address, &c.taxOffice, &c.taxNo, &c.phone, &c.contact})
        *v = v->trimmed();
    return c;
}

CustomerBook::Result CustomerBook::add(const Customer &customer)
{
    const Customer c = trimmed(customer);
    if (c.name.isEmpty())
        return {Outcome::EmptyName};
    // The optional has three answers: empty for a failed read, true for a stored name, false for a
    // free one. The empty case must go first, as reading *exists would then be undefined.
    const std::optional<bool> exists = m_table.contains(c.name);
    if (!exists)
        return {Outcome::LookupFailed};
    if (*exists)
        return {Outcome::Exists};
    if (DbResult r = m_table.insert(c); !r)
        return {Outcome::WriteFailed, r.message};
    return {Outcome::Done, QString(), 1};
}

CustomerBook::Result CustomerBook::checkUpdate(const Customer &edited, const QString &pickedName,
                                               const QString &pickedCode,
                                               const std::optional<Customer> &picked, int *id)
{
    const QString newName = edited.name.trimmed();
    if (newName.isEmpty())
        return {Outcome::EmptyName};
    const QString name = pickedName.trimmed();
    const QString code = pickedCode.trimmed();
    int target = 0;
    // The picked row's Id holds only while both boxes still name that row. It can tell apart
    // customers that share a name and a code, which the lookup below cannot.
    if (picked && picked->name.trimmed() == name && picked->code.trimmed() == code) {
        target = picked->id;
    } else {
        const std::optional<QList<Customer>> found = m_table.byName(name);
        if (!found)
            return {Outcome::LookupFailed};
        for (const Customer &c : *found) {
            if (c.code.trimmed() == code) {
                target = c.id;
                break;
            }
        }
        // 0 stands for "no match", so this relies on stored customers having other Ids.
        if (target == 0)
            return {Outcome::NotFound};
    }
    if (const Result taken = renameCheck(target, name, newName); taken.outcome != Outcome::Done)
        return taken;
    // Written after the tests have passed: on a refusal the caller's variable keeps its old value.
    // A null `id` is accepted.
    if (id)
        *id = target;
    return {};
}

CustomerBook::Result CustomerBook::renameCheck(int id, const QString &oldName, const QString &newName)
{
    // Customers that already share a name (stored before renames were checked) keep it.
    if (newName == oldName.trimmed())
        return {};
    const std::optional<bool> taken = m_table.containsOther(newName, id);
    if (!taken)
        return {Outcome::LookupFailed};
    return {*taken ? Outcome::NameTaken : Outcome::Done};
}

CustomerBook::Result CustomerBook::update(int id, const QString &pickedName, const Customer &customer)
{
    const Customer c = trimmed(customer);
    if (c.name.isEmpty())
        return {Outcome::EmptyName};
    // Checked again at the write: the name may have been taken since the question.
    if (const Result taken = renameCheck(id, pickedName, c.name); taken.outcome != Outcome::Done)
        return taken;
    // Starts as Done with 0 rows, and the table call receives a pointer to the count. The outcome
    // stays Done whatever that count is, so a caller that must know whether a row changed has to
    // read `rows`.
    Result result;
    if (DbResult r = m_table.update(id, c, &result.rows); !r)
        return {Outcome::WriteFailed, r.message};
    return result;
}

CustomerBook::Result CustomerBook::checkRemove(const QString &name)
{
    const std::optional<bool> exists = m_table.contains(name.trimmed());
    if (!exists)
        return {Outcome::LookupFailed};
    return {*exists ? Outcome::Done : Outcome::NotFound};
}

CustomerBook::Result CustomerBook::remove(const QString &name, const std::optional<Customer> &picked)
{
    Result result;
    const QString n = name.trimmed();
    // With "A" picked and the box since changed to "B", the delete goes by the name "B" and leaves
    // the picked Id alone.
    const DbResult r = picked && picked->name.trimmed() == n ? m_table.remove(picked->id, &result.rows)
                                                             : m_table.removeName(n, &result.rows);
    if (!r)
        return {Outcome::WriteFailed, r.message};
    return result;
}

ImportReport CustomerBook::import(const QList<QStringList> &rows, const Columns &columns,
                                  const ImportProgress &progress)
{
    ImportReport report;
    // One mark per row, header included, so a row and its mark share an index. The header, rows
    // with a blank name and rows not reached stay None.
    report.marks = QList<RowMark>(rows.size(), RowMark::None);
    MusteriData::Importer importer(m_table);
    if (!importer.start()) {
        report.error = QStringLiteral("Müşteri listesi okunamadı.");
        return report;
    }
    const int total = int(rows.size()) - 1;
    qsizetype batchStart = 1;
    bool inBatch = false;
    // A batch that cannot be committed takes its rows back from "inserted" to "refused".
    const auto commit = [&](qsizetype end) {
        if (!inBatch)
            return true;
        // Cleared before the commit is tried, so the flag is down on either outcome.
        inBatch = false;
        const DbResult r = importer.endBatch();
        if (r)
            return true;
        // `end` is one past the batch's last row. Rows marked Existing or Refused keep their
        // marks, and earlier batches stay counted as inserted. No line is added to `problems` for
        // these rows; the one reason goes to `error`.
        for (qsizetype i = batchStart; i < end; ++i)
            if (report.marks[i] == RowMark::Inserted) {
                report.marks[i] = RowMark::Refused;
                --report.inserted;
                ++report.refused;
            }
        report.error = r.message;
        return false;
    };
    for (qsizetype r = 1; r < rows.size(); ++r) {
        // Asked at rows 1, 501, 1001 and so on, with the number of rows already handled. A false
        // answer cancels, but the rows inserted so far in the open batch are still committed.
        if (progress && (r - 1) % 500 == 0 && !progress(int(r - 1), total)) {
            report.cancelled = true;
            commit(r);
            return report;
        }
        const QStringList &row = rows[r];
        Customer c;
        c.name = ImportCell(row, columns[0]);
        if (c.name.isEmpty()) {
            ++report.skipped;
            continue;
        }
        // Tested before a batch is opened, so a file holding just stored names starts none.
        if (importer.contains(c.name)) {
            report.marks[r] = RowMark::Existing;
            ++report.existing;
            continue;
        }
        c.code = ImportCell(row, columns[1]);
        c.address = ImportCell(row, columns[2]);
        c.taxOffice = ImportCell(row, columns[3]);
        c.taxNo = ImportCell(row, columns[4]);
        c.phone = ImportCell(row, columns[5]);
        c.contact = ImportCell(row, columns[6]);
        if (!inBatch) {
            // No batch is open at this point, so there is nothing to commit. Earlier batches
            // remain stored, and `complete` stays false.
            if (!importer.beginBatch()) {
                report.error = QStringLiteral("İşlem başlatılamadı.");
                return report;
            }
            inBatch = true;
            batchStart = r;
        }
        // A refused row does not end the import; the next row goes into the same batch.
        if (DbResult w = importer.insert(c); w)
            report.insertedRow(r);
        else
            report.refusedRow(r, w.message);
        // The batch is measured in file rows, not in inserts: begun at row 1, it is full at row
        // 100000 and commit() gets 100001. Skipped and existing rows jump past this test, so a
        // batch may run longer, until the next row that is tried.
        if (r - batchStart + 1 >= BatchRows && !commit(r + 1))
            return report;
    }
    // Closes the last, partly filled batch; with none open commit() returns true at once.
    if (!commit(rows.size()))
        return report;
    if (progress)
        progress(total, total);
    // Set after the last commit has succeeded. RememberImportColumns() stores nothing for a report
    // without it.
    report.complete = true;
    return report;
}

GridQuery CustomerBook::gridQuery()
{
    GridQuery q;
    q.from = QStringLiteral("MusteriData");
    q.key = QStringLiteral("Id");
    q.keyOrder = Qt::AscendingOrder;
    const Qt::Alignment centred = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // The columns follow the same order as the import's Columns array, from name to contact.
    q.columns = {
        {0,
         QStringLiteral("Ad"),
         {17, 140},
         QStringLiteral("Müşteri Adı"),
         left,
         GridFormat::Text,
         GridTotal::None},
        {1,
         QStringLiteral("Kod"),
         {17, 84},
         QStringLiteral("Kodu"),
         centred,
         GridFormat::Text,
         GridTotal::None},
        {2,
         QStringLiteral("Adres"),
         {17, 82},
         QStringLiteral("Müşteri Adresi"),
         left,
         GridFormat::Text,
         GridTotal::None},
        {3,
         QStringLiteral("Vd"),
         {17, 162, 163},
         QStringLiteral("V.D."),
         left,
         GridFormat::Text,
         GridTotal::None},
        {4,
         QStringLiteral("Vn"),
         {17, 162, 18},
         QStringLiteral("V.No"),
         centred,
         GridFormat::Text,
         GridTotal::None},
        {5,
         QStringLiteral("Tel"),
         {17, 164, 18},
         QStringLiteral("Tel"),
         centred,
         GridFormat::Text,
         GridTotal::None},
        {6, QStringLiteral("Yet"), {83}, QStringLiteral("Yetkili"), left, GridFormat::Text, GridTotal::None},
    };
    return q;
}

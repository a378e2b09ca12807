/*
 * Reads and writes the customers, and adds many of them quickly through Importer. Single reads and
 * writes go through the table class, with one column list for reading and fieldsOf for writing. An
 * import calls start() first, then for each batch beginBatch(), the inserts and endBatch() or
 * rollbackBatch(). Importer::insert takes one of three ways, chosen in start(): SQLite's own
 * statement, a prepared Qt query, or the checked insert.
 */
#include "musteridata.h"

#include "schema.h"

#include <QSqlDriver>
#include <QSqlError>
#include <functional>
#include <sqlite3.h>

namespace {

const QString Table = QStringLiteral("MusteriData");
// The columns stand in the member order of Customer, which read() fills by position.
const QString Columns = QStringLiteral("SELECT Id, Ad, Kod, Adres, Vd, Vn, Tel, Yet FROM MusteriData");

std::optional<QList<Customer>> read(const std::function<bool(QSqlQuery &)> &open)
{
    QSqlQuery q;
    if (!open(q))
        return std::nullopt;
    QList<Customer> rows;
    for (bool row = q.isValid(); row; row = q.next())
        rows << Customer{q.value(0).toInt(),    q.value(1).toString(), q.value(2).toString(),
                         q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                         q.value(6).toString(), q.value(7).toString()};
    return rows;
}

// The order differs from the reading list (`Kod` is last here), and Importer relies on it: widths,
// placeholders and bound values are matched by index. `Id` is absent, so no write sets it.
QList<DbField> fieldsOf(const Customer &c)
{
    return {
        {QStringLiteral("Ad"), c.name},      {QStringLiteral("Adres"), c.address},
        {QStringLiteral("Vd"), c.taxOffice}, {QStringLiteral("Vn"), c.taxNo},
        {QStringLiteral("Tel"), c.phone},    {QStringLiteral("Yet"), c.contact},
        {QStringLiteral("Kod"), c.code},
    };
}

} // namespace

std::optional<QList<Customer>> MusteriData::all() const
{
    return read([this](QSqlQuery &q) { return open(q, Columns); });
}

std::optional<QStringList> MusteriData::names() const
{
    return column(QStringLiteral("SELECT Ad FROM MusteriData"));
}

std::optional<QList<Customer>> MusteriData::byName(const QString &name) const
{
    return read(
        [this, &name](QSqlQuery &q) { return open(q, Columns + QStringLiteral(" WHERE Ad = ?"), {name}); });
}

std::optional<bool> MusteriData::contains(const QString &name) const
{
    return any(QStringLiteral("SELECT Id FROM MusteriData WHERE Ad = ?"), {name});
}

// Leaves out the customer being edited: saving customer 5 under its present name is no clash, the
// same name on customer 8 is.
std::optional<bool> MusteriData::containsOther(const QString &name, int id) const
{
    return any(QStringLiteral("SELECT Id FROM MusteriData WHERE Ad = ? AND Id <> ?"), {name, id});
}

DbResult MusteriData::insert(const Customer &customer)
{
    return m_db.insertChecked(Table, fieldsOf(customer));
}

DbResult MusteriData::insertNew(const Customer &customer, bool *inserted)
{
    return m_db.insertUnlessExists(Table, {{QStringLiteral("Ad"), customer.name}}, fieldsOf(customer),
                                   inserted);
}

// The row is chosen by the `id` argument; `customer.id` is not looked at.
DbResult MusteriData::update(int id, const Customer &customer, int *rows)
{
    return m_db.updateChecked(Table, fieldsOf(customer), QStringLiteral("Id = ?"), {id}, rows);
}

DbResult MusteriData::remove(int id, int *rows)
{
    return m_db.exec(QStringLiteral("DELETE FROM MusteriData WHERE Id = ?"), {id}, rows);
}

DbResult MusteriData::removeName(const QString &name, int *rows)
{
    return m_db.exec(QStringLiteral("DELETE FROM MusteriData WHERE Ad = ?"), {name}, rows);
}

MusteriData::Importer::Importer(MusteriData &table) : m_table(table) {}

// Finalizing a null statement does nothing. An open one belongs to the connection, so the importer
// must be destroyed before the connection is closed.
MusteriData::Importer::~Importer()
{
    sqlite3_finalize(m_native);
}

// Must succeed before the first insert, which indexes the widths filled here. A second call starts
// over with fresh names and widths.
bool MusteriData::Importer::start()
{
    const std::optional<QStringList> names = m_table.names();
    if (!names)
        return false;
    m_names = QSet<QString>(names->cbegin(), names->cend());
    Database &db = m_table.m_db;
    const std::optional<TableDef> def = Schema::table(Table);
    QStringList columns;
    m_widths.clear();
    for (const DbField &f : fieldsOf(Customer{})) {
        columns << f.first;
        const std::optional<ColumnDef> column = def ? def->column(f.first, db.kind()) : std::nullopt;
        // A width of 0 stands for no known limit, and insert then skips the length test for that
        // column.
        m_widths << (column ? column->maxLength(db.kind()) : 0);
    }
    const QString sql = db.dialect().insertSql(Table, columns);
    const QVariant handle = db.connection().driver()->handle();
    // The type name is tested before the cast because the handle's type depends on the driver, and
    // reading another type as an SQLite pointer would be undefined.
    if (db.kind() == DatabaseKind::Sqlite && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        if (sqlite3 *native = *static_cast<sqlite3 *const *>(handle.constData())) {
            sqlite3_finalize(m_native);
            m_native = nullptr;
            // A failed prepare does not fail start(); the null statement leads to the Qt query
            // below.
            if (sqlite3_prepare_v2(native, sql.toUtf8().constData(), -1, &m_native, nullptr) != SQLITE_OK)
                m_native = nullptr;
        }
    }
    // On the server every row goes through the checked insert, which sends its texts whole.
    if (!m_native && db.kind() == DatabaseKind::Sqlite) {
        m_insert = db.query();
        m_prepared = m_insert.prepare(sql);
    }
    return true;
}

DbResult MusteriData::Importer::insert(const Customer &customer)
{
    const QList<DbField> fields = fieldsOf(customer);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString value = fields[i].second.toString();
        // A text as long as the limit passes: with a width of 50, 50 characters are stored and 51
        // refused. The length counts UTF-16 units, not the UTF-8 bytes bound below.
        if (m_widths[i] > 0 && value.size() > m_widths[i])
            // The same refusal as every checked write, with its text.
            return m_table.m_db.checkWidths(Table, {fields[i]});
    }
    if (m_native) {
        // SQLITE_STATIC tells SQLite not to copy the texts, so these byte arrays must live until
        // the step is done.
        QList<QByteArray> utf8;
        utf8.reserve(fields.size());
        for (qsizetype i = 0; i < fields.size(); ++i) {
            utf8.append(fields[i].second.toString().toUtf8());
            // SQLite counts placeholders from 1, hence the + 1; Qt's bindValue further down counts
            // from 0.
            sqlite3_bind_text(m_native, int(i) + 1, utf8.constLast().constData(),
                              int(utf8.constLast().size()), SQLITE_STATIC);
        }
        const int rc = sqlite3_step(m_native);
        // The reset readies the statement for the next row, also after a failure, and clearing the
        // bindings drops the pointers before the texts are freed.
        sqlite3_reset(m_native);
        sqlite3_clear_bindings(m_native);
        if (rc != SQLITE_DONE)
            return DbResult::failure(DbError::StatementFailed,
                                     QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_native))));
        // Added only once the row is stored, so a refused customer is not reported by contains().
        m_names.insert(customer.name);
        return DbResult::success();
    }
    if (!m_prepared) {
        const DbResult r = m_table.m_db.insertChecked(Table, fields);
        if (r)
            m_names.insert(customer.name);
        return r;
    }
    for (qsizetype i = 0; i < fields.size(); ++i)
        m_insert.bindValue(int(i), fields[i].second);
    if (!m_insert.exec())
        return DbResult::failure(DbError::StatementFailed, m_insert.lastError().text());
    m_names.insert(customer.name);
    return DbResult::success();
}

// Outside a transaction SQLite commits each insert by itself, which is slow for many rows.
bool MusteriData::Importer::beginBatch()
{
    return m_table.m_db.beginTransaction();
}

DbResult MusteriData::Importer::endBatch()
{
    if (m_table.m_db.commitTransaction())
        return DbResult::success();
    // The text is fetched before the rollback, which could replace the connection's last error.
    // The rollback ends the failed transaction so that another batch can begin.
    const QString error = m_table.m_db.connection().lastError().text();
    m_table.m_db.rollbackTransaction();
    return DbResult::failure(DbError::StatementFailed, error);
}

void MusteriData::Importer::rollbackBatch()
{
    m_table.m_db.rollbackTransaction();
}

/*
 * Manages products together with the stock and movement rows that share their name. Each write
 * method opens one transaction, runs its statements in turn and returns at the first failure with
 * the name of the table concerned. commit() is reached only when every statement before it
 * succeeded, and its own result becomes the result of the whole write. The reads are single
 * queries outside that pattern, though update() also calls contains() within its transaction.
 */
#include "urundata.h"

#include "stokdata.h"
#include "transactionguard.h"

namespace {

const QString Table = QStringLiteral("UrunData");
const QString Columns = QStringLiteral("SELECT Id, Tarih, UrunAdi, Oz, Birim, Mmik, Smik FROM UrunData");

// The rows of a query on `Columns`, from its current row on.
QList<Product> products(QSqlQuery &q)
{
    QList<Product> rows;
    // The values fill Product by position, so the column order in `Columns` and the member order
    // of Product must stay in step.
    for (bool row = q.isValid(); row; row = q.next())
        rows << Product{q.value(0).toInt(),    q.value(1),
                        q.value(2).toString(), q.value(3).toString(),
                        q.value(4).toString(), q.value(5).toDouble(),
                        q.value(6).toDouble()};
    return rows;
}

ProductWrite failed(const QString &table, const DbResult &r)
{
    return {r, table};
}

// A write whose transaction could not begin.
ProductWrite notStarted()
{
    // No table is involved yet, so "BEGIN" takes the place of the table name.
    return failed(QStringLiteral("BEGIN"),
                  DbResult::failure(DbError::StatementFailed, QStringLiteral("işlem başlatılamadı")));
}

} // namespace

std::optional<QList<Product>> UrunData::all() const
{
    QSqlQuery q;
    if (!open(q, Columns))
        return std::nullopt;
    return products(q);
}

std::optional<QStringList> UrunData::names() const
{
    return column(QStringLiteral("SELECT UrunAdi FROM UrunData"));
}

std::optional<QList<Product>> UrunData::byName(const QString &name) const
{
    QSqlQuery q;
    if (!open(q, Columns + QStringLiteral(" WHERE UrunAdi = ?"), {name}))
        return std::nullopt;
    return products(q);
}

std::optional<bool> UrunData::contains(const QString &name) const
{
    return any(QStringLiteral("SELECT Id FROM UrunData WHERE UrunAdi = ?"), {name});
}

ProductWrite UrunData::add(const Product &p, const QString &user)
{
    TransactionGuard tx(m_db);
    if (!tx.isActive())
        return notStarted();
    // The name is checked and taken in one statement (held on the server until the commit), so
    // that two stations adding the same product make one.
    const DbField name{QStringLiteral("UrunAdi"), p.name};
    bool inserted = false;
    if (DbResult r = m_db.insertUnlessExists(Table, {name},
                                             {name,
                                              {QStringLiteral("Oz"), p.description},
                                              {QStringLiteral("Birim"), p.unit},
                                              {QStringLiteral("Mmik"), p.minimum},
                                              {QStringLiteral("Smik"), p.stock}},
                                             &inserted);
        !r)
        return failed(Table, r);
    // An existing name is not a database error: the statement succeeds and merely leaves
    // `inserted` false. The failure is therefore made here, and nameTaken lets the caller tell it
    // from a real write error.
    if (!inserted) {
        ProductWrite w = failed(Table, DbResult::failure(DbError::StatementFailed,
                                                         QStringLiteral("Bu ürün adı kullanılmaktadır.")));
        w.nameTaken = true;
        return w;
    }
    // A stock row the weighings already made for this name is the product's row: the opening
    // stock is added to it rather than a second row made.
    StokData stock(m_db, m_tag);
    // Whether the row was made does not matter, hence the nullptr: openStock() needs a row to
    // update and adds to whatever it holds. With an opening stock of 500, a new row goes from 0 to
    // 500, and one that weighings left at -200 goes to 300.
    if (DbResult r = stock.addUnlessPresent(p.name, nullptr); !r)
        return failed(QStringLiteral("StokData"), r);
    if (DbResult r = stock.openStock(p.name, p.stock, p.minimum); !r)
        return failed(QStringLiteral("StokData"), r);
    // The movement carries the same quantity that was just added to the stock, so the opening
    // counts equally in both tables.
    const StockMovement opening = StockMovement::manual(true, p.name, p.stock, user);
    if (DbResult r = StokHData(m_db, m_tag).insert(opening); !r)
        return failed(QStringLiteral("StokHData"), r);
    // After a failed commit the table name stays empty, since no single table is to blame.
    return {tx.commit(), QString()};
}

ProductWrite UrunData::update(const Product &p, const QString &date, const QString &oldName)
{
    TransactionGuard tx(m_db);
    if (!tx.isActive())
        return notStarted();
    // An empty `oldName`, the default, means no rename is handled: the name check and the changes
    // to stock and movement names are skipped. The product row below still receives p.name.
    const bool rename = !oldName.isEmpty() && oldName != p.name;
    if (rename) {
        const std::optional<bool> taken = contains(p.name);
        // A failed read must not pass for a free name, so it ends the update before anything is
        // written.
        if (!taken)
            return failed(Table, DbResult::failure(DbError::StatementFailed, QStringLiteral("okunamadı")));
        if (*taken) {
            ProductWrite w =
                failed(Table, DbResult::failure(DbError::StatementFailed,
                                                QStringLiteral("Bu ürün adı kullanılmaktadır.")));
            w.nameTaken = true;
            return w;
        }
        // Stock rows and movements are joined to their product by name: they follow the rename.
        const QString stockWhere =
            m_db.dialect().quoteIdentifier(QStringLiteral("UrunAdi")) + QStringLiteral(" = ?");
        // The old name is the match and the new one the value. The row count is not asked for, so
        // a product without stock rows or movements does not stop the rename here.
        if (DbResult r = m_db.updateChecked(QStringLiteral("StokData"), {{QStringLiteral("UrunAdi"), p.name}},
                                            stockWhere, {oldName});
            !r)
            return failed(QStringLiteral("StokData"), r);
        const QString movementWhere =
            m_db.dialect().quoteIdentifier(QStringLiteral("UrunName")) + QStringLiteral(" = ?");
        if (DbResult r = m_db.updateChecked(QStringLiteral("StokHData"),
                                            {{QStringLiteral("UrunName"), p.name}}, movementWhere, {oldName});
            !r)
            return failed(QStringLiteral("StokHData"), r);
    }
    const QString where = m_db.dialect().quoteIdentifier(QStringLiteral("Id")) + QStringLiteral(" = ?");
    // The row is found by Id, so this works whether or not the name changes. `Smik` is not in the
    // list: an edit keeps the opening stock as stored.
    if (DbResult r = m_db.updateChecked(Table,
                                        {{QStringLiteral("UrunAdi"), p.name},
                                         {QStringLiteral("Oz"), p.description},
                                         {QStringLiteral("Birim"), p.unit},
                                         {QStringLiteral("Mmik"), p.minimum},
                                         {QStringLiteral("Tarih"), date}},
                                        where, {p.id});
        !r)
        return failed(Table, r);
    // This must come after the rename above, because the stock row is looked up by the new name;
    // run earlier, it would miss a row still stored under the old one.
    if (DbResult r = StokData(m_db, m_tag).setMinimum(p.name, p.minimum); !r)
        return failed(QStringLiteral("StokData"), r);
    return {tx.commit(), QString()};
}

ProductWrite UrunData::remove(const QString &name)
{
    TransactionGuard tx(m_db);
    if (!tx.isActive())
        return notStarted();
    // All three deletes match by name, so products that share a name go together, along with their
    // stock and movements. No counts are checked, so a product without a stock row or movements
    // can still be removed.
    if (DbResult r = m_db.exec(QStringLiteral("DELETE FROM UrunData WHERE UrunAdi = ?"), {name}); !r)
        return failed(Table, r);
    if (DbResult r = StokData(m_db, m_tag).remove(name); !r)
        return failed(QStringLiteral("StokData"), r);
    if (DbResult r = StokHData(m_db, m_tag).removeProduct(name); !r)
        return failed(QStringLiteral("StokHData"), r);
    return {tx.commit(), QString()};
}

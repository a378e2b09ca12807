#pragma once

#include "tableaccess.h"

#include <QList>
#include <QSet>

// One customer; the name is the key every lookup uses.
struct Customer
{
    int id = 0;
    QString name;      // `Ad`
    QString code;      // `Kod`
    QString address;   // `Adres`
    QString taxOffice; // `Vd`
    QString taxNo;     // `Vn`
    QString phone;     // `Tel`
    QString contact;   // `Yet`
};

// The customers (`MusteriData`).
class MusteriData : public TableAccess
{
public:
    using TableAccess::TableAccess;

    // Every customer, in table order.
    std::optional<QList<Customer>> all() const;
    // Every name, in table order (repeats and blanks kept).
    std::optional<QStringList> names() const;
    // The customers of that exact name.
    std::optional<QList<Customer>> byName(const QString &name) const;
    std::optional<bool> contains(const QString &name) const;
    // Whether a customer other than `id` has that exact name.
    std::optional<bool> containsOther(const QString &name, int id) const;

    DbResult insert(const Customer &customer);
    // Rewrites the customer with that Id.
    DbResult update(int id, const Customer &customer, int *rows = nullptr);
    // Every customer of that name goes.
    DbResult removeName(const QString &name, int *rows = nullptr);
    DbResult remove(int id, int *rows = nullptr);

    class Importer;
};

// Adds many customers quickly: the names already stored are read once, the insert statement is
// prepared once, and the caller commits in batches (beginBatch/endBatch).
class MusteriData::Importer
{
public:
    explicit Importer(MusteriData &table);
    ~Importer();
    Importer(const Importer &) = delete;
    Importer &operator=(const Importer &) = delete;

    // Reads the stored names; false (logged) when the read failed.
    bool start();
    // True when the name is stored or was added by this importer.
    bool contains(const QString &name) const { return m_names.contains(name); }
    DbResult insert(const Customer &customer);

    bool beginBatch();
    DbResult endBatch();
    void rollbackBatch();

private:
    MusteriData &m_table;
    QSet<QString> m_names;
    QList<int> m_widths; // of the columns in insert order
    QSqlQuery m_insert;
    bool m_prepared = false;
    // On an SQLite file the rows go straight through the connection's own handle (still bound
    // values), which keeps an import of 100,000 rows close to the library's own speed.
    struct sqlite3_stmt *m_native = nullptr;
};

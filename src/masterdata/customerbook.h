#pragma once

#include "gridquery.h"
#include "importrows.h"
#include "musteridata.h"

#include <array>
#include <optional>

// The rules of the customer window: add, update and delete one customer by name, and the CSV
// import. Values are trimmed; the name is the key of every lookup.
class CustomerBook
{
public:
    // Column boxes of the import: name, code, address, tax office, tax number, telephone, contact.
    using Columns = std::array<int, 7>;

    enum class Outcome
    {
        Done,
        EmptyName,    // "Eksik Veri"
        Exists,       // add: the name is stored ("TEKRAR TANIM")
        NameTaken,    // update: the new name belongs to another customer
        NotFound,     // update or delete: no customer of the picked name
        LookupFailed, // the read failed (logged); nothing written
        WriteFailed,  // the database refused the write; `error` says why
    };
    struct Result
    {
        Result(Outcome o = Outcome::Done, QString e = QString(), int n = 0)
            : outcome(o), error(std::move(e)), rows(n)
        {}
        Outcome outcome;
        QString error;
        int rows; // rows updated or deleted
    };

    CustomerBook(Database &db, QueryTag tag);

    MusteriData &table() { return m_table; }

    // The customer list: name, code, address, tax office, tax number, telephone, contact, in
    // table order.
    static GridQuery gridQuery();

    static Customer trimmed(Customer customer);
    Result add(const Customer &customer);
    // Whether a customer can be updated with `edited` (the question comes next), and which:
    // `picked` (the row picked in the grid, with its Id) when the boxes still name it, else the
    // first stored customer of `pickedName` and `pickedCode`; its Id goes to `*id`. EmptyName when
    // the edited name is blank, NotFound when no customer is named so, NameTaken when the edited
    // name belongs to another customer, LookupFailed when a read failed.
    Result checkUpdate(const Customer &edited, const QString &pickedName, const QString &pickedCode,
                       const std::optional<Customer> &picked, int *id);
    // Rewrites customer `id` (stored as `pickedName`) with the edited values; refused (NameTaken)
    // when the name changes to one another customer has.
    Result update(int id, const QString &pickedName, const Customer &customer);
    // Whether a customer of that name exists (the question or the "not found" message comes next).
    Result checkRemove(const QString &name);
    // Deletes `picked` alone when the name is its stored name, else every customer of the name.
    Result remove(const QString &name, const std::optional<Customer> &picked = std::nullopt);

    // Imports the rows after the header row. Rows whose name cell is blank are skipped, stored
    // names are left alone, new ones are inserted (committed in batches).
    ImportReport import(const QList<QStringList> &rows, const Columns &columns,
                        const ImportProgress &progress = {});

    static constexpr int BatchRows = 100000;

private:
    Result renameCheck(int id, const QString &oldName, const QString &newName);

    MusteriData m_table;
};

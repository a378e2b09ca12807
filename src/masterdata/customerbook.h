#pragma once

#include "gridquery.h"
#include "importrows.h"
#include "musteridata.h"

#include <array>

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
    // Whether the picked customer can be updated (the question comes next): EmptyName when the
    // edited name is blank, NotFound or LookupFailed as the lookup of `pickedName` says.
    Result checkUpdate(const QString &editedName, const QString &pickedName);
    // Rewrites the customers of the picked name and code with the edited values.
    Result update(const QString &pickedName, const QString &pickedCode, const Customer &customer);
    // Whether a customer of that name exists (the question or the "not found" message comes next).
    Result checkRemove(const QString &name);
    Result remove(const QString &name);

    // Imports the rows after the header row. Rows whose name cell is blank are skipped, stored
    // names are left alone, new ones are inserted (committed in batches).
    ImportReport import(const QList<QStringList> &rows, const Columns &columns,
                        const ImportProgress &progress = {});

    static constexpr int BatchRows = 100000;

private:
    MusteriData m_table;
};

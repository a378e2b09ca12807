#pragma once

#include "dbresult.h"
#include "gridquery.h"
#include "sabitdata.h"
#include "sqldialect.h"

#include <QString>
#include <optional>

class Database;

// Which window works on the fixed-tare vehicles; each reads under its own log tag.
enum class FixedTareWindow
{
    List,   // the list window (`TSabitDlg`)
    Picker, // the exit window's picker (`TSabitDlg_1`)
    Editor, // the editor of one row (`TSabit_D`)
};

// The fixed-tare vehicles as their windows show and change them: the grid's rows and plate
// filter, the caption, the removal of a record, the editor's save and the row the picker hands over.
class FixedTareList
{
public:
    // The grid's columns, in their order on screen (`Id` is hidden: it keys the hand-over).
    enum Column
    {
        Plate,
        Date,
        Time,
        Officer,
        Driver,
        Tare,
        Origin,
        Ticket,
        Customer,
        Id,
    };

    FixedTareList(Database &db, const QString &station, FixedTareWindow window);

    // The tare shows as every list shows weights ("9.120,5").
    static GridQuery gridQuery();
    // The rows with a plate, narrowed to the plates that contain `typed` (all when empty), in the
    // database's own wildcard rules.
    static GridFilter filter(const QString &typed, const SqlDialect &dialect);
    // "<vehicle count> = <rows>".
    static QString caption(const QString &title, qint64 rows);
    static QString deleteQuestion(const QString &plate);
    // The tare the operator typed in the editor, in kilograms. "12340", "12340.5", "12340,5" and
    // "12.340,5" are read as written (with both marks the last one is the decimal mark, and so is
    // a single mark not followed by exactly three digits); "12.340.500" is grouped. A single mark
    // followed by exactly three digits ("12.340", "1,250") cannot be told from decimals: it is
    // refused like a text that is no number, and `refusal` says why.
    static std::optional<double> tareFromText(const QString &text, QString *refusal = nullptr);

    // Removes the chosen record; one that is no longer stored is a failure, which says so.
    DbResult remove(int id);
    // The editor's save: the edited record rewritten, or added again under its plate when it was
    // removed meanwhile.
    DbResult save(const FixedTareRow &row, const EditedTare &tare);
    std::optional<std::optional<FixedTareRow>> row(int id) const;

private:
    SabitData m_table;
};

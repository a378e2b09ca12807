#pragma once

#include "cindexdata.h"
#include "dbresult.h"
#include "sqlgridmodel.h"

#include <QDate>
#include <QString>
#include <functional>

class Database;
class LanguageTable;

// The three selections of the dispatch report, numbered as the window stores the last one.
enum class ReportSelection
{
    Today = 0,
    Range = 1,
    All = 2,
};

// One line of the printed list page, in the order of its columns.
struct ListPageRow
{
    qint64 number = 0; // counted from 1 in the grid's order
    QString plate;
    QString product;
    QString exitDateTime; // exit date, two blanks, exit time
    QString customer;
    QString destination;
    QString net; // kilograms as every weight shows (FormatWeight)
    QString ticket;
};

// The dispatch report's rules: its selections over the dispatch table, the kept selection that a
// delete or a reprint runs again, the row count and the total of the net weights, the
// title of each selection, the manager-only delete and the photo of a row.
class DispatchReport
{
public:
    DispatchReport(Database &db, const LanguageTable *captions, bool tonnes);

    SqlGridModel &model() { return m_model; }
    const SqlGridModel &model() const { return m_model; }

    // Each runs its selection and remembers it. False when the query failed: the grid is then
    // empty, the count and total are 0 and error() says what went wrong.
    bool selectToday(const QDate &today);
    bool selectRange(const QDate &first, const QDate &last);
    bool selectAll();
    // The last selection again, with the same dates (after a delete or a reprint).
    bool rerun();

    ReportSelection lastSelection() const { return m_last; }
    QDate firstDate() const { return m_first; }
    QDate lastDate() const { return m_lastDay; }
    QString error() const { return m_model.lastError(); }

    qint64 rowCount() const { return m_model.matchingRows(); }
    // The exact sum of the net weights in kilograms, whatever the cells show.
    double totalKg() const;
    QString countText() const { return QString::number(rowCount()); }
    QString totalText() const;
    // The title of the last selection: today's date, the range in the database kind's words, or
    // `allCaption` (the caption of the all-rows command).
    QString title(const QString &allCaption) const;

    // Delete is for the manager (rank 3) and needs a row.
    static bool mayDelete(int staffKul, const QString &idText);
    static QString deleteQuestion(const QString &idText);
    // Deletes the dispatch (its stock movement stays) and runs the last selection again.
    DbResult deleteDispatch(qint64 id);

    // The photo a row may have: <FileRegD>/Data/<MM_yyyy of the exit date>/<plate>_<ticket>.jpg.
    // Empty when the exit date is no date, or the plate or ticket would lead out of its folder.
    static QString photoPath(const QString &fileRegD, const QString &plate, const QString &ticket,
                             const QVariant &exitDate);

    // Visits the rows of the list page in the grid's order; `visit` returns false to stop.
    bool forEachListRow(const std::function<bool(const ListPageRow &row)> &visit) const;

private:
    bool run(ReportSelection selection, const GridFilter &filter);

    Database &m_db;
    CIndexData m_table;
    SqlGridModel m_model;
    ReportSelection m_last = ReportSelection::Today;
    QDate m_first;
    QDate m_lastDay;
};

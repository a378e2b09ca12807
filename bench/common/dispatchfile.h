#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <algorithm>
#include <sqlite3.h>
#include <type_traits>

class Database;
class ErrorLog;

// The dispatch table of a busy station, written straight through sqlite3 into a file whose tables
// the program made: `rows` dispatches over ten days; plates "NN AB NNNN"; `customers` customers
// ("MUSTERI A.S." when one, else "MUSTERI 01 A.S." ... in turn).
void FillDispatchFile(const QString &path, int rows, int customers = 1);
// Opens `db` on a new file at `path`, makes the program's tables and fills them.
void PrepareDispatchFile(Database &db, ErrorLog &log, const QString &path, int rows, int customers = 1);

// The fastest of `runs` runs in milliseconds; `run` may take the run's number.
template <typename F> double BestOf(int runs, F &&run)
{
    double fastest = 1e18;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        if constexpr (std::is_invocable_v<F, int>)
            run(i);
        else
            run();
        fastest = std::min(fastest, double(t.nsecsElapsed()) / 1e6);
    }
    return fastest;
}

// The dispatch report's column list, as its grid reads it.
QByteArray DispatchColumnList();

// Steps a statement to its end, reading every column as text, as a grid page would; the values
// are bound as texts in order.
void ReadAllRows(sqlite3 *db, const QByteArray &sql, const QList<QByteArray> &values = {});

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <sqlite3.h>

// The dispatch table of a busy station, written straight through sqlite3 into a file whose tables
// the program made: `rows` dispatches over ten days; plates "NN AB NNNN"; `customers` customers
// ("MUSTERI A.S." when one, else "MUSTERI 01 A.S." ... in turn).
void FillDispatchFile(const QString &path, int rows, int customers = 1);

// The dispatch report's column list, as its grid reads it.
QByteArray DispatchColumnList();

// Steps a statement to its end, reading every column as text, as a grid page would; the values
// are bound as texts in order.
void ReadAllRows(sqlite3 *db, const QByteArray &sql, const QList<QByteArray> &values = {});

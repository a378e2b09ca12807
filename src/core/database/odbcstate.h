#pragma once

#include <QString>

class QSqlDatabase;
class QSqlQuery;

// What Qt's ODBC driver does not pass on: the SQLSTATE of a failure and whether the driver holds
// the connection for dead. Both read the driver's own handles; on any other driver they report
// nothing.
namespace OdbcState {

// The SQLSTATE of the first diagnostic record of the query's statement, or of the connection when
// `query` is null; empty when there is none.
QString sqlState(const QSqlDatabase &db, const QSqlQuery *query = nullptr);
// True when the driver reports the connection as dead.
bool connectionDead(const QSqlDatabase &db);
// True for the states of a connection that went away: the communication link failed (08S01), no
// connection could be made (08001), the connection is not open (08003).
bool isConnectionLost(const QString &sqlState);
// True when the time ran out (HYT00, HYT01, or S1T00 as ODBC 2 names it).
bool isTimedOut(const QString &sqlState);

} // namespace OdbcState

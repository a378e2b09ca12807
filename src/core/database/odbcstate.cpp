/*
 * Gets failure details from the native ODBC handles that Qt hands out inside a QVariant.
 * sqlState() yields a state code, which isConnectionLost() and isTimedOut() then sort by kind,
 * while connectionDead() asks the driver about the connection itself.
 */
#include "odbcstate.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>
#include <QVariant>
#include <sql.h>
#include <sqlext.h>

namespace {

bool isOdbc(const QSqlDatabase &db)
{
    // The driver name has to be checked before a handle is read: another driver's handle can be a
    // pointer of the same size, which the size test in handleOf() would let through.
    return db.isValid() && db.driverName() == QLatin1String("QODBC");
}

SQLHANDLE handleOf(const QVariant &handle)
{
    // constData() points at the stored handle, not at what the handle refers to, hence the size
    // check before the cast and the dereference.
    if (!handle.isValid() || handle.metaType().sizeOf() != int(sizeof(SQLHANDLE)) || !handle.constData())
        return nullptr;
    return *static_cast<const SQLHANDLE *>(handle.constData());
}

QString firstState(SQLSMALLINT type, SQLHANDLE handle)
{
    if (!handle)
        return {};
    SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
    SQLINTEGER native = 0;
    // Only the state is wanted, so a tiny buffer will do: a cut-off message gives
    // SQL_SUCCESS_WITH_INFO, which SQL_SUCCEEDED accepts.
    SQLCHAR text[8] = {};
    SQLSMALLINT length = 0;
    const SQLRETURN r =
        SQLGetDiagRecA(type, handle, 1, state, &native, text, SQLSMALLINT(sizeof(text)), &length);
    if (!SQL_SUCCEEDED(r))
        return {};
    return QString::fromLatin1(reinterpret_cast<const char *>(state)).trimmed();
}

} // namespace

namespace OdbcState {

QString sqlState(const QSqlDatabase &db, const QSqlQuery *query)
{
    if (!isOdbc(db))
        return {};
    if (query && query->result()) {
        const QString state = firstState(SQL_HANDLE_STMT, handleOf(query->result()->handle()));
        if (!state.isEmpty())
            return state;
    }
    // Also reached when the statement has no record of its own.
    return db.driver() ? firstState(SQL_HANDLE_DBC, handleOf(db.driver()->handle())) : QString();
}

bool connectionDead(const QSqlDatabase &db)
{
    if (!isOdbc(db) || !db.driver())
        return false;
    const SQLHANDLE dbc = handleOf(db.driver()->handle());
    if (!dbc)
        return false;
    // A driver that cannot answer the attribute counts as not dead.
    SQLUINTEGER dead = SQL_CD_FALSE;
    const SQLRETURN r = SQLGetConnectAttr(dbc, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr);
    return SQL_SUCCEEDED(r) && dead == SQL_CD_TRUE;
}

bool isConnectionLost(const QString &state)
{
    static const QStringList lost{QStringLiteral("08S01"), QStringLiteral("08001"), QStringLiteral("08003")};
    return lost.contains(state.trimmed().toUpper());
}

bool isTimedOut(const QString &state)
{
    const QString s = state.trimmed().toUpper();
    // FreeTDS gives the ODBC 2 name (S1T00) to the driver as Qt sets it up.
    return s == QLatin1String("HYT00") || s == QLatin1String("HYT01") || s == QLatin1String("S1T00");
}

} // namespace OdbcState

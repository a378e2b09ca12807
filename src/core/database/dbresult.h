#pragma once

#include <QString>

enum class DbError
{
    None,
    NotConnected,
    NotSqlite,
    ReadOnly,
    Locked,
    OpenFailed,
    StatementFailed,
    TooWide,
    UnknownColumn,
    NotARead,       // a write statement handed to a read path
    ConnectionLost, // the server went away (restart, network)
    TimedOut,       // the server did not answer a statement in time; the step is not run again
};

// The outcome of a database step: success, or the reason with a text fit to show and log.
struct DbResult
{
    DbError error = DbError::None;
    QString message;

    bool ok() const { return error == DbError::None; }
    explicit operator bool() const { return ok(); }

    static DbResult success() { return {}; }
    static DbResult failure(DbError error, QString message) { return {error, std::move(message)}; }
};

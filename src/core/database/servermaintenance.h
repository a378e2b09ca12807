#pragma once

#include <QString>

class Database;
class UdlConnector;

// Upkeep of the Microsoft SQL Server database: creating it when missing, testing for a table,
// shrinking the transaction log and reading its free space.
class ServerMaintenance
{
public:
    // Creates the database `name` when the server does not have it, with simple recovery and row
    // versioning for reads; `masterConnectionString` reaches the server's master database. False
    // (with the reason in `error`) on failure.
    static bool CreateDatabaseIfMissing(const QString &masterConnectionString, const QString &name,
                                        QString *error = nullptr);
    // False only when the server answered and does not list the table; an unreachable server
    // gives true, so that nothing is created on a guess.
    static bool TableExists(Database &db, const QString &table, UdlConnector *udl = nullptr,
                            const QString &udlFileName = {});
    struct ShrinkResult
    {
        bool ok = false;
        double beforeMb = 0; // the log file's size before and after
        double afterMb = 0;
        QString error;
    };
    // Shrinks the log file of the connection's database (the data-link file's catalogue) without
    // changing its recovery model: to 1 MB (`toMinimum`) or by the free space at its end.
    static ShrinkResult ShrinkDatabaseLog(Database &db, bool toMinimum);
    // "<free megabytes> MB" with ',' as decimal separator, "0 MB" when nothing is read.
    static QString GetDatabaseLogFreeSpace(Database &db);
};

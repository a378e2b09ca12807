#pragma once

#include "dbresult.h"

#include <QString>
#include <functional>

class Database;
class ErrorLog;
class UdlConnector;

// The question shown when the server cannot be reached; the window layer builds the dialog, a
// warning (its Turkish title) placed at 100,100.
struct RetryQuestion
{
    QString text = QStringLiteral("MSSQL Veri Taban.\rYenilensin mi?\rVazgeç Tuşuna Tıklayınız.");
    QString yesCaption = QStringLiteral("EVET");
    QString noCaption = QStringLiteral("VAZGEÇ");
    bool noIsDefault = true;
};

// Opens the database chosen by `ZLite` at start: the server through the data-link file with a
// retry question, else (or after giving up) the SQLite file `<FileRegD>/<ExeName>.db`; creates
// the tables that are missing in either.
class DatabaseStartup
{
public:
    // True for "EVET" (try again), false for "VAZGEÇ" (use SQLite for this run).
    using RetryPrompt = std::function<bool(const RetryQuestion &)>;
    // Creates the server database when it is missing (before a retry).
    using CreateServerDatabase = std::function<bool()>;
    // Pause between two table creations, letting the start timers run.
    using Pause = std::function<void(int milliseconds)>;

    struct Outcome
    {
        bool zLite = true;  // which kind this run uses (the settings file is not changed)
        QString statusText; // status panel text: "MS SQL" or "SQLite"
        DbResult result;    // failure of the SQLite file or of a table creation
    };

    DatabaseStartup(const ErrorLog &log, UdlConnector &udl, QString udlFileName, QString sqlitePath,
                    RetryPrompt prompt, CreateServerDatabase createServerDatabase = {}, Pause pause = {});

    Outcome open(bool zLite, Database &server, Database &sqlite);

    // Opens the SQLite file and creates the tables it lacks, in creation order.
    DbResult SQL_Baglan(Database &sqlite);
    // Creates the tables the open SQLite file lacks, in creation order, pausing between two; a
    // failure is logged. The one schema code of the program (tests build their files with it).
    static DbResult createSqliteTables(Database &sqlite, const ErrorLog &log, const Pause &pause);
    // Creates the indexes the database lacks (after its tables); a failure is logged.
    static DbResult createIndexes(Database &db, const ErrorLog &log, const QString &prefix,
                                  const QString &step);
    // Creates the server tables that are missing.
    DbResult SqlTabloKontrol(Database &server);

private:
    const ErrorLog &m_log;
    UdlConnector &m_udl;
    QString m_udlFileName;
    QString m_sqlitePath;
    RetryPrompt m_prompt;
    CreateServerDatabase m_createServerDatabase;
    Pause m_pause;
};

/*
 * Decides at program start whether this run works on the server or on the SQLite file, and brings
 * the chosen one up to the schema. A server that cannot be reached leads to a retry question, and
 * declining it leads to SQLite. On both paths missing tables come first and indexes last, because
 * an index can only be made on a table that is there. A table that cannot be created ends the work
 * at once, and its DbResult reaches the caller inside Outcome.
 */
#include "databasestartup.h"

#include "atomicfile.h"
#include "database.h"
#include "errorlog.h"
#include "schema.h"
#include "servermaintenance.h"
#include "udlconnector.h"
#include "waits.h"

#include <QSqlQuery>

DatabaseStartup::DatabaseStartup(const ErrorLog &log, UdlConnector &udl, QString udlFileName,
                                 QString sqlitePath, RetryPrompt prompt,
                                 CreateServerDatabase createServerDatabase, Pause pause)
    : m_log(log), m_udl(udl), m_udlFileName(std::move(udlFileName)), m_sqlitePath(std::move(sqlitePath)),
      m_prompt(std::move(prompt)), m_createServerDatabase(std::move(createServerDatabase)),
      m_pause(std::move(pause))
{
    // An empty std::function throws when called, so a caller that passes no pause gets the
    // message-processing wait instead.
    if (!m_pause)
        m_pause = [](int ms) { WaitProcessingMessages(ms); };
}

DatabaseStartup::Outcome DatabaseStartup::open(bool zLite, Database &server, Database &sqlite)
{
    Outcome outcome;
    if (!zLite) {
        // Each round is one connection attempt; the loop ends with a connection or with a declined
        // question. Without a prompt a single failed attempt is enough to go on to SQLite.
        while (true) {
            if (m_udl.ConnectThroughUdl(server, m_udlFileName, QString())) {
                outcome.zLite = false;
                outcome.statusText = QStringLiteral("MS SQL");
                // Once connected there is no way back to SQLite: a failed table check is returned
                // with zLite false and the error in result.
                outcome.result = SqlTabloKontrol(server);
                return outcome;
            }
            if (!m_prompt || !m_prompt(RetryQuestion()))
                break;
            // The returned bool is not looked at, since the next connection attempt shows whether
            // the server can now be used.
            if (m_createServerDatabase)
                m_createServerDatabase();
        }
    }
    outcome.zLite = true;
    outcome.statusText = QStringLiteral("SQLite");
    outcome.result = SQL_Baglan(sqlite);
    return outcome;
}

DbResult DatabaseStartup::SQL_Baglan(Database &sqlite)
{
    // The station's records are for the program's user only: a new file is made so before SQLite
    // fills it (its journal files take the file's rights), an older one is narrowed to it.
    CreateOwnerOnlyFile(m_sqlitePath);
    RestrictToOwner(m_sqlitePath);
    if (DbResult r = sqlite.openSqliteFile(m_sqlitePath); !r)
        return r;
    return createSqliteTables(sqlite, m_log, m_pause);
}

DbResult DatabaseStartup::createSqliteTables(Database &sqlite, const ErrorLog &log, const Pause &pause)
{
    // Every table is checked, also in an existing file: a file that lacks one would otherwise
    // fail at the first save that needs it.
    for (const TableDef &table : Schema::tables()) {
        if (sqlite.tableExists(table.name))
            continue;
        const QString sql = sqlite.dialect().createTableSql(table);
        if (DbResult r = sqlite.exec(sql); !r) {
            log.WriteErrorLog(QStringLiteral("SQLite ") + r.message +
                              QStringLiteral(" Hatasi : [SQL_Baglan]-  ") + sql);
            return r;
        }
        // Reached only after a table was really created, so a complete file starts without delay,
        // while a new one with 11 tables asks for 11 x 22 = 242 ms. An empty pause is allowed here
        // because this static method can be called without the constructor's default.
        if (pause)
            pause(22);
    }
    return createIndexes(sqlite, log, QStringLiteral("SQLite "), QStringLiteral("SQL_Baglan"));
}

DbResult DatabaseStartup::createIndexes(Database &db, const ErrorLog &log, const QString &prefix,
                                        const QString &step)
{
    const auto run = [&](const QString &sql) {
        const DbResult r = db.exec(sql);
        if (!r)
            log.WriteErrorLog(prefix + r.message + QStringLiteral(" Hatasi : [") + step +
                              QStringLiteral("]-  ") + sql);
        return r;
    };
    for (const IndexDef &index : Schema::indexes()) {
        if (index.serverOnly && db.kind() != DatabaseKind::SqlServer)
            continue;
        if (!index.unique) {
            // No separate look-up is needed, as the plain statement itself does nothing when the
            // index exists.
            if (DbResult r = run(index.createSql(db.kind())); !r)
                return r;
            continue;
        }
        // Unique only when the stored rows allow it: rows that already share a name keep the
        // program starting, with a plain index and a line in the log.
        QSqlQuery q;
        // The check goes by name, so a plain index made at an earlier start counts as present and
        // stays plain. If this read fails, control goes on to the duplicates read, which reports
        // its own error.
        if (db.select(q, index.existsSql(db.kind())) && q.next())
            continue;
        const QString duplicates = index.duplicatesSql(db.kind());
        if (DbResult r = db.select(q, duplicates); !r) {
            log.WriteErrorLog(prefix + r.message + QStringLiteral(" Hatasi : [") + step +
                              QStringLiteral("]-  ") + duplicates);
            return r;
        }
        // One row is enough: two UrunData rows with the same UrunAdi make this true, and the plain
        // index is built.
        const bool shared = q.next();
        // Lets go of the read first, so that its statement is not still open on the connection
        // while the index is created.
        q = QSqlQuery();
        // A unique creation that fails, for example because another station stored a duplicate
        // after the read, also falls through to the plain index.
        if (!shared && db.exec(index.createSql(db.kind(), true)))
            continue;
        log.WriteErrorLog(
            prefix + index.table + QLatin1Char('.') + index.columns.join(QLatin1Char(',')) +
            QStringLiteral(" alaninda ayni deger birden cok kayitta var: indeks benzersiz degil (") +
            index.name + QLatin1Char(')'));
        if (DbResult r = run(index.createSql(db.kind())); !r)
            return r;
    }
    return DbResult::success();
}

DbResult DatabaseStartup::SqlTabloKontrol(Database &server)
{
    for (const QString &name : Schema::serverOrder()) {
        if (ServerMaintenance::TableExists(server, name, &m_udl, m_udlFileName))
            continue;
        // The optional is dereferenced unchecked, so every name in serverOrder() must also be
        // defined in tables().
        const QString sql = server.dialect().createTableSql(*Schema::table(name));
        if (DbResult r = server.exec(sql); !r) {
            m_log.WriteErrorLog(QStringLiteral(" ") + r.message +
                                QStringLiteral(" Hatasi : [SqlTabloKontrol]-  ") + sql);
            return r;
        }
    }
    // Columns made wider since older databases were created.
    const SqlServerDialect dialect;
    // Has to follow the table loop, since the statement alters a table that must already exist; it
    // runs at every start.
    for (const auto &[table, column] : Schema::widenedServerColumns()) {
        const QString sql = dialect.widenRealColumnSql(table, column);
        if (DbResult r = server.exec(sql); !r) {
            m_log.WriteErrorLog(QStringLiteral(" ") + r.message +
                                QStringLiteral(" Hatasi : [SqlTabloKontrol]-  ") + sql);
            return r;
        }
    }
    return createIndexes(server, m_log, QStringLiteral(" "), QStringLiteral("SqlTabloKontrol"));
}

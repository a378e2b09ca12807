/*
 * Runs the SQL of one named Qt connection, to an SQLite file or to SQL Server over ODBC, and turns
 * driver errors into DbResult values. Reads and writes meet in runPrepared(), and a statement that
 * fails there goes through stepFailed(), which decides whether the connection was lost. Two flags
 * steer recovery: m_connectionLost lets select() reconnect and run again, while m_inTransaction
 * keeps it from doing so inside a transaction, where runTransaction() repeats the whole work
 * instead. The checked writes test names and widths against Schema first, then build their SQL
 * through the dialect. A connection has to be opened before statements can run.
 */
#include "database.h"

#include "errorlog.h"
#include "odbcstate.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <sqlite3.h>
#include <string>

namespace {

// Result codes of the SQLite library as the driver reports them.
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteReadOnly = 8;
constexpr int SqliteNotADatabase = 26;

// Reduces an SQLite error to its primary code. The low byte holds it in extended codes too: 261
// (busy during recovery) & 0xff gives 5, which is SqliteBusy. A code that is no number gives -1
// and so falls to the default case in openSqliteFile().
int nativeCode(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code & 0xff : -1;
}

bool hasSqliteHeader(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The header is 15 characters and a closing zero byte, hence the explicit length of 16:
    // without it the QByteArray would stop at the zero. A shorter file compares unequal.
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

bool isMarkedReadOnly(const QFileInfo &info)
{
    // The owner's write bit is checked too: a file marked read-only stays so for an administrator.
    return !info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner);
}

// One code point of valid UTF-8 at `at` (moved past it); a byte that starts no valid sequence is
// taken as itself, so any text folds without loss.
char32_t nextCodePoint(const unsigned char *text, int size, int &at)
{
    const unsigned char lead = text[at];
    // The lead byte's top bits give the sequence length: 0xC4 >> 5 is 6, so two bytes. Zero marks
    // a continuation byte or another byte that cannot start a sequence.
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xe  ? 3
                       : (lead >> 3) == 0x1e ? 4
                                             : 0;
    if (length <= 1 || at + length > size) {
        ++at;
        return lead;
    }
    // Keeps the payload bits of the lead byte, then adds six for each following byte. For C4 B0,
    // 0xC4 & 0x1f is 4, and (4 << 6) | 0x30 is 0x130.
    char32_t c = lead & (0x7f >> length);
    for (int i = 1; i < length; ++i) {
        if ((text[at + i] & 0xc0) != 0x80) {
            ++at;
            return lead;
        }
        c = (c << 6) | (text[at + i] & 0x3f);
    }
    at += length;
    return c;
}

// The inverse of nextCodePoint() for valid text: U+0131 becomes 0xc0 | 4 and 0x80 | 0x31, that is
// C4 B1. A stray byte 0xFF, passed in as itself, comes out as the two bytes C3 BF.
void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xc0 | (c >> 6));
        out += char(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += char(0xe0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3f));
        out += char(0x80 | (c & 0x3f));
    } else {
        out += char(0xf0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3f));
        out += char(0x80 | ((c >> 6) & 0x3f));
        out += char(0x80 | (c & 0x3f));
    }
}

// The filter row's folding (SqlDialect::foldedLetter) as a SQL function over UTF-8, without a
// detour through QString for every row of a long table.
void foldText(sqlite3_context *context, int, sqlite3_value **args)
{
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto *text = sqlite3_value_text(args[0]);
    // The byte count is asked for after the text, because sqlite3_value_text may convert the value
    // and so change its size.
    const int size = sqlite3_value_bytes(args[0]);
    if (text == nullptr) {
        sqlite3_result_error_nomem(context);
        return;
    }
    // One buffer per thread keeps its capacity from row to row; SQLITE_TRANSIENT below makes
    // SQLite copy the result, so the next call can reuse it.
    thread_local std::string out;
    out.clear();
    out.reserve(size_t(size));
    for (int at = 0; at < size;) {
        const unsigned char byte = text[at];
        if (byte < 0x80) { // the common case, without decoding
            out += char(byte == 'I' ? 'i' : byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
            ++at;
            continue;
        }
        appendUtf8(out, SqlDialect::foldedLetter(nextCodePoint(text, size, at)));
    }
    sqlite3_result_text(context, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

// Adds foldText() to the open connection. SQLite keeps such functions per connection, so this has
// to run after every open, and it gives false when the driver's handle is not a plain sqlite3
// pointer.
bool registerFolding(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3 *native = *static_cast<sqlite3 *const *>(handle.constData());
    return native != nullptr && sqlite3_create_function_v2(native, SqliteDialect::FoldedTextFunction, 1,
                                                           SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                                           foldText, nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

Database::Database(QString connectionName, DatabaseKind kind, const ErrorLog *log)
    : m_name(std::move(connectionName)), m_dialect(SqlDialect::create(kind)), m_log(log)
{}

Database::~Database()
{
    if (QSqlDatabase::contains(m_name)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
}

QSqlDatabase Database::connection() const
{
    return QSqlDatabase::database(m_name, false);
}

QSqlQuery Database::query() const
{
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    return q;
}

bool Database::isOpen() const
{
    return QSqlDatabase::contains(m_name) && connection().isOpen();
}

void Database::close()
{
    if (QSqlDatabase::contains(m_name))
        connection().close();
}

DbResult Database::fail(DbError error, const QString &message)
{
    if (m_log) {
        const QString prefix =
            kind() == DatabaseKind::Sqlite ? QStringLiteral("SQLite ") : QStringLiteral(" ");
        m_log->WriteErrorLog(prefix + message);
    }
    return DbResult::failure(error, message);
}

DbResult Database::openSqliteFile(const QString &path, int busyTimeoutMs)
{
    if (kind() != DatabaseKind::Sqlite)
        return fail(DbError::OpenFailed, QStringLiteral("Bağlantı SQLite bağlantısı değil: ") + m_name);
    const QFileInfo info(path);
    // A missing file passes, since opening creates it, and so does an empty one, which SQLite
    // treats as a new database.
    if (info.exists()) {
        if (info.isDir() || (info.size() > 0 && !hasSqliteHeader(path)))
            return fail(DbError::NotSqlite,
                        QStringLiteral("Veri tabanı dosyası SQLite dosyası değil: ") + path);
        if (isMarkedReadOnly(info))
            return fail(DbError::ReadOnly,
                        QStringLiteral("Veri tabanı dosyası salt okunur, kayıt yazılamaz: ") + path);
    }

    close();
    QSqlDatabase db = QSqlDatabase::contains(m_name)
                          ? connection()
                          : QSqlDatabase::addDatabase(m_dialect->driverName(), m_name);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(qMax(0, busyTimeoutMs)));
    if (!db.open())
        return fail(DbError::OpenFailed, QStringLiteral("Veri tabanı açılamadı: ") + path +
                                             QStringLiteral(" (") + db.lastError().text() + QLatin1Char(')'));
    if (!registerFolding(db)) {
        db.close();
        return fail(DbError::OpenFailed, QStringLiteral("Veri tabanı açılamadı: ") + path +
                                             QStringLiteral(" (metin karşılaştırma işlevi eklenemedi)"));
    }

    // Opening is lazy in SQLite: reading the schema and taking the write lock once shows at
    // start-up what would otherwise fail at the first save.
    QSqlQuery probe(db);
    bool ok = probe.exec(QStringLiteral("PRAGMA schema_version"));
    if (ok) {
        ok = probe.exec(QStringLiteral("BEGIN IMMEDIATE"));
        if (ok)
            probe.exec(QStringLiteral("ROLLBACK"));
    }
    if (!ok) {
        // Copied before the probe is reset, because the reset drops the error; the statement has
        // to be gone before the connection closes.
        const QSqlError error = probe.lastError();
        probe = QSqlQuery();
        db.close();
        switch (nativeCode(error)) {
        case SqliteBusy:
        case SqliteLocked:
            return fail(DbError::Locked,
                        QStringLiteral("Veri tabanı dosyası başka bir program tarafından kilitli: ") + path);
        case SqliteNotADatabase:
            return fail(DbError::NotSqlite,
                        QStringLiteral("Veri tabanı dosyası SQLite dosyası değil: ") + path);
        case SqliteReadOnly:
            return fail(DbError::ReadOnly,
                        QStringLiteral("Veri tabanı dosyası salt okunur, kayıt yazılamaz: ") + path);
        default:
            return fail(DbError::OpenFailed, QStringLiteral("Veri tabanı açılamadı: ") + path +
                                                 QStringLiteral(" (") + error.text() + QLatin1Char(')'));
        }
    }
    return DbResult::success();
}

QString Database::odbcConnectOptions(const ServerTimeouts &timeouts)
{
    // Values below 1 are raised to 1, as zero would mean no limit in ODBC.
    return QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%2")
        .arg(qMax(1, timeouts.loginSeconds))
        .arg(qMax(1, timeouts.statementSeconds));
}

// Appends the key unless the string has one. The pattern asks for the start or a semicolon before
// the word, so `Login Timeout=4` does not count. With 7 seconds, `DSN=x` becomes
// `DSN=x;Timeout=7;`.
QString Database::withStatementTimeout(const QString &connectionString, const ServerTimeouts &timeouts)
{
    // FreeTDS's own key for the time a statement may take; one the file already sets is kept.
    static const QRegularExpression key(QStringLiteral("(^|;)\\s*Timeout\\s*="),
                                        QRegularExpression::CaseInsensitiveOption);
    if (connectionString.contains(key))
        return connectionString;
    QString result = connectionString;
    if (!result.isEmpty() && !result.endsWith(QLatin1Char(';')))
        result += QLatin1Char(';');
    return result + QStringLiteral("Timeout=%1;").arg(qMax(1, timeouts.statementSeconds));
}

DbResult Database::openOdbc(const QString &connectionString, const ServerTimeouts &timeouts)
{
    close();
    QSqlDatabase db = QSqlDatabase::contains(m_name)
                          ? connection()
                          : QSqlDatabase::addDatabase(m_dialect->driverName(), m_name);
    db.setDatabaseName(withStatementTimeout(connectionString, timeouts));
    db.setConnectOptions(odbcConnectOptions(timeouts));
    if (!db.open()) {
        m_connectionLost = true;
        return DbResult::failure(DbError::OpenFailed, db.lastError().text());
    }
    // A save waits this long for a row another station holds, then fails instead of hanging.
    QSqlQuery lockTimeout(db);
    lockTimeout.setForwardOnly(true);
    // Zero means not to wait for a lock at all, and negative values are raised to it, since -1
    // would set no lock limit. A connection that refuses the setting is closed again and counts as
    // not opened, so no later step runs without the limit.
    if (!lockTimeout.exec(QStringLiteral("SET LOCK_TIMEOUT %1").arg(qMax(0, timeouts.lockMilliseconds)))) {
        const QString error = lockTimeout.lastError().text();
        lockTimeout = QSqlQuery();
        db.close();
        m_connectionLost = true;
        return DbResult::failure(DbError::OpenFailed, error);
    }
    m_connectionLost = false;
    return DbResult::success();
}

// Sorts a failure into timed out, connection lost or plain statement failure; on SQLite it is the
// last of these. The flag is cleared first and stays false on a time-out, so select() does not
// reconnect and repeat the statement. Call it before a rollback, which could replace the error it
// reads from the connection.
DbResult Database::stepFailed(const QString &message, const QSqlQuery *query)
{
    m_connectionLost = false;
    if (kind() == DatabaseKind::SqlServer) {
        const QSqlDatabase db = connection();
        const QString state = OdbcState::sqlState(db, query);
        // A server that let a statement run out of time is not asked again at once: the
        // operator hears of it within the statement's time instead of twice that and more. A
        // connection the driver gave up on is made again by the next step.
        if (OdbcState::isTimedOut(state))
            return DbResult::failure(DbError::TimedOut, message);
        m_connectionLost = OdbcState::isConnectionLost(state) || OdbcState::connectionDead(db);
    }
    return DbResult::failure(m_connectionLost ? DbError::ConnectionLost : DbError::StatementFailed, message);
}

DbResult Database::runPrepared(QSqlQuery &query, const QString &sql, const QVariantList &params)
{
    if (!isOpen()) {
        m_connectionLost = true;
        return DbResult::failure(DbError::NotConnected, QStringLiteral("Veri tabanı bağlantısı açık değil"));
    }
    query = QSqlQuery(connection());
    // Forward-only: the server driver then runs the statement as it is (no server-side cursor)
    // and reports the rows a write touched.
    query.setForwardOnly(true);
    QVariantList values = params;
    const QString statement =
        kind() == DatabaseKind::SqlServer ? SqlServerDialect::wideTextSql(sql, values) : sql;
    if (!query.prepare(statement))
        return stepFailed(query.lastError().text(), &query);
    for (const QVariant &p : std::as_const(values))
        query.addBindValue(p);
    if (!query.exec())
        return stepFailed(query.lastError().text(), &query);
    m_connectionLost = false;
    return DbResult::success();
}

// Success needs both the callback's own word and a connection that is open under this name
// afterwards, so the callback has to reopen this same Database. Without a callback the flag stays
// as it was.
bool Database::reconnect()
{
    if (!m_reconnect)
        return false;
    close();
    const bool ok = m_reconnect() && isOpen();
    m_connectionLost = !ok;
    return ok;
}

// Because `work` may run twice, whatever it changes outside the database has to bear repetition. A
// lost first attempt leads to reconnect(), then to `committed` if given: true ends in success,
// false runs the work again, and no answer is reported as ConnectionLost, since repeating could
// store the same data twice.
DbResult Database::runTransaction(const std::function<DbResult()> &work,
                                  const std::function<std::optional<bool>()> &committed)
{
    const auto lost = [](const DbResult &r) {
        return r.error == DbError::ConnectionLost || r.error == DbError::NotConnected;
    };
    // One attempt: begin, work, commit. A failed work() is rolled back and its own result
    // returned, so `lost` can recognise the cause only if work() passes on the result of the step
    // that failed.
    const auto once = [this, &work]() -> DbResult {
        if (!isOpen()) {
            m_connectionLost = true;
            return DbResult::failure(DbError::NotConnected,
                                     QStringLiteral("Veri tabanı bağlantısı açık değil"));
        }
        QSqlDatabase db = connection();
        if (!beginTransaction())
            return stepFailed(db.lastError().text(), nullptr);
        DbResult r = work();
        if (!r) {
            rollbackTransaction();
            return r;
        }
        if (!commitTransaction()) {
            // The error text and state are taken before the rollback, which could overwrite them.
            r = stepFailed(db.lastError().text(), nullptr);
            rollbackTransaction();
            return r;
        }
        return DbResult::success();
    };

    DbResult r = once();
    // A statement that ran out of time is not run again: the server may still be working on it,
    // and a second wait would keep the window frozen for as long again.
    if (r.error == DbError::TimedOut)
        return DbResult::failure(DbError::ConnectionLost, r.message);
    if (r || !lost(r))
        return r;
    if (!reconnect())
        return DbResult::failure(DbError::ConnectionLost, r.message);
    if (committed) {
        const std::optional<bool> stored = committed();
        if (!stored)
            return DbResult::failure(DbError::ConnectionLost, r.message);
        if (*stored)
            return DbResult::success();
    }
    r = once();
    if (!r && (lost(r) || r.error == DbError::TimedOut))
        return DbResult::failure(DbError::ConnectionLost, r.message);
    return r;
}

// Unlike select(), a write is not repeated when the connection drops, since it may have reached
// the server before the answer was lost. On failure `rowsAffected` is set to 0; on success it may
// be -1 where the driver knows no count.
DbResult Database::exec(const QString &sql, const QVariantList &params, int *rowsAffected)
{
    QSqlQuery q;
    const DbResult r = runPrepared(q, sql, params);
    if (rowsAffected)
        *rowsAffected = r ? q.numRowsAffected() : 0;
    return r;
}

bool Database::isReadStatement(const QString &sql)
{
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        if (sql.at(i).isSpace()) {
            ++i;
        } else if (sql.mid(i, 2) == QLatin1String("--")) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end + 1;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    qsizetype end = i;
    while (end < n && sql.at(end).isLetter())
        ++end;
    const QString word = sql.mid(i, end - i).toUpper();
    if (word == QLatin1String("SELECT"))
        return true;
    // A pragma with a value (either form) changes the database; one without only reports.
    return word == QLatin1String("PRAGMA") && !sql.contains(QLatin1Char('=')) &&
           !sql.contains(QLatin1Char('('));
}

DbResult Database::select(QSqlQuery &query, const QString &sql, const QVariantList &params)
{
    if (!isReadStatement(sql)) {
        query = QSqlQuery();
        return DbResult::failure(DbError::NotARead,
                                 QStringLiteral("Okuma sorgusu değil, çalıştırılmadı: ") + sql.simplified());
    }
    const DbResult r = runPrepared(query, sql, params);
    // A server that restarted since the last statement: a read is safe to run again (inside a
    // transaction the whole transaction has to, see runTransaction).
    if (!r && m_connectionLost && !m_inTransaction && m_reconnect && reconnect())
        return runPrepared(query, sql, params);
    return r;
}

// False also when the question itself fails, so it is no proof that the table is missing.
bool Database::tableExists(const QString &table)
{
    QSqlQuery q;
    return select(q, m_dialect->tableExistsSql(), {table}).ok() && q.next();
}

QString Database::queryFailureText(DatabaseKind kind, const QString &machineTag, const QString &error,
                                   const QString &queryTag, const QString &sql)
{
    const QString tag = machineTag.trimmed();
    QString head;
    if (kind == DatabaseKind::Sqlite)
        head = tag.isEmpty() ? QStringLiteral("SQLite ")
                             : QStringLiteral("Makina -->  ") + tag + QStringLiteral(" SQLite ");
    else
        head =
            tag.isEmpty() ? QStringLiteral(" ") : QStringLiteral("Makina -->  ") + tag + QStringLiteral("  ");
    // The statement's lines are written joined by CR LF.
    QStringList lines = sql.split(QLatin1Char('\n'));
    // Drops the CR of lines that already end in CR LF, so the join below does not write CR CR LF.
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return head + error + QStringLiteral(" Hatasi : [") + queryTag + QStringLiteral("]-  ") +
           lines.join(QStringLiteral("\r\n"));
}

bool Database::openQueryLogged(QSqlQuery &query, const QString &sql, const QVariantList &params,
                               const QString &queryTag, const QString &machineTag)
{
    const DbResult r = select(query, sql, params);
    if (r) {
        // Leaves the query on its first row, so a caller reads that row before calling next().
        // With no rows the return value is still true, but the query is not on a valid row.
        if (query.isSelect())
            query.first();
        return true;
    }
    if (m_log)
        m_log->WriteErrorLog(queryFailureText(kind(), machineTag, r.message, queryTag, sql));
    return false;
}

DbResult Database::checkWidths(const QString &table, const QList<DbField> &fields) const
{
    const std::optional<TableDef> def = Schema::table(table);
    if (!def)
        return DbResult::failure(DbError::UnknownColumn, QStringLiteral("Bilinmeyen tablo: ") + table);
    for (const DbField &f : fields) {
        const std::optional<ColumnDef> column = def->column(f.first, kind());
        if (!column)
            return DbResult::failure(DbError::UnknownColumn, QStringLiteral("Bilinmeyen alan: ") + table +
                                                                 QLatin1Char('.') + f.first);
        const int max = column->maxLength(kind());
        if (max <= 0 || f.second.isNull())
            continue;
        // Length is counted in UTF-16 units of the value's text form, so a character outside the
        // basic plane counts as two, and a number counts its digits.
        const qsizetype length = f.second.toString().size();
        if (length > max)
            return DbResult::failure(
                DbError::TooWide,
                QStringLiteral("%1.%2 alanı en fazla %3 karakter alır, %4 "
                               "karakter verildi")
                    .arg(def->name, column->nameIn(kind()), QString::number(max), QString::number(length)));
    }
    return DbResult::success();
}

// `now` comes in as one value, so the date and time columns of a row agree even around midnight.
// SQLite rows and unknown tables come back as given.
QList<DbField> Database::withStationClock(DatabaseKind kind, const QString &table, QList<DbField> fields,
                                          const QDateTime &now)
{
    if (kind != DatabaseKind::SqlServer)
        return fields;
    const std::optional<TableDef> def = Schema::table(table);
    if (!def)
        return fields;
    // Names are compared without regard to case. A column listed with a null value counts as given
    // too, so the clock does not replace an explicit null.
    const auto given = [&fields](const QString &name) {
        for (const DbField &f : std::as_const(fields)) {
            if (f.first.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    const auto clocked = [](ColumnDefault d) {
        return d == ColumnDefault::Today || d == ColumnDefault::TimeNow;
    };
    for (const ColumnDef &c : def->columnsIn(kind)) {
        if (!(clocked(c.sqliteDefault) || clocked(c.serverDefault)) || given(c.name))
            continue;
        switch (c.typeIn(kind)) {
        case ColumnType::Date:
            fields.append({c.name, now.date()});
            break;
        // For 14:30:15.780 a time stamp gets 14:30:15, and a column that is a Date in SQLite gets
        // 00:00 of that day.
        case ColumnType::DateTime: {
            // A column that is a date in SQLite holds the day alone, as there; a time stamp keeps
            // whole seconds (the server's datetime keeps no finer steps than 1/300 s anyway).
            const QTime time = c.type == ColumnType::Date
                                   ? QTime(0, 0)
                                   : QTime(now.time().hour(), now.time().minute(), now.time().second());
            fields.append({c.name, QDateTime(now.date(), time)});
            break;
        }
        case ColumnType::Time:
            fields.append({c.name, now.toString(QStringLiteral("HH:mm:ss"))});
            break;
        default:
            break;
        }
    }
    return fields;
}

DbResult Database::insertChecked(const QString &table, const QList<DbField> &fields)
{
    if (DbResult r = checkWidths(table, fields); !r)
        return r;
    const QList<DbField> row = kind() == DatabaseKind::SqlServer
                                   ? withStationClock(kind(), table, fields, QDateTime::currentDateTime())
                                   : fields;
    QStringList columns;
    QVariantList values;
    for (const DbField &f : row) {
        columns << f.first;
        values << f.second;
    }
    return exec(m_dialect->insertSql(table, columns), values);
}

DbResult Database::insertUnlessExists(const QString &table, const QList<DbField> &keys,
                                      const QList<DbField> &fields, bool *inserted)
{
    if (inserted)
        *inserted = false;
    // The keys are checked as well, though they are bound only in the lookup: the insert writes
    // the columns in `fields`, so a key missing there would not be stored.
    if (DbResult r = checkWidths(table, fields + keys); !r)
        return r;
    const QList<DbField> row = withStationClock(kind(), table, fields, QDateTime::currentDateTime());
    QStringList columns;
    QVariantList values;
    for (const DbField &f : row) {
        columns << f.first;
        values << f.second;
    }
    QStringList keyColumns;
    QVariantList keyValues;
    for (const DbField &k : keys) {
        keyColumns << k.first;
        keyValues << k.second;
    }
    // No row count decides: a server may send none at all (NOCOUNT in its user options, a logon
    // trigger). The key is read and, on the server, held until the transaction ends, so that no
    // other station inserts it in between; the plain insert's success then says the row is new.
    const bool own = !m_inTransaction;
    // Inside a caller's transaction nothing is committed or rolled back here: on the server the
    // key stays held, and a failure is left for the caller to roll back.
    if (own && !beginTransaction())
        return stepFailed(connection().lastError().text(), nullptr);
    QSqlQuery q;
    DbResult r = runPrepared(q, m_dialect->keyHeldSql(table, keyColumns), keyValues);
    const bool present = r && q.next();
    // Lets go of the lookup's result before the next statement and the commit, which an unfinished
    // read could block.
    q = QSqlQuery();
    if (r && !present)
        r = exec(m_dialect->insertSql(table, columns), values);
    if (own) {
        if (r && !commitTransaction())
            r = stepFailed(connection().lastError().text(), nullptr);
        if (!r)
            rollbackTransaction();
    }
    if (r && inserted)
        *inserted = !present;
    return r;
}

DbResult Database::updateChecked(const QString &table, const QList<DbField> &fields, const QString &where,
                                 const QVariantList &whereParams, int *rowsAffected)
{
    if (DbResult r = checkWidths(table, fields); !r)
        return r;
    QStringList columns;
    QVariantList values;
    for (const DbField &f : fields) {
        columns << f.first;
        values << f.second;
    }
    // The SET marks come before those of WHERE in the statement, so the condition's values are
    // appended last.
    values += whereParams;
    QSqlQuery q;
    const DbResult r = runPrepared(q, m_dialect->updateSql(table, columns, where), values);
    if (rowsAffected)
        *rowsAffected = r ? q.numRowsAffected() : 0;
    return r;
}

// SQLite updates first and inserts when no row was touched; with no fields to set there is nothing
// to update, so a SELECT tells whether the keys exist. The server goes the other way round: insert
// unless the key exists, then update the row that was found.
DbResult Database::upsertChecked(const QString &table, const QList<DbField> &keys,
                                 const QList<DbField> &fields)
{
    if (DbResult r = checkWidths(table, keys + fields); !r)
        return r;
    QStringList conditions;
    QVariantList keyValues;
    for (const DbField &k : keys) {
        conditions << m_dialect->quoteIdentifier(k.first) + QStringLiteral(" = ?");
        keyValues << k.second;
    }
    if (kind() == DatabaseKind::SqlServer) {
        // The insert holds the key (or finds it): no other station can insert it in between.
        // The values are then written whatever count the driver reports, so a count it does not
        // know never leaves the row unwritten or doubled.
        bool inserted = false;
        // Returns when the work is done: an error, a fresh row that already holds the fields, or
        // an existing row with nothing to set. Otherwise the row was there and gets updated.
        if (DbResult r = insertUnlessExists(table, keys, keys + fields, &inserted);
            !r || inserted || fields.isEmpty())
            return r;
        return updateChecked(table, fields, conditions.join(QStringLiteral(" AND ")), keyValues);
    }
    int rows = 0;
    if (!fields.isEmpty()) {
        if (DbResult r =
                updateChecked(table, fields, conditions.join(QStringLiteral(" AND ")), keyValues, &rows);
            !r)
            return r;
    }
    if (rows > 0)
        return DbResult::success();
    if (fields.isEmpty()) {
        QSqlQuery q;
        const QString sql = QStringLiteral("SELECT 1 FROM ") + m_dialect->quoteIdentifier(table) +
                            QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
        if (DbResult r = runPrepared(q, sql, keyValues); !r || q.next())
            return r;
    }
    return insertChecked(table, keys + fields);
}

// Not to be nested: the flag takes the result of the newest call, so a begin that fails inside an
// open transaction would clear it. insertUnlessExists() therefore tests the flag first.
bool Database::beginTransaction()
{
    m_inTransaction = isOpen() && connection().transaction();
    return m_inTransaction;
}

// After a failed commit the flag stays set, so select() does not reconnect while the transaction
// is unsettled. The caller has to follow with rollbackTransaction(), as runTransaction() and
// insertUnlessExists() do.
bool Database::commitTransaction()
{
    const bool ok = connection().commit();
    if (ok)
        m_inTransaction = false;
    return ok;
}

// Clears the flag even if the rollback itself fails, as it can on a lost connection; otherwise
// select() would no longer reconnect.
bool Database::rollbackTransaction()
{
    m_inTransaction = false;
    return connection().rollback();
}

#include "database.h"

#include "errorlog.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>

namespace {

// Result codes of the SQLite library as the driver reports them.
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteReadOnly = 8;
constexpr int SqliteNotADatabase = 26;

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
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

bool isMarkedReadOnly(const QFileInfo &info)
{
    // The owner's write bit is checked too: a file marked read-only stays so for an administrator.
    return !info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner);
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
    return QSqlQuery(connection());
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

DbResult Database::openOdbc(const QString &connectionString)
{
    close();
    QSqlDatabase db = QSqlDatabase::contains(m_name)
                          ? connection()
                          : QSqlDatabase::addDatabase(m_dialect->driverName(), m_name);
    db.setDatabaseName(connectionString);
    if (!db.open())
        return DbResult::failure(DbError::OpenFailed, db.lastError().text());
    return DbResult::success();
}

DbResult Database::runPrepared(QSqlQuery &query, const QString &sql, const QVariantList &params)
{
    if (!isOpen())
        return DbResult::failure(DbError::NotConnected, QStringLiteral("Veri tabanı bağlantısı açık değil"));
    query = QSqlQuery(connection());
    if (!query.prepare(sql))
        return DbResult::failure(DbError::StatementFailed, query.lastError().text());
    for (const QVariant &p : params)
        query.addBindValue(p);
    if (!query.exec())
        return DbResult::failure(DbError::StatementFailed, query.lastError().text());
    return DbResult::success();
}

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
    return runPrepared(query, sql, params);
}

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

DbResult Database::insertChecked(const QString &table, const QList<DbField> &fields)
{
    if (DbResult r = checkWidths(table, fields); !r)
        return r;
    QStringList columns;
    QVariantList values;
    for (const DbField &f : fields) {
        columns << f.first;
        values << f.second;
    }
    return exec(m_dialect->insertSql(table, columns), values);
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
    values += whereParams;
    QSqlQuery q;
    const DbResult r = runPrepared(q, m_dialect->updateSql(table, columns, where), values);
    if (rowsAffected)
        *rowsAffected = r ? q.numRowsAffected() : 0;
    return r;
}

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

bool Database::beginTransaction()
{
    return isOpen() && connection().transaction();
}

bool Database::commitTransaction()
{
    return connection().commit();
}

bool Database::rollbackTransaction()
{
    return connection().rollback();
}

/*
 * Copies one record into a MySQL table at most once per key, through a named Qt connection that is
 * opened on demand. An insert first builds its statement from checked names, then makes sure a
 * connection for the current settings is open, then binds the values and runs it. The settings are
 * held by reference, so a changed server or login is noticed on the next insert by comparing a
 * fingerprint with the one the open connection was made with. Failures on the insert path go to
 * the log, when there is one, and come back as a result; a failed statement also drops the
 * connection so that the next insert reconnects.
 */
#include "mirrortable.h"

#include "errorlog.h"
#include "stationsettings.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Falls back to 3306, MySQL's default port, when the text is empty, not a number or outside 1 to
// 65535: " 3307 " gives 3307, while "0" and "70000" give 3306.
int portNumber(const QString &text)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    return ok && port > 0 && port < 65536 ? port : 3306;
}

QString quoted(const QString &name)
{
    return QLatin1Char('`') + name + QLatin1Char('`');
}

} // namespace

MirrorTable::MirrorTable(const DatabaseSettings &settings, const ErrorLog *log, QString connectionName)
    : m_settings(settings), m_log(log), m_name(std::move(connectionName))
{}

MirrorTable::~MirrorTable()
{
    // Closing comes before removal, and no QSqlDatabase handle may be alive at that point, because
    // Qt warns about a connection still in use when it is removed.
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

// Names cannot be bound as parameters, so they go into the statement as text and have to pass this
// pattern first. It allows 64 characters, one leading letter or underscore plus 63 more; "tbl_1"
// passes, "1tbl" and an empty name do not.
bool MirrorTable::isValidIdentifier(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    return pattern.match(name).hasMatch();
}

// For table t, columns a and b, date d, time h, key k and empty column e this gives INSERT INTO
// `t` (`a`, `b`, `d`, `h`) SELECT ?, ?, CURRENT_DATE(), CURRENT_TIME() FROM DUAL WHERE NOT EXISTS
// (SELECT 1 FROM `t` WHERE `k` = ? AND (`e` IS NULL OR `e` = '')). The placeholders therefore run
// through the columns first and the keys after them.
QString MirrorTable::insertOnceSql(const QString &table, const QStringList &columns,
                                   const QString &serverDateColumn, const QString &serverTimeColumn,
                                   const QStringList &keyColumns, const QString &emptyColumn)
{
    const QStringList all = columns + QStringList{serverDateColumn, serverTimeColumn} + keyColumns;
    // Without a key column there would be no condition to recognise an existing row by, so that is
    // refused like a bad name. Only the empty column may be left out.
    if (!isValidIdentifier(table) || (!emptyColumn.isEmpty() && !isValidIdentifier(emptyColumn)) ||
        keyColumns.isEmpty())
        return {};
    for (const QString &c : all) {
        if (!isValidIdentifier(c))
            return {};
    }
    QStringList names;
    for (const QString &c : columns + QStringList{serverDateColumn, serverTimeColumn})
        names << quoted(c);
    // The two server functions must stay last, in the order in which the date and time columns end
    // the name list.
    QStringList marks(columns.size(), QStringLiteral("?"));
    marks << QStringLiteral("CURRENT_DATE()") << QStringLiteral("CURRENT_TIME()");
    QStringList match;
    for (const QString &c : keyColumns)
        match << quoted(c) + QStringLiteral(" = ?");
    if (!emptyColumn.isEmpty())
        match << QStringLiteral("(%1 IS NULL OR %1 = '')").arg(quoted(emptyColumn));
    return QStringLiteral("INSERT INTO ") + quoted(table) + QStringLiteral(" (") +
           names.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") + marks.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM ") + quoted(table) +
           QStringLiteral(" WHERE ") + match.join(QStringLiteral(" AND ")) + QLatin1Char(')');
}

// The password enters as a hash, so the fingerprint kept in m_openedWith does not hold it in plain
// text. The table name is left out because it belongs to the statement, and changing it needs no
// new connection.
QString MirrorTable::connectionKey() const
{
    const QByteArray secret =
        QCryptographicHash::hash(m_settings.MyPassword.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringList{m_settings.MyHostName.trimmed(), QString::number(portNumber(m_settings.MyPort)),
                       m_settings.MyUserNeme, m_settings.MyDBName, QString::fromLatin1(secret)}
        .join(QLatin1Char('\n'));
}

DbResult MirrorTable::open()
{
    const QString key = connectionKey();
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        // An open connection is reused only while the settings are the ones it was made with.
        // isOpen does not ask the server, so a lost link shows up when a statement fails.
        if (db.isOpen() && key == m_openedWith)
            return DbResult::success();
        db.close();
    }
    // The name is registered once and then reused, since adding it again would replace the
    // existing connection. Qt ties a connection to the thread that adds it.
    QSqlDatabase db = QSqlDatabase::contains(m_name)
                          ? QSqlDatabase::database(m_name, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_name);
    if (!db.isValid())
        return DbResult::failure(DbError::OpenFailed, QStringLiteral("MySQL sürücüsü yüklenemedi"));
    db.setHostName(m_settings.MyHostName.trimmed());
    db.setPort(portNumber(m_settings.MyPort));
    db.setUserName(m_settings.MyUserNeme);
    db.setPassword(m_settings.MyPassword);
    db.setDatabaseName(m_settings.MyDBName);
    // A server that is away must not hold the weighing station for long.
    db.setConnectOptions(
        QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=3;MYSQL_OPT_READ_TIMEOUT=3;MYSQL_OPT_WRITE_TIMEOUT=3"));
    if (!db.open()) {
        const QString error = db.lastError().text();
        db.setPassword(QString());
        return DbResult::failure(DbError::OpenFailed, error);
    }
    m_openedWith = key;
    return DbResult::success();
}

void MirrorTable::close()
{
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::database(m_name, false).close();
    m_openedWith.clear();
}

QString MirrorTable::failureLogText(const DatabaseSettings &settings, const QString &message)
{
    return QStringLiteral("MySQL kopya kaydı yapılamadı [") + settings.MyHostName.trimmed() +
           QLatin1Char(':') + QString::number(portNumber(settings.MyPort)) + QLatin1Char('/') +
           settings.MyDBName + QLatin1Char('.') + settings.MyTabloAdi + QStringLiteral("]: ") + message;
}

MirrorResult MirrorTable::failed(const QString &message)
{
    MirrorResult r;
    r.attempted = true;
    r.message = message;
    if (m_log)
        m_log->WriteErrorLog(failureLogText(m_settings, message));
    return r;
}

MirrorResult MirrorTable::insertOnce(const QList<MirrorValue> &values, const QString &serverDateColumn,
                                     const QString &serverTimeColumn, const QList<MirrorValue> &key,
                                     const QString &emptyColumn)
{
    // The parameters are collected values first, key second, which is the placeholder order of
    // insertOnceSql.
    QStringList columns;
    QStringList keyColumns;
    QVariantList params;
    for (const MirrorValue &v : values) {
        columns << v.column.trimmed();
        params << v.value;
    }
    for (const MirrorValue &v : key) {
        keyColumns << v.column.trimmed();
        params << v.value;
    }
    const QString sql = insertOnceSql(m_settings.MyTabloAdi.trimmed(), columns, serverDateColumn.trimmed(),
                                      serverTimeColumn.trimmed(), keyColumns, emptyColumn.trimmed());
    if (sql.isEmpty())
        return failed(QStringLiteral("MySQL tablo veya alan adı geçersiz (harf, rakam ve _ olmalı)"));
    if (DbResult r = open(); !r)
        return failed(r.message);

    QSqlQuery query(QSqlDatabase::database(m_name, false));
    bool ok = query.prepare(sql);
    if (ok) {
        for (const QVariant &p : std::as_const(params))
            query.addBindValue(p);
        ok = query.exec();
    }
    if (!ok) {
        const QString error = query.lastError().text();
        // The query is released before the close so that it no longer holds on to the connection's
        // driver.
        query = QSqlQuery();
        // The next copy connects anew: the server may have gone away and come back.
        close();
        return failed(error);
    }
    // Success means that the statement ran, whether it added the row or found it already there.
    MirrorResult r;
    r.attempted = true;
    r.ok = true;
    return r;
}

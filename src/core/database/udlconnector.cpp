/*
 * Opens a Database from a data-link file: the name becomes a path, UdlFile reads the
 * initialisation string, and its ODBC translation goes to openOdbc. An empty connection string
 * stands for an unreadable file and becomes a failure without an open attempt. ConnectThroughUdl
 * reports by message box and log, reconnect by the log alone, and EnsureUdlConnection works only
 * on a database that is not open.
 */
#include "udlconnector.h"

#include "database.h"
#include "errorlog.h"
#include "udlfile.h"

// The log is kept by reference, so it must outlive the connector; the other arguments are moved
// into members.
UdlConnector::UdlConnector(QString fileRegD, QString exeName, const ErrorLog &log, MessageBox showMessage,
                           QString odbcDriver)
    : m_fileRegD(std::move(fileRegD)), m_exeName(std::move(exeName)), m_log(log),
      m_showMessage(std::move(showMessage)), m_odbcDriver(std::move(odbcDriver))
{}

QString UdlConnector::udlPath(const QString &fileName) const
{
    return m_fileRegD + QLatin1Char('/') + fileName + QStringLiteral(".udl");
}

QString UdlConnector::connectionString(const QString &fileName, const QString &catalog) const
{
    const std::optional<QString> init = UdlFile(udlPath(fileName)).readInitString();
    return init ? UdlFile::toOdbcConnectionString(*init, m_odbcDriver, catalog) : QString();
}

QString UdlConnector::catalog(const QString &fileName) const
{
    const std::optional<QString> init = UdlFile(udlPath(fileName)).readInitString();
    if (!init)
        return {};
    const QMap<QString, QString> pairs = UdlFile::parseInitString(*init);
    // parseInitString gives keys in lower case, so the lookups are too. "database" counts only
    // when the "initial catalog" key is absent: a key that is present but blank still wins and
    // gives an empty name.
    return pairs.value(QStringLiteral("initial catalog"), pairs.value(QStringLiteral("database"))).trimmed();
}

bool UdlConnector::reconnect(Database &db, const QString &fileName, const QString &machineTag)
{
    // Closed whatever its state, so that isOpen() at the end tells of this attempt and not of the
    // earlier connection.
    db.close();
    const QString conn = connectionString(fileName.trimmed().isEmpty() ? m_exeName : fileName.trimmed());
    const DbResult r =
        conn.isEmpty()
            ? DbResult::failure(DbError::OpenFailed, udlPath(fileName) + QStringLiteral(" dosyasi okunamadi"))
            : db.openOdbc(conn);
    if (!r) {
        const QString tag = machineTag.trimmed();
        // A tag of " K2 " gives "Makina --> K2   MSSQL yeniden baglanma hatasi: " and then the
        // error; a blank tag leaves just one leading space.
        m_log.WriteErrorLog((tag.isEmpty() ? QStringLiteral(" ")
                                           : QStringLiteral("Makina --> ") + tag + QStringLiteral("   ")) +
                            QStringLiteral("MSSQL yeniden baglanma hatasi: ") + r.message);
    }
    return db.isOpen();
}

void UdlConnector::show(const QString &text) const
{
    // The callback defaults to empty, and calling an empty std::function throws
    // std::bad_function_call.
    if (m_showMessage)
        m_showMessage(text);
}

bool UdlConnector::ConnectThroughUdl(Database &db, const QString &fileName, const QString &machineTag)
{
    const QString tag = machineTag.trimmed();
    const UdlFile file(udlPath(fileName));
    if (!file.exists()) {
        const QString shown = m_fileRegD + QLatin1Char('/') + fileName + QStringLiteral(".udl");
        show(QStringLiteral("Hata Kodu : 001 \r") + shown +
             QStringLiteral("   dosyasi bulunamadi, lütfen kontrol edin!"));
        m_log.WriteErrorLog((tag.isEmpty() ? QStringLiteral("   ")
                                           : QStringLiteral("Makina --> ") + tag + QStringLiteral("   ")) +
                            shown + QStringLiteral("   dosyasi bulunamadi"));
        // A failed write adds a second log line but does not change the result.
        if (!file.writeDefault())
            m_log.WriteErrorLog(QStringLiteral("   ") + shown + QStringLiteral("   dosyasi yazilamadi"));
        // The default file just written is not tried at once, and db is left untouched on this
        // path; the next call finds the file and connects through it.
        return false;
    }

    db.close();
    const QString conn = connectionString(fileName);
    const DbResult r = conn.isEmpty() ? DbResult::failure(DbError::OpenFailed,
                                                          file.path() + QStringLiteral(" dosyasi okunamadi"))
                                      : db.openOdbc(conn);
    if (!r) {
        m_log.WriteErrorLog(tag.isEmpty()
                                ? QStringLiteral(" ") + r.message
                                : QStringLiteral("Makina --> ") + tag + QStringLiteral("   ") + r.message);
        show(QStringLiteral("Baglanti kurmaya calisirken hata! (") + fileName + QLatin1Char(')'));
    }
    return db.isOpen();
}

bool UdlConnector::EnsureUdlConnection(Database &db, const QString &fileName, const QString &machineTag)
{
    if (db.isOpen())
        return true;
    const QString name = fileName.trimmed().isEmpty() ? m_exeName : fileName.trimmed();
    db.close();
    const QString conn = connectionString(name);
    // The failure carries no text because the message and the log line below are fixed and never
    // use r.message.
    const DbResult r = conn.isEmpty() ? DbResult::failure(DbError::OpenFailed, QString()) : db.openOdbc(conn);
    if (r)
        return true;
    show(QStringLiteral("SERVER VERİTABANINA BAĞLANILAMIYOR. AĞ BAĞLANTILARINIZI KONTROL EDİNİZ!"));
    const QString tag = machineTag.trimmed();
    m_log.WriteErrorLog(tag.isEmpty() ? QStringLiteral("   MSSQL Store Baglanma Hatasi")
                                      : QStringLiteral("Makina --> ") + tag +
                                            QStringLiteral("   MSSQL Query Baglanma Hatasi"));
    return false;
}

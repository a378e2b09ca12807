#pragma once

#include <QString>
#include <functional>

class Database;
class ErrorLog;

// Connects a server Database through the data-link file `<FileRegD>/<name>.udl`: writes the default
// file when it is missing, reports failures as a message (shown by the window layer) and a log line.
class UdlConnector
{
public:
    // Shows a plain message box; the window layer fills it in, tests record the text.
    using MessageBox = std::function<void(const QString &text)>;

    UdlConnector(QString fileRegD, QString exeName, const ErrorLog &log, MessageBox showMessage = {},
                 QString odbcDriver = QStringLiteral("FreeTDS"));

    // <FileRegD>/<fileName>.udl
    QString udlPath(const QString &fileName) const;
    // The ODBC connection string the file gives; empty when the file cannot be read.
    // `catalog` replaces the database named in the file (e.g. "master").
    QString connectionString(const QString &fileName, const QString &catalog = {}) const;

    // The database the file names (its "Initial Catalog"); empty when the file names none.
    QString catalog(const QString &fileName) const;

    // Makes a lost connection again through the file without any message box (the save that lost
    // it tells the operator); a failure is logged.
    bool reconnect(Database &db, const QString &fileName, const QString &machineTag);

    // Reconnects `db` through the file; true when the connection is open afterwards.
    bool ConnectThroughUdl(Database &db, const QString &fileName, const QString &machineTag);
    // Leaves an open connection alone, else connects through the file (empty name: ExeName).
    bool EnsureUdlConnection(Database &db, const QString &fileName, const QString &machineTag);

private:
    void show(const QString &text) const;

    QString m_fileRegD;
    QString m_exeName;
    const ErrorLog &m_log;
    MessageBox m_showMessage;
    QString m_odbcDriver;
};

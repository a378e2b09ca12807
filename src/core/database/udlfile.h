#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// The data-link file `<ExeName>.udl` (UTF-16 little-endian with byte order mark) that names the
// Microsoft SQL Server database, and its translation into an ODBC connection string for FreeTDS.
class UdlFile
{
public:
    explicit UdlFile(QString path);

    QString path() const { return m_path; }
    bool exists() const;

    // The three lines written when the file is missing.
    static QStringList defaultLines();
    // The file's bytes for `lines`: byte order mark, UTF-16LE, every line ended by CR LF.
    static QByteArray encode(const QStringList &lines);
    static QStringList decode(const QByteArray &bytes);

    bool write(const QStringList &lines) const;
    bool writeDefault() const { return write(defaultLines()); }
    // The initialisation string (the first line that is neither a section nor a comment).
    std::optional<QString> readInitString() const;

    // Key/value pairs of an initialisation string, keys in lower case.
    static QMap<QString, QString> parseInitString(const QString &initString);
    // The FreeTDS "Encryption" value for the file's encryption key: "require" when the file asks
    // for it, else "request" (the login is always protected). FreeTDS checks the server's certificate only
    // against a "ca file" of its configuration, so "Trust Server Certificate" asks nothing more of it.
    static QString encryptionOf(const QMap<QString, QString> &pairs);
    // ODBC connection string for the same server and database (protocol version 7.4, texts read
    // as UTF-8, the file's encryption choice, and the file's keys that are not the OLE DB
    // provider's, such as a site's own "ClientCharset"); `catalog` replaces the database when given
    // (e.g. "master").
    static QString toOdbcConnectionString(const QString &initString,
                                          const QString &odbcDriver = QStringLiteral("FreeTDS"),
                                          const QString &catalog = {});

private:
    QString m_path;
};

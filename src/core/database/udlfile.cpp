#include "udlfile.h"

#include "atomicfile.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

UdlFile::UdlFile(QString path) : m_path(std::move(path)) {}

bool UdlFile::exists() const
{
    return QFile::exists(m_path);
}

QStringList UdlFile::defaultLines()
{
    // A server login: Windows authentication needs a domain, which a station outside one lacks.
    // The password is left for the site to fill in (README).
    return {QStringLiteral("[oledb]"), QStringLiteral("; Everything after this line is an OLE DB initstring"),
            QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;User ID=sa;Password=;"
                           "Initial Catalog=Tovrelt3;Data Source=.")};
}

QByteArray UdlFile::encode(const QStringList &lines)
{
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return encoder.encode(text);
}

QStringList UdlFile::decode(const QByteArray &bytes)
{
    QString text;
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder decoder(QStringConverter::Utf16LE);
        text = decoder.decode(bytes.mid(2));
    } else if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(QStringConverter::Utf16BE);
        text = decoder.decode(bytes.mid(2));
    } else {
        text = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool UdlFile::write(const QStringList &lines) const
{
    // It may carry the server account's password: only its owner reads it.
    return WriteFileAtomically(m_path, encode(lines), nullptr, FileAccess::OwnerOnly);
}

std::optional<QString> UdlFile::readInitString() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QString &raw : decode(file.readAll())) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('[')))
            continue;
        return line;
    }
    return std::nullopt;
}

QMap<QString, QString> UdlFile::parseInitString(const QString &initString)
{
    QMap<QString, QString> result;
    qsizetype i = 0;
    const qsizetype n = initString.size();
    while (i < n) {
        const qsizetype eq = initString.indexOf(QLatin1Char('='), i);
        if (eq < 0)
            break;
        const QString key = initString.mid(i, eq - i).trimmed().toLower();
        i = eq + 1;
        while (i < n && initString.at(i) == QLatin1Char(' '))
            ++i;
        QString value;
        if (i < n && (initString.at(i) == QLatin1Char('"') || initString.at(i) == QLatin1Char('\''))) {
            // A quoted value may hold ';'; a doubled quote stands for one.
            const QChar quote = initString.at(i++);
            while (i < n) {
                if (initString.at(i) == quote) {
                    if (i + 1 < n && initString.at(i + 1) == quote) {
                        value += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += initString.at(i++);
            }
            const qsizetype semi = initString.indexOf(QLatin1Char(';'), i);
            i = semi < 0 ? n : semi + 1;
        } else {
            const qsizetype semi = initString.indexOf(QLatin1Char(';'), i);
            value = initString.mid(i, (semi < 0 ? n : semi) - i).trimmed();
            i = semi < 0 ? n : semi + 1;
        }
        if (!key.isEmpty())
            result.insert(key, value);
    }
    return result;
}

namespace {

QString odbcValue(const QString &value)
{
    if (value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('{')) ||
        value.contains(QLatin1Char('}')) || value != value.trimmed()) {
        QString escaped = value;
        escaped.replace(QStringLiteral("}"), QStringLiteral("}}"));
        return QLatin1Char('{') + escaped + QLatin1Char('}');
    }
    return value;
}

QString firstOf(const QMap<QString, QString> &pairs, std::initializer_list<const char *> keys)
{
    for (const char *k : keys) {
        const auto it = pairs.constFind(QString::fromLatin1(k));
        if (it != pairs.constEnd())
            return it.value();
    }
    return {};
}

} // namespace

QString UdlFile::encryptionOf(const QMap<QString, QString> &pairs)
{
    // OLE DB providers name it "Use Encryption for Data" (True/False, or Mandatory/Optional/Strict
    // in the newer provider), ADO.NET style strings "Encrypt".
    const QString value = firstOf(pairs, {"use encryption for data", "encrypt"}).trimmed().toLower();
    for (const char *on : {"true", "yes", "1", "mandatory", "strict"}) {
        if (value == QLatin1String(on))
            return QStringLiteral("require");
    }
    // False, Optional or no key: the data may go in the clear, the login never does. FreeTDS's
    // "off" would send even the password unprotected, and a server that forces encryption would
    // refuse the station.
    return QStringLiteral("request");
}

namespace {

// Keys of the data-link file that the translation reads, or that belong to the OLE DB provider and
// mean nothing to FreeTDS; any other key of the file is the site's own driver setting and is kept.
bool isProviderKey(const QString &key)
{
    static const QStringList keys{QStringLiteral("provider"),
                                  QStringLiteral("data source"),
                                  QStringLiteral("server"),
                                  QStringLiteral("address"),
                                  QStringLiteral("addr"),
                                  QStringLiteral("network address"),
                                  QStringLiteral("initial catalog"),
                                  QStringLiteral("database"),
                                  QStringLiteral("integrated security"),
                                  QStringLiteral("trusted_connection"),
                                  QStringLiteral("user id"),
                                  QStringLiteral("uid"),
                                  QStringLiteral("user"),
                                  QStringLiteral("password"),
                                  QStringLiteral("pwd"),
                                  QStringLiteral("use encryption for data"),
                                  QStringLiteral("encrypt"),
                                  QStringLiteral("driver"),
                                  QStringLiteral("port"),
                                  QStringLiteral("tds_version"),
                                  QStringLiteral("encryption"),
                                  QStringLiteral("clientcharset")};
    // OLE DB's own properties are written with blanks ("Persist Security Info"); FreeTDS's never.
    return keys.contains(key) || key.contains(QLatin1Char(' '));
}

} // namespace

QString UdlFile::toOdbcConnectionString(const QString &initString, const QString &odbcDriver,
                                        const QString &catalog)
{
    const QMap<QString, QString> pairs = parseInitString(initString);
    QString server =
        firstOf(pairs, {"data source", "server", "address", "addr", "network address"}).trimmed();
    if (server.startsWith(QStringLiteral("tcp:"), Qt::CaseInsensitive))
        server = server.mid(4);
    QString port;
    if (const qsizetype comma = server.indexOf(QLatin1Char(',')); comma >= 0) {
        port = server.mid(comma + 1).trimmed();
        server = server.left(comma).trimmed();
    }
    // "." and "(local)" name the default instance on this computer.
    for (const char *local : {".", "(local)", "(localdb)"}) {
        if (server.compare(QLatin1String(local), Qt::CaseInsensitive) == 0)
            server = QStringLiteral("localhost");
    }
    if (server.startsWith(QStringLiteral(".\\")) ||
        server.startsWith(QStringLiteral("(local)\\"), Qt::CaseInsensitive))
        server = QStringLiteral("localhost") + server.mid(server.indexOf(QLatin1Char('\\')));
    if (server.isEmpty())
        server = QStringLiteral("localhost");

    QStringList parts;
    parts << QStringLiteral("DRIVER={") + odbcDriver + QLatin1Char('}');
    parts << QStringLiteral("SERVER=") + odbcValue(server);
    if (!port.isEmpty())
        parts << QStringLiteral("PORT=") + odbcValue(port);
    // A fixed protocol version: texts come as nvarchar and dates as dates whatever the site's
    // default, and no time is lost trying older versions against a server that does not answer.
    parts << QStringLiteral("TDS_Version=7.4");
    // Texts are read as UTF-8 whatever the station's locale, so no letter comes back as '?'.
    const QString charset = pairs.value(QStringLiteral("clientcharset")).trimmed();
    parts << QStringLiteral("ClientCharset=") +
                 odbcValue(charset.isEmpty() ? QStringLiteral("UTF-8") : charset);
    parts << QStringLiteral("Encryption=") + encryptionOf(pairs);
    const QString database = catalog.isEmpty() ? firstOf(pairs, {"initial catalog", "database"}) : catalog;
    if (!database.isEmpty())
        parts << QStringLiteral("DATABASE=") + odbcValue(database);
    const QString integrated = firstOf(pairs, {"integrated security", "trusted_connection"}).toLower();
    if (integrated == QLatin1String("sspi") || integrated == QLatin1String("true") ||
        integrated == QLatin1String("yes")) {
        // Windows authentication; FreeTDS does it through Kerberos. A user name is then ignored.
        parts << QStringLiteral("Trusted_Connection=Yes");
    } else {
        const QString user = firstOf(pairs, {"user id", "uid", "user"});
        if (!user.isEmpty())
            parts << QStringLiteral("UID=") + odbcValue(user);
        const QString password = firstOf(pairs, {"password", "pwd"});
        if (!password.isEmpty())
            parts << QStringLiteral("PWD=") + odbcValue(password);
    }
    static const QRegularExpression driverKey(QStringLiteral("^[a-z][a-z0-9_]*$"));
    for (auto it = pairs.constBegin(); it != pairs.constEnd(); ++it) {
        if (!isProviderKey(it.key()) && driverKey.match(it.key()).hasMatch())
            parts << it.key() + QLatin1Char('=') + odbcValue(it.value());
    }
    return parts.join(QLatin1Char(';')) + QLatin1Char(';');
}

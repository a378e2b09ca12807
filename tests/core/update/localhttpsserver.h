#pragma once

#include <QByteArray>
#include <QHash>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QTemporaryDir>

// An HTTPS server on 127.0.0.1 with a certificate made for the test by the openssl command. It
// answers GET requests from a table of paths; a path not in the table gets 404.
class LocalHttpsServer : public QObject
{
public:
    struct Reply
    {
        int status = 200;
        QByteArray body;
        bool cutShort = false; // announce the whole length, send half, and hang up
        qint64 announce = -2;  // Content-Length: -2 the body's length, -1 none (ends at hang-up)
        qint64 stream = 0;     // after the body, this many more bytes, sent as the client reads
    };

    LocalHttpsServer();
    bool start();
    QString errorString() const { return m_error; }

    QString baseAddress() const;
    QSslCertificate certificate() const { return m_certificate; }
    void set(const QString &path, const Reply &reply) { m_replies.insert(path, reply); }
    void clear() { m_replies.clear(); }
    QStringList requested() const { return m_requested; }
    // Bytes of the last streamed reply handed to the connection before it ended.
    qint64 streamed() const { return m_streamed; }

private:
    void serve(QSslSocket *socket);

    QTemporaryDir m_dir;
    QSslServer m_server;
    QSslCertificate m_certificate;
    QSslKey m_key;
    QHash<QString, Reply> m_replies;
    QStringList m_requested;
    QString m_error;
    qint64 m_streamed = 0;
};

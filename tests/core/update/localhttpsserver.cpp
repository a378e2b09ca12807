/*
 * Answers HTTPS requests inside the test process from a table of prepared replies. start() has the
 * openssl command make a self-signed certificate, loads it and listens on the loopback address; it
 * must succeed before the address and certificate are of use. Each connection goes to serve(),
 * which collects the request, notes its path, sends the reply and hangs up. All of this runs
 * through signals, so the thread's event loop has to turn while a client waits.
 */
#include "localhttpsserver.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslSocket>

LocalHttpsServer::LocalHttpsServer() = default;

bool LocalHttpsServer::start()
{
    if (!QSslSocket::supportsSsl()) {
        m_error = QStringLiteral("no TLS backend");
        return false;
    }
    const QString key = m_dir.filePath(QStringLiteral("key.pem"));
    const QString cert = m_dir.filePath(QStringLiteral("cert.pem"));
    QProcess openssl;
    // With -nodes the key is written without a passphrase, so it can be loaded below without
    // asking for one. The subjectAltName carries the IP address because clients compare it with
    // the host they connect to.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), key,
                   QStringLiteral("-out"), cert, QStringLiteral("-days"), QStringLiteral("2"),
                   QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1")});
    // waitForFinished() is also false when openssl could not be started.
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
        m_error = QStringLiteral("openssl: ") + QString::fromLocal8Bit(openssl.readAllStandardError());
        return false;
    }
    QFile certFile(cert);
    QFile keyFile(key);
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("certificate files missing");
        return false;
    }
    m_certificate = QSslCertificate(certFile.readAll(), QSsl::Pem);
    m_key = QSslKey(keyFile.readAll(), QSsl::Rsa, QSsl::Pem);
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(m_certificate);
    config.setPrivateKey(m_key);
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server.setSslConfiguration(config);
    // One signal may stand for several waiting connections, hence the loop until none is left.
    connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection())
            serve(static_cast<QSslSocket *>(socket));
    });
    // Port 0 lets the system choose a free port; baseAddress() asks for the chosen one.
    if (!m_server.listen(QHostAddress::LocalHost, 0)) {
        m_error = m_server.errorString();
        return false;
    }
    return true;
}

QString LocalHttpsServer::baseAddress() const
{
    return QStringLiteral("https://127.0.0.1:%1/tovrelt/").arg(m_server.serverPort());
}

void LocalHttpsServer::serve(QSslSocket *socket)
{
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    // A request may arrive in several pieces, so the bytes are gathered here until the blank line
    // that ends the headers. The buffer is freed when the socket is destroyed.
    auto *request = new QByteArray;
    connect(socket, &QObject::destroyed, this, [request] { delete request; });
    connect(socket, &QSslSocket::readyRead, this, [this, socket, request] {
        request->append(socket->readAll());
        if (!request->contains("\r\n\r\n"))
            return;
        // "GET /tovrelt/a.txt HTTP/1.1" splits into three parts; part 1, without the prefix, gives
        // the table key "a.txt". A line without a second part gives an empty path.
        const QList<QByteArray> line = request->left(request->indexOf("\r\n")).split(' ');
        QString path = QString::fromLatin1(line.value(1));
        const QString prefix = QStringLiteral("/tovrelt/");
        if (path.startsWith(prefix))
            path = path.mid(prefix.size());
        m_requested.append(path);
        request->clear();
        const Reply reply = m_replies.value(path, Reply{404, "not found", false});
        // With -2, a body of 8 bytes and a stream of 100 announce 108. Another value is sent as it
        // stands, even if it does not match what follows, and -1 leaves the header out.
        const qint64 length = reply.announce == -2 ? reply.body.size() + reply.stream : reply.announce;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\n";
        if (length >= 0)
            head += "Content-Length: " + QByteArray::number(length) + "\r\n";
        head += "Connection: close\r\n\r\n";
        socket->write(head);
        socket->write(reply.cutShort ? reply.body.left(reply.body.size() / 2) : reply.body);
        if (reply.stream <= 0) {
            // Data still waiting is written before the connection closes, so the client gets what
            // was queued above.
            socket->disconnectFromHost();
            return;
        }
        // Streamed in chunks while the client takes them, so a client that stops early stops it.
        m_streamed = 0;
        const qint64 total = reply.stream;
        const auto more = [this, socket, total] {
            static const QByteArray chunk(64 * 1024, '7');
            // Stops filling at 256 KB of unsent data, counted before and after encryption;
            // otherwise a large stream would pile up in memory.
            while (m_streamed < total && socket->state() == QAbstractSocket::ConnectedState &&
                   socket->encryptedBytesToWrite() + socket->bytesToWrite() < 4 * chunk.size()) {
                const QByteArray piece = chunk.left(qMin<qint64>(chunk.size(), total - m_streamed));
                socket->write(piece);
                m_streamed += piece.size();
            }
            if (m_streamed >= total)
                socket->disconnectFromHost();
        };
        // Each time encrypted bytes leave, the lambda tops the queue up again; the direct call
        // after this line sends the first chunks.
        connect(socket, &QSslSocket::encryptedBytesWritten, this, more);
        more();
    });
}

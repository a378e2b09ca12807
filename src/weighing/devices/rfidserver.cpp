/*
 * Accepts reader connections, decodes each read and turns the result into a label, lists, log
 * lines and signals. onNewConnection enters a socket in m_clients, the record of live readers;
 * onReadyRead hands its bytes to handleRead and notes when a read brought a tag. dropStalest picks
 * its victim by those notes, which are steps of m_events rather than clock times. Whether a socket
 * leaves through onDisconnected, dropStalest or stop, it is taken out of m_clients before its
 * deletion is scheduled.
 */
#include "rfidserver.h"

#include "errorlog.h"
#include "formatsettings.h"
#include "porterrortexts.h"

#include <QDateTime>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// Adds a line at the end of a bounded list, dropping the oldest.
void appendBounded(QStringList &list, const QString &line)
{
    list.append(line);
    while (list.size() > RfidServer::MaxLines)
        list.removeFirst();
}

// Inserts a line at the top of a bounded list, dropping the oldest (the last).
void prependBounded(QStringList &list, const QString &line)
{
    list.prepend(line);
    while (list.size() > RfidServer::MaxLines)
        list.removeLast();
}

// An IPv4 reader may be reported in IPv4-mapped IPv6 form. Converting it back gives one spelling
// per reader, which the duplicate test on m_addresses relies on.
QString addressOf(const QTcpSocket *socket)
{
    QHostAddress address = socket->peerAddress();
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    if (mapped)
        address = QHostAddress(v4);
    return address.toString();
}

} // namespace

RfidServer::RfidServer(const ErrorLog *log, QObject *parent)
    : QObject(parent), m_log(log), m_server(new QTcpServer(this))
{
    m_server->setMaxPendingConnections(MaxReaders);
    connect(m_server, &QTcpServer::newConnection, this, &RfidServer::onNewConnection);
    TimerR4 = new QTimer(this);
    TimerR4->setObjectName(QStringLiteral("TimerR4"));
    TimerR4->setSingleShot(true);
    TimerR4->setInterval(TimerR4Ms);
    connect(TimerR4, &QTimer::timeout, this, [this] {
        TimerR4->stop();
        setStatus(QString());
    });
}

RfidServer::~RfidServer()
{
    stop();
}

QString RfidServer::listeningStatusHtml()
{
    return QStringLiteral("<p><BODY BGCOLOR=\"clGreen\">RFID Connection</BODY></p>");
}

bool RfidServer::listen(quint16 port, const QHostAddress &address, QString *error)
{
    // Runs before the attempt, so a failed listen leaves the server stopped; the old log is
    // cleared only after success.
    stop();
    if (!m_server->listen(address.isNull() ? QHostAddress(QHostAddress::Any) : address, port)) {
        if (error)
            *error = m_server->errorString();
        return false;
    }
    // ServerRFIDListen
    m_log4.clear();
    // The port is read back from the server because port 0 lets the system choose one.
    m_log4.prepend(QStringLiteral("DINLEMEDE  port : ") + QString::number(m_server->serverPort()));
    setStatus(listeningStatusHtml());
    return true;
}

void RfidServer::stop()
{
    TimerR4->stop();
    const QList<QTcpSocket *> sockets = m_clients.keys();
    // The map is emptied and the signals are cut before abort(), which can emit disconnected at
    // once; onDisconnected would otherwise run in the middle of this loop. deleteLater is used
    // because stop() may be reached from a slot of one of these sockets.
    m_clients.clear();
    for (QTcpSocket *socket : sockets) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    m_addresses.clear();
    if (m_server->isListening())
        m_server->close();
    if (!sockets.isEmpty())
        Q_EMIT clientsChanged(0);
}

bool RfidServer::isListening() const
{
    return m_server->isListening();
}

quint16 RfidServer::serverPort() const
{
    return m_server->serverPort();
}

QHostAddress RfidServer::serverAddress() const
{
    return m_server->serverAddress();
}

void RfidServer::onNewConnection()
{
    // One newConnection signal may stand for several waiting sockets, so the queue is drained
    // until it returns null.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // Room is made before the insert, so the map stays within MaxReaders and the newcomer
        // cannot be the one dropped.
        if (m_clients.size() >= MaxReaders)
            dropStalest();
        socket->setReadBufferSize(SocketBufferSize);
        const QString address = addressOf(socket);
        m_clients.insert(socket, {address, ++m_events, -1});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { onDisconnected(socket); });
        connect(socket, &QTcpSocket::errorOccurred, this,
                [this, socket](QAbstractSocket::SocketError e) { onError(socket, e); });

        // ServerRFIDClientConnect: a line pair for an address not listed yet.
        if (!m_addresses.contains(address)) {
            m_addresses.append(address);
            const FormatSettings formats;
            const QDateTime now = QDateTime::currentDateTime();
            // The count already includes this reader, which was inserted above.
            addLog(QStringLiteral("Active Kullanıcı Sayısı :") + QString::number(RfidClientCount()) +
                   QStringLiteral("     ") + formats.formatDate(now.date()) + u' ' +
                   formats.formatTime(now.time()) + QStringLiteral("  Giriş Yaptı"));
            addLog(QStringLiteral(" Client : ") + address + QStringLiteral("   BAĞLANDI"));
        }
        Q_EMIT clientsChanged(RfidClientCount());
        // Bytes may have come with the connection.
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void RfidServer::onReadyRead(QTcpSocket *socket)
{
    if (!m_clients.contains(socket))
        return;
    // Each read of at most MaxReadSize bytes is one chunk for the decoder; the loop ends because
    // the socket holds at most SocketBufferSize bytes.
    while (socket->bytesAvailable() > 0) {
        // 300 waiting bytes become chunks of 256 and 44, each decoded on its own.
        const QByteArray bytes = socket->read(MaxReadSize);
        if (bytes.isEmpty())
            break;
        if (handleRead(bytes)) {
            // Looked up again because handleRead emits tagShown, and a receiver that calls stop()
            // would have removed the entry.
            const auto it = m_clients.find(socket);
            if (it != m_clients.end())
                it->lastFrameAt = ++m_events;
        }
    }
}

void RfidServer::dropStalest()
{
    // Never-valid connections count as the stalest, the oldest of them first.
    QTcpSocket *stalest = nullptr;
    // Pairs compare by their first part, then their second: a client that connected at step 5 and
    // never sent a valid frame gives {0, 5} and goes before one whose last frame was step 2, {1,
    // 2}.
    const auto staleness = [](const Client &c) {
        return c.lastFrameAt < 0 ? std::pair<int, qint64>{0, c.connectedAt}
                                 : std::pair<int, qint64>{1, c.lastFrameAt};
    };
    for (auto it = m_clients.constBegin(); it != m_clients.constEnd(); ++it) {
        if (!stalest || staleness(*it) < staleness(m_clients.value(stalest)))
            stalest = it.key();
    }
    if (!stalest)
        return;
    // No clientsChanged here: onNewConnection, the caller, emits it once the new reader is in
    // place.
    const QString address = m_clients.take(stalest).address;
    stalest->disconnect(this);
    stalest->abort();
    stalest->deleteLater();
    addLog(address + QStringLiteral("  BIRI  AYRILDI"));
    refreshAddresses();
}

bool RfidServer::handleRead(const QByteArray &bytes)
{
    // Logged before decoding, so reads that are then ignored still show up in the log.
    addLog(QStringLiteral("HEX : ") + RfidDecoder::hexText(bytes));
    const RfidFrame frame = RfidDecoder::decode(bytes);
    switch (frame.kind) {
    case RfidFrame::Kind::Ignored:
    case RfidFrame::Kind::ShortCT:
        return false;
    case RfidFrame::Kind::Tag:
        // constFirst needs a non-empty list; decode puts exactly one tag into Tag and ListTag
        // frames.
        showTag(frame.tags.constFirst());
        return true;
    case RfidFrame::Kind::ListTag: {
        const QString text = RfidDecoder::RfidTagText(frame.tags.constFirst());
        if (!m_listTags.contains(text))
            appendBounded(m_listTags, text);
        // Starting a running timer begins its interval anew, so the status text is cleared 3000 ms
        // after the last list tag, even one already listed.
        TimerR4->start();
        return true;
    }
    case RfidFrame::Kind::ActiveMod:
        addLog(frame.logLine);
        for (const QByteArray &tag : frame.tags)
            showTag(tag);
        // An active-mode frame without tags is logged but does not improve the reader's standing
        // in dropStalest.
        return !frame.tags.isEmpty();
    }
    return false;
}

void RfidServer::showTag(const QByteArray &tag)
{
    const QString text = RfidDecoder::RfidTagText(tag);
    m_label = QStringLiteral("TAG: ") + text;
    // A repeated tag keeps its old place in the list, though the label and the signal still report
    // it.
    if (!m_tags.contains(text))
        prependBounded(m_tags, text);
    Q_EMIT tagShown(text);
}

void RfidServer::onDisconnected(QTcpSocket *socket)
{
    const auto it = m_clients.constFind(socket);
    if (it == m_clients.constEnd())
        return;
    // Copied before the erase, which invalidates the iterator.
    const QString address = it->address;
    m_clients.erase(it);
    socket->deleteLater();
    // ServerRFIDClientDisconnect
    addLog(address + QStringLiteral("  BIRI  AYRILDI"));
    refreshAddresses();
    Q_EMIT clientsChanged(RfidClientCount());
}

void RfidServer::refreshAddresses()
{
    // The list holds the addresses of the readers connected now: an address stays while another
    // reader at it is still connected.
    QStringList live;
    for (auto it = m_clients.constBegin(); it != m_clients.constEnd(); ++it) {
        if (!live.contains(it->address))
            live.append(it->address);
    }
    // Filtering the old list keeps the order of arrival; live follows the hash, whose order is
    // arbitrary.
    QStringList kept;
    for (const QString &address : std::as_const(m_addresses)) {
        if (live.contains(address))
            kept.append(address);
    }
    m_addresses = kept;
}

void RfidServer::onError(QTcpSocket *socket, QAbstractSocket::SocketError error)
{
    Q_UNUSED(socket)
    // A reader that hangs up is no failure.
    if (error == QAbstractSocket::RemoteHostClosedError)
        return;
    // Only logs; the client's entry is removed by onDisconnected.
    if (m_log)
        m_log->WriteErrorLog(QStringLiteral("NetRFID ==> ") + SocketErrorText(error));
}

void RfidServer::addLog(const QString &line)
{
    appendBounded(m_log4, line);
}

void RfidServer::setStatus(const QString &text)
{
    if (m_status == text)
        return;
    // Stored before the signal, so a receiver that calls statusText() sees the new text.
    m_status = text;
    Q_EMIT statusTextChanged(text);
}

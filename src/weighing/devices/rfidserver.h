#pragma once

#include "rfiddecoder.h"

#include <QAbstractSocket>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QStringList>
#include <QTimer>

class ErrorLog;
class QTcpServer;
class QTcpSocket;

// The socket server that network RFID readers connect to (`ServerRFID`). Each connection is read
// on its own and every read goes through `RfidDecoder`; the tags, the connection log and the
// readers' addresses are kept in bounded lists (the main window's hidden displays). Its limits
// keep a flood of readers or of garbage from growing the program's memory. When every place is
// taken, a new connection takes the place of the one that has gone longest without a valid frame
// (one that never sent one before any that did): connections that only hold a place cannot keep a
// reader out, and a reader that is silent between tags is not dropped for its silence alone.
class RfidServer final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RfidServer)

public:
    static constexpr int MaxReaders = 8;
    // Bytes taken from a connection per read; a frame is at most 128 bytes.
    static constexpr qsizetype MaxReadSize = 256;
    // Bytes a connection may hold unread.
    static constexpr qint64 SocketBufferSize = 4096;
    static constexpr int MaxLines = 500;
    static constexpr int TimerR4Ms = 3000;

    // `log` may be null (socket errors are then not written); it must outlive the server.
    explicit RfidServer(const ErrorLog *log, QObject *parent = nullptr);
    ~RfidServer() override;

    // Starts listening at `port` on `address` (every address when null); false (with `error`
    // set) when the port cannot be had. A running server is stopped first.
    bool listen(quint16 port, const QHostAddress &address = {}, QString *error = nullptr);
    // Drops every reader and stops listening.
    void stop();
    bool isListening() const;
    quint16 serverPort() const;
    QHostAddress serverAddress() const;

    // Readers connected now.
    int RfidClientCount() const { return static_cast<int>(m_clients.size()); }

    // The hidden displays: last tag ("TAG: " + text), distinct tags newest first, distinct tags of
    // the list command, the connection and frame log, the addresses of connected readers.
    const QString &myLabel_Id() const { return m_label; }
    const QStringList &Memo10() const { return m_tags; }
    const QStringList &ListBoxList() const { return m_listTags; }
    const QStringList &Memo4() const { return m_log4; }
    const QStringList &Memo12() const { return m_addresses; }
    // Status panel 15 as it stands.
    const QString &statusText() const { return m_status; }

    static QString listeningStatusHtml();

    QTimer *TimerR4 = nullptr;

Q_SIGNALS:
    void statusTextChanged(const QString &text);
    // A tag was shown (the label changed).
    void tagShown(const QString &tagText);
    void clientsChanged(int count);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void onDisconnected(QTcpSocket *socket);
    void onError(QTcpSocket *socket, QAbstractSocket::SocketError error);
    // True when the bytes were a valid frame (one that brought a tag).
    bool handleRead(const QByteArray &bytes);
    void showTag(const QByteArray &tag);
    void addLog(const QString &line);
    void refreshAddresses();
    void dropStalest();
    void setStatus(const QString &text);

    const ErrorLog *m_log;
    QTcpServer *m_server;
    // A live connection: its remote address, when it connected and when it last sent a valid
    // frame (-1: never), as steps of `m_events`, which counts connections and valid frames.
    struct Client
    {
        QString address;
        qint64 connectedAt = 0;
        qint64 lastFrameAt = -1;
    };
    QHash<QTcpSocket *, Client> m_clients;
    qint64 m_events = 0;
    QString m_label;
    QStringList m_tags;
    QStringList m_listTags;
    QStringList m_log4;
    QStringList m_addresses;
    QString m_status;
};

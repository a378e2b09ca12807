#pragma once

#include <QByteArray>
#include <QMutex>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtEndian>

// A small SQL Server stand-in on this machine, speaking just enough TDS 7.4 for the program's
// FreeTDS connection: pre-login (no encryption offered), login, SQL batches, `sp_prepexec` and the
// other procedures the driver calls, and transaction requests. It stores nothing and, like a
// server with NOCOUNT in its user options, reports no row counts: a SELECT gives one text column
// with the rows set for it (or none), anything else only its end. A statement that contains
// `hangOn` is never answered; the first that contains `dropOn` drops the connection. Every statement's text,
// and the type declaration of its parameters, is kept in `statements()`. As `Silent` it takes connections and
// answers nothing at all, as `Dropping` it drops them at once.
class TdsPeer : public QThread
{
public:
    enum Kind
    {
        Server,
        Silent,
        Dropping,
    };
    explicit TdsPeer(Kind kind = Server) : m_kind(kind) {}
    ~TdsPeer() override
    {
        requestInterruption();
        wait();
    }
    void setHangOn(const QString &text) { m_hangOn = text; }
    // The first statement (or transaction request, "TM COMMIT") that contains `text` drops the
    // connection, unanswered; it is kept in `statements()` all the same.
    void setDropOn(const QString &text) { m_dropOn = text; }
    // The rows (one text each) of a SELECT that contains `text`. With a drop set, they are there
    // only once the connection was dropped: the dropped request's commit is what stored them.
    void setRows(const QString &text, const QStringList &rows)
    {
        m_rowsFor = text;
        m_rows = rows;
    }
    quint16 port()
    {
        while (!m_ready.loadAcquire())
            QThread::yieldCurrentThread();
        return m_port;
    }
    QStringList statements() const
    {
        QMutexLocker lock(&m_mutex);
        return m_statements;
    }
    int count(const QString &text) const
    {
        int n = 0;
        for (const QString &s : statements())
            n += s.contains(text) ? 1 : 0;
        return n;
    }

protected:
    void run() override
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        m_port = server.serverPort();
        m_ready.storeRelease(1);
        QList<QTcpSocket *> held;
        while (!isInterruptionRequested()) {
            if (!server.waitForNewConnection(50))
                continue;
            // One connection at a time: a new one (the driver connecting again) ends the last.
            while (QTcpSocket *s = server.nextPendingConnection()) {
                if (m_kind == Dropping)
                    s->abort();
                if (m_kind != Server) {
                    held << s;
                    continue;
                }
                serve(*s);
                delete s;
            }
        }
        qDeleteAll(held);
    }

private:
    enum Token : char
    {
        ColMetadata = char(0x81),
        Row = char(0xd1),
        Done = char(0xfd),
        DoneInProc = char(0xff),
        DoneProc = char(0xfe),
        ReturnStatus = char(0x79),
        ReturnValue = char(0xac),
        LoginAck = char(0xad),
    };

    bool read(QTcpSocket &s, char *type, QByteArray *message)
    {
        message->clear();
        QByteArray in;
        for (;;) {
            while (in.size() >= 8) {
                const int length = qFromBigEndian<quint16>(in.constData() + 2);
                if (length < 8 || in.size() < length)
                    break;
                *type = in[0];
                const bool last = quint8(in[1]) & 0x01;
                message->append(in.mid(8, length - 8));
                in.remove(0, length);
                if (last)
                    return true;
            }
            if (isInterruptionRequested() || s.state() != QAbstractSocket::ConnectedState)
                return false;
            if (s.waitForReadyRead(50))
                in += s.readAll();
        }
    }
    static void send(QTcpSocket &s, const QByteArray &payload)
    {
        QByteArray p;
        p.append(char(0x04)).append(char(0x01));
        const quint16 length = quint16(payload.size() + 8);
        p.append(char(length >> 8)).append(char(length & 0xff));
        p.append(QByteArray("\0\0\1\0", 4));
        s.write(p + payload);
        s.waitForBytesWritten(5000);
    }
    static QByteArray u16(quint16 v) { return QByteArray(1, char(v & 0xff)) + char(v >> 8); }
    static QByteArray u32(quint32 v) { return u16(quint16(v & 0xffff)) + u16(quint16(v >> 16)); }
    static QByteArray bVarchar(const QString &text)
    {
        return QByteArray(1, char(text.size())) +
               QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    }
    static QByteArray done(char token, quint16 status = 0)
    {
        return token + u16(status) + QByteArray(10, '\0');
    }

    // The text of a NVARCHAR or NTEXT value at `at`, which moves past it; empty for another type.
    static QString text(const QByteArray &m, qsizetype &at)
    {
        const quint8 type = quint8(m[at++]);
        QByteArray bytes;
        if (type == 0xe7) {
            const quint16 max = qFromLittleEndian<quint16>(m.constData() + at);
            at += 2 + 5;
            if (max == 0xffff) { // in chunks
                at += 8;
                for (quint32 n = qFromLittleEndian<quint32>(m.constData() + at); n;
                     n = qFromLittleEndian<quint32>(m.constData() + at)) {
                    bytes += m.mid(at + 4, n);
                    at += 4 + n;
                }
                at += 4;
            } else {
                const quint16 n = qFromLittleEndian<quint16>(m.constData() + at);
                bytes = n == 0xffff ? QByteArray() : m.mid(at + 2, n);
                at += 2 + (n == 0xffff ? 0 : n);
            }
        } else if (type == 0x63) { // as a parameter: its length, then the text
            at += 4 + 5;
            const quint32 n = qFromLittleEndian<quint32>(m.constData() + at);
            bytes = m.mid(at + 4, n);
            at += 4 + n;
        } else {
            return {};
        }
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
    }
    // Skips a parameter's name and status.
    static void paramHead(const QByteArray &m, qsizetype &at) { at += 1 + 2 * quint8(m[at]) + 1; }

    QByteArray answer(const QString &statement, bool procedure, bool prepared)
    {
        {
            QMutexLocker lock(&m_mutex);
            m_statements << statement;
        }
        const quint16 more = procedure ? 0x01 : 0x00;
        QByteArray body;
        const QString head = statement.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
        if (head == QLatin1String("SELECT") || statement.contains(QLatin1String("sp_datatype_info"))) {
            const QStringList rows =
                !m_rowsFor.isEmpty() && statement.contains(m_rowsFor) && (m_dropOn.isEmpty() || m_dropped)
                    ? m_rows
                    : QStringList();
            body += ColMetadata + u16(1) + u32(0) + u16(0x0009) + char(0xe7) + u16(8000) +
                    QByteArray("\x09\x04\xd0\x00\x34", 5) + bVarchar(QStringLiteral("c"));
            for (const QString &r : rows)
                body += Row + u16(quint16(r.size() * 2)) +
                        QByteArray(reinterpret_cast<const char *>(r.utf16()), r.size() * 2);
            body += (procedure ? DoneInProc : Done) + u16(more | 0x10) + u16(0) + u32(quint32(rows.size())) +
                    u32(0);
        } else {
            body += done(procedure ? DoneInProc : Done, more);
        }
        if (procedure) {
            body += ReturnStatus + u32(0);
            if (prepared)
                body += ReturnValue + u16(0) + bVarchar(QStringLiteral("@handle")) + char(0x01) + u32(0) +
                        u16(0x0009) + QByteArray("\x26\x04\x04", 3) + u32(1);
            body += done(DoneProc);
        }
        return body;
    }

    void serve(QTcpSocket &s)
    {
        char type = 0;
        QByteArray m;
        if (!read(s, &type, &m))
            return;
        send(s, QByteArray("\x00\x00\x0b\x00\x06\x01\x00\x11\x00\x01\xff"
                           "\x10\x00\x07\xd0\x00\x00\x02",
                           18));
        if (!read(s, &type, &m))
            return;
        const QByteArray ack = QByteArray("\x01\x74\x00\x00\x04", 5) + bVarchar(QStringLiteral("S")) +
                               QByteArray("\x10\x00\x00\x00", 4);
        send(s, LoginAck + u16(quint16(ack.size())) + ack + done(Done));
        while (read(s, &type, &m)) {
            QString statement;
            bool procedure = false;
            bool prepared = false;
            qsizetype at = qFromLittleEndian<quint32>(m.constData()); // past the headers
            if (type == 0x01) {
                const QByteArray bytes = m.mid(at);
                statement = QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()),
                                               bytes.size() / 2);
            } else if (type == 0x03) {
                procedure = true;
                const quint16 nameLength = qFromLittleEndian<quint16>(m.constData() + at);
                const quint16 id =
                    nameLength == 0xffff ? qFromLittleEndian<quint16>(m.constData() + at + 2) : 0;
                at += nameLength == 0xffff ? 4 : 2 + 2 * nameLength;
                at += 2;        // options
                if (id == 13) { // sp_prepexec: @handle, then the declaration and the statement
                    prepared = true;
                    paramHead(m, at);
                    at += 2 + 1 + quint8(m[at + 2]); // INTN, its length, its value
                    paramHead(m, at);
                    const QString declaration = text(m, at);
                    paramHead(m, at);
                    statement = text(m, at) + QStringLiteral(" -- ") + declaration;
                } else {
                    statement = QStringLiteral("procedure %1").arg(id);
                }
            } else if (type == 0x0e) { // a transaction request
                const quint16 request = qFromLittleEndian<quint16>(m.constData() + at);
                statement = request == 5   ? QStringLiteral("TM BEGIN")
                            : request == 7 ? QStringLiteral("TM COMMIT")
                            : request == 8 ? QStringLiteral("TM ROLLBACK")
                                           : QStringLiteral("TM %1").arg(request);
            } else if (type == 0x06) {
                send(s, done(Done, 0x20));
                continue;
            }
            if (!m_dropOn.isEmpty() && statement.contains(m_dropOn) && !m_dropped) {
                m_dropped = true;
                {
                    QMutexLocker lock(&m_mutex);
                    m_statements << statement;
                }
                s.abort();
                return;
            }
            if (!m_hangOn.isEmpty() && statement.contains(m_hangOn)) {
                {
                    QMutexLocker lock(&m_mutex);
                    m_statements << statement;
                }
                while (!isInterruptionRequested() && s.state() == QAbstractSocket::ConnectedState)
                    s.waitForReadyRead(50); // the cancel too stays unanswered
                return;
            }
            if (type == 0x0e) {
                QMutexLocker lock(&m_mutex);
                m_statements << statement;
                send(s, done(Done));
                continue;
            }
            send(s, answer(statement, procedure, prepared));
        }
    }

    Kind m_kind = Server;
    QString m_hangOn;
    QString m_dropOn;
    bool m_dropped = false;
    QString m_rowsFor;
    QStringList m_rows;
    mutable QMutex m_mutex;
    QStringList m_statements;
    quint16 m_port = 0;
    QAtomicInt m_ready;
};

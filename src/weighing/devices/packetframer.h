#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// Cuts the bytes received from the scale port into packets: text before the start string is
// dropped, a packet ends at the stop string, and a frame that grows to 50 bytes without its stop
// string is thrown away. Without a stop string every received chunk is one packet. No I/O, no Qt
// event loop: the same bytes give the same packets however the reads split them.
class PacketFramer
{
public:
    static constexpr qsizetype MaxBufferSize = 50;

    // Changing either string empties the buffer.
    void setStartString(const QByteArray &start);
    void setStopString(const QByteArray &stop);
    const QByteArray &startString() const { return m_start; }
    const QByteArray &stopString() const { return m_stop; }

    // Appends one received chunk and returns the packets it completes, in order, without the
    // start and stop strings and with their letter case kept.
    QList<QByteArray> feed(QByteArrayView chunk);
    // The same, the packets appended to `packets` (a reader can keep one list for every read).
    void feed(QByteArrayView chunk, QList<QByteArray> &packets);
    void clear();
    // Bytes held while waiting for the rest of a frame.
    qsizetype buffered() const { return m_buffer.size(); }

private:
    bool endsWithMarker(const QByteArray &marker) const;
    void restart();

    QByteArray m_start;
    QByteArray m_stop;
    QByteArray m_buffer;
    bool m_inFrame = true;
};

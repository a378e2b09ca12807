#include "packetframer.h"

#include <algorithm>

namespace {

// The indicators send ASCII markers; only ASCII letters are folded, as the serial component did.
char foldCase(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

} // namespace

void PacketFramer::setStartString(const QByteArray &start)
{
    m_start = start;
    clear();
}

void PacketFramer::setStopString(const QByteArray &stop)
{
    m_stop = stop;
    clear();
}

void PacketFramer::clear()
{
    restart();
}

void PacketFramer::restart()
{
    // The space for a whole frame is taken once and kept for every frame after it.
    m_buffer.reserve(std::max(MaxBufferSize, m_start.size()));
    m_buffer.resize(0);
    m_inFrame = m_start.isEmpty();
}

bool PacketFramer::endsWithMarker(const QByteArray &marker) const
{
    const qsizetype n = marker.size();
    if (n == 0 || m_buffer.size() < n)
        return false;
    // From the byte just received backwards: most bytes are not the marker's last one.
    const char *tail = m_buffer.constData() + m_buffer.size() - n;
    const char *mark = marker.constData();
    for (qsizetype i = n - 1; i >= 0; --i) {
        if (foldCase(tail[i]) != foldCase(mark[i]))
            return false;
    }
    return true;
}

QList<QByteArray> PacketFramer::feed(QByteArrayView chunk)
{
    QList<QByteArray> packets;
    feed(chunk, packets);
    return packets;
}

void PacketFramer::feed(QByteArrayView chunk, QList<QByteArray> &packets)
{
    if (m_stop.isEmpty()) {
        // Nothing marks the end of a frame: each read is taken as it came.
        if (!chunk.isEmpty())
            packets.append(chunk.toByteArray());
        return;
    }
    for (const char c : chunk) {
        m_buffer.append(c);
        if (!m_inFrame) {
            if (endsWithMarker(m_start)) {
                m_buffer.resize(0);
                m_inFrame = true;
            } else if (m_buffer.size() >= m_start.size()) {
                // Keep only what could still be the first part of a start string split across reads.
                m_buffer.remove(0, m_buffer.size() - (m_start.size() - 1));
            }
            continue;
        }
        if (endsWithMarker(m_stop)) {
            packets.append(m_buffer.chopped(m_stop.size()));
            restart();
        } else if (m_start.size() + m_buffer.size() >= MaxBufferSize) {
            restart();
        }
    }
}

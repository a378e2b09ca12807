// Scale port bytes: the packet framer and the weight reading of each packet.
#include "fuzzinput.h"
#include "packetframer.h"
#include "scaleframe.h"
#include "scalereading.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const QByteArray start = in.bytes(ScaleFrame::MaxMarkerLength);
    const QByteArray stop = in.bytes(ScaleFrame::MaxMarkerLength);
    const uint8_t splitSeed = in.byte();
    const QByteArray stream = in.rest();

    PacketFramer whole;
    whole.setStartString(start);
    whole.setStopString(stop);
    const QList<QByteArray> expected = whole.feed(stream);
    FUZZ_CHECK(whole.buffered() <= PacketFramer::MaxBufferSize);

    // The same packets however the port splits the bytes; each packet read as a weight.
    PacketFramer pieces;
    pieces.setStartString(start);
    pieces.setStopString(stop);
    qsizetype matched = 0; // packets of `expected` met so far
    qsizetype pos = 0;
    unsigned step = splitSeed;
    QList<QByteArray> packets; // one list for every read
    QString text;
    while (pos < stream.size()) {
        step = step * 1103515245u + 12345u;
        const qsizetype n = std::min<qsizetype>(1 + (step >> 16) % 7, stream.size() - pos);
        packets.clear();
        pieces.feed(QByteArrayView(stream.constData() + pos, n), packets);
        FUZZ_CHECK(pieces.buffered() <= PacketFramer::MaxBufferSize);
        pos += n;
        for (const QByteArray &packet : packets) {
            if (!stop.isEmpty()) {
                FUZZ_CHECK(matched < expected.size() && packet == expected.at(matched));
                ++matched;
                FUZZ_CHECK(packet.size() < PacketFramer::MaxBufferSize);
            }
            // One text for every packet: the reading sharing it is gone before the next one.
            text.resize(0);
            text.append(QLatin1String(packet));
            const auto reading = ScaleReading::fromPacket(text);
            if (!reading)
                continue;
            // A weight is a finite number whose sign is the packet's sign.
            FUZZ_CHECK(std::isfinite(reading->value));
            FUZZ_CHECK(reading->negative ? reading->value <= 0 : reading->value >= 0);
            FUZZ_CHECK(!reading->displayText.startsWith(QLatin1Char('-')));
        }
    }
    if (!stop.isEmpty()) {
        FUZZ_CHECK(matched == expected.size());
        FUZZ_CHECK(pieces.buffered() == whole.buffered());
    }
    return 0;
}

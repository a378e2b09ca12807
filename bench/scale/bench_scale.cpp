// Prints how long the scale link's own work takes per frame (framing, the reading, the routing)
// next to how long the frame takes on the wire at 9600 baud, 8N1: the link must stay far below
// the wire time so that a weight never waits for the program.

#include "packetframer.h"
#include "scalereading.h"
#include "scalerouting.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextStream>
#include <cstdio>

namespace {

struct Format
{
    const char *name;
    QByteArray start;
    QByteArray stop;
};

// Runs the per-frame work over `frames` frames cut into reads of 1 to 16 bytes; returns ns/frame.
double measure(const Format &format, int frames, qsizetype *delivered)
{
    QByteArray stream;
    QRandomGenerator random(7);
    for (int i = 0; i < frames; ++i) {
        const int weight = random.bounded(-999, 60000);
        const QByteArray field = (weight < 0 ? "-" + QByteArray::number(-weight).rightJustified(6, '0')
                                             : QByteArray::number(weight).rightJustified(7, '0'));
        stream += format.start + field + format.stop;
    }
    QList<qsizetype> cuts;
    for (qsizetype at = 0; at < stream.size(); at += 1 + random.bounded(16))
        cuts << at;
    cuts << stream.size();

    ScaleWindows windows;
    windows.G1Dlg = windows.EntryDialogOpen = true;
    PacketFramer framer;
    framer.setStartString(format.start);
    framer.setStopString(format.stop);
    qsizetype count = 0;

    QElapsedTimer timer;
    timer.start();
    for (qsizetype i = 0; i + 1 < cuts.size(); ++i) {
        const QList<QByteArray> packets =
            framer.feed(QByteArrayView(stream).sliced(cuts.at(i), cuts.at(i + 1) - cuts.at(i)));
        for (const QByteArray &bytes : packets) {
            if (bytes.size() != 7)
                continue;
            const QString packet = QString::fromLatin1(bytes);
            const std::optional<ScaleReading> reading = ScaleReading::fromPacket(packet);
            const ScalePacketRoute route = ScaleRouting::routePacket(windows, packet, reading);
            count += route.target == ScaleTarget::EntryWindow ? 1 : 0;
        }
    }
    const qint64 ns = timer.nsecsElapsed();
    *delivered = count;
    return double(ns) / frames;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    constexpr int frames = 200000;
    const Format formats[] = {
        {"STX 7 CR LF", "\x02", "\r\n"},
        {"AB 7 CD (two-byte markers)", "AB", "CD"},
        {"7 CR (stop string only)", "", "\r"},
    };
    out << "Scale link cost per frame (" << frames << " frames, reads of 1-16 bytes)\n";
    for (const Format &f : formats) {
        qsizetype delivered = 0;
        const double ns = measure(f, frames, &delivered);
        const qsizetype bytes = f.start.size() + 7 + f.stop.size();
        const double wireUs = bytes * 10 * 1e6 / 9600.0; // start bit, 8 data bits, stop bit
        out << QString::asprintf("  %-28s %8.0f ns/frame   wire at 9600 baud %8.0f us/frame   ratio 1:%.0f   "
                                 "(%lld delivered)\n",
                                 f.name, ns, wireUs, wireUs * 1000.0 / ns, static_cast<long long>(delivered));
        if (delivered != frames) {
            out << "  ERROR: " << (frames - delivered) << " frames lost\n";
            return 1;
        }
    }
    return 0;
}

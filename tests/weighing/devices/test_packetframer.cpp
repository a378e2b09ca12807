/*
 * Checks the two steps from raw bytes to a weight apart from each other: PacketFramer cutting a
 * stream into packets, and ScaleReading::fromPacket judging the text of one packet. The framing
 * tests build a framer with framerFor, push a list of reads through feedAll and compare the
 * packets that come out. A framer keeps unfinished bytes from one feed to the next, so each table
 * row and each cut position starts with a new one. The reading tests need no framer; they go from
 * a packet's text straight to the expected number, or to a refusal.
 */
#include "packetframer.h"
#include "scalereading.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QtTest>
#include <cmath>

using Chunks = QList<QByteArray>;

namespace {

// All chunks go into the same framer in order, so what one read leaves unfinished is completed by
// the next. The result is flat: it doesn't tell which read completed a packet, and so differently
// cut streams can be compared.
Chunks feedAll(PacketFramer &framer, const Chunks &chunks)
{
    Chunks packets;
    for (const QByteArray &chunk : chunks)
        packets += framer.feed(chunk);
    return packets;
}

// The markers are set before the first feed, because setting one empties the buffer (see
// changingAMarker_emptiesTheBuffer).
PacketFramer framerFor(const QByteArray &start, const QByteArray &stop)
{
    PacketFramer framer;
    framer.setStartString(start);
    framer.setStopString(stop);
    return framer;
}

} // namespace

class TestPacketFramer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void framing_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QByteArray>("stop");
        QTest::addColumn<Chunks>("chunks");
        QTest::addColumn<Chunks>("expected");

        QTest::newRow("text around the frame is dropped, case ignored")
            << QByteArray("AB") << QByteArray("CD") << Chunks{"xxab7654321cdyy"} << Chunks{"7654321"};
        QTest::newRow("packet keeps its own letter case")
            << QByteArray("ab") << QByteArray("cd") << Chunks{"ABxYzCD"} << Chunks{"xYz"};
        // The "A" that ends the first read has to be held back, as it may be the first half of
        // "AB"; the "zz" before it is of no use.
        QTest::newRow("start string split across reads")
            << QByteArray("AB") << QByteArray("CD") << Chunks{"zzA", "B0012340CD"} << Chunks{"0012340"};
        QTest::newRow("stop string split across reads")
            << QByteArray("AB") << QByteArray("CD") << Chunks{"AB0012340C", "D"} << Chunks{"0012340"};
        // The held "A" is followed by "x", so no frame has begun, and the "CD" at the end closes
        // nothing: no packet at all, not an empty one.
        QTest::newRow("half a start string that goes nowhere")
            << QByteArray("AB") << QByteArray("CD") << Chunks{"A", "x0012340CD"} << Chunks{};
        // The literal is cut after \x02 because a hex escape takes every hex digit that follows;
        // "\x020012340" would be a single escape. Before "-" no cut is needed.
        QTest::newRow("STX .. CR LF, two frames in one read") << QByteArray("\x02") << QByteArray("\r\n")
                                                              << Chunks{"\x02"
                                                                        "0012340\r\n\x02-001234\r\n"}
                                                              << Chunks{"0012340", "-001234"};
        QTest::newRow("stop only: everything before it is the packet")
            << QByteArray() << QByteArray("\r") << Chunks{"zz0012340\r0012340\r"}
            << Chunks{"zz0012340", "0012340"};
        // A start directly followed by a stop gives one packet of length 0, which is different
        // from the empty list of rows without a packet.
        QTest::newRow("empty frame") << QByteArray("AB") << QByteArray("CD") << Chunks{"ABCD"} << Chunks{""};
        QTest::newRow("second start inside a frame is text of the frame")
            << QByteArray("AB") << QByteArray("CD") << Chunks{"AB12AB1234567CD"} << Chunks{"12AB1234567"};
        // Without a stop nothing is collected between reads: "12" and "345" stay two packets and
        // are not joined.
        QTest::newRow("no stop string: each read is a packet")
            << QByteArray() << QByteArray() << Chunks{"0012340", "12", "345"}
            << Chunks{"0012340", "12", "345"};
        QTest::newRow("no stop string: the start string is not used")
            << QByteArray("AB") << QByteArray() << Chunks{"xx12", "AB34"} << Chunks{"xx12", "AB34"};
        // 48 digits and the stop make 49 bytes, the longest input that still gets through with a
        // one-byte stop.
        QTest::newRow("49 bytes and a stop: a (long) packet")
            << QByteArray() << QByteArray("\r") << Chunks{QByteArray(48, '1') + "\r"}
            << Chunks{QByteArray(48, '1')};
        QTest::newRow("50 bytes without a stop are dropped, framing starts again")
            << QByteArray() << QByteArray("\r") << Chunks{QByteArray(50, '9'), "1234567\r"}
            << Chunks{"1234567"};
        // "AB" and 48 nines reach 50 bytes, so the frame is dropped although its "CD" is in the
        // same read. The limit therefore applies while the bytes are taken in, not at the end of a
        // read. The "1234567CD" left over has no start and gives nothing.
        QTest::newRow("the start string counts toward the 50")
            << QByteArray("AB") << QByteArray("CD") << Chunks{"AB" + QByteArray(48, '9') + "1234567CD"}
            << Chunks{};
        // The drop comes at byte 50 of 62; the 12 nines after it lie outside a frame and must not
        // spoil the next one.
        QTest::newRow("after a drop the next start string frames again")
            << QByteArray("AB") << QByteArray("CD") << Chunks{"AB" + QByteArray(60, '9'), "AB1234567CD"}
            << Chunks{"1234567"};
    }
    void framing()
    {
        QFETCH(QByteArray, start);
        QFETCH(QByteArray, stop);
        QFETCH(Chunks, chunks);
        QFETCH(Chunks, expected);
        PacketFramer framer = framerFor(start, stop);
        QCOMPARE(feedAll(framer, chunks), expected);
        // Holds after the overlong rows too: whatever was fed, the rest kept for the next read
        // stays below the limit.
        QVERIFY(framer.buffered() < PacketFramer::MaxBufferSize);
    }

    // However the reads cut the stream, the packets are the same.
    void splitAtEveryPosition_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QByteArray>("stop");
        QTest::addColumn<QByteArray>("stream");
        // Three packets: "0012340", then "AB-001234", whose "AB" comes after the start "Ab" and is
        // text, then "000000y". The "cD" between the last two stands outside a frame and is
        // skipped.
        QTest::newRow("two-byte markers")
            << QByteArray("ab") << QByteArray("CD") << QByteArray("x0AB0012340cdAbAB-001234CDcDab000000yCD");
        // In "-12.5\r\r\n" the first CR is not followed by LF and belongs to the packet; the
        // search for the stop has to begin again at the second CR.
        QTest::newRow("STX CR LF") << QByteArray("\x02") << QByteArray("\r\n")
                                   << QByteArray("\r\n\x02 001200\r\n\x02\x02-12.5\r\r\n\n\x02"
                                                 "0000000\r\n");
        QTest::newRow("stop only") << QByteArray() << QByteArray("=") << QByteArray("0012340=+001234=12=");
    }
    void splitAtEveryPosition()
    {
        QFETCH(QByteArray, start);
        QFETCH(QByteArray, stop);
        QFETCH(QByteArray, stream);
        PacketFramer whole = framerFor(start, stop);
        // The expected packets come from the framer itself, so this test shows only that cuts make
        // no difference. What the packets should hold is fixed by the rows of framing().
        const Chunks expected = whole.feed(stream);
        QVERIFY(!expected.isEmpty());
        // Both cuts run over every position, including 0, the end and a == b, so empty reads are
        // covered as well. A stream of 19 bytes gives 20 * 21 / 2 = 210 pairs.
        for (qsizetype a = 0; a <= stream.size(); ++a) {
            for (qsizetype b = a; b <= stream.size(); ++b) {
                PacketFramer framer = framerFor(start, stop);
                const Chunks got = feedAll(framer, {stream.left(a), stream.mid(a, b - a), stream.mid(b)});
                QVERIFY2(got == expected, qPrintable(QStringLiteral("cut at %1 and %2").arg(a).arg(b)));
            }
        }
        PacketFramer byteByByte = framerFor(start, stop);
        Chunks got;
        for (const char c : stream)
            got += byteByByte.feed(QByteArray(1, c));
        QCOMPARE(got, expected);
    }

    void changingAMarker_emptiesTheBuffer()
    {
        PacketFramer framer = framerFor("AB", "CD");
        QVERIFY(framer.feed("AB00123").isEmpty());
        // The same text again, and the buffer is emptied all the same. The "40CD" that follows
        // then has no start before it and gives no packet.
        framer.setStopString("CD");
        QCOMPARE(framer.buffered(), 0);
        QVERIFY(framer.feed("40CD").isEmpty());
        framer.setStartString("AB");
        framer.feed("AB00");
        framer.setStartString("ab");
        // Had "AB00" been kept, "12340CD" would complete it to a first "0012340" and there would
        // be two packets; just the second, whole frame may come out.
        QCOMPARE(framer.feed("12340CDAB0012340CD"), Chunks{"0012340"});
    }

    void burstOfNoise_neverBecomesAWeight()
    {
        // 10 kB of digits, signs, control bytes and stray stop bytes without one well-formed frame.
        QRandomGenerator random(20261216);
        // The length 20 is given because the text has a NUL in it, where a plain char pointer
        // would end. The literal is cut before "Aa" since "A" is a hex digit and would join \xff.
        // Neither STX nor LF is among the characters, so no marker can be completed.
        const QByteArray alphabet("0123456789-+ .\r\x00\x7f\xff"
                                  "Aa",
                                  20);
        QByteArray burst;
        for (int i = 0; i < 10 * 1024; ++i)
            burst.append(alphabet.at(random.bounded(alphabet.size())));
        burst.replace('\x02', 'x');
        PacketFramer framer = framerFor("\x02", "\r\n");
        QVERIFY(framer.feed(burst).isEmpty());
        QVERIFY(framer.buffered() < PacketFramer::MaxBufferSize);
        // The noise must not cost the next frame: the first good one after it comes through whole.
        QCOMPARE(framer.feed("\x02"
                             "0012340\r\n"),
                 Chunks{"0012340"});
    }

    void reading_data()
    {
        QTest::addColumn<QString>("packet");
        QTest::addColumn<bool>("isWeight");
        QTest::addColumn<QString>("display");
        QTest::addColumn<bool>("negative");
        QTest::addColumn<double>("value");

        QTest::newRow("zeros stripped") << "0012340" << true << "12340" << false << 12340.0;
        QTest::newRow("minus kept in the number, not the text")
            << "-001234" << true << "1234" << true << -1234.0;
        // Leading zeros go, but one digit stays: "0000000" becomes "0", and "-000.50" further down
        // becomes "0.50". Zeros after the point are kept.
        QTest::newRow("all zeros") << "0000000" << true << "0" << false << 0.0;
        QTest::newRow("negative zero is zero") << "-000000" << true << "0" << true << 0.0;
        QTest::newRow("plus sign") << "+001234" << true << "1234" << false << 1234.0;
        QTest::newRow("blanks before the sign") << " -01234" << true << "1234" << true << -1234.0;
        QTest::newRow("blanks between sign and digits") << "-  1234" << true << "1234" << true << -1234.0;
        QTest::newRow("blank padding both sides") << " 12345 " << true << "12345" << false << 12345.0;
        QTest::newRow("decimal point") << "0012.50" << true << "12.50" << false << 12.5;
        // The comma is accepted as a decimal sign, but the text shown has a point.
        QTest::newRow("decimal comma") << "0012,34" << true << "12.34" << false << 12.34;
        QTest::newRow("negative decimal comma") << "-012,50" << true << "12.50" << true << -12.5;
        QTest::newRow("comma and point") << "12,3.45" << false << "" << false << 0.0;
        QTest::newRow("two commas") << "12,3,45" << false << "" << false << 0.0;
        QTest::newRow("comma without digits after") << "001234," << false << "" << false << 0.0;
        QTest::newRow("comma first") << ",123456" << false << "" << false << 0.0;
        QTest::newRow("below one") << "-000.50" << true << "0.50" << true << -0.5;
        QTest::newRow("letter") << "00A1234" << false << "" << false << 0.0;
        QTest::newRow("unit letters") << "1234 kg" << false << "" << false << 0.0;
        // The length 7 counts the NUL and six digits. The literal is cut after \0 because an octal
        // escape takes up to three digits and would swallow the "01".
        QTest::newRow("NUL byte") << QString::fromLatin1("\0"
                                                         "012345",
                                                         7)
                                  << false << "" << false << 0.0;
        // CR and tab are refused although they count as white space elsewhere; the blank is the
        // one character allowed as padding.
        QTest::newRow("CR inside") << "001234\r" << false << "" << false << 0.0;
        QTest::newRow("tab before") << "\t001234" << false << "" << false << 0.0;
        QTest::newRow("DEL") << "00123\x7f"
                                "4"
                             << false << "" << false << 0.0;
        QTest::newRow("high byte") << QString::fromLatin1("00123\xff"
                                                          "4")
                                   << false << "" << false << 0.0;
        QTest::newRow("two minus signs") << "--01234" << false << "" << false << 0.0;
        QTest::newRow("plus and minus") << "+-01234" << false << "" << false << 0.0;
        QTest::newRow("minus after digits") << "0012-34" << false << "" << false << 0.0;
        QTest::newRow("minus at the end") << "001234-" << false << "" << false << 0.0;
        QTest::newRow("two points") << "12.3.45" << false << "" << false << 0.0;
        QTest::newRow("point without digits after") << "001234." << false << "" << false << 0.0;
        QTest::newRow("point first") << ".123456" << false << "" << false << 0.0;
        QTest::newRow("blank inside the digits") << "012 345" << false << "" << false << 0.0;
        QTest::newRow("only blanks") << "       " << false << "" << false << 0.0;
        QTest::newRow("only a sign") << "      -" << false << "" << false << 0.0;
        QTest::newRow("empty") << "" << false << "" << false << 0.0;
    }
    void reading()
    {
        QFETCH(QString, packet);
        QFETCH(bool, isWeight);
        QFETCH(QString, display);
        QFETCH(bool, negative);
        QFETCH(double, value);
        const std::optional<ScaleReading> r = ScaleReading::fromPacket(packet);
        QCOMPARE(r.has_value(), isWeight);
        // A refused packet has no reading, and the optional must not be dereferenced below.
        if (!r)
            return;
        QCOMPARE(r->packet, packet);
        QCOMPARE(r->displayText, display);
        QCOMPARE(r->negative, negative);
        QCOMPARE(r->value, value);
        // -0.0 compares equal to 0.0, so the check above can't tell them apart. For "-000000" the
        // flag negative is true while the value must be a plain 0.0 without sign bit.
        QVERIFY(!std::signbit(r->value) || value < 0);
    }
};

TOVRELT_TEST_MAIN_CORE(TestPacketFramer)
#include "test_packetframer.moc"

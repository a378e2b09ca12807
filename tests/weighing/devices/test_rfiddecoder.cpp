/*
 * Gives hand-built frames to RfidDecoder::decode and checks the kind, the tags cut out and the
 * line for the log. The bytes of a frame count upwards, so the text of a tag shows at which offset
 * it was taken, and tagFrom writes the text expected for an offset. Command 0x10 needs exactly 20
 * bytes and 0x11 exactly 21. 0x12 and 0x1C need an "E" at byte 5 and carry one tag per block of 22
 * or 32 bytes. Each frame is decoded on its own, with nothing carried over from the one before.
 */
#include "rfiddecoder.h"
#include "testhome.h"

#include <QtTest>

using Kind = RfidFrame::Kind;

namespace {

// A frame of `n` bytes: "CT", command at 3, `marker` at 5, and byte i = i everywhere else, so a
// tag's text tells where it was taken from.
QByteArray frame(int n, char command, char marker = 'E')
{
    QByteArray bytes(n, '\0');
    for (int i = 0; i < n; ++i)
        bytes[i] = static_cast<char>(i);
    // The length is checked before each write so that a frame too short for a field can be built
    // as well, down to n = 0.
    if (n > 0)
        bytes[0] = 'C';
    if (n > 1)
        bytes[1] = 'T';
    if (n > 3)
        bytes[3] = command;
    if (n > 5)
        bytes[5] = marker;
    return bytes;
}

// The text of the tag that starts at byte `first` of a frame() (bytes first .. first + 11).
QString tagFrom(int first)
{
    QStringList parts;
    // Width 2 and the fill character keep the leading zero, and toUpper is needed because arg
    // writes hex in lower case. tagFrom(7) gives "07 08 09 0A 0B 0C 0D 0E 0F 10 11 12".
    for (int i = first; i < first + 12; ++i)
        parts << QStringLiteral("%1").arg(i & 0xFF, 2, 16, QChar(u'0')).toUpper();
    return parts.join(u' ');
}

} // namespace

class TestRfidDecoder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("logLine");

        // The number in brackets equals the command byte in decimal: 0x12 is 18, 0x1C is 28.
        const QString m18 = QStringLiteral("Active Mod (18)");
        const QString m28 = QStringLiteral("Active Mod (28)");
        // The kind travels as int, so the enum needs no metatype declaration for the table;
        // decode() casts in the same way.
        auto add = [](const char *name, const QByteArray &b, Kind k, const QStringList &t,
                      const QString &l = {}) { QTest::newRow(name) << b << int(k) << t << l; };

        // The "x" at byte 5 shows that 0x10 and 0x11 do without the "E".
        add("0x10, 20 bytes: tag 7-18", frame(20, 0x10, 'x'), Kind::Tag, {tagFrom(7)});
        add("0x10, 19 bytes", frame(19, 0x10, 'x'), Kind::Ignored, {});
        add("0x10, 21 bytes", frame(21, 0x10, 'x'), Kind::Ignored, {});
        add("0x11, 21 bytes: tag 8-19", frame(21, 0x11, 'x'), Kind::ListTag, {tagFrom(8)});
        add("0x11, 20 bytes", frame(20, 0x11, 'x'), Kind::Ignored, {});
        add("0x12, 22 bytes", frame(22, 0x12), Kind::ActiveMod, {tagFrom(8)}, m18);
        // Tags start at 8 + 22 * k: 8 and 30 for 44 bytes, and 52 as well for 66. The last one
        // ends at byte 63, inside the frame.
        add("0x12, 44 bytes", frame(44, 0x12), Kind::ActiveMod, {tagFrom(8), tagFrom(30)}, m18);
        add("0x12, 66 bytes", frame(66, 0x12), Kind::ActiveMod, {tagFrom(8), tagFrom(30), tagFrom(52)}, m18);
        // A length that is no multiple of 22, or more than three blocks, still counts as ActiveMod
        // and is logged; just the tags are left out.
        add("0x12, 45 bytes: logged, no tag", frame(45, 0x12), Kind::ActiveMod, {}, m18);
        add("0x12, 88 bytes: four tags too many", frame(88, 0x12), Kind::ActiveMod, {}, m18);
        add("0x12, 21 bytes", frame(21, 0x12), Kind::ActiveMod, {}, m18);
        add("0x12 without E", frame(22, 0x12, 'F'), Kind::Ignored, {});
        add("0x1C, 32 bytes", frame(32, 0x1C), Kind::ActiveMod, {tagFrom(18)}, m28);
        add("0x1C, 64 bytes", frame(64, 0x1C), Kind::ActiveMod, {tagFrom(18), tagFrom(50)}, m28);
        // Tags start at 18 + 32 * k, here up to 114, which ends at byte 125 of 128. Four blocks
        // are the most; 160 bytes are five.
        add("0x1C, 128 bytes", frame(128, 0x1C), Kind::ActiveMod,
            {tagFrom(18), tagFrom(50), tagFrom(82), tagFrom(114)}, m28);
        add("0x1C, 160 bytes: five tags too many", frame(160, 0x1C), Kind::ActiveMod, {}, m28);
        add("0x1C, 33 bytes", frame(33, 0x1C), Kind::ActiveMod, {}, m28);
        add("0x1C without E", frame(32, 0x1C, 'e'), Kind::Ignored, {});
        add("0x10 framed with E at 20 bytes is still 0x10", frame(20, 0x10), Kind::Tag, {tagFrom(7)});
        add("unknown command", frame(22, 0x13), Kind::Ignored, {});
        // Byte 3 holds a known command, but a frame this short is sorted out as ShortCT before the
        // command counts.
        add("CT and 8 bytes", frame(8, 0x10), Kind::ShortCT, {});
        add("CT alone", QByteArray("CT"), Kind::ShortCT, {});
        add("missing CT", QByteArray(20, 'A'), Kind::Ignored, {});
        // Everything but the first two letters is a valid 0x10 frame, so the refusal can come from
        // nothing but their case.
        add("lower-case ct", QByteArray("ct").append(frame(20, 0x10).mid(2)), Kind::Ignored, {});
        add("one byte", QByteArray("C"), Kind::Ignored, {});
        add("empty", QByteArray(), Kind::Ignored, {});
    }

    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        QFETCH(QStringList, tags);
        QFETCH(QString, logLine);

        const RfidFrame f = RfidDecoder::decode(bytes);
        QCOMPARE(int(f.kind), kind);
        QStringList texts;
        for (const QByteArray &tag : f.tags) {
            QCOMPARE(tag.size(), RfidDecoder::TagSize);
            texts << RfidDecoder::RfidTagText(tag);
        }
        QCOMPARE(texts, tags);
        QCOMPARE(f.logLine, logLine);
    }

    void tagText_isThirtyFiveCharacters()
    {
        // 00 and 0a would show a lost leading zero, ff a byte widened as a negative number. Twelve
        // bytes make 12 * 2 digits and 11 blanks, 35 characters.
        const QByteArray tag = QByteArray::fromHex("00ff0a1b2c3d4e5f60718293");
        QCOMPARE(RfidDecoder::RfidTagText(tag), QStringLiteral("00 FF 0A 1B 2C 3D 4E 5F 60 71 82 93"));
        QCOMPARE(RfidDecoder::RfidTagText(tag).size(), 35);
        QCOMPARE(RfidDecoder::hexText({}), QString());
    }

    // Every prefix of every accepted frame, and frames grown by a byte, decode without reading
    // past their end (the sanitizer build would catch a stray index).
    void truncatedAndGrownFrames_stayInside()
    {
        for (const char command : {char(0x10), char(0x11), char(0x12), char(0x1C)}) {
            const QByteArray full = frame(128, command);
            // Lengths 0 to 129, the last one being the full frame and an extra byte. With the
            // default "E" marker the 0x12 and 0x1C frames get as far as the cutting of tags, so
            // lengths just below and above each block border are tried.
            for (int n = 0; n <= full.size() + 1; ++n) {
                const QByteArray bytes = n <= full.size() ? full.left(n) : full + 'x';
                const RfidFrame f = RfidDecoder::decode(bytes);
                for (const QByteArray &tag : f.tags)
                    QCOMPARE(tag.size(), RfidDecoder::TagSize);
            }
        }
    }
};

TOVRELT_TEST_MAIN_CORE(TestRfidDecoder)
#include "test_rfiddecoder.moc"

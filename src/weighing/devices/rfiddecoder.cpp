/*
 * Sorts one read into a frame kind by header, length and command byte, and copies out its tags.
 * decode leaves at the first test that settles the matter; the active-mode commands, which may
 * carry several tags, go through tagsAt. The result owns its tag bytes, so it may outlive the read
 * buffer.
 */
#include "rfiddecoder.h"

#include "texthelpers.h"

namespace {

constexpr char Cmd10 = 0x10;
constexpr char Cmd11 = 0x11;
constexpr char Cmd12 = 0x12;
constexpr char Cmd1C = 0x1C;

// Tags every `stride` bytes from `first`, when the length is a whole number (1..maxCount) of strides.
QList<QByteArray> tagsAt(QByteArrayView bytes, qsizetype first, qsizetype stride, qsizetype maxCount)
{
    QList<QByteArray> tags;
    const qsizetype n = bytes.size();
    // For stride 22 and first 8, 44 bytes give tags at 8 and 30, while 45 bytes give none.
    if (n % stride != 0 || n / stride < 1 || n / stride > maxCount)
        return tags;
    for (qsizetype k = 0; k < n / stride; ++k) {
        const qsizetype at = first + stride * k;
        if (at + RfidDecoder::TagSize > n)
            break;
        tags.append(bytes.sliced(at, RfidDecoder::TagSize).toByteArray());
    }
    return tags;
}

} // namespace

namespace RfidDecoder {

RfidFrame decode(QByteArrayView bytes)
{
    RfidFrame frame;
    const qsizetype n = bytes.size();
    const bool ct = n >= 2 && bytes[0] == 'C' && bytes[1] == 'T';
    if (!ct)
        return frame;
    // Past this test bytes 3 and 5 exist, so the code below indexes them without checking the size
    // again.
    if (n < 9) {
        frame.kind = RfidFrame::Kind::ShortCT;
        return frame;
    }
    const char command = bytes[3];
    if (n == 20 && command == Cmd10) {
        frame.kind = RfidFrame::Kind::Tag;
        frame.tags.append(bytes.sliced(7, TagSize).toByteArray());
        return frame;
    }
    if (n == 21 && command == Cmd11) {
        frame.kind = RfidFrame::Kind::ListTag;
        frame.tags.append(bytes.sliced(8, TagSize).toByteArray());
        return frame;
    }
    if (bytes[5] != 'E')
        return frame;
    if (command == Cmd12) {
        frame.kind = RfidFrame::Kind::ActiveMod;
        frame.logLine = QStringLiteral("Active Mod (18)");
        // A length that does not fit leaves the tags empty, yet the kind and log line stay set.
        frame.tags = tagsAt(bytes, 8, 22, 3);
    } else if (command == Cmd1C) {
        frame.kind = RfidFrame::Kind::ActiveMod;
        frame.logLine = QStringLiteral("Active Mod (28)");
        frame.tags = tagsAt(bytes, 18, 32, 4);
    }
    return frame;
}

QString RfidTagText(QByteArrayView tag)
{
    return hexText(tag);
}

QString hexText(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size() * 3);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i > 0)
            text += u' ';
        text += ByteToHex(static_cast<quint8>(bytes[i]));
    }
    return text;
}

} // namespace RfidDecoder

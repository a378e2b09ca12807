#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// What one read of a network RFID reader says: the tags it carries and what the link does with
// the read. A frame must arrive in one read; chunks are never joined.
struct RfidFrame
{
    enum class Kind
    {
        Ignored,   // not a frame of ours: the link goes on as if nothing came
        ShortCT,   // "CT" header but fewer than 9 bytes: the read is dropped
        Tag,       // command 0x10: one tag to show
        ListTag,   // command 0x11: one tag for the list (and the status panel's timer)
        ActiveMod, // commands 0x12 and 0x1C: zero or more tags to show, and a log line
    };

    Kind kind = Kind::Ignored;
    QList<QByteArray> tags; // 12 bytes each, in frame order
    QString logLine;        // "Active Mod (18)" / "Active Mod (28)" for the active-mode commands
};

// Decodes the network RFID reader's frames: bytes 0-1 "CT", byte 3 the command, byte 5 "E" for
// the active-mode commands, and the 12-byte tags at fixed places for each accepted length. Pure:
// it reads only inside the bytes it is given, whatever their length.
namespace RfidDecoder {

inline constexpr qsizetype TagSize = 12;

RfidFrame decode(QByteArrayView bytes);

// The tag bytes as two-digit upper-case hexadecimal numbers joined by single blanks.
QString RfidTagText(QByteArrayView tag);
// The same for a whole read ("HEX : " lines of the connection log).
QString hexText(QByteArrayView bytes);

} // namespace RfidDecoder

#pragma once

#include <QByteArray>
#include <QString>

// The scale indicator's wire format: the text between a start and a stop string (each at most two
// characters, matched without regard to letter case), accepted only at exactly `GeriSayim` characters.
struct ScaleFrame
{
    static constexpr int MaxMarkerLength = 2;
    static constexpr int DefaultGeriSayim = 7;

    QByteArray Seri_Bas; // start string, may be empty
    QByteArray Seri_Son; // stop string; empty means every received chunk is one packet
    int GeriSayim = DefaultGeriSayim;

    // A start or stop string as the settings hold it: a control name ("<STX>", any letter case)
    // is its one character; any other text is one byte per character (codes 0 to 255), cut to
    // its first two characters.
    static QByteArray marker(const QString &text);
    // GeriSayim is a byte in the settings: values outside 0..255 are brought into that range.
    static int clampLength(int length);
};

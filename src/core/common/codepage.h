#pragma once

#include <QByteArray>
#include <QString>

// Conversion between Unicode text and the one-byte code pages of old files and devices (CP857 for
// the dot-matrix ticket printer, CP1254 for old settings files), through iconv. A character the
// code page lacks, or a byte it does not define, becomes "?"; the rest of the text still converts.
class CodePage
{
public:
    CodePage() = delete;

    // Empty when iconv does not know `codePage`.
    static QByteArray encode(const QString &text, const char *codePage);
    static QString decode(const QByteArray &bytes, const char *codePage);
    // True when iconv converts to and from `codePage`.
    static bool isAvailable(const char *codePage);
};

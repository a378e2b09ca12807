#include "scalereading.h"

#include "texthelpers.h"

#include <QLocale>

std::optional<ScaleReading> ScaleReading::fromPacket(const QString &packet)
{
    const qsizetype n = packet.size();
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < n && packet.at(i) == u' ')
            ++i;
    };

    skipBlanks();
    bool negative = false;
    if (i < n && (packet.at(i) == u'-' || packet.at(i) == u'+')) {
        negative = packet.at(i) == u'-';
        ++i;
        skipBlanks();
    }
    const qsizetype numberStart = i;
    qsizetype digits = 0;
    bool point = false;
    bool digitAfterPoint = false;
    for (; i < n; ++i) {
        const QChar c = packet.at(i);
        if (c >= u'0' && c <= u'9') {
            ++digits;
            digitAfterPoint = point;
        } else if ((c == u'.' || c == u',') && !point && digits > 0) {
            point = true;
        } else {
            break;
        }
    }
    const qsizetype numberEnd = i;
    skipBlanks();
    if (i != n || digits == 0 || (point && !digitAfterPoint))
        return std::nullopt;
    // Indicators set to a comma locale send "0012,34": one comma is the decimal point.
    const QString number = packet.sliced(numberStart, numberEnd - numberStart).replace(u',', u'.');

    ScaleReading reading;
    reading.packet = packet;
    reading.negative = negative;
    reading.displayText = StripLeadingZeros(number);
    if (reading.displayText.startsWith(u'.'))
        reading.displayText.prepend(u'0');
    bool ok = false;
    const double magnitude = QLocale::c().toDouble(number, &ok);
    if (!ok)
        return std::nullopt;
    // An indicator showing "-0000" means zero; no "-0" reaches a save.
    reading.value = magnitude == 0 ? 0.0 : (negative ? -magnitude : magnitude);
    return reading;
}

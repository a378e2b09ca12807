#include "scalereading.h"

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
    // The number shown without its leading zeros ("0012340" -> "12340", "000" -> "0",
    // "00,5" -> "0.5"); indicators set to a comma locale send "0012,34": one comma is the
    // decimal point. Built in one string, which is also the text the value is read from.
    QStringView shown = QStringView(packet).sliced(numberStart, numberEnd - numberStart);
    while (!shown.isEmpty() && shown.front() == u'0')
        shown = shown.sliced(1);
    QString displayText;
    if (shown.isEmpty()) {
        displayText = QStringLiteral("0");
    } else {
        const bool pointFirst = shown.front() == u'.' || shown.front() == u',';
        displayText.reserve(shown.size() + (pointFirst ? 1 : 0));
        if (pointFirst)
            displayText.append(u'0');
        displayText.append(shown);
        displayText.replace(u',', u'.');
    }

    ScaleReading reading;
    reading.packet = packet;
    reading.negative = negative;
    bool ok = false;
    const double magnitude = QLocale::c().toDouble(displayText, &ok);
    if (!ok)
        return std::nullopt;
    reading.displayText = std::move(displayText);
    // An indicator showing "-0000" means zero; no "-0" reaches a save.
    reading.value = magnitude == 0 ? 0.0 : (negative ? -magnitude : magnitude);
    return reading;
}

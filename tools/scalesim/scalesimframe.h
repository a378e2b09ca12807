#pragma once

#include <QByteArray>
#include <QString>

// How the simulated indicator writes one weight: start string, the weight field of a fixed
// length (sign, then the digits padded with zeros), stop string.
struct ScaleSimFrame
{
    QByteArray start;
    QByteArray stop;
    int length = 7;
    bool plusSign = false; // write "+" in front of positive weights

    QByteArray frame(const QString &weight) const;
    // "\r", "\n", "\t", "\\" and "\xHH" in a command-line text become their bytes.
    static QByteArray unescape(const QString &text);
};

/*
 * Builds the bytes of one simulated scale frame and decodes the escapes of the start and stop
 * strings that surround it. The weight stays text throughout and is never parsed as a number.
 */
#include "scalesimframe.h"

QByteArray ScaleSimFrame::frame(const QString &weight) const
{
    QString digits = weight.trimmed();
    QString sign;
    if (digits.startsWith(u'-') || digits.startsWith(u'+')) {
        sign = digits.left(1);
        digits.remove(0, 1);
    }
    if (sign.isEmpty() && plusSign)
        sign = QStringLiteral("+");
    // A typed plus is dropped unless plusSign is set. The sign counts towards the length: with 7,
    // "-50" becomes "-000050" and "1250" becomes "0001250".
    if (sign == QLatin1String("+") && !plusSign)
        sign.clear();
    // A weight longer than the field is written whole: the receiver has to refuse it.
    const QString field = sign + digits.rightJustified(length - sign.size(), u'0');
    return start + field.toLatin1() + stop;
}

QByteArray ScaleSimFrame::unescape(const QString &text)
{
    const QByteArray in = text.toLatin1();
    QByteArray out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (in.at(i) != '\\' || i + 1 == in.size()) {
            out.append(in.at(i));
            continue;
        }
        const char c = in.at(++i);
        switch (c) {
        case 'r':
            out.append('\r');
            break;
        case 'n':
            out.append('\n');
            break;
        case 't':
            out.append('\t');
            break;
        case 'x': {
            bool ok = false;
            const int code = in.mid(i + 1, 2).toInt(&ok, 16);
            // Both hex digits must be present. Otherwise "\x" is kept as typed and the following
            // characters are copied normally.
            if (ok && i + 2 < in.size()) {
                out.append(char(code));
                i += 2;
            } else {
                out.append("\\x");
            }
            break;
        }
        default:
            out.append(c);
        }
    }
    return out;
}

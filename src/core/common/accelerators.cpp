#include "accelerators.h"

#include <QSet>

namespace {

// Index of the marked character, or -1.
qsizetype markedIndex(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) == QLatin1Char('&')) {
            ++i; // an escaped ampersand
            continue;
        }
        return i + 1;
    }
    return -1;
}

QChar keyOf(QChar c)
{
    return c.toUpper();
}

// The caption without its mark, and where its characters were (index in the plain text).
QString withoutMark(const QString &caption, qsizetype marked)
{
    QString plain = caption;
    if (marked > 0)
        plain.remove(marked - 1, 1);
    return plain;
}

// Candidate positions in the plain text: the initials of the words after the first, then every
// letter or digit in order.
QList<qsizetype> candidates(const QString &plain)
{
    QList<qsizetype> out;
    for (qsizetype i = 1; i < plain.size(); ++i) {
        if (plain.at(i).isLetterOrNumber() && !plain.at(i - 1).isLetterOrNumber() &&
            plain.at(i - 1) != QLatin1Char('&'))
            out << i;
    }
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (plain.at(i).isLetterOrNumber() && !(i > 0 && plain.at(i - 1) == QLatin1Char('&')))
            out << i;
    }
    return out;
}

} // namespace

QChar acceleratorOf(const QString &caption)
{
    const qsizetype i = markedIndex(caption);
    return i < 0 ? QChar() : keyOf(caption.at(i));
}

QStringList assignUniqueAccelerators(const QStringList &captions)
{
    QStringList out = captions;
    QSet<QChar> used;
    QList<qsizetype> clashing;
    for (qsizetype n = 0; n < captions.size(); ++n) {
        const QChar key = acceleratorOf(captions.at(n));
        if (key.isNull())
            continue;
        if (key.isLetterOrNumber() && !used.contains(key))
            used.insert(key);
        else
            clashing << n;
    }
    for (qsizetype n : std::as_const(clashing)) {
        const QString plain = withoutMark(captions.at(n), markedIndex(captions.at(n)));
        QString result = plain;
        for (qsizetype i : candidates(plain)) {
            const QChar key = keyOf(plain.at(i));
            if (used.contains(key))
                continue;
            used.insert(key);
            result.insert(i, QLatin1Char('&'));
            break;
        }
        out[n] = result;
    }
    return out;
}

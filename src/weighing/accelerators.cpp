/*
 * Finds the marked letter of a caption and shares the letters out over a list of captions, first
 * come, first served, comparing them in upper case.
 */
#include "accelerators.h"

#include <QSet>

namespace {

// Position of the marking "&" ("&&" is a literal ampersand), or -1.
qsizetype markAt(const QString &caption)
{
    // Stops one short of the end: a trailing "&" marks nothing, and callers can read the character
    // after the mark.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&')
            continue;
        if (caption.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        return i;
    }
    return -1;
}

} // namespace

QChar Accelerators::of(const QString &caption)
{
    const qsizetype at = markAt(caption);
    return at < 0 ? QChar() : caption.at(at + 1).toUpper();
}

QStringList Accelerators::unique(const QStringList &captions)
{
    QSet<QChar> used;
    QStringList out;
    for (QString caption : captions) {
        const qsizetype at = markAt(caption);
        if (at < 0) {
            out << caption;
            continue;
        }
        const QChar letter = caption.at(at + 1).toUpper();
        if (!used.contains(letter)) {
            used.insert(letter);
            out << caption;
            continue;
        }
        // With "&Save", "&Stop", "&Tare" the second becomes "S&top"; T is then taken, so the third
        // becomes "T&are".
        caption.remove(at, 1);
        for (qsizetype i = 0; i < caption.size(); ++i) {
            const QChar c = caption.at(i);
            if (c.isLetterOrNumber() && !used.contains(c.toUpper()) &&
                (i == 0 || caption.at(i - 1) != u'&')) {
                used.insert(c.toUpper());
                caption.insert(i, u'&');
                break;
            }
        }
        out << caption;
    }
    return out;
}

/*
 * Puts Unicode isolate marks around a run or strips them again; an empty run stays empty instead
 * of becoming a bare pair of marks.
 */
#include "textisolation.h"

QString IsolateLeftToRight(const QString &run)
{
    return run.isEmpty() ? run : QChar(0x2066) + run + QChar(0x2069);
}

QString IsolateByFirstLetter(const QString &run)
{
    return run.isEmpty() ? run : QChar(0x2068) + run + QChar(0x2069);
}

QString RemoveIsolation(const QString &text)
{
    QString plain = text;
    // The range also removes U+2067, which neither function above adds.
    plain.removeIf([](QChar c) { return c.unicode() >= 0x2066 && c.unicode() <= 0x2069; });
    return plain;
}

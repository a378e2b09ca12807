#pragma once

#include <QStringList>

// Alt accelerators of a window's commands: each letter leads to one command only.
class Accelerators
{
public:
    // The captions with a letter marked by "&" kept where it is first used; a later caption whose
    // letter is taken gets its first free letter instead, or none when every letter is taken.
    static QStringList unique(const QStringList &captions);
    // The marked letter of a caption (upper case), or a null character.
    static QChar of(const QString &caption);
};

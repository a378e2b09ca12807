#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// The character a caption's "&" marks, upper-cased as the keyboard shortcut compares it; a null
// character when the caption has none ("&&" is a plain ampersand).
QChar acceleratorOf(const QString &caption);

// Gives the captions of one window (or one menu) accelerators that no two of them share. A marked
// letter that is still free stays (earlier captions keep theirs first); a caption whose letter is
// taken gets the first free initial of its other words, else its first free letter or digit, else
// loses its mark. Captions without a mark are left as they are.
QStringList assignUniqueAccelerators(const QStringList &captions);

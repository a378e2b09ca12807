#pragma once

#include <QString>

// Shown inside right-to-left text, a run written left to right (a device path, a unit, a plate, a
// number with its separators) keeps its own order: it goes between a left-to-right isolate
// (U+2066) and its end (U+2069). In left-to-right text the marks change nothing that shows.
QString IsolateLeftToRight(const QString &run);
// A value that takes the direction of its own first letter (a name in Arabic or Latin letters)
// between a first-strong isolate (U+2068) and its end (U+2069).
QString IsolateByFirstLetter(const QString &run);
// The text without the isolation marks above (what a value shown that way stands for).
QString RemoveIsolation(const QString &text);

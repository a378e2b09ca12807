#pragma once

#include <QByteArray>
#include <QString>

// The recogniser's configuration file in the program folder.
inline constexpr const char *AlprConfFileName = "alpr.conf";

// <folder>/alpr.conf: the one file the program writes and the recogniser reads.
QString AlprConfFile(const QString &folder);
// The 34 lines of a new configuration file, each ended by CR LF.
QByteArray AlprConfDefaultText();
// Writes <folder>/alpr.conf when it is missing; an existing file, whatever it holds, is never
// touched. True when the file exists afterwards.
bool WriteAlprConfIfMissing(const QString &folder);

#pragma once

#include <QString>
#include <ctime>

// The error log line of a memory fault, written from inside the signal handler. Everything that
// needs memory is prepared at start; the time stamp and the monthly file are those of the fault,
// and a file begun by this line gets its byte order mark like every other log file.
namespace MemoryFaultLog {

// Prepares the fixed parts of the line for ErrorLog's file in `fileRegD`.
void prepare(const QString &fileRegD, const QString &exeName, const QString &user);
// Appends the line for the fault at `when` (local time); uses only async-signal-safe calls apart
// from the time conversion. False when nothing was prepared or the file could not be written.
bool write(std::time_t when) noexcept;

} // namespace MemoryFaultLog

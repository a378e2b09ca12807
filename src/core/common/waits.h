#pragma once

#include <QtGlobal>

// Waits `milliseconds` while the event loop keeps running (timers, serial data, clicks).
// Events are processed at least once, also for a wait of 0 or less.
void WaitProcessingMessages(int milliseconds);

// Milliseconds on a clock that only moves forward (started at the first call), for the time
// between two events; a change of the wall clock does not move it.
qint64 MonotonicMs();

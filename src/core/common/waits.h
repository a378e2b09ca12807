#pragma once

// Waits `milliseconds` while the event loop keeps running (timers, serial data, clicks).
// Events are processed at least once, also for a wait of 0 or less.
void WaitProcessingMessages(int milliseconds);

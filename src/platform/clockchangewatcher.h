#pragma once

#include <QObject>

class QSocketNotifier;

// How far the wall clock stands from the boot clock, in milliseconds. The boot clock counts the
// time since start-up, sleep included, and is never set: only a setting of the wall clock moves
// this offset, a suspend and resume leaves it as it was.
qint64 wallClockOffsetMs();

// Whether the wall clock was really set between two readings of the offset: it moved by more than
// `toleranceMs` (the hardware clock read at resume is only exact to the second).
bool isRealClockChange(qint64 offsetBeforeMs, qint64 offsetAfterMs, qint64 toleranceMs = 2000);

// Reports a change of the system clock (set by hand or by a tool) while the program runs. The
// kernel cancels an absolute real-time timer when the clock is set, and also at every resume from
// suspend; only a cancellation that moved the wall clock against the boot clock is reported.
class ClockChangeWatcher final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClockChangeWatcher)

public:
    explicit ClockChangeWatcher(QObject *parent = nullptr);
    ~ClockChangeWatcher() override;

    bool isWatching() const { return m_fd >= 0; }

Q_SIGNALS:
    void clockChanged();

private:
    bool arm();
    void onReadable();

    int m_fd = -1;
    qint64 m_offsetMs = 0;
    QSocketNotifier *m_notifier = nullptr;
};

/*
 * A timerfd on the real-time clock waits in the Qt event loop, and its cancellation by the kernel
 * makes the descriptor readable, which leads to onReadable(). That slot arms the timer again and
 * compares the fresh clock offset with the one from the previous arming, kept in m_offsetMs. If
 * the timer cannot be created or armed, m_fd stays at -1 and no notifier exists, so the object is
 * idle but valid.
 */
#include "clockchangewatcher.h"

#include <QSocketNotifier>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

qint64 clockMs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<qint64>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

} // namespace

qint64 wallClockOffsetMs()
{
    return clockMs(CLOCK_REALTIME) - clockMs(CLOCK_BOOTTIME);
}

bool isRealClockChange(qint64 offsetBeforeMs, qint64 offsetAfterMs, qint64 toleranceMs)
{
    // A step in either direction counts, and the limit itself does not: with a tolerance of 2000,
    // a move of 2000 is ignored while 2001 or -2001 is reported.
    const qint64 moved = offsetAfterMs - offsetBeforeMs;
    return moved > toleranceMs || moved < -toleranceMs;
}

ClockChangeWatcher::ClockChangeWatcher(QObject *parent) : QObject(parent)
{
    m_fd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd < 0)
        return;
    if (!arm()) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ClockChangeWatcher::onReadable);
}

ClockChangeWatcher::~ClockChangeWatcher()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ClockChangeWatcher::arm()
{
    // An expiry far in the future: the timer never fires by itself, only its cancellation matters.
    m_offsetMs = wallClockOffsetMs();
    itimerspec spec{};
    spec.it_value.tv_sec = INT32_MAX;
    // The kernel honours the cancel flag only together with an absolute expiry on a real-time
    // clock.
    return timerfd_settime(m_fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec, nullptr) == 0;
}

void ClockChangeWatcher::onReadable()
{
    std::uint64_t expirations = 0;
    // The read also clears the cancelled state; without it the notifier would keep firing.
    const ssize_t n = ::read(m_fd, &expirations, sizeof expirations);
    if (n < 0 && errno == ECANCELED) {
        // Saved first because arm() overwrites m_offsetMs.
        const qint64 before = m_offsetMs;
        arm();
        if (isRealClockChange(before, m_offsetMs))
            Q_EMIT clockChanged();
    }
}

#include "clockchangewatcher.h"

#include <QSocketNotifier>
#include <cerrno>
#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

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
    itimerspec spec{};
    spec.it_value.tv_sec = INT32_MAX;
    return timerfd_settime(m_fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec, nullptr) == 0;
}

void ClockChangeWatcher::onReadable()
{
    std::uint64_t expirations = 0;
    const ssize_t n = ::read(m_fd, &expirations, sizeof expirations);
    if (n < 0 && errno == ECANCELED) {
        arm();
        Q_EMIT clockChanged();
    }
}

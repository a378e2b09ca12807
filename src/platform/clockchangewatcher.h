#pragma once

#include <QObject>

class QSocketNotifier;

// Reports a change of the system clock (set by hand or by a tool) while the program runs. The
// kernel cancels an absolute real-time timer when the clock is set; that is what is watched.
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
    QSocketNotifier *m_notifier = nullptr;
};

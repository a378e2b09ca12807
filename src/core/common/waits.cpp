#include "waits.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

void WaitProcessingMessages(int milliseconds)
{
    // A monotonic deadline: a clock change or a long uptime cannot shorten or stretch the wait.
    QDeadlineTimer deadline(milliseconds > 0 ? milliseconds : 0);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!deadline.hasExpired())
            QThread::msleep(1);
    } while (!deadline.hasExpired());
}

qint64 MonotonicMs()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

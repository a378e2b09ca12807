/*
 * Holds the delivery step that frame sources share and a source that repeats one picture file on a
 * timer.
 */
#include "framesource.h"

#include "camerafiles.h"

#include <QTimer>

void FrameSource::deliver(const QImage &frame)
{
    // A null frame is dropped, so the last good picture stays available for a snapshot.
    if (frame.isNull())
        return;
    // Stored before the signal goes out, so a slot that calls lastFrame() gets this frame.
    m_last = frame;
    if (!m_previewing) {
        m_previewing = true;
        Q_EMIT logText(QStringLiteral("preview started"));
    }
    Q_EMIT frameArrived(frame);
}

FileFrameSource::FileFrameSource(QString path, int intervalMs, QObject *parent)
    : FrameSource(parent), m_path(std::move(path)), m_timer(new QTimer(this))
{
    m_timer->setInterval(intervalMs);
    connect(m_timer, &QTimer::timeout, this, [this] { deliver(m_picture); });
}

void FileFrameSource::start()
{
    QString error;
    m_picture = LoadPictureLimited(m_path, &error);
    if (m_picture.isNull()) {
        Q_EMIT logText(QStringLiteral("preview failed: ") + error);
        return;
    }
    resetPreview();
    // The first frame goes out at once instead of after one timer interval.
    deliver(m_picture);
    m_timer->start();
}

void FileFrameSource::stop()
{
    m_timer->stop();
}

bool FileFrameSource::isRunning() const
{
    return m_timer->isActive();
}

/*
 * Frames arrive by the source's signal and pass through show, which flips them and scales them
 * into the label. One source is held at a time, and start ends the previous one first. A snapshot
 * takes the source's last frame, not the scaled pixmap.
 */
#include "camerapreview.h"

#include "framesource.h"

#include <QLabel>
#include <QPixmap>

CameraPreview::CameraPreview(QLabel *videoArea) : QObject(videoArea), m_area(videoArea) {}

CameraPreview::~CameraPreview()
{
    stop();
}

void CameraPreview::start(FrameSource *source)
{
    stop();
    m_source = source;
    if (!m_source)
        return;
    m_source->setParent(this);
    connect(m_source, &FrameSource::frameArrived, this, &CameraPreview::show);
    connect(m_source, &FrameSource::logText, this, &CameraPreview::logText);
    m_source->start();
}

void CameraPreview::stop()
{
    if (!m_source)
        return;
    m_source->stop();
    m_source->disconnect(this);
    delete m_source;
    m_source = nullptr;
}

void CameraPreview::setFlips(FrameFlips flips)
{
    m_flips = flips;
    // Redraws at once, so the flip shows without waiting for the next frame.
    if (m_source)
        show(m_source->lastFrame());
}

QImage CameraPreview::currentFrame() const
{
    return m_source ? ApplyFlips(m_source->lastFrame(), m_flips) : QImage();
}

void CameraPreview::show(const QImage &frame)
{
    if (frame.isNull())
        return;
    const QImage shown = ApplyFlips(frame, m_flips);
    m_area->setPixmap(
        QPixmap::fromImage(shown).scaled(m_area->size(), Qt::KeepAspectRatio, Qt::FastTransformation));
}

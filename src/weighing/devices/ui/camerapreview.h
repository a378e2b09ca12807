#pragma once

#include "camerasnapshot.h"

#include <QImage>
#include <QObject>
#include <memory>

class FrameSource;
class QLabel;

// The video area of a camera window: shows each frame of the source, turned as the flip boxes say,
// fitted into the label; and gives the current frame, turned the same way, for a snapshot.
class CameraPreview final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CameraPreview)

public:
    explicit CameraPreview(QLabel *videoArea);
    ~CameraPreview() override;

    // Takes the source (owned from now on; a previous one is stopped and deleted) and starts it.
    void start(FrameSource *source);
    void stop();
    FrameSource *source() const { return m_source; }

    void setFlips(FrameFlips flips);
    FrameFlips flips() const { return m_flips; }
    // The newest frame as shown (null before the first).
    QImage currentFrame() const;

Q_SIGNALS:
    void logText(const QString &text);

private:
    void show(const QImage &frame);

    QLabel *m_area;
    FrameSource *m_source = nullptr;
    FrameFlips m_flips;
};

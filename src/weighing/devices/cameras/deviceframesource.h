#pragma once

#include "framesource.h"

#include <QSize>
#include <QStringList>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;

// A local video capture device through Qt Multimedia, chosen by its index in the device list, at
// the capture size nearest to the one asked for.
class DeviceFrameSource final : public FrameSource
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeviceFrameSource)

public:
    explicit DeviceFrameSource(int deviceIndex, QSize wantedSize = QSize(640, 480),
                               QObject *parent = nullptr);
    ~DeviceFrameSource() override;

    // The names of the capture devices of this computer, in index order.
    static QStringList deviceNames();

    void start() override;
    void stop() override;
    bool isRunning() const override;
    int deviceIndex() const { return m_index; }

private:
    int m_index;
    QSize m_wanted;
    QCamera *m_camera = nullptr;
    QMediaCaptureSession *m_session = nullptr;
    QVideoSink *m_sink = nullptr;
};

// Of the sizes offered, the one nearest to `wanted` (by the difference of width and of height);
// an invalid size when none is offered.
QSize NearestCaptureSize(const QList<QSize> &offered, const QSize &wanted);

/*
 * Streams frames from a local capture device through Qt Multimedia. Starting picks the device by
 * index, chooses a format near the wanted size, and links camera, session and sink; each frame the
 * sink reports becomes a QImage and goes to the base class for delivery. The three Qt objects live
 * from one start to the next stop, and their pointers are null in between.
 */
#include "deviceframesource.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

QSize NearestCaptureSize(const QList<QSize> &offered, const QSize &wanted)
{
    QSize best;
    qint64 bestDistance = -1;
    for (const QSize &size : offered) {
        // The distance adds the gaps in width and height. For a wanted 640 x 480, 800 x 600 scores
        // 160 + 120 = 280 and 640 x 360 scores 0 + 120 = 120, so the latter wins. On a tie the
        // earlier size stays, as only a smaller distance replaces it.
        const qint64 distance =
            qAbs(qint64(size.width()) - wanted.width()) + qAbs(qint64(size.height()) - wanted.height());
        if (bestDistance < 0 || distance < bestDistance) {
            best = size;
            bestDistance = distance;
        }
    }
    return best;
}

DeviceFrameSource::DeviceFrameSource(int deviceIndex, QSize wantedSize, QObject *parent)
    : FrameSource(parent), m_index(deviceIndex), m_wanted(wantedSize)
{}

DeviceFrameSource::~DeviceFrameSource()
{
    stop();
}

QStringList DeviceFrameSource::deviceNames()
{
    QStringList names;
    for (const QCameraDevice &device : QMediaDevices::videoInputs())
        names << device.description();
    return names;
}

void DeviceFrameSource::start()
{
    // Tearing down the previous run first lets a second start replace the camera objects instead
    // of leaking them.
    stop();
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    // The device list is read anew on each start, so an index that was valid earlier can be out of
    // range after a device is unplugged.
    if (m_index < 0 || m_index >= devices.size()) {
        Q_EMIT logText(QStringLiteral("preview failed: no capture device %1").arg(m_index));
        return;
    }
    const QCameraDevice device = devices.at(m_index);
    m_camera = new QCamera(device, this);
    QList<QSize> sizes;
    const QList<QCameraFormat> formats = device.videoFormats();
    for (const QCameraFormat &format : formats)
        sizes << format.resolution();
    const QSize size = NearestCaptureSize(sizes, m_wanted);
    // Several formats can share a resolution; the first one listed is taken. If the device lists
    // no formats, none is set and the camera keeps its default.
    for (const QCameraFormat &format : formats) {
        if (format.resolution() == size) {
            m_camera->setCameraFormat(format);
            break;
        }
    }
    m_session = new QMediaCaptureSession(this);
    m_sink = new QVideoSink(this);
    m_session->setCamera(m_camera);
    m_session->setVideoSink(m_sink);
    connect(m_sink, &QVideoSink::videoFrameChanged, this,
            [this](const QVideoFrame &frame) { deliver(frame.toImage()); });
    connect(m_camera, &QCamera::errorOccurred, this, [this](QCamera::Error, const QString &text) {
        Q_EMIT logText(QStringLiteral("preview failed: ") + text);
    });
    resetPreview();
    m_camera->start();
}

void DeviceFrameSource::stop()
{
    if (m_camera)
        m_camera->stop();
    // The session goes before the sink and camera it links. Clearing the pointers afterwards makes
    // a repeated stop harmless, including the one from the destructor.
    delete m_session;
    delete m_sink;
    delete m_camera;
    m_session = nullptr;
    m_sink = nullptr;
    m_camera = nullptr;
}

bool DeviceFrameSource::isRunning() const
{
    return m_camera && m_camera->isActive();
}

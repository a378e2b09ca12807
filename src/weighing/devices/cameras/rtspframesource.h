#pragma once

#include "framesource.h"

#include <QUrl>
#include <atomic>
#include <memory>

class QThread;

// The IP camera's RTSP stream, read by OpenCV's FFmpeg capture on a thread of its own; frames reach
// the owner's thread as they are decoded (a frame not yet taken is replaced by a newer one). The
// address carries the camera's login: it goes to the capture only, log texts name the host alone.
class RtspFrameSource final : public FrameSource
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RtspFrameSource)

public:
    // How long opening the stream and waiting for one frame may take.
    static constexpr int OpenTimeoutMs = 8000;
    static constexpr int ReadTimeoutMs = 5000;

    explicit RtspFrameSource(QUrl url, QObject *parent = nullptr);
    ~RtspFrameSource() override;

    void start() override;
    // Ends the reading thread and waits for it (at most one read timeout).
    void stop() override;
    bool isRunning() const override;

private:
    void run(const std::string &address, const QString &shownAddress);
    void post(const QImage &frame);

    QUrl m_url;
    std::unique_ptr<QThread> m_thread;
    std::shared_ptr<std::atomic_bool> m_stop;
    std::atomic_bool m_framePending{false};
};

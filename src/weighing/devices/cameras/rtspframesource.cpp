/*
 * Reads an RTSP stream with OpenCV on a worker thread and hands the frames to the thread that owns
 * the object. The worker opens the capture, then loops over reading, colour conversion and posting
 * until the stop flag is set or a read fails. Log texts and frames cross threads as queued calls,
 * so signals are emitted on the owner's thread. At most one frame waits there at a time.
 */
#include "rtspframesource.h"

#include "camerafiles.h"

#include <QThread>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

RtspFrameSource::RtspFrameSource(QUrl url, QObject *parent) : FrameSource(parent), m_url(std::move(url))
{
    // FFmpeg's own messages are silenced unless the station asks for them: some name the stream.
    if (!qEnvironmentVariableIsSet("OPENCV_FFMPEG_LOGLEVEL"))
        qputenv("OPENCV_FFMPEG_LOGLEVEL", "-8");
}

RtspFrameSource::~RtspFrameSource()
{
    stop();
}

void RtspFrameSource::start()
{
    if (isRunning())
        return;
    resetPreview();
    // Each run gets a fresh flag, set up before the thread starts because run() copies the pointer
    // as its first step.
    m_stop = std::make_shared<std::atomic_bool>(false);
    const std::string address = m_url.toString(QUrl::FullyEncoded).toStdString();
    const QString shown = RedactedStreamUrl(m_url);
    m_thread.reset(QThread::create([this, address, shown] { run(address, shown); }));
    m_thread->setObjectName(QStringLiteral("RtspFrameSource"));
    m_thread->start();
}

void RtspFrameSource::stop()
{
    if (!m_thread)
        return;
    m_stop->store(true);
    // The worker checks the flag only between reads, so this blocks until an open or read in
    // progress returns. The thread object may be destroyed only after the thread has ended.
    m_thread->wait();
    m_thread.reset();
}

bool RtspFrameSource::isRunning() const
{
    return m_thread && m_thread->isRunning();
}

void RtspFrameSource::run(const std::string &address, const QString &shownAddress)
{
    const std::shared_ptr<std::atomic_bool> stopFlag = m_stop;
    const auto log = [this](const QString &text) {
        QMetaObject::invokeMethod(
            this, [this, text] { Q_EMIT logText(text); }, Qt::QueuedConnection);
    };
    log(QStringLiteral("connecting to ") + shownAddress);
    cv::VideoCapture capture;
    const std::vector<int> params{cv::CAP_PROP_OPEN_TIMEOUT_MSEC, OpenTimeoutMs,
                                  cv::CAP_PROP_READ_TIMEOUT_MSEC, ReadTimeoutMs};
    if (!capture.open(address, cv::CAP_FFMPEG, params) || !capture.isOpened()) {
        log(QStringLiteral("connection to ") + shownAddress + QStringLiteral(" failed"));
        return;
    }
    cv::Mat frame;
    cv::Mat rgb;
    while (!stopFlag->load()) {
        if (!capture.read(frame) || frame.empty()) {
            log(QStringLiteral("reading ") + shownAddress + QStringLiteral(" failed"));
            return;
        }
        // Reading goes on while a frame is pending, so the stream does not back up; the frames
        // read meanwhile are dropped, and the waiting one is kept.
        if (m_framePending.load())
            continue; // the window has not shown the last one yet
        if (frame.channels() == 1)
            cv::cvtColor(frame, rgb, cv::COLOR_GRAY2RGB);
        else
            cv::cvtColor(frame, rgb, cv::COLOR_BGR2RGB);
        // The QImage only borrows the pixels of `rgb`, which the next conversion overwrites, hence
        // the deep copy. The row length is passed because QImage otherwise assumes rows padded to
        // 4 bytes: 641 pixels take 1923 bytes, not 1924.
        post(QImage(rgb.data, rgb.cols, rgb.rows, int(rgb.step), QImage::Format_RGB888).copy());
    }
}

void RtspFrameSource::post(const QImage &frame)
{
    m_framePending.store(true);
    QMetaObject::invokeMethod(
        this,
        [this, frame] {
            // Cleared before delivery, so the worker may queue the next frame while the slots are
            // still handling this one.
            m_framePending.store(false);
            deliver(frame);
        },
        Qt::QueuedConnection);
}

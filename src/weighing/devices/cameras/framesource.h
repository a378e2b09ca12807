#pragma once

#include <QImage>
#include <QObject>
#include <QString>

class QTimer;

// A camera's stream of frames: started and stopped by its window, each new frame announced and
// the last one kept for a snapshot. Status lines go out as log texts ("preview started", "... failed
// ..."), never with the stream's credentials.
class FrameSource : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrameSource)

public:
    using QObject::QObject;
    ~FrameSource() override = default;

    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
    // The newest frame (null before the first one).
    QImage lastFrame() const { return m_last; }

Q_SIGNALS:
    void frameArrived(const QImage &frame);
    void logText(const QString &text);

protected:
    // Keeps the frame and announces it; the first frame after a start also logs "preview started".
    void deliver(const QImage &frame);
    void resetPreview() { m_previewing = false; }

private:
    QImage m_last;
    bool m_previewing = false;
};

// Frames from a picture file, shown again at a steady rate: the stand-in for a capture device on
// computers without one (and in tests). Reads the file anew on every start.
class FileFrameSource final : public FrameSource
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FileFrameSource)

public:
    explicit FileFrameSource(QString path, int intervalMs = 100, QObject *parent = nullptr);

    void start() override;
    void stop() override;
    bool isRunning() const override;
    QString path() const { return m_path; }

private:
    QString m_path;
    QImage m_picture;
    QTimer *m_timer;
};

#pragma once

#include "cameracontext.h"
#include "windowkit.h"

#include <QDialog>
#include <memory>

class CameraPreview;
class QTimer;

namespace Ui {
class TForm_IpKamera;
}

// The IP camera window (`TForm_IpKamera`), shown modal by the camera buttons: connects to the
// camera's RTSP stream 200 ms after it opens, shows the video, takes a snapshot ("ÇEK") or loads
// a picture ("Load") and hands it to the open weighing window, and opens the camera's web page.
class TForm_IpKamera final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm_IpKamera)

public:
    static const QString NoConnectionSuffix; // "        BAĞLANTI YOK"

    explicit TForm_IpKamera(CameraContext &ctx, QWidget *parent = nullptr);
    ~TForm_IpKamera() override;

    Ui::TForm_IpKamera &ui() { return *m_ui; }
    CameraPreview &preview() { return *m_preview; }
    QString IpCameraAddress() const { return m_address; }

    void Timer1Timer();         // connect
    void AdvGlowButton1Click(); // ÇEK
    void AdvGlowButton2Click(); // Kapat
    void AdvGlowButton3Click(); // Web
    void AdvGlowButton4Click(); // Load
    void VideoGrabber1Log(const QString &text);

    QTimer *Timer1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setWaitCursor(bool on);
    void flipsChanged();

    CameraContext &m_ctx;
    std::unique_ptr<Ui::TForm_IpKamera> m_ui;
    CameraPreview *m_preview;
    QString m_address;
    bool m_waitCursor = false;
    WindowKit m_kit{this};
};

#pragma once

#include "cameracontext.h"
#include "windowkit.h"

#include <QWidget>
#include <memory>

class CameraPreview;

namespace Ui {
class TForm_kamera1;
}

// The local camera window (`TForm_kamera1`): one for the whole program, stay-on-top, not a tab.
// Shows the chosen capture device, stores the choice, takes a snapshot ("ÇEK") or loads a picture
// ("LOAD") and hands it to the open weighing window.
class TForm_kamera1 final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm_kamera1)

public:
    explicit TForm_kamera1(CameraContext &ctx, QWidget *parent = nullptr);
    ~TForm_kamera1() override;

    Ui::TForm_kamera1 &ui() { return *m_ui; }
    CameraPreview &preview() { return *m_preview; }
    // The device the preview shows.
    int device() const { return m_device; }

    void ComboBox1Change();     // device := the selected index
    void AdvGlowButton5Click(); // store the device
    void AdvGlowButton4Click(); // ÇEK
    void AdvGlowButton6Click(); // LOAD

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setCaptions();
    void startDevice(int index);
    void flipsChanged();

    CameraContext &m_ctx;
    std::unique_ptr<Ui::TForm_kamera1> m_ui;
    CameraPreview *m_preview;
    int m_device = -1;
    bool m_sized = false;
    WindowKit m_kit{this};
};

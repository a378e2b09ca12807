#pragma once

#include "cameracontext.h"
#include "camerastation.h"

#include <QPointer>
#include <functional>

class QDialog;
class QWidget;
class TForm_kamera1;

// The station's camera windows behind the weighing windows' camera buttons: the IP camera window
// shown modal, and the one local camera window, created on first use and shown again after.
class CameraWindows final : public CameraStation
{
public:
    explicit CameraWindows(CameraContext &ctx);
    ~CameraWindows() override;
    CameraWindows(const CameraWindows &) = delete;
    CameraWindows &operator=(const CameraWindows &) = delete;

    // Where the recogniser's configuration file is written before the local window is created.
    void setAlprConfFolder(const QString &folder) { m_confFolder = folder; }
    // The window the IP camera dialog is modal to, and the main window's height for placing the
    // local window below the exit window.
    void setParentWindow(std::function<QWidget *()> parent) { m_parent = std::move(parent); }
    // Runs the IP camera dialog (replaced in tests, which cannot wait in a modal loop).
    void setModalRunner(std::function<void(QDialog &)> run) { m_runModal = std::move(run); }

    CameraKind openCamera() override;
    bool autoSnapshot() override;
    void showLocalCamera(bool belowMainWindow) override;
    TForm_kamera1 *localCamera() const;

private:
    CameraContext &m_ctx;
    QString m_confFolder;
    std::function<QWidget *()> m_parent;
    std::function<void(QDialog &)> m_runModal;
    QPointer<TForm_kamera1> m_local;
};

#pragma once

#include "camerafiles.h"
#include "camerastation.h"
#include "platereadingview.h"
#include "snapshothandover.h"

#include <QObject>
#include <functional>
#include <memory>

class Notifier;
class QWidget;

// The camera side of a weighing window: its camera and photo buttons, the vehicle picture the
// camera windows hand over, and the plate read from it. A child of the window, found by the
// program's hand-over as the window's `SnapshotReceiver`.
class WeighingCamera final : public QObject, public SnapshotReceiver
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WeighingCamera)

public:
    struct Setup
    {
        PhotoKind kind = PhotoKind::Entry;
        QString fileRegD;
        // The last ticket number of the window's kind (the photo carries the next one).
        std::function<qint32()> lastTicketNumber;
        PlateReadingView::Controls controls;
        // Shown when a picture arrives (the exit window's photo panel); may be null.
        QWidget *photoPanel = nullptr;
        // Puts a reading into the plate box.
        PlateReadingView::PlateSetter setPlate;
    };

    WeighingCamera(QWidget *window, Setup setup);
    ~WeighingCamera() override;

    // The station's camera windows (no camera button command without them).
    void setCameras(CameraStation *cameras) { m_cameras = cameras; }
    // Where the notices go (the sliding notifications unless set).
    void setNotifier(Notifier *notifier);
    PlateReadingView &plateReading() { return *m_view; }

    bool showVehiclePicture(const QString &picturePath) override;
    void Button1Click() override;

    // The camera button: opens the camera window; the plate cut-out is emptied afterwards (the exit
    // window empties it only after the local camera). Returns which camera it was.
    CameraKind cameraButtonClick();
    // The photo button: the snapshot saved as the vehicle photo; its path, empty on failure.
    QString photoButtonClick();
    // The exit window's loader: loads the recognition library once and shows the local camera
    // window below the main window.
    void showLocalCameraForExit();
    // After a printed exit ticket: the automatic snapshot of the local camera window.
    bool autoSnapshot();

private:
    Notifier &notifier();

    Setup m_setup;
    std::unique_ptr<PlateReadingView> m_view;
    CameraStation *m_cameras = nullptr;
    Notifier *m_notifier = nullptr;
    std::unique_ptr<Notifier> m_toasts;
    std::unique_ptr<Notifier> m_forward; // what the plate reading tells, to notifier()
};

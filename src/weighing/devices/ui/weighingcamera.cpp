/*
 * Connects a weighing window to the camera windows, the vehicle photo and the plate reading.
 * Incoming pictures go to the reading view, whose notices travel through a forwarding notifier to
 * whatever notifier() returns at that moment. Without a camera station the camera commands do
 * nothing, while photo and plate reading still work.
 */
#include "weighingcamera.h"

#include "alprconf.h"
#include "alprlibrary.h"
#include "toastnotifier.h"

#include <QPointer>
#include <QWidget>

namespace {

// Forwards to whichever notifier the owner holds at the time of the notice.
class ForwardingNotifier final : public Notifier
{
public:
    explicit ForwardingNotifier(std::function<Notifier &()> target) : m_target(std::move(target)) {}
    // The target is asked again for each notice, so a later setNotifier also reaches the view,
    // which keeps working with this one object.
    void notify(const Notice &notice) override { m_target().notify(notice); }

private:
    std::function<Notifier &()> m_target;
};

} // namespace

WeighingCamera::WeighingCamera(QWidget *window, Setup setup)
    : QObject(window), m_setup(std::move(setup)), m_toasts(std::make_unique<ToastNotifier>())
{
    setObjectName(QStringLiteral("WeighingCamera"));
    // Must exist before the view, which is given a reference to it. From here on only m_setup may
    // be read, since setup has been moved from.
    m_forward = std::make_unique<ForwardingNotifier>([this]() -> Notifier & { return notifier(); });
    m_view = std::make_unique<PlateReadingView>(m_setup.controls, SnapshotFile(m_setup.fileRegD),
                                                AlprConfFile(m_setup.fileRegD), *m_forward, m_setup.setPlate);
}

WeighingCamera::~WeighingCamera() = default;

void WeighingCamera::setNotifier(Notifier *notifier)
{
    // Not owned: the notifier must outlive its use here. Null switches back to the sliding
    // notifications.
    m_notifier = notifier;
}

Notifier &WeighingCamera::notifier()
{
    return m_notifier ? *m_notifier : *m_toasts;
}

bool WeighingCamera::showVehiclePicture(const QString &picturePath)
{
    QString error;
    // On failure the photo panel is left as it was and the caller gets false after the notice.
    if (!m_view->showVehiclePicture(picturePath, &error)) {
        notifier().error(QStringLiteral("ONEMLI HATA"), error);
        return false;
    }
    if (m_setup.photoPanel)
        m_setup.photoPanel->show();
    return true;
}

void WeighingCamera::Button1Click()
{
    m_view->Button1Click();
}

CameraKind WeighingCamera::cameraButtonClick()
{
    // The camera window is modal and followed by a wait: the weighing window (and this with it)
    // may be gone when it returns.
    const QPointer<WeighingCamera> alive(this);
    const CameraKind kind = m_cameras ? m_cameras->openCamera() : CameraKind::None;
    // No member may be touched once this object is gone; kind is a local and can still be
    // returned.
    if (!alive)
        return kind;
    // An entry window clears the cut-out whatever was opened, even None. An exit window keeps it
    // after any kind but Local.
    if (m_setup.kind == PhotoKind::Entry || kind == CameraKind::Local)
        m_view->clearPlateCutOut();
    return kind;
}

QString WeighingCamera::photoButtonClick()
{
    QString error;
    // Without a callback the last number counts as 0.
    const qint32 last = m_setup.lastTicketNumber ? m_setup.lastTicketNumber() : 0;
    const QString photo = SaveVehiclePhoto(m_setup.fileRegD, m_setup.kind, last, &error);
    if (photo.isEmpty())
        notifier().error(QStringLiteral("HATA"), error);
    return photo;
}

void WeighingCamera::showLocalCameraForExit()
{
    // Loaded ahead of the camera window, and also when there is no camera station.
    m_view->preloadLibrary();
    if (m_cameras)
        m_cameras->showLocalCamera(true);
}

bool WeighingCamera::autoSnapshot()
{
    return m_cameras && m_cameras->autoSnapshot();
}

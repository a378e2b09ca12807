/*
 * Opens the camera window that the device settings call for and takes automatic snapshots through
 * the local one. The IP camera window lives for one modal call, while the local window is kept and
 * brought back on later requests. Closing the local window deletes it, which clears the guarded
 * pointer, so the next request builds a new one.
 */
#include "camerawindows.h"

#include "alprconf.h"
#include "session.h"
#include "stationsettings.h"
#include "tform_ipkamera.h"
#include "tform_kamera1.h"
#include "waits.h"

CameraWindows::CameraWindows(CameraContext &ctx) : m_ctx(ctx), m_confFolder(ctx.fileRegD) {}

CameraWindows::~CameraWindows()
{
    delete m_local.data();
}

CameraKind CameraWindows::openCamera()
{
    const CameraKind kind = ChooseCamera(m_ctx.settings.devices);
    if (kind == CameraKind::Ip) {
        TForm_IpKamera window(m_ctx, m_parent ? m_parent() : nullptr);
        if (m_runModal)
            m_runModal(window);
        else
            window.exec();
        WaitProcessingMessages(20);
    } else if (kind == CameraKind::Local) {
        showLocalCamera(false);
    }
    return kind;
}

bool CameraWindows::autoSnapshot()
{
    const DeviceSettings &d = m_ctx.settings.devices;
    // A snapshot needs the local window to exist already; none is opened for it here.
    if (!d.KameraVar || !d.KameraOto || !m_local)
        return false;
    m_local->AdvGlowButton4Click();
    return true;
}

void CameraWindows::showLocalCamera(bool belowMainWindow)
{
    if (m_local) {
        m_local->showNormal();
        m_local->raise();
        return;
    }
    WriteAlprConfIfMissing(m_confFolder);
    // A window of its own (no parent): it stays while the weighing windows come and go.
    m_local = new TForm_kamera1(m_ctx);
    m_local->setAttribute(Qt::WA_DeleteOnClose);
    m_local->setWindowFlag(Qt::WindowStaysOnTopHint);
    const QString caption = m_ctx.session.dil(23);
    if (!caption.isEmpty())
        m_local->setWindowTitle(caption);
    m_local->show();
    if (belowMainWindow) {
        // With a main window 900 high and a camera window 300 high, the top edge lands at 900 -
        // 300 - 25 = 575.
        if (QWidget *main = m_parent ? m_parent() : nullptr)
            m_local->move(1, main->height() - m_local->height() - 25);
    }
}

TForm_kamera1 *CameraWindows::localCamera() const
{
    return m_local;
}

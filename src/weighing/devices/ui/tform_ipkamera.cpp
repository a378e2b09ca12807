/*
 * Runs the network camera's live picture and turns either its current frame or a picked file into
 * a snapshot for the hand-over. The constructor only wires the controls and arms a short delay;
 * when it elapses, Timer1Timer checks the network, chooses a frame source and starts the preview.
 * The preview's log lines come back through VideoGrabber1Log, which shows them in the operator's
 * language and ends the wait cursor. Both picture buttons end at the same hand-over.
 */
#include "tform_ipkamera.h"
#include "ui_tform_ipkamera.h"

#include "camerafiles.h"
#include "camerapreview.h"
#include "camerasnapshot.h"
#include "programtexts.h"
#include "rtspframesource.h"
#include "session.h"
#include "shellopener.h"
#include "snapshothandover.h"
#include "stationsettings.h"
#include "systeminfo.h"
#include "waits.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QTimer>

const QString TForm_IpKamera::NoConnectionSuffix = QStringLiteral("        BAĞLANTI YOK");

namespace {

const ButtonLook IpCameraLooks[] = {
    {"AdvGlowButton1", "Image_Cek", "Ac"},   {"AdvGlowButton4", "Image_Update", "Ac"},
    {"AdvGlowButton2", "imgVaz", "K"},       {"AdvGlowButton3", "img_P", "H"},
    {"AdvGlowButton5", "ImageHelp", "Help"},
};

// A line of the camera layer's log (English, as the log keeps it) in the operator's language.
QString statusLineText(const QString &log, const QString &dil)
{
    // These pieces must match the English log wording exactly, because they both recognise a line
    // and mark where its variable part begins.
    static const QString connection = QStringLiteral("connection to ");
    static const QString failed = QStringLiteral(" failed");
    static const QString previewFailed = QStringLiteral("preview failed: ");
    static const QString snapshotFailed = QStringLiteral("snapshot failed: ");
    // The part between prefix and suffix fills the translated text: in "connection to gate failed"
    // (25 characters) mid(14, 25 - 14 - 7) yields "gate".
    if (log.startsWith(connection) && log.endsWith(failed))
        return ProgramTextFor(ProgramText::CameraConnectionFailed, dil)
            .arg(log.mid(connection.size(), log.size() - connection.size() - failed.size()));
    if (log == QLatin1String("preview started"))
        return ProgramTextFor(ProgramText::CameraPreviewStarted, dil);
    if (log.startsWith(previewFailed))
        return ProgramTextFor(ProgramText::CameraPreviewFailed, dil).arg(log.mid(previewFailed.size()));
    if (log.startsWith(snapshotFailed))
        return ProgramTextFor(ProgramText::SnapshotFailed, dil).arg(log.mid(snapshotFailed.size()));
    // A line that matches no pattern is shown as logged, so new log wording appears in English
    // instead of vanishing.
    return log;
}

} // namespace

TForm_IpKamera::TForm_IpKamera(CameraContext &ctx, QWidget *parent)
    : QDialog(parent), m_ctx(ctx), m_ui(std::make_unique<Ui::TForm_IpKamera>())
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_kit.applyLanguageDirection(ctx.settings.language.DilName);
    ApplyButtonLooks(this, IpCameraLooks, ctx.settings.language.DilName);
    m_preview = new CameraPreview(m_ui->VideoGrabber1);
    // Connected before a source is started, so that the first log lines of the connection already
    // reach the status bar.
    connect(m_preview, &CameraPreview::logText, this, &TForm_IpKamera::VideoGrabber1Log);

    // The leading :: is needed: the member function of the same name would otherwise hide the free
    // one that reads the settings.
    m_address = ::IpCameraAddress(ctx.settings.devices);
    setWindowTitle(QStringLiteral("Kamera IP: ") + m_address);
    m_ui->ListBox1->addItems(ctx.system.localIpList());

    connect(m_ui->AdvGlowButton1, &QPushButton::clicked, this, &TForm_IpKamera::AdvGlowButton1Click);
    connect(m_ui->AdvGlowButton2, &QPushButton::clicked, this, &TForm_IpKamera::AdvGlowButton2Click);
    connect(m_ui->AdvGlowButton3, &QPushButton::clicked, this, &TForm_IpKamera::AdvGlowButton3Click);
    connect(m_ui->AdvGlowButton4, &QPushButton::clicked, this, &TForm_IpKamera::AdvGlowButton4Click);
    connect(m_ui->AdvGlowButton5, &QPushButton::clicked, this, [this] {
        if (m_ctx.showHelp)
            m_ctx.showHelp(134);
    });
    connect(m_ui->CheckBox1, &QCheckBox::toggled, this, &TForm_IpKamera::flipsChanged);
    connect(m_ui->CheckBox2, &QCheckBox::toggled, this, &TForm_IpKamera::flipsChanged);
    Timer1 = m_kit.deferLoading(200, [this] { Timer1Timer(); });
}

TForm_IpKamera::~TForm_IpKamera()
{
    // Covers a window destroyed without a close event. The override cursor belongs to the
    // application and would outlive the window.
    setWaitCursor(false);
}

void TForm_IpKamera::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the top edge is fixed; the horizontal position stays as the base class left it. This
    // repeats on every show event.
    move(x(), 50);
}

void TForm_IpKamera::closeEvent(QCloseEvent *event)
{
    m_preview->stop();
    setWaitCursor(false);
    QDialog::closeEvent(event);
}

void TForm_IpKamera::setWaitCursor(bool on)
{
    // Qt stacks override cursors, so each set needs exactly one restore. The flag keeps this
    // window to at most one: two calls with true followed by one with false push once and pop
    // once.
    if (on == m_waitCursor)
        return;
    m_waitCursor = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TForm_IpKamera::Timer1Timer()
{
    Timer1->stop();
    // Without a network no source is created and the preview stays unstarted; the title says so,
    // and the network connections are opened if the context offers that.
    if (!m_ctx.system.isInternetConnected()) {
        setWindowTitle(QStringLiteral("Kamera IP: ") + m_address + NoConnectionSuffix);
        setWaitCursor(false);
        if (m_ctx.openNetworkConnections)
            m_ctx.openNetworkConnections();
        return;
    }
    FrameSource *source = nullptr;
    // A source supplied by the context replaces the RTSP stream. It may be null, hence the check
    // further down.
    if (m_ctx.ipSource) {
        source = m_ctx.ipSource(this);
    } else {
        const DeviceSettings &d = m_ctx.settings.devices;
        source = new RtspFrameSource(IpCameraStreamUrl(d.Kamera_Login, d.Kamera_Pass, m_address));
    }
    m_preview->start(source);
    // Checked after the start: a source that already has a frame needs no waiting. Otherwise the
    // cursor stays until VideoGrabber1Log or closing releases it.
    if (source && source->lastFrame().isNull())
        setWaitCursor(true);
}

void TForm_IpKamera::VideoGrabber1Log(const QString &text)
{
    m_ui->StatusBar1->showMessage(statusLineText(text, m_ctx.settings.language.DilName));
    // Tested on the raw English line, not on the translated one, so it works in every language.
    // "preview" covers both the started and the failed line.
    if (text.contains(QLatin1String("failed")) || text.contains(QLatin1String("preview")))
        setWaitCursor(false);
}

void TForm_IpKamera::flipsChanged()
{
    m_preview->setFlips({m_ui->CheckBox1->isChecked(), m_ui->CheckBox2->isChecked()});
}

void TForm_IpKamera::AdvGlowButton1Click()
{
    // Pushed directly instead of through setWaitCursor, so a cursor still waiting for the
    // connection keeps its own entry on the stack. The restore below pairs with this call.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString snapshot = SnapshotFile(m_ctx.fileRegD);
    QString error;
    // The prefix must stay the one statusLineText looks for, or the message is shown untranslated.
    if (!TakeIpSnapshot(m_preview->currentFrame(), m_ctx.fileRegD, &error))
        VideoGrabber1Log(QStringLiteral("snapshot failed: ") + error);
    QApplication::restoreOverrideCursor();
    m_ctx.handOver.handOver(snapshot);
}

void TForm_IpKamera::AdvGlowButton2Click()
{
    // closeEvent stops the preview again, so stop() has to accept a repeated call.
    m_preview->stop();
    close();
}

void TForm_IpKamera::AdvGlowButton3Click()
{
    // The camera's own page opens in the desktop's browser.
    if (m_ctx.system.isInternetConnected() && !m_address.isEmpty())
        m_ctx.opener.open(IpCameraWebPage(m_address));
}

void TForm_IpKamera::AdvGlowButton4Click()
{
    const QString chosen = m_ctx.choosePicture ? m_ctx.choosePicture() : QString();
    // A cancelled choice, a missing chooser, a folder and a vanished file all end here, with the
    // snapshot untouched.
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return;
    QString error;
    if (!LoadIntoSnapshot(chosen, m_ctx.fileRegD, &error))
        m_ui->StatusBar1->showMessage(error);
    // The picked file's own path is handed over here, whereas AdvGlowButton1Click passes the
    // snapshot's path.
    m_ctx.handOver.handOver(chosen);
}

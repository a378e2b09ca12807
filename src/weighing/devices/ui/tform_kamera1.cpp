/*
 * Previews a capture device of this computer and passes on its current frame or a picked file.
 * Every change of device runs through startDevice, which notes the index and gives the preview a
 * source. Choosing in the box only switches the preview; the store button also writes the choice
 * to the settings. Both picture buttons write towards the snapshot first and then call the
 * hand-over.
 */
#include "tform_kamera1.h"
#include "ui_tform_kamera1.h"

#include "camerafiles.h"
#include "camerapreview.h"
#include "camerasnapshot.h"
#include "camerastation.h"
#include "deviceframesource.h"
#include "session.h"
#include "snapshothandover.h"
#include "stationsettings.h"

#include <QCloseEvent>
#include <QFileInfo>

namespace {

const Caption LocalCameraCaptions[] = {
    {"AdvGlowButton4", {118}, "ÇEK"},
};

const ButtonLook LocalCameraLooks[] = {
    {"AdvGlowButton1", "imgVaz", "K"},       {"AdvGlowButton5", "img_K"},
    {"AdvGlowButton4", "Image_Cek", "Ac"},   {"AdvGlowButton6", "Image_Update", "Ac"},
    {"AdvGlowButton2", "ImageHelp", "Help"},
};

} // namespace

TForm_kamera1::TForm_kamera1(CameraContext &ctx, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_ui(std::make_unique<Ui::TForm_kamera1>())
{
    m_ui->setupUi(this);
    m_kit.applyLanguageDirection(ctx.settings.language.DilName);
    setCaptions();
    m_preview = new CameraPreview(m_ui->VideoGrabber1);

    // Positions in this list serve as device numbers, so the box must keep its order.
    const QStringList devices = ctx.deviceNames ? ctx.deviceNames() : DeviceFrameSource::deviceNames();
    m_ui->ComboBox1->addItems(devices);
    const DeviceSettings &d = ctx.settings.devices;
    // The box is preselected by stored name, with the first device as fallback. An empty list
    // leaves nothing selected.
    if (!d.KameraPort.isEmpty() && devices.contains(d.KameraPort))
        m_ui->ComboBox1->setCurrentText(d.KameraPort);
    else if (!devices.isEmpty())
        m_ui->ComboBox1->setCurrentIndex(0);
    // The stored device; a number that names no device of this computer shows the selected one.
    const int stored = d.KameraNo;
    // With two devices, a stored 1 starts device 1, while a stored 2 is not below 2 and the box's
    // index is used. With no devices that index is -1.
    startDevice(stored < devices.size() ? stored : m_ui->ComboBox1->currentIndex());

    // activated comes only from the operator's choice, never from a selection set by code, and
    // also when the same entry is picked again, which restarts that device.
    connect(m_ui->ComboBox1, &QComboBox::activated, this, &TForm_kamera1::ComboBox1Change);
    connect(m_ui->AdvGlowButton5, &QPushButton::clicked, this, &TForm_kamera1::AdvGlowButton5Click);
    connect(m_ui->AdvGlowButton4, &QPushButton::clicked, this, &TForm_kamera1::AdvGlowButton4Click);
    connect(m_ui->AdvGlowButton6, &QPushButton::clicked, this, &TForm_kamera1::AdvGlowButton6Click);
    connect(m_ui->AdvGlowButton1, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->AdvGlowButton2, &QPushButton::clicked, this, [this] {
        if (m_ctx.showHelp)
            m_ctx.showHelp(106);
    });
    connect(m_ui->CheckBox1, &QCheckBox::toggled, this, &TForm_kamera1::flipsChanged);
    connect(m_ui->CheckBox2, &QCheckBox::toggled, this, &TForm_kamera1::flipsChanged);
}

TForm_kamera1::~TForm_kamera1() = default;

void TForm_kamera1::setCaptions()
{
    // Captions follow the session's language value, button looks the language name in the
    // settings.
    ApplyCaptions(this, m_ctx.session.StrDil, LocalCameraCaptions);
    ApplyButtonLooks(this, LocalCameraLooks, m_ctx.settings.language.DilName);
}

void TForm_kamera1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The default size is applied at the first show only, so a size the operator sets later
    // survives hiding and showing.
    if (!m_sized) {
        m_sized = true;
        resize(500, 400);
    }
}

void TForm_kamera1::closeEvent(QCloseEvent *event)
{
    // Only the preview ends; device() still reports the last index.
    m_preview->stop();
    event->accept();
}

void TForm_kamera1::startDevice(int index)
{
    // Noted before the start, so device() tells which device was asked for, even if it delivers no
    // picture.
    m_device = index;
    // The context's factory receives this window; the fallback is created without a parent, and no
    // pointer to either is kept here.
    FrameSource *source = m_ctx.deviceSource ? m_ctx.deviceSource(index, this) : new DeviceFrameSource(index);
    m_preview->start(source);
}

void TForm_kamera1::flipsChanged()
{
    m_preview->setFlips({m_ui->CheckBox1->isChecked(), m_ui->CheckBox2->isChecked()});
}

void TForm_kamera1::ComboBox1Change()
{
    // Nothing is stored here: the settings keep the earlier device until AdvGlowButton5Click.
    startDevice(m_ui->ComboBox1->currentIndex());
}

void TForm_kamera1::AdvGlowButton5Click()
{
    const int index = m_ui->ComboBox1->currentIndex();
    StoreCaptureDevice(m_ctx.ini, m_ctx.secrets, m_ctx.settings, m_ui->ComboBox1->currentText(), index);
    // Starts from the number held in the settings after the store, not from the box, so the
    // preview shows what a later start would read.
    startDevice(m_ctx.settings.devices.KameraNo);
}

void TForm_kamera1::AdvGlowButton4Click()
{
    // A capture that fails leaves no snapshot: recognition then says there is no picture.
    TakeLocalSnapshot(m_preview->currentFrame(), m_ctx.fileRegD);
    m_ctx.handOver.handOver(SnapshotFile(m_ctx.fileRegD));
}

void TForm_kamera1::AdvGlowButton6Click()
{
    const QString chosen = m_ctx.choosePicture ? m_ctx.choosePicture() : QString();
    // An empty path stands for both a cancelled choice and a missing chooser. Stopping here leaves
    // the last snapshot as it was.
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return;
    // The copy is made before the hand-over, which gets the picked file's own path.
    LoadIntoSnapshot(chosen, m_ctx.fileRegD);
    m_ctx.handOver.handOver(chosen);
}

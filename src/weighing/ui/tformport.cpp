/*
 * Lets the operator set up the scale's serial port and watch what arrives on it. The controls
 * start from the stored settings, and their change handlers pass edits to m_setup, which also
 * saves them and toggles the link. The link's signals bring routed packets to Memo1, raw bytes to
 * ComTerminal1, errors to a timed label and the connection state to the button. The constructor
 * fills the framing controls before it connects them, while Timer1 fills the line settings once
 * the handlers are in place.
 */
#include "tformport.h"

#include "apppaths.h"
#include "buttonpicture.h"
#include "errorlog.h"
#include "languagedirection.h"
#include "notifier.h"
#include "scalelink.h"
#include "session.h"
#include "shellopener.h"
#include "stationsettings.h"
#include "textisolation.h"
#include "ui_tformport.h"
#include "weighingcontext.h"

#include <QCloseEvent>
#include <QDir>
#include <QScrollBar>
#include <QTimer>

const QString TFormPort::MonitorFilter = QStringLiteral("Not Defteri ( TEXT Format )|*.txt");
const QString TFormPort::NoFileNameMessage = QStringLiteral("Dosya Ismini Verilmedi\r\nKayit Edemiyor");

namespace {

QString orDesign(const QString &text, const QString &design)
{
    return text.isEmpty() ? design : text;
}

} // namespace

TFormPort::TFormPort(WeighingContext &ctx, PortWindowHooks hooks, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_hooks(std::move(hooks)), m_ui(std::make_unique<Ui::TFormPort>()),
      m_setup(ctx.settings.scalePort, ctx.scale, ctx.ini, ctx.secrets)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("FormPort"));
    // Past the limit Qt drops the oldest lines, so a saved monitor file holds the latest
    // MaxMonitorLines lines at most.
    m_ui->Memo1->setMaximumBlockCount(MaxMonitorLines);
    m_ui->ComTerminal1->setMaximumBlockCount(MaxMonitorLines);
    m_ui->ComTerminal1->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &TFormPort::Timer1Timer);
    TimerHata = new QTimer(this);
    TimerHata->setObjectName(QStringLiteral("TimerHata"));
    TimerHata->setSingleShot(true);
    TimerHata->setInterval(3000);
    // Puts back the panel title that onScaleError emptied while the error was on show.
    connect(TimerHata, &QTimer::timeout, this, [this] {
        TimerHata->stop();
        m_ui->Label_Hata->hide();
        m_ui->Panel5->setTitle(orDesign(m_ctx.session.dil(112), QStringLiteral("HABERLEŞME")));
    });

    // Creation: direction, captions and pictures, the lists, the stored frame.
    ApplyLanguageDirection();
    setCaptions();
    m_ui->Label_Hata->hide();
    const QStringList items = PortSetup::markerItems();
    m_ui->ComboBox_Bas->addItems(items);
    m_ui->ComboBox_Son->addItems(items);
    const ScalePortSettings &port = m_ctx.settings.scalePort;
    // addItems on an empty combo box selects its first item; going to -1 clears that before the
    // stored text, which need not be in the list, is set.
    m_ui->ComboBox_Bas->setCurrentIndex(-1);
    m_ui->ComboBox_Son->setCurrentIndex(-1);
    m_ui->ComboBox_Bas->setEditText(port.Seri_Bas);
    m_ui->ComboBox_Son->setEditText(port.Seri_Son);
    m_ui->RadioButton7->setChecked(port.Seri_E1);
    m_ui->RadioButton8->setChecked(!port.Seri_E1);
    m_ui->SpinEdit1->setValue(port.GeriSayim);
    showConnected(m_ctx.scale.isOpen());

    // Connected after the fields above were filled, so filling them writes nothing back into the
    // settings; from here on a change by code reaches m_setup just like one by the operator.
    connect(m_ui->AdvOfficeComboBox1, &QComboBox::currentTextChanged, this,
            [this](const QString &t) { m_setup.lineSettingChanged(PortSetup::LineSetting::Band, t); });
    connect(m_ui->AdvOfficeComboBox2, &QComboBox::currentTextChanged, this,
            [this](const QString &t) { m_setup.lineSettingChanged(PortSetup::LineSetting::Parity, t); });
    connect(m_ui->AdvOfficeComboBox3, &QComboBox::currentTextChanged, this,
            [this](const QString &t) { m_setup.lineSettingChanged(PortSetup::LineSetting::Bit, t); });
    connect(m_ui->ComboBox_Bas, &QComboBox::currentTextChanged, this,
            [this](const QString &t) { m_setup.startTextChanged(t); });
    connect(m_ui->ComboBox_Son, &QComboBox::currentTextChanged, this,
            [this](const QString &t) { m_setup.stopTextChanged(t); });
    // clicked comes from the operator, not from setChecked, so showing the stored choice doesn't
    // wipe the markers. Clearing a filled box first runs its text handler above with an empty
    // text; framingOff comes last.
    connect(m_ui->RadioButton8, &QRadioButton::clicked, this, [this] {
        if (!m_ui->RadioButton8->isChecked())
            return;
        m_ui->ComboBox_Bas->setCurrentIndex(-1);
        m_ui->ComboBox_Son->setCurrentIndex(-1);
        m_ui->ComboBox_Bas->clearEditText();
        m_ui->ComboBox_Son->clearEditText();
        m_setup.framingOff();
    });
    connect(m_ui->SpinEdit1, &QSpinBox::valueChanged, this, [this](int v) { m_setup.geriSayimChanged(v); });

    connect(m_ui->AdvGlowButton2, &QPushButton::clicked, this, &TFormPort::AdvGlowButton2Click);
    connect(m_ui->AdvGlowButton6, &QPushButton::clicked, this, &TFormPort::AdvGlowButton6Click);
    connect(m_ui->AdvGlowButton7, &QPushButton::clicked, this, &TFormPort::AdvGlowButton7Click);
    connect(m_ui->AdvGlowButton8, &QPushButton::clicked, this, &TFormPort::AdvGlowButton8Click);
    connect(m_ui->AdvGlowButton1, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->AdvGlowButton3, &QPushButton::clicked, this, [this] {
        if (m_hooks.openDeviceManager)
            m_hooks.openDeviceManager();
    });
    connect(m_ui->AdvGlowButton5, &QPushButton::clicked, this, [this] {
        if (m_hooks.showHelp)
            m_hooks.showHelp();
    });

    connect(&m_ctx.scale, &ScaleLink::packetRouted, this, &TFormPort::onPacket);
    connect(&m_ctx.scale, &ScaleLink::errorOccurred, this, &TFormPort::onScaleError);
    connect(&m_ctx.scale, &ScaleLink::bytesReceived, this, &TFormPort::onRawBytes);
    connect(&m_ctx.scale, &ScaleLink::portOpened, this, [this] { showConnected(true); });
    connect(&m_ctx.scale, &ScaleLink::portClosed, this, [this] { showConnected(false); });

    m_loading = false;
    Timer1->start();
}

TFormPort::~TFormPort()
{
    m_ctx.session.TartiSetup = false;
    // The controls are destroyed after this part of the window: their last signals must not
    // reach the handlers of a window that is already gone.
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
    // The link comes from the context, not from this window's children, so the loop above doesn't
    // cover it; a packet or a port signal must not reach handlers that use m_ui once it is gone.
    m_ctx.scale.disconnect(this);
}

void TFormPort::setCaptions()
{
    const Session &s = m_ctx.session;
    const QString &dil = m_ctx.settings.language.DilName;
    // An empty text must stay empty: with " : " added it would no longer look missing, and
    // orDesign would show a bare colon instead of the design caption.
    const auto colon = [](const QString &text) {
        return text.isEmpty() ? text : text + QStringLiteral(" : ");
    };
    m_ui->GroupBox4->setTitle(orDesign(s.dil(110), QStringLiteral("Karakter Kullan")));
    m_ui->RadioButton7->setText(orDesign(s.dil(108), QStringLiteral("EVET")));
    m_ui->RadioButton8->setText(orDesign(s.dil(109), QStringLiteral("HAYIR")));
    m_ui->Label9->setText(orDesign(colon(s.dil({131, 130})), QStringLiteral("Başlangıç Karakter :")));
    m_ui->Label10->setText(orDesign(colon(s.dil({129, 130})), QStringLiteral("Bitiş Karakter :")));
    m_ui->Panel5->setTitle(orDesign(s.dil(112), QStringLiteral("HABERLEŞME")));
    m_ui->AdvGlowButton6->setText(orDesign(s.dil(113), QStringLiteral("BAĞLAN")));
    m_ui->Label11->setText(orDesign(colon(s.dil(121)), QStringLiteral("Geri Sayı :")));
    // The & is added only to a text that exists; put in front of an empty one it would hide the
    // gap from orDesign and leave a button without a caption.
    m_ui->AdvGlowButton5->setText(s.dil(4).isEmpty() ? QStringLiteral("&Yardım")
                                                     : QStringLiteral("&") + s.dil(4));
    m_ui->AdvGlowButton1->setText(orDesign(s.dil(5), QStringLiteral("&Kapat")));
    m_ui->AdvGlowButton2->setText(orDesign(s.dil(20), QStringLiteral("Kayıt")));
    m_ui->AdvGlowButton3->setText(orDesign(s.dil(114), QStringLiteral("Aygıt Yöneticisi")));

    const auto picture = [](const char *name) { return ButtonPicture::named(QLatin1String(name)); };
    SetButtonPicture(picture("imgKapat"), m_ui->AdvGlowButton1);
    SetButtonHint(picture("imgVaz"), m_ui->AdvGlowButton1, QStringLiteral("k"), false, dil);
    SetButtonPicture(picture("imgSave"), m_ui->AdvGlowButton2);
    SetButtonHint(picture("imgSave"), m_ui->AdvGlowButton2, QStringLiteral("s"), false, dil);
    SetButtonPicture(picture("ImageHelp"), m_ui->AdvGlowButton5);
    SetButtonHint(picture("ImageHelp"), m_ui->AdvGlowButton5, QStringLiteral("Help"), false, dil);
    SetButtonPicture(picture("Image_Port"), m_ui->AdvGlowButton3);
    SetButtonHint(picture("Image_Port"), m_ui->AdvGlowButton3, QStringLiteral("Help"), false,
                  QStringLiteral("TR"));
    SetButtonPicture(picture("imgSave"), m_ui->AdvGlowButton7);
    SetButtonHint(picture("imgSave"), m_ui->AdvGlowButton7, QStringLiteral("S"), false, dil);
    SetButtonPicture(picture("ImageSil"), m_ui->AdvGlowButton8);
    SetButtonHint(picture("ImageSil_k"), m_ui->AdvGlowButton8, QStringLiteral("Sil"), false, dil);
    SetButtonPicture(picture("Image_C1"), m_ui->AdvGlowButton6);
    SetButtonHint(picture("Image_C1"), m_ui->AdvGlowButton6, QStringLiteral("BAGLAN"), false, dil);
}

// The leading :: picks the free function, which this method's own name would hide. The error label
// is centred afterwards, so that its alignment holds whatever the direction call set.
void TFormPort::ApplyLanguageDirection()
{
    ::ApplyLanguageDirection(this, m_ctx.settings.language.DilName);
    m_ui->Label_Hata->setAlignment(Qt::AlignCenter);
}

void TFormPort::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Read anew at each showing, so a port plugged in since the last one can turn up; the choice
    // goes back to the stored port.
    listPorts();
}

void TFormPort::listPorts()
{
    // Without the hook only the stored name is there to go on. ComComboBox1 has no change handler
    // here, so refilling it leaves the settings alone; its text counts when save reads it.
    const QString &stored = m_ctx.settings.scalePort.Commport;
    const QStringList available = m_hooks.availablePorts ? m_hooks.availablePorts() : QStringList();
    const QStringList ports = PortSetup::portList(available, stored);
    m_ui->ComComboBox1->clear();
    m_ui->ComComboBox1->addItems(ports);
    m_ui->ComComboBox1->setCurrentIndex(PortSetup::portIndex(ports, stored));
}

void TFormPort::Timer1Timer()
{
    Timer1->stop();
    const ScalePortSettings &port = m_ctx.settings.scalePort;
    // Copies first: each assignment writes its field back through the change handler.
    const QString band = port.CommportBand;
    const QString parity = port.CommportParity;
    const QString bits = port.CommportBit;
    m_ui->AdvOfficeComboBox1->setCurrentText(band);
    m_ui->AdvOfficeComboBox2->setCurrentText(parity);
    m_ui->AdvOfficeComboBox3->setCurrentText(bits);
}

void TFormPort::AdvGlowButton2Click()
{
    const bool stored = m_setup.save(m_ui->ComComboBox1->currentText(), m_ui->ComboBox_Bas->currentText(),
                                     m_ui->ComboBox_Son->currentText(), m_ui->RadioButton7->isChecked(),
                                     m_ui->SpinEdit1->value());
    // The port's settings hold for this run; the file keeps the old ones, and the operator is told.
    if (!stored)
        m_ctx.notifier.error(QStringLiteral("HATA"), QStringLiteral("Ayar dosyası yazılamadı"), 20);
    if (m_hooks.setPortMenuCaption)
        m_hooks.setPortMenuCaption(m_ctx.settings.scalePort.Commport);
}

void TFormPort::AdvGlowButton6Click()
{
    // The state is read before toggling, since the toggle may change it. Picture and tooltip are
    // set here, while the button's text follows the link's portOpened and portClosed signals
    // through showConnected.
    if (m_ctx.scale.isOpen()) {
        m_setup.toggleConnection();
        SetButtonPicture(ButtonPicture::named(QStringLiteral("Image_C1")), m_ui->AdvGlowButton6);
        m_ui->AdvGlowButton6->setToolTip(QStringLiteral("BAGLAN"));
        return;
    }
    SetButtonPicture(ButtonPicture::named(QStringLiteral("Image_C2")), m_ui->AdvGlowButton6);
    m_ui->AdvGlowButton6->setToolTip(QStringLiteral("KOP"));
    if (m_ctx.setStatusText)
        m_ctx.setStatusText(StatusPanel::ScalePort, IsolateLeftToRight(m_ctx.settings.scalePort.Commport));
    if (m_hooks.setPanelImage)
        m_hooks.setPanelImage(13, 33);
    m_setup.toggleConnection();
}

void TFormPort::AdvGlowButton7Click()
{
    if (!m_hooks.chooseSaveFile)
        return;
    const QString chosen =
        m_hooks.chooseSaveFile(m_ctx.paths.FileRegD + QStringLiteral("/Temp"), MonitorFilter);
    // A null string means the dialog was cancelled and ends quietly; an empty but non-null one
    // goes on to monitorFileName, whose refusal brings the message.
    if (chosen.isNull())
        return; // cancelled
    const std::optional<QString> path = PortSetup::monitorFileName(chosen);
    if (!path) {
        if (m_hooks.showMessage)
            m_hooks.showMessage(NoFileNameMessage);
        return;
    }
    QString error;
    // toPlainText parts its lines with \n, so each monitor line becomes one list item; an empty
    // monitor still gives a list with one empty line.
    if (!PortSetup::saveMonitor(*path, m_ui->Memo1->toPlainText().split(u'\n'), &error)) {
        // The reason (a full disk, no right to write) names the file.
        m_ctx.log.WriteErrorLog(QStringLiteral("Dosya yazilamadi: ") + error);
        m_ctx.notifier.error(QStringLiteral("HATA"), QStringLiteral("Dosya yazılamadı: ") + error, 20);
        return;
    }
    if (m_hooks.opener)
        m_hooks.opener->openFile(*path);
}

void TFormPort::AdvGlowButton8Click()
{
    m_ui->Memo1->clear();
}

void TFormPort::onPacket(const ScalePacketRoute &route)
{
    if (route.target != ScaleTarget::PortWindow)
        return;
    m_ui->Memo1->appendPlainText(route.text);
}

void TFormPort::onScaleError(const ScaleLinkError &error)
{
    if (error.route.target != ScaleTarget::PortWindow)
        return;
    m_ui->Panel5->setTitle(QString());
    m_ui->Label_Hata->setText(error.message);
    m_ui->Label_Hata->show();
    // A duration of 0 or less gives 3000 ms. Starting a running timer restarts it, so a second
    // error 2 seconds into the first still gets its full time.
    TimerHata->start(error.route.durationMs > 0 ? error.route.durationMs : 3000);
}

void TFormPort::onRawBytes(const QByteArray &bytes)
{
    // A terminal without emulation: the characters as they come, control codes left out.
    QString text;
    for (const char c : bytes) {
        // Where char is signed, a byte such as 0xB0 would be negative and fail the test for 32 and
        // up; as unsigned it is 176 and is kept.
        const auto u = static_cast<unsigned char>(c);
        // The bytes 02 31 32 0D 0A give "12" and a line break: 02 and 0D are dropped, 0A is the
        // \n.
        if (u == '\n' || u >= 32)
            text += QChar(u);
    }
    QPlainTextEdit *view = m_ui->ComTerminal1;
    // A cursor of its own leaves the view's selection alone. insertText carries on at the end of
    // the last line, so a line that arrives in two pieces stays whole, which appendPlainText would
    // split.
    QTextCursor cursor(view->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
}

// The caption names what the next click does, so an open port shows the text for cutting the
// connection.
void TFormPort::showConnected(bool open)
{
    const Session &s = m_ctx.session;
    m_ui->AdvGlowButton6->setText(open ? orDesign(s.dil(132), QStringLiteral("BAĞLANTIYI KES"))
                                       : orDesign(s.dil(113), QStringLiteral("BAĞLAN")));
}

void TFormPort::closeEvent(QCloseEvent *event)
{
    // A window can get more than one close event; the flag lets the hook and the port's closing
    // run once.
    if (!m_closed) {
        m_closed = true;
        if (m_hooks.PortBak)
            m_hooks.PortBak();
        // The port stays open while a weighing window is open; without the hook none is taken to
        // be open, and the link is closed.
        if (!(m_hooks.weighingWindowOpen && m_hooks.weighingWindowOpen()))
            m_ctx.scale.close();
    }
    event->accept();
}

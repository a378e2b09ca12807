/*
 * Keeps one current weight, `m_weight`, fed by the scale, the manual weight dialog or the axle
 * window, and stores it with the form's texts when the operator saves. The constructor wires the
 * buttons, the camera and the scale callbacks; a delayed loader then fills the lists and opens the
 * port as its last step. Scale packets arrive through `onPacket` and reach the display through
 * `showWeight`. Saving, printing, manual entry and axle weighing all go through `runCommand`, so
 * packets may keep arriving while a dialog is open but a second command may not start.
 * `KayitIslem` works on a copy of the weight and texts, and closing waits for a running command
 * before the port is closed.
 */
#include "tg1dlg.h"
#include "ui_tg1dlg.h"

#include "apppaths.h"
#include "buttonpicture.h"
#include "database.h"
#include "entryticket.h"
#include "errorpanel.h"
#include "languagecodes.h"
#include "listhelpers.h"
#include "manualweightdlg.h"
#include "messagedialogs.h"
#include "mirrorsender.h"
#include "notifier.h"
#include "picklists.h"
#include "programtexts.h"
#include "scalelink.h"
#include "session.h"
#include "sharedcombomodel.h"
#include "stationsettings.h"
#include "textisolation.h"
#include "tformax3.h"
#include "ticketoutput.h"
#include "weighingcamera.h"
#include "weighingcontext.h"
#include "weighingticketsettings.h"
#include "weighingwidgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QStringListModel>
#include <QTimer>

const QString TG1Dlg::EmptyPlateMessage = QStringLiteral("Plaka Numarasini Girmelisiniz.");

namespace {

// Widgets are matched by object name as plain strings, so a rename in the form file has to be
// repeated here; the compiler does not notice a mismatch. `Label1` and the first heading of
// `Grid1` use the same text numbers, {192, 18}, and are kept equal by hand.
const Caption Captions[] = {
    {"AdvGlowButton2", {77}, "&Başlat"},
    {"Label_IlkTartim", {12}, "Tartım :", CaptionForm::Colon},
    {"AdvGlowButton8", {5}, "&KAPAT"},
    {"AdvGlowButton1", {20}, "K&AYIT"},
    {"AdvGlowButton3", {138, 10, 93}, "&FİŞ ve KAYDET"},
    {"Label1", {192, 18}, "Plaka no :", CaptionForm::Colon},
    {"Label3", {17, 140}, "Müşteri Adı:", CaptionForm::Colon},
    {"Label4", {167, 16}, "Mal Cinsi :", CaptionForm::Colon},
    {"Label2", {159}, "K.Memuru :", CaptionForm::Colon},
    {"Label5", {184, 140}, "Şoför Adı :", CaptionForm::Colon},
    {"Label7", {149, 145}, "Geldiği Yer :", CaptionForm::Colon},
    {"Label8", {148, 18}, "İrsaliye No:", CaptionForm::Colon},
    {"Label9", {138, 18}, "Fiş no:", CaptionForm::Colon},
    {"AdvGlowButton6", {23}, "Kamera"},
    {"MABox3", {14, 20}, "Sabit Dara Kayıt"},
    {"AdvGlowButton4", {4}, "&Yardım", CaptionForm::Help},
};

const ButtonLook Looks[] = {
    {"AdvGlowButton2", "imgDingil"},
    {"AdvGlowButton1", "imgSave", "S"},
    {"AdvGlowButton3", "imgFis", "Print", "imgPrint"},
    {"AdvGlowButton6", "img_K", "BUL"},
    {"AdvGlowButton8", "imgKapat", "K", "imgVaz"},
    {"AdvGlowButton9", "imgSave", "S"},
    {"AdvGlowButton4", "ImageHelp", "Help"},
};

} // namespace

// The context is held by reference and is still written to in the destructor, so it must outlive
// the window.
TG1Dlg::TG1Dlg(WeighingContext &ctx, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TG1Dlg>()), m_ctx(ctx), m_kit(this)
{
    m_ui->setupUi(this);
    LimitInputsToColumns(this, QStringLiteral("G1IndexData"), m_ctx.db.kind(),
                         {{"GelenComboBox", "GeYer"}, {"Edit_MAd", "Firma"}});

    // Creation, in order: direction, captions and pictures, the controls the settings show.
    const StationSettings &s = m_ctx.settings;
    m_kit.applyLanguageDirection(s.language.DilName);
    applyCaptions();
    const bool rtl = IsRightToLeftLanguage(s.language.DilName);
    // The form holds two unit labels and exactly one is visible: `Label6` for right-to-left
    // languages, `Label10` for the others. `Label6` takes its text from `Label10`, so the unit is
    // edited in one place.
    m_ui->Label6->setVisible(rtl);
    m_ui->Label10->setVisible(!rtl);
    // The unit reads "Kg." in its own order beside a right-to-left weight.
    if (rtl)
        m_ui->Label6->setText(QString(15, u' ') + IsolateLeftToRight(m_ui->Label10->text()) +
                              QString(8, u' '));
    if (rtl)
        m_ui->Label_IlkTartim->setLayoutDirection(Qt::RightToLeft);
    else
        m_ui->ilkTart->setAlignment(Qt::AlignRight | Qt::AlignVCenter); // as the indicator shows it
    m_ui->AdvGlowButton2->setVisible(s.behaviour.TSistem);
    m_ui->AdvGlowButton5->setVisible(s.behaviour.BagKontrol);
    m_ui->Image_Kayit->setPixmap(ButtonPicture::named(QStringLiteral("imgSave")).icon().pixmap(40, 40));
    m_ui->ilkTart->setToolTip(EntryForm::weightHint(s));
    // The double-click that starts manual entry is caught in `eventFilter`; without this line
    // `ilkTartDblClick` would not be reached from the mouse.
    m_ui->ilkTart->installEventFilter(this);
    // The ticket number the next save will use (the counter holds the last one issued).
    m_ui->FisLabel->setText(QString::number(s.counters.GFisNo + 1));
    // These two boxes share the models of the context's pick lists, which is why the loader fills
    // the other boxes but not these.
    ShareComboModel(m_ui->MemurBox, m_ctx.pickLists.model(PickList::Officers));
    ShareComboModel(m_ui->SoferBox, m_ctx.pickLists.model(PickList::Drivers));
    if (m_ctx.session.StaffKul == 0)
        m_ui->MemurBox->setEditText(m_ctx.session.LoggedUserName);

    EntrySave::Prompts prompts;
    // Yes (nothing saved) is the default: Enter must never store 0 kg.
    prompts.cancelZeroWeight = [this] {
        return QMessageBox::question(this, QStringLiteral("Onay"), EntrySave::ZeroWeightQuestion,
                                     QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::Yes) == QMessageBox::Yes;
    };
    prompts.confirmOverwrite = [this] { return ConfirmEvetVazgec(EntrySave::OverwriteQuestion, this); };
    // The prompts capture this window, so the object that holds them is owned by the window and
    // goes with it.
    m_save = std::make_unique<EntrySave>(m_ctx.db, m_ctx.settings, m_ctx.ini, m_ctx.copies, &m_ctx.log,
                                         std::move(prompts));

    m_errors = new ErrorPanel(m_ui->Panel19);
    // One start gives one `Timer2Timer` call. The interval is the save's own block time, so the
    // buttons and `EntrySave` use the same length.
    m_saveBlock = AddOneShotTimer(this, "Timer2", EntrySave::BlockMs, [this] { Timer2Timer(); });
    // Never early: the buttons come back only when the save no longer blocks.
    m_saveBlock->setTimerType(Qt::PreciseTimer);
    // The gate is given the same two buttons that `startSaveBlock` turns off. A further save
    // button has to be added here, in `startSaveBlock` and in `Timer2Timer`.
    m_gate = std::make_unique<CommandGate>(
        this, QList<QAbstractButton *>{m_ui->AdvGlowButton1, m_ui->AdvGlowButton3});
    connect(m_ui->AdvGlowButton1, &QPushButton::clicked, this, &TG1Dlg::AdvGlowButton1Click);
    connect(m_ui->AdvGlowButton3, &QPushButton::clicked, this, &TG1Dlg::AdvGlowButton3Click);
    connect(m_ui->AdvGlowButton2, &QPushButton::clicked, this, &TG1Dlg::AdvGlowButton2Click);
    connect(m_ui->AdvGlowButton8, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->AdvGlowButton6, &QPushButton::clicked, this, &TG1Dlg::AdvGlowButton6Click);
    connect(m_ui->AdvGlowButton9, &QPushButton::clicked, this, &TG1Dlg::AdvGlowButton9Click);
    ConnectHelpButton(m_ui->AdvGlowButton4, m_ctx, 102);
    WeighingCamera::Setup cameraSetup;
    cameraSetup.kind = PhotoKind::Entry;
    cameraSetup.fileRegD = m_ctx.paths.FileRegD;
    // Read at each call and not copied here, because every save that takes a number moves the
    // counter on.
    cameraSetup.lastTicketNumber = [this] { return m_ctx.settings.counters.GFisNo; };
    cameraSetup.controls = {m_ui->Image_Araba, m_ui->Image_Plaka, nullptr};
    cameraSetup.setPlate = [this](const QString &plate) { m_ui->ComboBox_Plaka->setEditText(plate); };
    m_camera = new WeighingCamera(this, std::move(cameraSetup));
    m_camera->setNotifier(&m_ctx.notifier);
    m_camera->setCameras(m_ctx.cameras);
    // The callbacks are connected before the loader opens the port, so the first packet already
    // finds its receiver.
    ConnectScale(
        this, m_ctx.scale, ScaleTarget::EntryWindow, m_errors,
        [this](const ScalePacketRoute &r) { onPacket(r); },
        [this](bool current) { showReadingCurrent(current); });
    m_kit.deferLoading(200, [this] { Timer1Timer(); });
}

TG1Dlg::~TG1Dlg()
{
    // Covers a window destroyed without a close event; after a normal close the flag is already
    // false and this changes nothing.
    m_ctx.session.EntryDialogOpen = false;
}

void TG1Dlg::Button1Click()
{
    m_camera->Button1Click();
}

void TG1Dlg::AdvGlowButton6Click()
{
    m_camera->cameraButtonClick();
}

void TG1Dlg::AdvGlowButton9Click()
{
    m_camera->photoButtonClick();
}

void TG1Dlg::applyCaptions()
{
    ApplyCaptions(this, m_ctx.session.StrDil, Captions);
    ApplyButtonLooks(this, Looks, m_ctx.settings.language.DilName);
    const Session &s = m_ctx.session;
    // The seven headings follow the order of `cells` in `fillGrid`: plate, customer, date, time,
    // product, weight, origin. Moving a column means changing both places, and also the column
    // number 5 that is aligned right there.
    m_ui->Grid1->setHorizontalHeaderLabels({s.dil({192, 18}), s.dil(139), s.dil({53, 22}), s.dil({53, 120}),
                                            s.dil({167, 16}), s.dil({185, 12}), s.dil({149, 145})});
    // Captions from the language table may mark the same letter twice: one command per letter.
    ApplyUniqueAccelerators(this);
}

void TG1Dlg::Timer1Timer()
{
    // The plate box is emptied here because the steps below only add plates it lacks. With "34 AB
    // 1" inside and fixed tares for "34 AB 1" and "06 CD 2", it ends with two entries, the vehicle
    // inside first.
    m_ui->ComboBox_Plaka->clear();
    const StationSettings &s = m_ctx.settings;

    // A list that cannot be read (logged) ends the loader: the port stays closed.
    if (!loadVehiclesInside())
        return;
    EntryLists lists(m_ctx.db, s.identity.KantarNo);
    if (EntryForm::fixedTareOffered(s)) {
        const std::optional<QStringList> plates = lists.fixedTarePlates();
        if (!plates)
            return;
        ComboReplaceItems(m_ui->ComboBox_Plaka,
                          EntryForm::withMissing(ComboItems(m_ui->ComboBox_Plaka), *plates));
        m_ui->MABox3->show();
    } else {
        m_ui->MABox3->hide();
    }
    // An empty optional means the list could not be read and stops the loader before the port
    // opens. A list that was read but has no entries is a valid result and lets the loader go on.
    const std::optional<QStringList> products = lists.products();
    if (!products)
        return;
    ComboReplaceItems(m_ui->MalCinsiBox, *products);
    const std::optional<QStringList> customers = lists.customers();
    if (!customers)
        return;
    ComboReplaceItems(m_ui->Edit_MAd, *customers);

    const DeviceSettings &d = s.devices;
    // A camera of either kind takes precedence over the RFID reader. With only `RFID_Var` set, the
    // panel shows one button, renamed "PLAKA OKU", and the photo button stays hidden; with none of
    // the three set the whole panel is hidden.
    m_ui->Panel_Kamera->setVisible(d.KameraVar || d.Ip_Kamera || d.RFID_Var);
    if (d.KameraVar || d.Ip_Kamera) {
        m_ui->AdvGlowButton6->show();
    } else if (d.RFID_Var) {
        m_ui->AdvGlowButton6->setText(QStringLiteral("PLAKA OKU"));
        m_ui->AdvGlowButton6->show();
    } else {
        m_ui->AdvGlowButton6->hide();
    }
    m_ui->AdvGlowButton9->setVisible(d.KameraVar || d.Ip_Kamera);
    m_ui->SiraNoBox->setVisible(EntryForm::waybillVisible(s));
    m_ui->Label8->setVisible(EntryForm::waybillVisible(s));

    // The port opens once the window is ready; `Olmasin` covers the first 100 ms after it.
    OpenScaleForWindow(m_ctx);
    // The lambda holds the session and the timer is tied to the scale, not to this window. A
    // window closed within the 100 ms therefore cannot leave `Olmasin` set, and the lambda touches
    // nothing that belongs to the window.
    Session *session = &m_ctx.session;
    QTimer::singleShot(100, &m_ctx.scale, [session] { session->Olmasin = false; });
    m_ui->ComboBox_Plaka->setFocus();
}

bool TG1Dlg::loadVehiclesInside()
{
    // Emptied before the query, so a failed read leaves no rows that look current. The loader
    // stops on false; `KayitIslem` ignores the result, because by then the save itself has
    // succeeded.
    m_ui->Grid1->setRowCount(0);
    EntryLists lists(m_ctx.db, m_ctx.settings.identity.KantarNo);
    const std::optional<QList<InsideVehicle>> vehicles = lists.vehiclesInside();
    if (!vehicles)
        return false;
    fillGrid(*vehicles);
    // Plates are added and never taken out here, so plates from the fixed tare list survive the
    // reload after a save.
    ComboReplaceItems(m_ui->ComboBox_Plaka, EntryForm::withMissing(ComboItems(m_ui->ComboBox_Plaka),
                                                                   EntryLists::platesOf(*vehicles)));
    // The origins' list, then the origins of the vehicles inside that it lacks.
    ComboReplaceItems(m_ui->GelenComboBox,
                      EntryForm::withMissing(m_ctx.pickLists.model(PickList::Origins)->stringList(),
                                             EntryLists::originsOf(*vehicles)));
    return true;
}

void TG1Dlg::fillGrid(const QList<InsideVehicle> &vehicles)
{
    QTableWidget *grid = m_ui->Grid1;
    // The rows must exist before the cells are set, because `QTableWidget` does not accept an item
    // outside its current size.
    grid->setRowCount(int(vehicles.size()));
    // The count follows the list, also after a save has added or rewritten a vehicle.
    m_ui->Panel4->setText(m_ctx.session.dil(9) + QStringLiteral(" = ") + QString::number(vehicles.size()));
    const QColor yellow(255, 255, 190);
    const bool rtl = IsRightToLeftLanguage(m_ctx.settings.language.DilName);
    for (int r = 0; r < vehicles.size(); ++r) {
        const InsideVehicle &v = vehicles[r];
        const QStringList cells{v.plate, v.customer, v.entryDate, v.entryTime, v.product, v.weight, v.origin};
        for (int c = 0; c < cells.size(); ++c) {
            // Right to left, each cell takes the direction of its own first letter, so a Latin
            // plate such as "34 AB 1" is not turned around.
            auto *item = new QTableWidgetItem(rtl ? QChar(0x2068) + cells[c] + QChar(0x2069) : cells[c]);
            item->setBackground(yellow);
            if (c == 5)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes it when the rows are cleared or
            // replaced.
            grid->setItem(r, c, item);
        }
    }
}

EntryFields TG1Dlg::fields() const
{
    EntryFields f;
    f.plate = m_ui->ComboBox_Plaka->currentText();
    f.driver = m_ui->SoferBox->currentText();
    f.officer = m_ui->MemurBox->currentText();
    // When the waybill box is hidden its text is not used, so nothing the operator cannot see is
    // stored.
    f.waybill = EntryForm::waybillVisible(m_ctx.settings) ? m_ui->SiraNoBox->text() : QString();
    f.origin = m_ui->GelenComboBox->currentText();
    f.customer = m_ui->Edit_MAd->currentText();
    f.product = m_ui->MalCinsiBox->currentText();
    f.fixedTareTicked = m_ui->MABox3->isChecked();
    return f;
}

void TG1Dlg::showWeight(const EntryWeight &weight, const QColor &colour)
{
    // `m_weight` is assigned only here, which keeps the stored number and the shown text together.
    // An invalid colour means that the present colour stays.
    m_weight = weight;
    m_ui->ilkTart->setText(weight.shown);
    if (colour.isValid())
        SetTextColour(m_ui->ilkTart, colour);
}

void TG1Dlg::onPacket(const ScalePacketRoute &route)
{
    if (!route.reading)
        return;
    // The open axle window gets each reading, even one that the check below keeps off the main
    // display.
    if (m_axle)
        m_axle->showReading(route.text, route.reading->value);
    // `m_live` decides whether the reading may replace what is shown. It is also told whether the
    // present weight came from the scale, so that a typed or axle weight can be treated
    // differently from a live one.
    if (!m_live.takes(route.reading->value, m_weight.source == EntryWeight::Source::Scale))
        return;
    EntryWeight w;
    w.shown = route.text;
    w.negative = route.reading->negative;
    w.value = route.reading->value;
    w.source = EntryWeight::Source::Scale;
    showWeight(w, QColor(route.colour));
}

void TG1Dlg::showReadingCurrent(bool current)
{
    // A weight the scale no longer confirms shows no digits, so nobody reads it as the truck's.
    if (current || m_weight.source != EntryWeight::Source::Scale)
        return;
    // Only the text changes; `m_weight` keeps its last number, so code that uses the number has to
    // ask whether the reading is current, as `shownWeightValue` and `KayitIslem` do. When the
    // reading becomes current again this method does nothing: the digits return with the next
    // packet that `onPacket` accepts.
    m_ui->ilkTart->setText(LiveWeight::NotCurrentText);
    SetTextColour(m_ui->ilkTart, QColor(Qt::gray));
}

// The manual weight dialog receives this as its starting value. A typed or axle weight does not
// depend on the scale and is offered as it stands.
std::optional<double> TG1Dlg::shownWeightValue() const
{
    // A scale weight no longer current shows no digits, and offers none.
    if (m_weight.source == EntryWeight::Source::Scale &&
        !m_ctx.scale.isReadingCurrentFor(ScaleTarget::EntryWindow))
        return std::nullopt;
    return m_weight.value;
}

void TG1Dlg::ilkTartDblClick()
{
    if (!EntryForm::manualEntryAllowed(m_ctx.settings))
        return;
    runCommand([this] {
        const std::optional<TTartiDlg::Result> typed =
            TTartiDlg::askWeight(shownWeightValue(), m_ctx.settings.behaviour.TonliSayi, m_ctx.session.StrDil,
                                 m_ctx.settings.language.DilName, this, &m_ctx.session.Pass);
        // A cancelled dialog returns no value, and the weight, its source and its text stay as
        // they were.
        if (!typed)
            return;
        // The colour stays as it is: only the text and its number change.
        showWeight(EntryForm::typedWeight(typed->shown, typed->value, EntryWeight::Source::Manual), QColor());
    });
}

void TG1Dlg::AdvGlowButton2Click()
{
    m_ctx.session.Pass = false;
    const StationBehaviour &b = m_ctx.settings.behaviour;
    // Checked before the axle window is built, so a setting with an unusable axle count ends in a
    // message and leaves the weight untouched.
    if (!AxleReadings(b.DingSay).validAxleCount()) {
        ShowPlainMessage(TFormAx3::NoAxlesMessage, this);
        return;
    }
    runCommand([this, &b] {
        TFormAx3 dlg(m_ctx.session.StrDil, m_ctx.settings.language.DilName, b, this);
        // `exec` runs its own event loop, so packets still reach `onPacket` while the dialog is
        // open, and this pointer is how they get to it.
        m_axle = &dlg;
        // Gives the dialog the weight already on display, so it need not wait for the next packet.
        // A typed or earlier axle weight is not passed on, because it is not a reading of the
        // scale.
        if (m_weight.source == EntryWeight::Source::Scale)
            dlg.showReading(m_weight.shown, m_weight.value);
        dlg.exec();
        m_axle = nullptr;
        // With the source set to `Axle`, a scale that stops confirming its reading no longer
        // blanks this weight, and the check for a current reading in `shownWeightValue` does not
        // apply to it.
        showWeight(EntryForm::typedWeight(dlg.resultText(), dlg.resultValue(), EntryWeight::Source::Axle),
                   QColor(Qt::green)); // clLime
    });
}

bool TG1Dlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->ilkTart && event->type() == QEvent::MouseButtonDblClick) {
        ilkTartDblClick();
        // True ends the event here, so the field's own double-click handling does not run as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool TG1Dlg::plateGiven()
{
    // Spaces alone count as no plate: "   " is refused. The trimmed text serves only this test,
    // and `fields` passes the plate on as typed.
    if (!m_ui->ComboBox_Plaka->currentText().trimmed().isEmpty())
        return true;
    ShowPlainMessage(EmptyPlateMessage, this);
    return false;
}

void TG1Dlg::startSaveBlock()
{
    // Started only by `KayitIslem`, when a save has just begun its block. The picture stays
    // visible for as long as the buttons are held off.
    m_saveBlock->start();
    m_ui->Image_Kayit->show();
    m_ui->AdvGlowButton1->setEnabled(false);
    m_ui->AdvGlowButton3->setEnabled(false);
}

void TG1Dlg::Timer2Timer()
{
    m_ui->Image_Kayit->hide();
    // Whichever ends last, the block time or the running command, gives the buttons back. With a
    // question still open when the timer fires, the gate does it later; with the timer still
    // active when the command ends, this method does.
    if (m_gate->running())
        return; // a command still runs: its end gives the buttons back
    m_ui->AdvGlowButton1->setEnabled(true);
    m_ui->AdvGlowButton3->setEnabled(true);
}

// The result is true only for `SaveOutcome::Saved`, and the printing command relies on that. The
// caller checks the plate first with `plateGiven`, although an empty plate reported by the save is
// handled too.
bool TG1Dlg::KayitIslem()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The weight and the texts are read once, here: packets arriving during the questions do
    // not change what is stored.
    const EntryFields f = fields();
    const EntryWeight weight = m_weight;
    // A scale weight that is no longer current is refused before `m_save` is called, so no ticket
    // number is used and `m_lastSave` still holds the previous result.
    if (!LiveWeight::mayStore(weight.source == EntryWeight::Source::Scale,
                              m_ctx.scale.isReadingCurrentFor(ScaleTarget::EntryWindow))) {
        QApplication::restoreOverrideCursor();
        ShowPlainMessage(LiveWeight::StaleMessage, this);
        return false;
    }
    // Taken before the call so that only the save that begins a block starts the timer. A call
    // made while a block is already running must not extend the time the buttons are off.
    const bool wasBlocked = m_save->isBlocked();
    m_lastSave = m_save->KayitIslem(EntryForm::saveInput(f, weight, m_ctx.settings));
    QApplication::restoreOverrideCursor();
    if (!wasBlocked && m_save->isBlocked())
        startSaveBlock();

    const EntryResult &r = m_lastSave;
    // Handled before the outcome is looked at, so the display follows the number even when the
    // save then ends in an error. With ticket 41 issued, the status panel shows 41 and the form
    // shows 42, the next one.
    if (r.ticketNo > 0) {
        m_ui->FisLabel->setText(QString::number(r.ticketNo + 1));
        if (m_ctx.setStatusText)
            m_ctx.setStatusText(StatusPanel::EntryTicketNo, QString::number(r.ticketNo));
        if (EntryForm::waybillVisible(m_ctx.settings))
            m_ui->SiraNoBox->setText(r.waybill);
    }
    // Only `Saved` leaves the switch by `break`; every other outcome returns false. An outcome
    // without its own case ends without a message, so a new one that the operator should hear
    // about needs a case here.
    switch (r.outcome) {
    case SaveOutcome::Saved:
        break;
    case SaveOutcome::OverwriteDeclined:
        QMessageBox::information(this, messageDialogTitle(MsgDlgType::Information, true), r.message);
        return false;
    case SaveOutcome::EmptyPlate:
        ShowPlainMessage(EmptyPlateMessage, this);
        return false;
    case SaveOutcome::TooLong:
        ShowPlainMessage(r.message, this);
        return false;
    case SaveOutcome::CountersNotStored:
    case SaveOutcome::Failed:
        m_ctx.notifier.error(QStringLiteral("ONEMLI HATA"), r.message);
        return false;
    default:
        return false;
    }

    // The save is confirmed with the number it stored.
    const QString dil = m_ctx.settings.language.DilName;
    m_ctx.notifier.success(ProgramTextFor(ProgramText::SavedTitle, dil),
                           ProgramTextFor(ProgramText::EntrySaved, dil).arg(r.ticket));
    // A failed mirror copy is reported but does not turn the save into a failure: the method still
    // returns true and the ticket is still printed.
    if (r.mirror.attempted && !r.mirror.ok)
        m_ctx.notifier.error(QStringLiteral("MYSQL"), r.mirror.message);
    loadVehiclesInside();
    m_ui->ComboBox_Plaka->setFocus();
    return true;
}

// The function passed along with the command tells the gate whether the buttons must stay off when
// the command ends; if so, `Timer2Timer` gives them back.
void TG1Dlg::runCommand(const std::function<void()> &command)
{
    // A save keeps its buttons off for its block time after it has ended.
    m_gate->run(command, [this] { return m_saveBlock->isActive(); });
}

void TG1Dlg::AdvGlowButton1Click()
{
    runCommand([this] {
        if (plateGiven())
            KayitIslem();
    });
}

void TG1Dlg::AdvGlowButton3Click()
{
    runCommand([this] {
        if (!plateGiven())
            return;
        // Copied before the save, because `KayitIslem` may rewrite the waybill box and reload the
        // lists, and packets may change `m_weight` while it asks a question. The ticket must carry
        // the values that were stored.
        const EntryFields f = fields();
        const EntryWeight weight = m_weight;
        if (!KayitIslem())
            return;
        // Runs only after a successful save. A failed print is reported, yet the plate is cleared
        // all the same, because the vehicle is already recorded.
        m_lastPrint = printEntryTicket(f, weight);
        if (!m_lastPrint.ok)
            m_ctx.notifier.error(QStringLiteral("HATA"), m_lastPrint.error);
        m_ui->ComboBox_Plaka->setFocus();
        m_ui->ComboBox_Plaka->setEditText(QString());
    });
}

TicketResult TG1Dlg::printEntryTicket(const EntryFields &f, const EntryWeight &weight)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString &dil = m_ctx.settings.language.DilName;
    // The output keeps a reference to its settings: they live as long as it does.
    const TicketSettings settings = weighingTicketSettings(m_ctx.settings.ticketPrint);
    TicketOutput output(settings, m_ctx.paths.FileRegD, dil, IsRightToLeftLanguage(dil), m_ctx.ticketPrinter,
                        &m_ctx.log);
    // The ticket also draws on `m_lastSave`, so this must run after the save it belongs to and
    // before another one replaces that result.
    const TicketResult result =
        output.printEntry(m_ctx.session.PRsatir_G, EntryTicket::values(f, weight, m_lastSave, m_ctx.settings,
                                                                       QDateTime::currentDateTime()));
    QApplication::restoreOverrideCursor();
    return result;
}

void TG1Dlg::closeEvent(QCloseEvent *event)
{
    // A close asked for while a question of the save is open comes once the save has ended.
    if (m_gate->holdClose(event))
        return;
    // The port and the session flag are handled on the first accepted close only; a repeated close
    // event is accepted without touching the port again.
    if (!m_closed) {
        m_closed = true;
        if (m_ctx.scale.isOpen())
            m_ctx.scale.close();
        m_ctx.session.EntryDialogOpen = false;
    }
    event->accept();
}

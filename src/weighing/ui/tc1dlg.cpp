/*
 * Runs the exit window: it finds the vehicle behind a plate, joins its stored weight with the live
 * or typed weight into a net, and saves and prints the exit. A plate change leads through
 * AdvGlowButton4Click to showVehicle or clearVehicle, which set the vehicle's weights and the
 * m_loaded fields together. Scale packets and the manual dialog supply the other weight in
 * m_weights, from which showWeights redraws. Both save buttons run inside m_gate in the order
 * passesChecks, KayitIslem, afterSave. Lists, camera and scale are started by Timer1Timer, after
 * the constructor's own setup.
 */
#include "tc1dlg.h"
#include "ui_tc1dlg.h"

#include "tg3dlg.h"
#include "tsabitdlg_1.h"

#include "apppaths.h"
#include "buttonpicture.h"
#include "database.h"
#include "errorpanel.h"
#include "exitticket.h"
#include "keyboardcontrol.h"
#include "languagecodes.h"
#include "listhelpers.h"
#include "mirrorsender.h"
#include "notifier.h"
#include "picklists.h"
#include "programtexts.h"
#include "scalelink.h"
#include "session.h"
#include "sharedcombomodel.h"
#include "sizinghelpers.h"
#include "stationsettings.h"
#include "texthelpers.h"
#include "ticketoutput.h"
#include "tickettemplates.h"
#include "ttov_dialog.h"
#include "weighingcamera.h"
#include "weighingcontext.h"
#include "weighingticketsettings.h"
#include "weighingwidgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QValidator>

namespace {

constexpr int DetailCollapsed = 32;
constexpr int DetailExpanded = 210;

const Caption Captions[] = {
    {"AdvGlowButton12", {5}, "Kapat"},
    {"Label1", {192, 18}, "Plaka no :", CaptionForm::Colon},
    {"Label2", {53, 22}, "Giriş Tarihi :", CaptionForm::Colon},
    {"Label3", {17, 140}, "Müşteri Adı:", CaptionForm::Colon},
    {"Label4", {167, 16}, "Mal Cinsi :", CaptionForm::Colon},
    {"Label5", {184, 140}, "Şoför Adı :", CaptionForm::Colon},
    {"Label6", {148, 18}, "İrsaliye No:", CaptionForm::Colon},
    {"Label7", {176, 82}, "Sevk Adres :", CaptionForm::Colon},
    {"Label8", {13}, "Sevk Şube :", CaptionForm::Colon},
    {"Label22", {159}, "K.Memuru :", CaptionForm::Colon},
    {"AdvGlowButton4", {78}, "BUL"},
    {"AdvGlowButton_Cek", {23}, "Kamera"},
    {"Label9", {138, 18}, "Fiş no:", CaptionForm::Colon},
    {"Label10", {185, 12}, "İlk Tartım :", CaptionForm::Colon},
    {"Label11", {161, 12}, "Net Tartım :", CaptionForm::Colon},
    {"MABox3", {14, 20}, "Sabit Dara Kayıt"},
    {"myLabelBekle", {80}, "Lütfen Bekleyin ...."},
    {"Panel4", {81}, "Detay"},
    {"Label12", {17, 84}, "Müşteri Kodu :", CaptionForm::Colon},
    {"Label14", {17, 162, 163}, "Müs. V.D.:", CaptionForm::Colon},
    {"Label16", {82}, "Adres :", CaptionForm::Colon},
    {"Label18", {53, 120}, "Giriş Saati :", CaptionForm::Colon},
    {"Label13", {159}, "K. Memuru :", CaptionForm::Colon},
    {"Label15", {162, 18}, "V.No:", CaptionForm::Colon},
    {"Label21", {138, 18}, "Fiş no:"},
    {"Label17", {83}, "Yetkili :", CaptionForm::Colon},
    {"Label19", {149, 145}, "Geldiği Yer :", CaptionForm::Colon},
    {"AdvGlowButton2", {20}, "K&AYIT"},
    {"AdvGlowButton1", {138, 10, 93}, "&FİŞ YAZ ve KAYDET"},
    {"AdvGlowButton3", {9}, "&Giriş Yapan Araçlar"},
    {"AdvGlowButton8", {14, 79}, "&Sabit Daralı Araçlar"},
    {"AdvGlowButton5", {138, 154}, "&FİŞ TEKRAR"},
    {"AdvGlowButton10", {4}, "&Yardım", CaptionForm::Help},
};

const ButtonLook Looks[] = {
    {"AdvGlowButton5", "imgDingil"},
    {"AdvGlowButton2", "imgSave", "S"},
    {"AdvGlowButton1", "imgFis", "Print", "imgSave"},
    {"AdvGlowButton8", "img_C", "", "imgPrint"},
    {"AdvGlowButton4", "imgBul", "bul", "imgAra"},
    {"AdvGlowButton7", "imgBul"},
    {"AdvGlowButton3", "imgKamiyon", "", "imgPrint"},
    {"AdvGlowButton_Cek", "img_K", "BUL"},
    {"AdvGlowButton12", "imgKapat", "K", "imgVaz"},
    {"AdvGlowButton9", "imgSave", "S"},
    {"AdvGlowButton10", "ImageHelp", "Help"},
};

// The plate box turns the letters a to z into capitals as they are typed.
class PlateCaseValidator final : public QValidator
{
public:
    using QValidator::QValidator;
    // Rewrites the text in place and accepts whatever it holds, so no key is refused. Just a to z
    // are raised: "34 abç 12" becomes "34 ABç 12". The length stays the same, which keeps the
    // cursor position valid.
    State validate(QString &input, int &) const override
    {
        for (QChar &c : input) {
            if (c >= u'a' && c <= u'z')
                c = c.toUpper();
        }
        return Acceptable;
    }
};

// Sets the edit text of a combo box without running its change handlers.
void setComboText(QComboBox *combo, const QString &text)
{
    // While the blocker lives, editTextChanged is not emitted, so neither the plate search nor the
    // customer lookup starts. A caller that needs the lookup has to call it itself, as showVehicle
    // does.
    const QSignalBlocker block(combo);
    combo->setEditText(text);
}

} // namespace

TC1Dlg::TC1Dlg(WeighingContext &ctx, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TC1Dlg>()), m_ctx(ctx), m_form(ctx.db, ctx.settings),
      m_kit(this)
{
    m_ui->setupUi(this);
    // The dialog's OK flag is copied to the session even when no weight comes back.
    m_askWeight = [this](std::optional<double> shown) {
        bool pass = false;
        std::optional<TTartiDlg::Result> r =
            TTartiDlg::askWeight(shown, m_ctx.settings.behaviour.TonliSayi, m_ctx.session.StrDil,
                                 m_ctx.settings.language.DilName, this, &pass);
        m_ctx.session.Pass = pass;
        return r;
    };
    m_dialog = new TTov_Dialog(this);
    m_dialog->setObjectName(QStringLiteral("Tov_Dialog1"));
    m_errors = new ErrorPanel(m_ui->Panel50);
    m_ui->ComboBox_Plaka->setValidator(new PlateCaseValidator(m_ui->ComboBox_Plaka));
    styleIndicator();
    LimitInputsToColumns(this, QStringLiteral("CIndexData"), m_ctx.db.kind(),
                         {{"SevkAdresBox", "CYer"}, {"Edit_MAd", "Mu"}});

    // Creation, in the window's order.
    const StationSettings &s = m_ctx.settings;
    // The ticket number the next save will use (the counter holds the last one issued).
    m_ui->FisLabel->setText(QString::number(s.counters.CFisNo + 1));
    // The detail panel's values that are labels show as fields, like the read-only edits beside them.
    for (QLabel *value : {m_ui->GelYer, m_ui->GFisLabel}) {
        value->setFrameShape(QFrame::StyledPanel);
        value->setFrameShadow(QFrame::Sunken);
        value->setAutoFillBackground(true);
        value->setBackgroundRole(QPalette::Base);
        value->setMinimumHeight(m_ui->K_Edit->sizeHint().height());
    }
    m_ui->SiraNoBox->setText(QString::number(s.counters.CIrno));
    // A vehicle that is not found leaves with today's date, not the form's placeholder.
    m_ui->DateTimePicker1->setDate(QDate::currentDate());
    m_ui->SiraNoBox->setVisible(s.reports.C_IrGor);
    m_ui->Label6->setVisible(s.reports.C_IrGor);
    m_kit.applyLanguageDirection(s.language.DilName, DirectionAlign::RightToLeftOnly);
    applyCaptions();
    SetEditNumericCentered(m_ui->SiraNoBox);
    // Plates are typed in capitals.
    if (m_ctx.keyboard)
        m_ctx.keyboard->setLockKeyState(KeyboardControl::CapsLock, true);
    m_ui->Label8->setVisible(s.behaviour.SubeVar);
    m_ui->SubeComboBox->setVisible(s.behaviour.SubeVar);
    m_ui->AdvGlowButton5->setVisible(s.behaviour.TSistem);
    showDetail(!s.behaviour.PanelMin);
    ShareComboModel(m_ui->MemurBox, m_ctx.pickLists.model(PickList::Officers));
    ShareComboModel(m_ui->SoferBox, m_ctx.pickLists.model(PickList::Drivers));
    ShareComboModel(m_ui->SevkAdresBox, m_ctx.pickLists.model(PickList::DispatchAddresses));
    ShareComboModel(m_ui->SubeComboBox, m_ctx.pickLists.model(PickList::Branches));
    if (m_ctx.session.StaffKul == 0)
        setComboText(m_ui->MemurBox, m_ctx.session.LoggedUserName);
    showWeights();
    m_ui->SonTart->setToolTip(s.behaviour.ElGir ? QStringLiteral("EL ILE GIRIŞ SERBEST")
                                                : QStringLiteral("EL ILE GIRIŞ YASAK"));

    // m_gate and m_camera are created in this call. The click handlers, Timer1Timer and closeEvent
    // use them without a null test, so it cannot be left for later.
    connectControls();
    // The second callback ignores its argument: showWeights asks the scale itself whether the
    // reading is still current.
    ConnectScale(
        this, m_ctx.scale, ScaleTarget::ExitWindow, m_errors,
        [this](const ScalePacketRoute &r) { onScalePacket(r); }, [this](bool) { showWeights(); });
    m_kit.deferLoading(100, [this] { Timer1Timer(); });
}

TC1Dlg::~TC1Dlg() = default;

void TC1Dlg::styleIndicator()
{
    // The weights stand on the dark panel of the indicator.
    QPalette dark = m_ui->Panel5->palette();
    dark.setColor(QPalette::Window, QColor(20, 24, 28));
    dark.setColor(QPalette::WindowText, Qt::white);
    m_ui->Panel5->setPalette(dark);
    for (QLabel *l : {m_ui->FisLabel, m_ui->IlkTart})
        SetTextColour(l, QColor(Qt::white));
    // These two colours are starting values; onScalePacket and showWeights change them as readings
    // arrive or go out of date.
    SetTextColour(m_ui->SonTart, QColor(Qt::green));
    SetTextColour(m_ui->NetTart, QColor(Qt::cyan));
    for (QLabel *l : {m_ui->Label9, m_ui->Label10, m_ui->Label_SonTartim, m_ui->Label20, m_ui->Label11})
        SetTextColour(l, QColor(200, 200, 200));
    SetTextColour(m_ui->Panel50, QColor(255, 90, 90));
    m_ui->Image_Kayit->setPixmap(ButtonPicture::named(QStringLiteral("Image_Kayit")).icon().pixmap(32, 32));
}

void TC1Dlg::applyCaptions()
{
    const LanguageTable &t = m_ctx.session.StrDil;
    ApplyCaptions(this, t, Captions);
    ApplyButtonLooks(this, Looks, m_ctx.settings.language.DilName);
    setWindowTitle(t.join({79, 54}) + QStringLiteral(" [F3]"));
    // In a right-to-left language the colon is placed in front of the caption text. AlignAbsolute
    // is needed because Qt otherwise swaps left and right in a mirrored layout.
    if (IsRightToLeftLanguage(m_ctx.settings.language.DilName)) {
        m_ui->Label_SonTartim->setText(QStringLiteral(" : ") + t.at(12));
        // The unit stands right beside the weights, which read from the same side as the numbers.
        m_ui->Label20->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        for (QLabel *l : {m_ui->FisLabel, m_ui->IlkTart, m_ui->SonTart, m_ui->NetTart})
            l->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    } else {
        m_ui->Label_SonTartim->setText(t.at(12) + QStringLiteral(" : "));
    }
    // Captions from the language table may mark the same letter twice: one command per letter.
    ApplyUniqueAccelerators(this);
}

void TC1Dlg::connectControls()
{
    // Key presses in an editable combo box arrive at its inner line edit, so the filter sits there
    // and not on the box. SonTart is a label and has no double-click signal, hence the filter on
    // it too.
    m_ui->ComboBox_Plaka->lineEdit()->installEventFilter(this);
    m_ui->Edit_MAd->lineEdit()->installEventFilter(this);
    m_ui->SonTart->installEventFilter(this);
    connect(m_ui->ComboBox_Plaka, &QComboBox::editTextChanged, this, &TC1Dlg::ComboBox_PlakaChange);
    // textEdited is emitted for the operator's typing but not for text set by code, so a plate set
    // by the camera does not raise this flag. Choosing a list entry lowers it again.
    // checkBeforeSave receives the flag when a save starts.
    connect(m_ui->ComboBox_Plaka->lineEdit(), &QLineEdit::textEdited, this,
            [this] { m_plateTypedByHand = true; });
    connect(m_ui->ComboBox_Plaka, &QComboBox::activated, this, [this] { m_plateTypedByHand = false; });
    connect(m_ui->Edit_MAd, &QComboBox::editTextChanged, this, [this](const QString &text) {
        if (!text.trimmed().isEmpty())
            AdvGlowButton7Click();
    });
    connect(m_ui->AdvGlowButton4, &QPushButton::clicked, this, &TC1Dlg::AdvGlowButton4Click);
    connect(m_ui->AdvGlowButton7, &QPushButton::clicked, this, &TC1Dlg::AdvGlowButton7Click);
    connect(m_ui->AdvGlowButton3, &QPushButton::clicked, this, &TC1Dlg::AdvGlowButton3Click);
    connect(m_ui->AdvGlowButton8, &QPushButton::clicked, this, &TC1Dlg::AdvGlowButton8Click);
    m_gate = std::make_unique<CommandGate>(
        this, QList<QAbstractButton *>{m_ui->AdvGlowButton1, m_ui->AdvGlowButton2});
    connect(m_ui->AdvGlowButton2, &QPushButton::clicked, this, &TC1Dlg::AdvGlowButton2Click);
    connect(m_ui->AdvGlowButton1, &QPushButton::clicked, this, &TC1Dlg::AdvGlowButton1Click);
    connect(m_ui->AdvGlowButton12, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->Image7, &QToolButton::clicked, this, &TC1Dlg::Image7Click);
    connect(m_ui->AdvGlowButton_Cek, &QPushButton::clicked, this, &TC1Dlg::AdvGlowButton_CekClick);
    connect(m_ui->AdvGlowButton9, &QPushButton::clicked, this, &TC1Dlg::AdvGlowButton9Click);
    ConnectHelpButton(m_ui->AdvGlowButton10, m_ctx, 101);

    WeighingCamera::Setup cameraSetup;
    cameraSetup.kind = PhotoKind::Exit;
    cameraSetup.fileRegD = m_ctx.paths.FileRegD;
    // A function rather than a number: the counter is read when the camera asks for it, so it
    // follows the saves made since this setup.
    cameraSetup.lastTicketNumber = [this] { return m_ctx.settings.counters.CFisNo; };
    cameraSetup.controls = {m_ui->Image_Araba, m_ui->Image_Plaka, m_ui->Memo_Temp};
    cameraSetup.photoPanel = m_ui->Panel53;
    // The reading goes into the plate box, and the vehicle is found by it.
    cameraSetup.setPlate = [this](const QString &plate) {
        // Setting the same text again emits no change signal, so the search is called directly in
        // that case. A different text starts it through ComboBox_PlakaChange.
        if (m_ui->ComboBox_Plaka->currentText() == plate)
            AdvGlowButton4Click();
        else
            m_ui->ComboBox_Plaka->setEditText(plate);
    };
    m_camera = new WeighingCamera(this, std::move(cameraSetup));
    m_camera->setNotifier(&m_ctx.notifier);
    m_camera->setCameras(m_ctx.cameras);
}

void TC1Dlg::Button1Click()
{
    m_camera->Button1Click();
}

void TC1Dlg::AdvGlowButton_CekClick()
{
    m_camera->cameraButtonClick();
}

void TC1Dlg::AdvGlowButton9Click()
{
    m_camera->photoButtonClick();
}

void TC1Dlg::Timer1Timer()
{
    const StationSettings &s = m_ctx.settings;
    const QString exitTemplate =
        TicketTemplates::path(m_ctx.paths.FileRegD, TicketKind::Exit, s.language.DilName);
    // Without a template file for this language, Memo1 keeps the content it has.
    if (QFile::exists(exitTemplate))
        LoadMemoFromFile(exitTemplate, m_ui->Memo1, true);

    const ExitForm::Lists lists = m_form.loadLists();
    ComboReplaceItems(m_ui->Edit_MAd, lists.customerNames);
    FitComboDropDownWidth(m_ui->Edit_MAd);
    ComboReplaceItems(m_ui->Edit_MKod, lists.customerCodes);
    ComboReplaceItems(m_ui->MalCinsiBox, lists.products);
    PlakaYukle();

    m_ui->MABox3->setVisible(!s.behaviour.Yukleme);
    const bool camera = s.devices.KameraVar || s.devices.Ip_Kamera || s.devices.RFID_Var;
    m_ui->Panel_Kamera->setVisible(camera);
    m_ui->AdvGlowButton_Cek->setVisible(camera);
    // An IP camera or RFID alone shows the camera panel and button, but the local camera is
    // started just for KameraVar. With none of the three, the text box of the readings is hidden
    // as well.
    if (!camera)
        m_ui->Memo_Temp->hide();
    else if (s.devices.KameraVar)
        m_camera->showLocalCameraForExit();

    // The waiting notice goes once the lists are filled, and the scale is opened as the last step.
    m_ui->myLabelBekle->hide();
    OpenScaleForWindow(m_ctx);
}

void TC1Dlg::PlakaYukle()
{
    ComboReplaceItems(m_ui->ComboBox_Plaka, m_form.PlakaYukle());
}

bool TC1Dlg::PlakaYukleVarMi(const QString &plate) const
{
    return m_form.PlakaYukleVarMi(plate, ComboItems(m_ui->ComboBox_Plaka));
}

void TC1Dlg::ComboBox_PlakaChange()
{
    AdvGlowButton4Click();
    showWeights();
}

// A plate that findApplies turns down and a failed query both leave the window as it was, so a
// database error is not mistaken for an unknown vehicle. m_loadedPlate then still names the
// earlier plate, which passesChecks compares with the box before a save. A search that worked but
// found nothing clears the earlier vehicle.
void TC1Dlg::AdvGlowButton4Click()
{
    const QString plate = m_ui->ComboBox_Plaka->currentText();
    if (!ExitForm::findApplies(plate))
        return;
    const ExitVehicle v = m_form.find(plate);
    if (v.source == ExitVehicle::Source::QueryFailed)
        return;
    if (!v.found()) {
        clearVehicle();
        showWeights();
        return;
    }
    showVehicle(v, plate);
}

void TC1Dlg::takeVehicle(const ExitVehicle &vehicle)
{
    if (!vehicle.found())
        return;
    // The plate is set silently because the record is already known. A change signal would start a
    // search by plate, which could put another record in place of the one chosen.
    setComboText(m_ui->ComboBox_Plaka, vehicle.plate);
    m_plateTypedByHand = false;
    showVehicle(vehicle, vehicle.plate);
}

// Gives the key of the loaded record, or an invalid QVariant when there is none. setChosenRecord
// takes such a key and reads the record again, so what it shows comes from the database and not
// from a copy.
QVariant TC1Dlg::chosenRecord() const
{
    return m_loadedRecord.isEmpty() ? QVariant() : QVariant(m_loadedRecord);
}

void TC1Dlg::setChosenRecord(const QVariant &key)
{
    // Only for the plate on screen: a plate typed over it since is the operator's.
    const ExitVehicle v = m_form.byRecordKey(key.toString(), m_ctx.settings.counters.CIrno);
    // Both plates are normalised before the comparison, as m_loadedPlate is in showVehicle. A
    // record that was not found is ignored by takeVehicle.
    if (NormalizePlateText(v.plate) == NormalizePlateText(m_ui->ComboBox_Plaka->currentText()))
        takeVehicle(v);
}

void TC1Dlg::AdvGlowButton3Click()
{
    m_gate->run([this] {
        TG3Dlg picker(m_ctx, this);
        // Both conditions are needed: the dialog must have been accepted and a vehicle must have
        // been picked. Otherwise the vehicle on screen stays.
        if (picker.exec() == QDialog::Accepted && picker.chosen())
            takeVehicle(ExitForm::handOver(*picker.chosen()));
    });
}

void TC1Dlg::AdvGlowButton8Click()
{
    // Pass is lowered before the picker opens and raised after a vehicle was handed over, so a
    // cancelled picker leaves it false.
    m_ctx.session.Pass = false;
    m_gate->run([this] {
        TSabitDlg_1 picker(m_ctx, this);
        if (picker.exec() == QDialog::Accepted && picker.chosen()) {
            takeVehicle(ExitForm::handOver(*picker.chosen(), m_ctx.settings.counters.CIrno));
            m_ctx.session.Pass = true;
        }
    });
}

// Puts one vehicle on the screen and records which one it is. `plate` is what the caller searched
// for or picked, and its normalised form is what later checks compare with the plate box. The
// combo boxes are filled silently, so the customer lookup is started by hand at the end.
void TC1Dlg::showVehicle(const ExitVehicle &v, const QString &plate)
{
    m_ui->G_S_Edit->setText(v.entryTime);
    setComboText(m_ui->SoferBox, v.driver);
    m_ui->GelYer->setText(v.origin);
    m_ui->GFisLabel->setText(v.entryTicket);
    m_ui->DateTimePicker1->setDate(v.entryDate.isValid() ? v.entryDate : QDate::currentDate());
    m_ui->DateTimePicker1->setEnabled(v.dateEditable());
    setComboText(m_ui->Edit_MAd, v.customer);
    // Just a vehicle that is inside brings its product; for another source the box keeps what it
    // holds.
    if (v.source == ExitVehicle::Source::Inside)
        setComboText(m_ui->MalCinsiBox, v.product);
    m_ui->K_Edit->setText(v.officer);
    // Without a waybill from the record, the number already in the box stays.
    if (v.waybill)
        m_ui->SiraNoBox->setText(*v.waybill);
    m_loadedPlate = NormalizePlateText(plate);
    // The entry id exists for a vehicle that is inside and is left empty otherwise. readScreen
    // passes it on to the save.
    m_loadedEntry = v.source == ExitVehicle::Source::Inside ? std::optional<int>(v.entryId) : std::nullopt;
    m_loadedRecord = ExitForm::recordKey(v);
    // The stored weight goes into one of two slots and the other is reset. A vehicle inside with
    // 12000 gives entryWeight 12000 and no fixed tare; a fixed tare of 8000 gives entryWeight 0
    // and fixedTare 8000. Without the reset, a weight of the previous vehicle would stay in the
    // calculation.
    if (v.source == ExitVehicle::Source::Inside) {
        m_weights.entryWeight = v.weight;
        m_weights.fixedTare.reset();
    } else {
        m_weights.entryWeight = 0;
        m_weights.fixedTare = v.weight;
    }
    showWeights();
    // An empty name starts no lookup, so the details of the previous customer have to be cleared
    // here.
    if (!m_ui->Edit_MAd->currentText().trimmed().isEmpty())
        AdvGlowButton7Click();
    else
        clearCustomerDetails();
}

// The counterpart of showVehicle: what that sets for one vehicle is emptied here, and a field
// added there needs a line here too. The plate box, the waybill box and the live or typed weight
// are left alone, because a search that finds nothing also comes through here while the truck is
// still on the scale.
void TC1Dlg::clearVehicle()
{
    m_ui->G_S_Edit->clear();
    setComboText(m_ui->SoferBox, QString());
    m_ui->GelYer->clear();
    m_ui->GFisLabel->clear();
    m_ui->DateTimePicker1->setDate(QDate::currentDate());
    m_ui->DateTimePicker1->setEnabled(true);
    setComboText(m_ui->Edit_MAd, QString());
    SetTextColour(m_ui->Edit_MAd, palette().color(QPalette::Text));
    clearCustomerDetails();
    setComboText(m_ui->MalCinsiBox, QString());
    m_ui->K_Edit->clear();
    m_weights.entryWeight = 0;
    m_weights.fixedTare.reset();
    m_loadedPlate.clear();
    m_loadedEntry.reset();
    m_loadedRecord.clear();
}

// Clears the looked-up fields and leaves the customer name, so a name that was not found stays as
// typed.
void TC1Dlg::clearCustomerDetails()
{
    m_ui->Edit_Adres->clear();
    m_ui->Edit_VD->clear();
    m_ui->Edit_VNo->clear();
    setComboText(m_ui->Edit_MKod, QString());
    m_ui->Edit_yetkili->clear();
}

// A failed query changes nothing. A name that was not found turns red and loses the details of the
// previous customer; a name that was found turns black and fills them, with the code set silently.
void TC1Dlg::AdvGlowButton7Click()
{
    const ExitCustomer c = m_form.lookupCustomer(m_ui->Edit_MAd->currentText());
    if (!c.queryOk)
        return;
    if (!c.found) {
        SetTextColour(m_ui->Edit_MAd, QColor(Qt::red));
        clearCustomerDetails();
        return;
    }
    m_ui->Edit_Adres->setText(c.address);
    m_ui->Edit_VD->setText(c.taxOffice);
    m_ui->Edit_VNo->setText(c.taxNo);
    setComboText(m_ui->Edit_MKod, c.code);
    m_ui->Edit_yetkili->setText(c.contact);
    SetTextColour(m_ui->Edit_MAd, QColor(Qt::black));
}

// Computed afresh from m_weights at each call. The labels and the save both go through here, so
// they follow the same rules and settings.
NetWeight::Result TC1Dlg::weights() const
{
    return m_weights.compute(m_ctx.settings.behaviour.Yukleme, m_ctx.settings.behaviour.TonliSayi);
}

void TC1Dlg::showWeights()
{
    const NetWeight::Result r = weights();
    // The weight on record does not depend on the scale, so it is shown before the test below can
    // end the method.
    m_ui->IlkTart->setText(r.otherText);
    // A weight the scale no longer confirms shows no digits, so nobody reads it as the truck's.
    if (!m_weights.typed && !m_ctx.scale.isReadingCurrentFor(ScaleTarget::ExitWindow)) {
        m_ui->SonTart->setText(LiveWeight::NotCurrentText);
        m_ui->NetTart->setText(LiveWeight::NotCurrentText);
        SetTextColour(m_ui->SonTart, QColor(Qt::gray));
        SetTextColour(m_ui->NetTart, QColor(Qt::gray));
        return;
    }
    m_ui->SonTart->setText(r.liveText);
    m_ui->NetTart->setText(r.netText);
    // A net that compute marks as below one is drawn in yellow as a warning colour.
    SetTextColour(m_ui->NetTart, r.belowOne ? QColor(Qt::yellow) : QColor(Qt::cyan));
}

void TC1Dlg::onScalePacket(const ScalePacketRoute &route)
{
    m_ui->Edit_Tart->setText(route.text);
    // Edit_Tart above shows the text of each packet, but the weight changes only when the packet
    // carries a reading and m_live accepts it. The second argument tells m_live whether a typed
    // weight is being held at the moment.
    if (!route.reading || !m_live.takes(route.reading->value, !m_weights.typed))
        return;
    SetTextColour(m_ui->SonTart, QColor(route.colour));
    // The number of the reading itself: the shown text has lost its sign and may be grouped.
    m_weights.reading = route.reading->value;
    // An accepted reading ends the typed weight; from here on showWeights again depends on the
    // scale being current.
    m_weights.typed = false;
    showWeights();
}

void TC1Dlg::TimerHataTimer()
{
    m_errors->clear();
}

void TC1Dlg::SonTartDblClick()
{
    // Manual entry needs the ElGir setting, the same one the label's tooltip reports.
    if (!m_ctx.settings.behaviour.ElGir || !m_askWeight)
        return;
    m_ctx.session.Pass = false;
    m_gate->run([this] {
        // The number held, never the label's text (grouped in tonnes, or greyed while not current).
        const bool shown = m_weights.typed || m_ctx.scale.isReadingCurrentFor(ScaleTarget::ExitWindow);
        // An out-of-date reading is passed as no weight, so the dialog does not offer it for
        // acceptance.
        const std::optional<TTartiDlg::Result> typed =
            m_askWeight(shown ? std::optional<double>(m_weights.reading) : std::nullopt);
        // After a cancel, or a text that gives no number, the weight and its source stay as they
        // were.
        if (!typed || !typed->value)
            return;
        m_weights.reading = *typed->value;
        // Marks the weight as the operator's: showWeights then shows it without asking the scale,
        // until m_live accepts a reading or a finished save resets it.
        m_weights.typed = true;
        showWeights();
    });
}

void TC1Dlg::showDetail(bool expanded)
{
    m_ui->Panel6->setFixedHeight(expanded ? DetailExpanded : DetailCollapsed);
    m_ui->Panel6Body->setVisible(expanded);
    m_ui->Image7->setIcon(
        ButtonPicture::named(expanded ? QStringLiteral("Image3") : QStringLiteral("Image4")).icon());
}

void TC1Dlg::Image7Click()
{
    // The panel's height is the record of its state: 32 is below 60, so a click opens it to 210,
    // and at 210 the next click closes it. The limit must stay between DetailCollapsed and
    // DetailExpanded.
    showDetail(m_ui->Panel6->height() < 60);
}

// Copies the window into plain values. KayitIslem saves from this copy and keeps it for the
// ticket, so later changes to the widgets do not reach either.
ExitScreen TC1Dlg::readScreen() const
{
    ExitScreen s;
    s.plateText = m_ui->ComboBox_Plaka->currentText();
    s.driver = m_ui->SoferBox->currentText();
    s.officer = m_ui->MemurBox->currentText();
    s.userName = m_ctx.session.LoggedUserName;
    s.waybill = m_ui->SiraNoBox->text();
    s.origin = m_ui->GelYer->text();
    s.dispatchAddress = m_ui->SevkAdresBox->currentText();
    s.customer = m_ui->Edit_MAd->currentText();
    s.customerCode = m_ui->Edit_MKod->currentText();
    s.customerAddress = m_ui->Edit_Adres->text();
    s.taxOffice = m_ui->Edit_VD->text();
    s.taxNo = m_ui->Edit_VNo->text();
    s.product = m_ui->MalCinsiBox->currentText();
    s.entryTicket = m_ui->GFisLabel->text();
    // Comes from the loaded record and not from a widget; it is empty unless the vehicle was found
    // inside.
    s.entryId = m_loadedEntry;
    s.entryTime = m_ui->G_S_Edit->text();
    s.entryDate = m_ui->DateTimePicker1->date();
    // Yukleme hides the check box, but a hidden box can still be checked, so the setting is tested
    // again here.
    s.storeFixedTare = m_ui->MABox3->isChecked() && !m_ctx.settings.behaviour.Yukleme;
    return s;
}

// Saves the exit and reports how it went; the return value is true when the result counts as
// saved. Screen and weights are copied first, because the question about a negative net lets
// events run, and a scale packet could change m_weights in the meantime.
bool TC1Dlg::KayitIslem()
{
    const ExitScreen screen = readScreen();
    const NetWeight::Result w = weights();
    m_ui->Image_Kayit->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // No (nothing saved, the vehicle stays inside) is the default: Enter must never store it.
    const auto confirmNegativeNet = [this](const QString &question) {
        // Override cursors form a stack: the arrow covers the wait cursor while the question is
        // open, and the restore brings the wait cursor back.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        const bool yes =
            QMessageBox::question(this, QStringLiteral("Onay"), question, QMessageBox::Yes | QMessageBox::No,
                                  QMessageBox::No) == QMessageBox::Yes;
        QApplication::restoreOverrideCursor();
        return yes;
    };
    ExitSave save(m_ctx.db, m_ctx.settings, m_ctx.ini, m_ctx.copies, &m_ctx.log, confirmNegativeNet);
    const ExitResult result = save.KayitIslem(ExitForm::saveInput(screen, w));
    QApplication::restoreOverrideCursor();
    // Kept for afterSave, which decides from it what to clear, and for printing the ticket.
    m_lastSave = result;

    // The test is on the number and not on the outcome, so the label moves on whenever the result
    // carries one: ticket 57 makes it show 58.
    if (result.ticketNo > 0) {
        const QString number = QString::number(result.ticketNo);
        m_ui->FisLabel->setText(QString::number(result.ticketNo + 1));
        if (m_ctx.setStatusText)
            m_ctx.setStatusText(StatusPanel::ExitTicketNo, number);
        if (m_ctx.settings.reports.C_IrGor)
            m_ui->SiraNoBox->setText(result.waybill);
        // An officer left blank on screen is filled with the name the save returned; a name that
        // was entered is not replaced.
        if (screen.officer.trimmed().isEmpty())
            setComboText(m_ui->MemurBox, result.officer);
    }
    // Tells afterSave whether the list of plates has to be read again.
    m_vehicleRowDeleted = result.vehicleRowDeleted;

    switch (result.outcome) {
    case SaveOutcome::Saved: {
        // Set for a stored weighing alone; AdvGlowButton1Click prints from these copies.
        m_savedScreen = screen;
        m_savedWeights = w;
        // The save is confirmed with the number it stored.
        const QString dil = m_ctx.settings.language.DilName;
        m_ctx.notifier.success(ProgramTextFor(ProgramText::SavedTitle, dil),
                               ProgramTextFor(ProgramText::ExitSaved, dil).arg(result.ticket));
        // A failed MySQL copy is reported in addition to the success, and the weighing still
        // counts as saved.
        if (result.mirror.attempted && !result.mirror.ok)
            m_ctx.notifier.error(QStringLiteral("MYSQL"), result.mirror.message);
        break;
    }
    case SaveOutcome::Failed:
    case SaveOutcome::CountersNotStored:
        m_ctx.notifier.error(QStringLiteral("HATA"), result.message);
        break;
    case SaveOutcome::TooLong:
        showTimedMessage(QStringLiteral("Eksik Bilgi"), result.message);
        break;
    case SaveOutcome::Disabled:
        showTimedMessage(QStringLiteral("KAYIT KAPALI"), ExitSave::DisabledMessage);
        break;
    // The remaining outcomes, such as NegativeNetDeclined or Blocked, give no message from here.
    default:
        break;
    }
    return result.saved();
}

void TC1Dlg::showTimedMessage(const QString &caption, const QString &text)
{
    m_dialog->DesktopCenter = false;
    // The dialog is placed in screen coordinates, a third of the way into the window: a window of
    // 1200 by 900 gives the inner point 400, 300, which mapToGlobal converts.
    const QPoint at = mapToGlobal(QPoint(width() / 3, height() / 3));
    m_dialog->DlgLeft = at.x();
    m_dialog->DlgTop = at.y();
    m_dialog->DisplayMessage(caption, text, m_dialog->ShowTime, MsgDlgType::Warning,
                             QMessageBox::Ok | QMessageBox::Cancel, m_dialog->FontName, m_dialog->FontSize);
}

// Returns false after telling the operator why a save cannot start. The order matters: the plate
// is checked first, then a missing vehicle may be loaded, and the loaded plate and the weight are
// checked last, on the state that loading left behind.
bool TC1Dlg::passesChecks()
{
    QComboBox *plate = m_ui->ComboBox_Plaka;
    const ExitCheck check =
        m_form.checkBeforeSave(plate->currentText(), m_plateTypedByHand, ComboItems(plate));
    if (check.verdict == ExitCheck::Verdict::EmptyPlate) {
        showTimedMessage(check.caption, check.text);
        plate->setFocus();
        return false;
    }
    if (check.verdict == ExitCheck::Verdict::UnknownPlate) {
        showTimedMessage(check.caption, check.text);
        // Emptying the box is not silent, so ComboBox_PlakaChange runs. The typed flag is lowered
        // separately, since text set by code does not touch it.
        plate->setEditText(QString());
        m_plateTypedByHand = false;
        plate->setFocus();
        return false;
    }
    // The plate has passed as it stands; further typing in the box raises the flag again.
    m_plateTypedByHand = false;
    // A plate too short for the find while typing is looked up now; a plate that is not found
    // keeps what the operator entered.
    if (ExitForm::findBeforeSave(plate->currentText(), m_loadedPlate)) {
        const ExitVehicle v = m_form.find(plate->currentText());
        if (v.found())
            showVehicle(v, plate->currentText());
    }
    // Both checks are evaluated before the loop starts, and the first that fails is the one shown,
    // so a plate that does not match is reported ahead of a weight problem.
    for (const ExitCheck &more :
         {ExitForm::checkLoadedPlate(plate->currentText(), m_loadedPlate),
          ExitForm::checkWeight(m_weights, m_ctx.scale.isReadingCurrentFor(ScaleTarget::ExitWindow))}) {
        if (!more.ok()) {
            showTimedMessage(more.caption, more.text);
            return false;
        }
    }
    return true;
}

// Prepares the window for the next vehicle, guided by m_lastSave and m_vehicleRowDeleted, so it
// has to follow KayitIslem.
void TC1Dlg::afterSave()
{
    m_ui->Image_Kayit->hide();
    // The operator kept the vehicle inside: the window still shows it as it was.
    if (m_lastSave && m_lastSave->outcome == SaveOutcome::NegativeNetDeclined)
        return;
    m_ui->ComboBox_Plaka->setEditText(QString());
    // The list is read from the database again just when the save removed a row from it.
    if (m_vehicleRowDeleted)
        PlakaYukle();
    // The next vehicle starts from nothing: no field of this one may be saved under its plate.
    if (m_lastSave && m_lastSave->saved()) {
        clearVehicle();
        // The weight goes with the vehicle it belonged to. Left in place, a typed weight would
        // still count as valid for the next plate, because a typed weight is shown without asking
        // the scale.
        m_weights.reading = 0;
        m_weights.typed = false;
        m_live.forget();
        showWeights();
    }
}

void TC1Dlg::AdvGlowButton2Click()
{
    m_gate->run([this] {
        if (!passesChecks())
            return;
        // The return value is not needed here: afterSave reads the outcome from m_lastSave.
        KayitIslem();
        afterSave();
    });
}

void TC1Dlg::AdvGlowButton1Click()
{
    m_gate->run([this] {
        if (!passesChecks())
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The product is looked up before the save, so a failed read ends the command with nothing
        // stored. A product that is merely unknown does not stop it.
        const ExitProduct product = m_form.lookupProduct(m_ui->MalCinsiBox->currentText());
        if (!product.queryOk) {
            QApplication::restoreOverrideCursor();
            return;
        }
        if (product.found)
            m_ui->MalCinsiBox->setToolTip(product.id);
        // Emptied first, so a save that ends without printing does not leave the result of an
        // earlier ticket here.
        m_lastPrint.reset();
        // The ticket carries the number the save issued, so it prints only after a save that
        // stored the weighing.
        if (KayitIslem()) {
            printExitTicket(m_savedScreen, m_savedWeights, *m_lastSave, product.id);
            m_camera->autoSnapshot();
        }
        afterSave();
        // Balances the wait cursor set above; the early return has its own restore, and a new way
        // out of this block needs one too.
        QApplication::restoreOverrideCursor();
    });
}

void TC1Dlg::printExitTicket(const ExitScreen &screen, const NetWeight::Result &weights,
                             const ExitResult &saved, const QString &productCode)
{
    const QString &dil = m_ctx.settings.language.DilName;
    // The output keeps a reference to its settings: they live as long as it does.
    const TicketSettings settings = weighingTicketSettings(m_ctx.settings.ticketPrint);
    TicketOutput output(settings, m_ctx.paths.FileRegD, dil, IsRightToLeftLanguage(dil), m_ctx.ticketPrinter,
                        &m_ctx.log);
    // Printing comes after the weighing was stored, so a printing error is reported and kept in
    // m_lastPrint but undoes nothing.
    m_lastPrint =
        output.printExit(m_ctx.session.PRsatir_C, ExitTicket::values(screen, weights, saved, productCode,
                                                                     m_ctx.settings.identity.FirmaAdi));
    if (!m_lastPrint->ok)
        m_ctx.notifier.error(QStringLiteral("HATA"), m_lastPrint->error);
}

void TC1Dlg::closeEvent(QCloseEvent *event)
{
    // A close asked for while a question of the save is open comes once the save has ended.
    if (m_gate->holdClose(event))
        return;
    m_ctx.session.Olmasin = true;
    // Reached when the gate has not held the close back, so the scale stays open while a save is
    // still in progress.
    if (m_ctx.scale.isOpen())
        m_ctx.scale.close();
    event->accept();
}

// Returning true consumes the event, returning false lets the widget handle it as well. Events not
// treated here go to QWidget.
bool TC1Dlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->SonTart && event->type() == QEvent::MouseButtonDblClick) {
        SonTartDblClick();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && watched == m_ui->ComboBox_Plaka->lineEdit()) {
            // Enter repeats the search for an unchanged plate, for instance after a failed query,
            // when no change signal would come. The key is passed on to the line edit.
            AdvGlowButton4Click();
            return false;
        }
        if (enter && watched == m_ui->Edit_MAd->lineEdit()) {
            // Enter in the customer name acts like Tab, and the key goes no further.
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

/*
 * Shows the station's general settings, checks and stores them, and gives access to the error log,
 * the server log and the support links. Most controls pass through m_binding, which loads them in
 * showSettings() and yields their changes in SaveGeneralSettings(); margins, plate reading mode
 * and reader port are moved by hand because they need conversion. Saving runs in a fixed order:
 * check the typed text, guard lowered counters, ask, store, then update the session. Dialogs and
 * sub-windows go through replaceable function members, and outside services through callbacks of
 * the context that may be absent.
 */
#include "tformayar.h"

#include "apppaths.h"
#include "buttonpicture.h"
#include "database.h"
#include "errorlog.h"
#include "formatsettings.h"
#include "generalsettings.h"
#include "languagedirection.h"
#include "listhelpers.h"
#include "makerlinks.h"
#include "messagedialogs.h"
#include "printercatalog.h"
#include "servermaintenance.h"
#include "session.h"
#include "settingswindowcontext.h"
#include "stationsettings.h"
#include "tagopendialog.h"
#include "tform_mysql.h"
#include "tform_sap.h"
#include "ui_tformayar.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMenu>
#include <QSaveFile>
#include <QTimer>

namespace {
const char *const kRedField = "background-color: #ff6060;";
const QString kSystemSqlite =
    QStringLiteral("SQLite kütüphanesi bu sistemde işletim sisteminin paketlerinden "
                   "gelir; indirilmesi gerekmez.");

// The Boolean pairs: first button true, second false.
struct Pair
{
    const char *first;
    const char *second;
    const SettingKey *key;
};
// The lower button number is not always the true side: RadioButton8, 38, 40, 46, 50 and 58 stand
// for true and their lower neighbours for false. The order here must agree with the captions given
// in setCaptions(), or a choice is stored reversed.
const Pair kPairs[] = {
    {"RadioButton1", "RadioButton2", &SettingKeys::Yukleme},
    {"RadioButton8", "RadioButton7", &SettingKeys::TSistem},
    {"RadioButton5", "RadioButton6", &SettingKeys::OtoAks},
    {"RadioButton9", "RadioButton10", &SettingKeys::OtoKapat},
    {"RadioButton15", "RadioButton16", &SettingKeys::SubeVar},
    {"RadioButton3", "RadioButton4", &SettingKeys::EkraniKapla},
    {"RadioButton19", "RadioButton20", &SettingKeys::ArkaResim},
    {"RadioButton23", "RadioButton24", &SettingKeys::PanelMin},
    {"RadioButton11", "RadioButton12", &SettingKeys::ElGir},
    {"RadioButton13", "RadioButton14", &SettingKeys::TonliSayi},
    {"RadioButton17", "RadioButton18", &SettingKeys::BagKontrol},
    {"RadioButton29", "RadioButton30", &SettingKeys::G_IrGor},
    {"RadioButton31", "RadioButton32", &SettingKeys::C_IrGor},
    {"RadioButton38", "RadioButton37", &SettingKeys::KameraOto},
    {"RadioButton25", "RadioButton26", &SettingKeys::lisankon},
    {"RadioButton35", "RadioButton36", &SettingKeys::RaCikTarih},
    {"RadioButton40", "RadioButton39", &SettingKeys::RaPrint},
    {"RadioButton_Z", "RadioButton_S", &SettingKeys::ZLite},
    {"RadioButton43", "RadioButton44", &SettingKeys::Yedekleme},
    {"RadioButton46", "RadioButton45", &SettingKeys::SAP_Gonder},
    {"RadioButton50", "RadioButton49", &SettingKeys::MySql_Gonder},
    {"RadioButton58", "RadioButton57", &SettingKeys::BasitRapor},
    {"RadioButton59", "RadioButton60", &SettingKeys::RaporYazdir},
    {"RadioButton51", "RadioButton52", &SettingKeys::Page_Bool},
    {"RadioButton53", "RadioButton54", &SettingKeys::SayfaDik},
    {"RadioButton55", "RadioButton56", &SettingKeys::Rkantarci},
};
// Entry i belongs to cxSpinEdit_(i+1) and to entry i of the margins array in showSettings().
// Changing the order in one place alone would swap margins between loading and saving.
const SettingKey *const kMargins[] = {&SettingKeys::Page_T, &SettingKeys::Page_B, &SettingKeys::Page_L,
                                      &SettingKeys::Page_R, &SettingKeys::Page_H, &SettingKeys::Page_F};
// These edits share three treatments: numeric input, the check before saving, and removal of the
// red mark when a message times out. An edit that refuse() can mark has to be listed here to lose
// its mark again.
const char *const kCheckedEdits[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5",
                                     "Edit6", "Edit7", "Edit8", "Edit9", "Edit10"};
} // namespace

// The order matters: setupUi() creates the widgets that the later steps look up by name, and
// bindSettings() must come before showSettings(), which loads through the binding. The radio
// button signals are connected after the settings are shown, so filling the form does not run
// their handlers.
TFormAyar::TFormAyar(SettingsWindowContext &context, PrinterCatalog &printers, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TFormAyar>()), m_context(context), m_printers(printers),
      m_writer(context.ini, context.secrets)
{
    m_ui->setupUi(this);
    const QString dil = m_context.settings.language.DilName;
    ApplyLanguageDirection(this, dil);

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TFormAyar::loadLog);
    TimerNet = new QTimer(this);
    TimerNet->setSingleShot(true);
    TimerNet->setInterval(6000);
    TimerHata = new QTimer(this);
    TimerHata->setSingleShot(true);
    TimerHata->setInterval(3500);
    // Both timers end in the same cleanup because they serve the same label. They differ only in
    // how long a message stays: 6 seconds for a missing network, 3.5 seconds for a refused value.
    for (QTimer *timer : {TimerNet, TimerHata}) {
        connect(timer, &QTimer::timeout, this, [this] {
            m_ui->DRLabel1->setBlink(TDRLabel::blNone);
            m_ui->DRLabel1->clear();
            for (const char *name : kCheckedEdits) {
                if (auto *edit = findChild<QLineEdit *>(QLatin1String(name)))
                    edit->setStyleSheet(QString());
            }
        });
    }
    m_ui->DRLabel1->setBlinkInterval(300);

    // Every answer other than Cancel counts as yes, and Cancel is the default button. Callers
    // therefore need to test only for false.
    confirm = [this](const QString &text) {
        return ShowLocalizedMessageDialog(text, MsgDlgType::Confirmation,
                                          QMessageBox::Ok | QMessageBox::Cancel,
                                          {QStringLiteral("EVET"), QStringLiteral("VAZGEÇ")},
                                          QMessageBox::Cancel, true, false, this) != QMessageBox::Cancel;
    };
    // The suggestion is one path, while the dialog takes folder and name apart: "Temp/a_Error" is
    // passed on as the folder "Temp" and the name "a_Error".
    pickSaveFile = [this](const QString &suggested, const QString &filter) {
        const QFileInfo at(suggested);
        return ChooseSaveFile(this, at.path(), filter, at.fileName());
    };
    // Only the exact name "Form_MySql" opens the MySQL window; any other name opens the SAP one.
    // exec() blocks until the window is closed, and the unique_ptr then destroys it.
    openSubWindow = [this](const QString &name) {
        const Session &s = m_context.session;
        std::unique_ptr<QDialog> window;
        if (name == QLatin1String("Form_MySql")) {
            window = std::make_unique<TForm_MySql>(m_context, this);
            window->setWindowTitle(QStringLiteral("MYSQL ") + s.dil(6));
        } else {
            window = std::make_unique<TForm_SAP>(m_context, this);
            window->setWindowTitle(QStringLiteral("SAP ") + s.dil(6));
        }
        window->exec();
    };

    m_ui->Panel84->setText(QSysInfo::prettyProductName() + QStringLiteral("     ") +
                           m_context.session.SystemLanguageName);
    setCaptions();
    // The date format the program writes dates in (numbers only: no month names in one language).
    m_ui->Label7->setText(FormatSettings().shortDateFormat);
    // Any decimal sign other than a full stop is shown as a comma.
    m_ui->Label8->setText(QLocale().decimalPoint() == QLatin1String(".") ? QStringLiteral("Dot")
                                                                         : QStringLiteral("Comma"));
    const auto picture = [&](const char *image, QPushButton *button, const char *hint,
                             const char *hintImage) {
        SetButtonPicture(ButtonPicture::named(QLatin1String(image)), button);
        SetButtonHint(ButtonPicture::named(QLatin1String(hintImage)), button, QLatin1String(hint), false,
                      dil);
    };
    picture("imgVaz", m_ui->AdvGlowButton1, "k", "imgVaz");
    picture("imgSave", m_ui->AdvGlowButton2, "s", "imgSave");
    picture("ImageHelp", m_ui->AdvGlowButton3, "Help", "ImageHelp");
    SetButtonPicture(ButtonPicture::action(QStringLiteral("save")), m_ui->AdvGlowButton6);
    SetButtonPicture(ButtonPicture::action(QStringLiteral("delete")), m_ui->AdvGlowButton5);
    SetButtonPicture(ButtonPicture::action(QStringLiteral("text")), m_ui->AdvGlowButton4);
    for (const char *name : kCheckedEdits) {
        if (auto *edit = findChild<QLineEdit *>(QLatin1String(name)))
            SetEditNumericCentered(edit);
    }
    m_ui->Edit1->setMaxLength(2);
    m_ui->EditFirma->setAlignment(Qt::AlignCenter);
    m_ui->Label30->setAlignment(Qt::AlignCenter);
    m_ui->Label49->setAlignment(Qt::AlignCenter);

    bindSettings();
    showSettings();

    connect(m_ui->AdvGlowButton2, &QPushButton::clicked, this, &TFormAyar::SaveGeneralSettings);
    connect(m_ui->AdvGlowButton1, &QPushButton::clicked, this, &QDialog::close);
    m_ui->AdvGlowButton3->setEnabled(bool(m_context.help));
    connect(m_ui->AdvGlowButton3, &QPushButton::clicked, this, [this] {
        // Indexed by the current tab: tab 2 opens topic 115, and 0 stands for no help. qBound
        // keeps the index inside the table, so -1, which a tab widget without a current page
        // returns, gives the topic of the first tab.
        static const int topics[] = {117, 127, 115, 123, 133, 0};
        const int topic = topics[qBound(0, m_ui->PageControl1->currentIndex(), 5)];
        if (m_context.help && topic)
            m_context.help(topic);
    });
    for (QPushButton *b : {m_ui->SpeedButton2, m_ui->SpeedButton5})
        connect(b, &QPushButton::clicked, this, &TFormAyar::checkVersionNow);
    connect(m_ui->SpeedButton3, &QPushButton::clicked, this, [this] {
        openContactPage();
        // restoreOverrideCursor() takes off one level of the application's cursor stack, so it is
        // called only when a cursor is set there.
        if (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    });
    connect(m_ui->SpeedButton6, &QPushButton::clicked, this, &TFormAyar::openContactPage);
    connect(m_ui->Button2, &QPushButton::clicked, this, &TFormAyar::startRemoteSupport);
    m_ui->SpeedButton10->setToolTip(kSystemSqlite);
    connect(m_ui->SpeedButton10, &QPushButton::clicked, this, [this] {
        // The library is not downloaded here: the program uses the one the system's packages
        // installed, so there is nothing to fetch.
        if (m_context.toast)
            m_context.toast(QStringLiteral("SQLite"), kSystemSqlite, QColor(Qt::yellow), 30, true);
    });
    // The lambda reads openSubWindow at the moment of the click, so a function assigned after
    // construction is the one that runs.
    connect(m_ui->SpeedButton7, &QPushButton::clicked, this,
            [this] { openSubWindow(QStringLiteral("Form_MySql")); });
    connect(m_ui->SpeedButton8, &QPushButton::clicked, this,
            [this] { openSubWindow(QStringLiteral("Form_SAP")); });
    connect(m_ui->AdvGlowButton4, &QPushButton::clicked, this, &TFormAyar::loadLog);
    connect(m_ui->AdvGlowButton5, &QPushButton::clicked, this, &TFormAyar::deleteLog);
    connect(m_ui->AdvGlowButton6, &QPushButton::clicked, this, &TFormAyar::exportLog);
    // A switch between two modes makes both buttons emit toggled, so the handler can run twice for
    // one click. It reads the state of the buttons instead of the signal's argument, which makes
    // the repetition harmless.
    for (QRadioButton *r :
         {m_ui->RadioButton_Oto, m_ui->RadioButton_Cam, m_ui->RadioButton_Ip, m_ui->RadioButton_Hic})
        connect(r, &QRadioButton::toggled, this, &TFormAyar::plateModeChanged);
    // Watching one button of the pair is enough, since choosing RadioButton8 switches this one
    // off.
    connect(m_ui->RadioButton7, &QRadioButton::toggled, this, &TFormAyar::weighingSystemChanged);

    // The server log commands live in the pop-up menu of the log label.
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    QAction *truncate = menu->addAction(QStringLiteral("Log Dosya Küçüt"));
    truncate->setObjectName(QStringLiteral("LogDosyaKt1"));
    menu->addSeparator();
    QAction *empty = menu->addAction(QStringLiteral("Log Dosya Boşat"));
    empty->setObjectName(QStringLiteral("LogDosyaBoat1"));
    // Both actions share one method: false gives back the free space at the end of the log, true
    // shrinks the log to its minimum.
    connect(truncate, &QAction::triggered, this, [this] { shrinkServerLog(false); });
    connect(empty, &QAction::triggered, this, [this] { shrinkServerLog(true); });
    m_ui->Label42->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal reports the point relative to the label, while popup() expects screen
    // coordinates.
    connect(m_ui->Label42, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &at) { menu->popup(m_ui->Label42->mapToGlobal(at)); });

    // The log is read a second after construction, so a large file does not delay the opening of
    // the window.
    Timer1->start();
}

TFormAyar::~TFormAyar() = default;

void TFormAyar::setCaptions()
{
    const Session &s = m_context.session;
    // Picks the setter by the widget's type, since buttons, labels and group boxes have no common
    // one. A name that is not found, or a widget of another type, is passed over silently and
    // keeps its design caption.
    const auto set = [&](const char *name, const QString &text) {
        if (QWidget *w = findChild<QWidget *>(QLatin1String(name))) {
            if (auto *b = qobject_cast<QAbstractButton *>(w))
                b->setText(text);
            else if (auto *l = qobject_cast<QLabel *>(w))
                l->setText(text);
            else if (auto *g = qobject_cast<QGroupBox *>(w))
                g->setTitle(text);
        }
    };
    const auto label = [&](const char *name, std::initializer_list<int> numbers) {
        set(name, s.dil(numbers) + QStringLiteral(" : "));
    };
    setWindowTitle(s.dil(6));
    QTabWidget *tabs = m_ui->PageControl1;
    // Tabs are addressed by position, as in the help topic table of the constructor, so moving a
    // tab in the form means changing both places.
    tabs->setTabText(0, s.dil(6));
    tabs->setTabText(1, s.dil({168, 6}));
    tabs->setTabText(2, s.dil({138, 6}));
    tabs->setTabText(3, s.dil(55));
    tabs->setTabText(4, s.dil(104));
    set("GroupBox2", QStringLiteral("    ") + s.dil(38) + QStringLiteral("    "));
    set("GroupBox3", QStringLiteral(".: ") + s.dil({168, 170}) + QStringLiteral(" :."));
    set("GroupBox5", QStringLiteral(".: ") + s.dil(53) + QStringLiteral(" :."));
    set("GroupBox6", QStringLiteral(".: ") + s.dil(54) + QStringLiteral(" :."));
    set("RadioButton1", s.dil({188, 128}));
    set("RadioButton2", s.dil({127, 128}));
    set("RadioButton7", s.dil({135, 12}));
    set("RadioButton8", s.dil({122, 12}));
    for (const char *name : {"RadioButton5", "RadioButton9"})
        set(name, s.dil(41));
    for (const char *name : {"RadioButton6", "RadioButton10"})
        set(name, s.dil(42));
    // These carry the text of the true side and the next list that of the false side.
    // RadioButton38, 46 and 50 belong here despite their higher numbers, matching kPairs.
    // RadioButton21 and 22 are not in kPairs, because their choice lives in the session only.
    for (const char *name :
         {"RadioButton3", "RadioButton11", "RadioButton13", "RadioButton15", "RadioButton17", "RadioButton19",
          "RadioButton21", "RadioButton23", "RadioButton25", "RadioButton38", "RadioButton43",
          "RadioButton46", "RadioButton50"})
        set(name, s.dil(51));
    for (const char *name :
         {"RadioButton4", "RadioButton12", "RadioButton14", "RadioButton16", "RadioButton18", "RadioButton20",
          "RadioButton22", "RadioButton24", "RadioButton26", "RadioButton37", "RadioButton44",
          "RadioButton45", "RadioButton49"})
        set(name, s.dil(52));
    set("RadioButton29", s.dil({53, 148, 75}));
    set("RadioButton30", s.dil({53, 148, 76}));
    set("RadioButton31", s.dil({54, 148, 75}));
    set("RadioButton32", s.dil({54, 148, 76}));
    set("RadioButton_Hic", s.dil(56));
    set("RadioButton_Oto", s.dil({173, 174}));
    set("RadioButton_Cam", s.dil({191, 23}));
    set("RadioButton_Ip", QStringLiteral("IP ") + s.dil(23));
    set("RadioButton35", s.dil({53, 22}));
    set("RadioButton36", s.dil({54, 22}));
    set("RadioButton39", s.dil(59));
    set("RadioButton40", s.dil(60));
    set("RadioButton53", s.dil(73));
    set("RadioButton54", s.dil(74));
    set("RadioButton57", s.dil({151, 15}));
    set("RadioButton58", s.dil({136, 15}));
    set("RadioButton59", s.dil({143, 10}));
    set("RadioButton60", s.dil({187, 75}));
    set("RadioButton55", s.dil(75));
    set("RadioButton56", s.dil(76));
    label("Label1", {13});
    label("Label3", {39});
    label("Label4", {22, 183});
    label("Label9", {160, 18});
    label("Label10", {128, 142});
    label("Label17", {12, 38});
    label("Label15", {122, 121});
    label("Label16", {165, 166});
    label("Label13", {173, 12});
    label("Label14", {173, 5});
    label("Label18", {58, 12, 53});
    label("Label19", {43});
    label("Label21", {133, 134});
    label("Label11", {45});
    label("Label12", {46});
    label("Label22", {47});
    label("Label23", {172, 165, 75});
    label("Label24", {48});
    label("Label25", {139, 140});
    label("Label26", {148, 18});
    label("Label28", {148, 18});
    label("Label27", {138, 18});
    label("Label29", {138, 18});
    set("Label37", QStringLiteral("NET Port : "));
    label("Label38", {57});
    label("Label39", {15, 6});
    label("Label40", {15, 22, 6});
    label("Label41", {15, 181});
    label("Label42", {62, 178});
    label("Label43", {62});
    label("Label44", {63});
    label("Label45", {64});
    label("Label48", {65});
    label("Label46", {66});
    label("Label50", {68});
    label("Label52", {68});
    label("Label51", {177, 179});
    label("Label56", {177, 69});
    label("Label53", {70});
    label("Label55", {71});
    label("Label57", {177, 70});
    label("Label58", {177, 124});
    label("Label59", {177, 178});
    label("Label61", {15, 178});
    label("Label62", {10, 6});
    label("Label60", {159, 158});
    label("Label54", {72});
    label("Label49", {181, 6});
    // Labels of the form's own whose design captions would stay Turkish in every language: the
    // ticket copies and the top margin, said with the slots their neighbours use.
    label("Label30", {138, 121});
    label("Label31", {138, 121});
    label("Label47", {69});
    set("AdvGlowButton2", s.dil(20));
    set("AdvGlowButton1", s.dil(5));
    set("AdvGlowButton3", QStringLiteral("&") + s.dil(4));
    set("SpeedButton3", s.dil(49));
    set("SpeedButton6", s.dil(49));
    set("SpeedButton2", s.dil(50));
    set("SpeedButton5", s.dil(50));
    set("Button2", s.dil(40));
    set("SpeedButton7", QStringLiteral("MYSQL ") + s.dil(6));
    set("SpeedButton8", QStringLiteral("SAP ") + s.dil(6));
    set("SpeedButton10", s.dil(61));
}

// Must run once after setupUi() and before showSettings() or SaveGeneralSettings(), which both use
// m_binding without testing it.
void TFormAyar::bindSettings()
{
    // Edits, spin boxes, the network check box and the printer list name their keys in the form.
    m_binding = std::make_unique<SettingsBinding>(*this);
    for (const Pair &p : kPairs) {
        // The button for true comes first, as in kPairs.
        m_binding->bindRadios({findChild<QRadioButton *>(QLatin1String(p.first)),
                               findChild<QRadioButton *>(QLatin1String(p.second))},
                              *p.key);
    }
    // Written back unchanged: this window has no control for them.
    m_binding->keep(SettingKeys::GKayit);
    m_binding->keep(SettingKeys::Kamera_Login);
    m_binding->keep(SettingKeys::Kamera_Pass);
}

// Fills the form in two passes: the binding loads what it knows, then the code below sets the
// controls that need a conversion, a list or a value from elsewhere.
void TFormAyar::showSettings()
{
    const StationSettings &settings = m_context.settings;
    m_binding->load(settings, m_context.ini.read());

    // Comes after the binding's load, because clearing and refilling the list would wipe a value
    // loaded earlier. The stored name is set as text and not searched in the list, so a printer
    // that is no longer installed still shows. An empty name falls back to the default printer.
    m_ui->AdvOfficeComboBox1->clear();
    m_ui->AdvOfficeComboBox1->addItems(m_printers.printerNames());
    m_ui->AdvOfficeComboBox1->setEditable(true);
    m_ui->AdvOfficeComboBox1->setEditText(settings.ticketPrint.SeciliYaziciR.isEmpty()
                                              ? m_printers.defaultPrinterName()
                                              : settings.ticketPrint.SeciliYaziciR);

    // With ZLite there is no server log to measure, so the size text is emptied and the SQLite
    // button appears in its place. In server mode the size is read only when the context offers a
    // database.
    if (settings.database.ZLite) {
        m_ui->Label_Sql_Log->clear();
        m_ui->SpeedButton10->show();
    } else {
        m_ui->SpeedButton10->hide();
        if (m_context.database)
            m_ui->Label_Sql_Log->setText(QStringLiteral("LOG Size : ") +
                                         ServerMaintenance::GetDatabaseLogFreeSpace(m_context.database()));
    }
    // Called directly because the signal is not connected yet, and because toggled would not fire
    // for a button that already has the right state.
    weighingSystemChanged();

    const ReportSettings &r = settings.reports;
    // Same order as kMargins: r.Page_L at index 2 goes to cxSpinEdit_3. marginForEditor() adapts
    // each stored value to what the spin box can show.
    const double margins[] = {r.Page_T, r.Page_B, r.Page_L, r.Page_R, r.Page_H, r.Page_F};
    for (int i = 0; i < 6; ++i)
        findChild<QDoubleSpinBox *>(QStringLiteral("cxSpinEdit_%1").arg(i + 1))
            ->setValue(GeneralSettings::marginForEditor(margins[i]));

    switch (GeneralSettings::plateReadingOf(settings)) {
    case GeneralSettings::PlateReading::Rfid:
        m_ui->RadioButton_Oto->setChecked(true);
        break;
    case GeneralSettings::PlateReading::Camera:
        m_ui->RadioButton_Cam->setChecked(true);
        break;
    case GeneralSettings::PlateReading::IpCamera:
        m_ui->RadioButton_Ip->setChecked(true);
        break;
    case GeneralSettings::PlateReading::None:
        m_ui->RadioButton_Hic->setChecked(true);
        break;
    }
    // Run by hand for the same reason as weighingSystemChanged() above, so that panels and picture
    // match the mode just set.
    plateModeChanged();
    // Must follow plateModeChanged(), which switches this button off whenever the RFID mode is not
    // chosen.
    m_ui->RadioButton_RNet->setChecked(settings.devices.RFID_NetVar);
    // Port indexes start at 0 and button names at 1, so index 0 checks RadioButton_R1. The form
    // must have a button for each index that rfidPortIndex() can return, since the result is used
    // without a null test.
    findChild<QRadioButton *>(
        QStringLiteral("RadioButton_R%1").arg(GeneralSettings::rfidPortIndex(settings.devices.PortRFID) + 1))
        ->setChecked(true);
    (m_context.session.MenuKapat ? m_ui->RadioButton21 : m_ui->RadioButton22)->setChecked(true);
}

// Derives everything from the buttons as they stand, so it can be called at any time and any
// number of times.
void TFormAyar::plateModeChanged()
{
    const bool rfid = m_ui->RadioButton_Oto->isChecked();
    const bool ip = m_ui->RadioButton_Ip->isChecked();
    m_ui->Panel23->setVisible(rfid);
    m_ui->Panel24->setVisible(ip);
    // Leaving the RFID mode also drops the network reader choice, and coming back to RFID does not
    // restore it.
    if (!rfid)
        m_ui->RadioButton_RNet->setChecked(false);
    // RFID is tested first, then the IP camera, then the camera. With none of them the pointer
    // stays null and the picture is cleared.
    const char *picture = rfid                                 ? "rfid"
                          : ip                                 ? "web"
                          : m_ui->RadioButton_Cam->isChecked() ? "camera"
                                                               : nullptr;
    if (picture)
        m_ui->ImageKamera->setPixmap(ButtonPicture::action(QLatin1String(picture)).icon().pixmap(64, 64));
    else
        m_ui->ImageKamera->clear();
}

void TFormAyar::weighingSystemChanged()
{
    // RadioButton7 is the false side of TSistem in kPairs. While it is checked, the three panels
    // below are hidden, as they serve the other system.
    const bool platform = m_ui->RadioButton7->isChecked();
    m_ui->Image3->setPixmap(ButtonPicture::action(platform ? QStringLiteral("scale") : QStringLiteral("axle"))
                                .icon()
                                .pixmap(64, 64));
    for (QWidget *panel : {m_ui->Panel3, m_ui->Panel6, m_ui->Panel7})
        panel->setVisible(!platform);
}

// The caller picks the timer and with it the display time: TimerHata for a refused value, TimerNet
// for a missing connection. start() on a running timer begins its interval again.
void TFormAyar::blink(const QString &text, QTimer *clearer)
{
    m_ui->DRLabel1->setText(text);
    m_ui->DRLabel1->setBlink(TDRLabel::blBlink);
    clearer->start();
}

// refusal.control must name a line edit of this form, because the edit is used without a null test
// once the loop is done.
void TFormAyar::refuse(const GeneralSettings::Refusal &refusal)
{
    auto *edit = findChild<QLineEdit *>(refusal.control);
    // A refused value on a hidden panel is shown where it was typed.
    for (QWidget *w = edit; w && w != this; w = w->parentWidget()) {
        // QTabWidget keeps its pages in an inner stacked widget, so a page's tab widget is its
        // grandparent. The walk goes from the edit up to the window and switches each tab widget
        // it meets, so a field on a nested page is also brought into view before it gets the
        // focus.
        if (auto *tabs =
                qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            tabs->setCurrentWidget(w);
    }
    edit->setStyleSheet(QLatin1String(kRedField));
    edit->setFocus();
    edit->selectAll();
    blink(refusal.message, TimerHata);
}

// Returns true only when everything was stored. The checks and the question come before anything
// is written, so a refusal or a No leaves settings and session untouched.
bool TFormAyar::SaveGeneralSettings()
{
    // This map feeds the checks only; the values to store are read from the controls by the
    // binding. Taking a name out of it exempts that edit from the check.
    QHash<QString, QString> typed;
    for (const char *name : kCheckedEdits)
        typed.insert(QLatin1String(name), findChild<QLineEdit *>(QLatin1String(name))->text());
    // The camera address and the reader's port matter only for the device chosen.
    if (!m_ui->RadioButton_Ip->isChecked()) {
        // These four edits hold the address of the IP camera, so leftovers in them must not block
        // saving while another mode is chosen.
        for (const char *name : {"Edit2", "Edit7", "Edit8", "Edit9"})
            typed.remove(QLatin1String(name));
    }
    if (!m_ui->RadioButton_Oto->isChecked())
        typed.remove(QStringLiteral("Edit10"));
    // The check hands back a single refusal, so the user corrects one field at a time and saves
    // again.
    if (const auto refusal = GeneralSettings::check(typed)) {
        refuse(*refusal);
        return false;
    }
    // A counter set back issues its numbers again: never when the next one is carried by a stored
    // record, and only after a question whose default is No.
    const QList<GeneralSettings::LoweredCounter> lowered =
        GeneralSettings::loweredCounters(typed, m_context.settings);
    for (const GeneralSettings::LoweredCounter &counter : lowered) {
        // Three answers are possible: true when the number is found in a record, false when it is
        // free, and no value when there is no database or it could not be read.
        const std::optional<bool> stored =
            m_context.database
                ? GeneralSettings::counterNumberStored(m_context.database(), m_context.settings, counter)
                : std::optional<bool>();
        // Only a definite false lets the loop go on. An unknown answer is refused like a used
        // number, with a text of its own, since a duplicate could not be ruled out.
        if (!stored || *stored) {
            refuse({counter.control, stored ? GeneralSettings::counterStoredRefusal(counter)
                                            : QStringLiteral("SAYAÇ GERI ALINAMAZ: kayıtlar okunamadı")});
            return false;
        }
    }
    // Asked once for all lowered counters together, after each of them has passed the record test.
    // With no lowered counter the question is skipped.
    if (!lowered.isEmpty() && !confirm(GeneralSettings::loweringQuestion(lowered)))
        return false;

    // The list starts with what the binding holds; mode, port and margins are appended so that all
    // of it is stored in one call.
    QList<SettingChange> changes = m_binding->changes(m_context.settings);
    // None is kept when no other mode is checked, which covers RadioButton_Hic without naming it.
    GeneralSettings::PlateReading mode = GeneralSettings::PlateReading::None;
    if (m_ui->RadioButton_Oto->isChecked())
        mode = GeneralSettings::PlateReading::Rfid;
    else if (m_ui->RadioButton_Cam->isChecked())
        mode = GeneralSettings::PlateReading::Camera;
    else if (m_ui->RadioButton_Ip->isChecked())
        mode = GeneralSettings::PlateReading::IpCamera;
    changes.append(GeneralSettings::plateReadingChanges(mode));
    // 4 stands when none of the first four buttons is checked. With RadioButton_R3 checked, i is 2
    // and so is the port, the reverse of the +1 used in showSettings().
    int port = 4;
    for (int i = 0; i < 4; ++i) {
        if (findChild<QRadioButton *>(QStringLiteral("RadioButton_R%1").arg(i + 1))->isChecked())
            port = i;
    }
    changes.append({&SettingKeys::PortRFID, GeneralSettings::rfidPortName(port)});
    // At i = 2 this pairs Page_L with cxSpinEdit_3, the box that showSettings() filled from
    // r.Page_L.
    for (int i = 0; i < 6; ++i)
        changes.append(
            {kMargins[i], findChild<QDoubleSpinBox *>(QStringLiteral("cxSpinEdit_%1").arg(i + 1))->value()});

    // On failure the method leaves before the session is changed or applied() is called, so the
    // rest of the program does not act on settings that were not stored.
    if (!GeneralSettings::store(changes, m_writer, m_context.settings)) {
        if (m_context.toast)
            m_context.toast(QStringLiteral("HATA"), QStringLiteral("Ayar dosyası yazılamadı"),
                            QColor(Qt::red), 20, true);
        return false;
    }
    // This run only: the navigation bar's choice is not stored.
    m_context.session.MenuKapat = m_ui->RadioButton21->isChecked();
    // Called last, so the receiver finds both the stored settings and the new MenuKapat in place.
    if (m_context.applied)
        m_context.applied();
    return true;
}

// Built from today's date on each call, so a window left open long enough can move on to another
// file between loading and deleting.
QString TFormAyar::logPath() const
{
    return GeneralSettings::errorLogPath(m_context.paths.FileRegD, m_context.paths.ExeName,
                                         QDate::currentDate());
}

void TFormAyar::loadLog()
{
    // Cancels the automatic load when the button was pressed within the first second, which avoids
    // reading the file twice.
    Timer1->stop();
    m_ui->MemoLog->clear();
    m_ui->Label_Log->setText(QStringLiteral(".: ") + FormatSettings().formatDate(QDate::currentDate()) +
                             QStringLiteral("  Log Dosyarı :."));
    // The memo was emptied above, so a log that is missing or cannot be opened shows as an empty
    // view without a message.
    QFile file(logPath());
    if (file.open(QIODevice::ReadOnly)) {
        m_ui->MemoLog->setPlainText(QString::fromUtf8(file.readAll()));
        MemoScrollToEnd(m_ui->MemoLog, false);
    }
}

void TFormAyar::deleteLog()
{
    // Without a file there is nothing to confirm, so the question is not asked and the memo stays
    // as it is.
    if (!QFile::exists(logPath()))
        return;
    if (!confirm(QStringLiteral("DİKKAT...! LOG Dosyası Silinecektir. Emin misiniz?")))
        return;
    QFile::remove(logPath());
    m_ui->MemoLog->clear();
}

void TFormAyar::exportLog()
{
    // The suggestion lies in the Temp folder and ends in a two-digit year and month, as in
    // "App_Error_" followed by yy_MM when ExeName is App.
    const QString suggested = m_context.paths.file(QStringLiteral("Temp/")) + m_context.paths.ExeName +
                              QStringLiteral("_Error_") +
                              QDate::currentDate().toString(QStringLiteral("yy_MM"));
    const QString chosen = pickSaveFile(suggested, QStringLiteral("Text ( TXT Format )|*.txt"));
    // An empty name is a cancelled dialog and not an error, so no message appears.
    if (chosen.isEmpty())
        return;
    const QString name = GeneralSettings::exportFileName(chosen);
    QSaveFile file(name);
    // The order of these tests counts. QSaveFile writes to a temporary file and replaces the
    // target only in commit(), so a failure at any step leaves an existing file of that name
    // unchanged. What gets written is the text in the memo, not a fresh copy of the log on disk.
    if (name.isEmpty() || !file.open(QIODevice::WriteOnly) ||
        file.write(m_ui->MemoLog->toPlainText().toUtf8()) < 0 || !file.commit()) {
        if (m_context.toast)
            m_context.toast(QString(), QStringLiteral("KayıtEdemiyor\nDosya Adı Hatalı"), QColor(Qt::red), 15,
                            false);
    }
}

void TFormAyar::checkVersionNow()
{
    // A missing online callback counts as being connected; only a definite false stops the check.
    if (m_context.online && !m_context.online()) {
        blink(QStringLiteral("INTERNETE BAGLANTI YOK"), TimerNet);
        return;
    }
    if (m_context.checkVersion)
        m_context.checkVersion();
}

void TFormAyar::openContactPage()
{
    if (m_context.online && !m_context.online()) {
        // The missing connection is reported through warn here, and not in the blinking label that
        // checkVersionNow() uses.
        if (m_context.warn)
            m_context.warn(QStringLiteral("BAĞLANTI YOK"),
                           QStringLiteral("INTERNET BAĞLANTISI YOK \nLütfen kontrol edin .."));
        return;
    }
    // The page comes from the context, so it is opened only when IsWebLink() accepts it. An empty
    // or unsuitable entry makes the button do nothing.
    if (m_context.openUrl && IsWebLink(m_context.contactPage))
        m_context.openUrl(m_context.contactPage);
}

void TFormAyar::startRemoteSupport()
{
    if (m_context.online && !m_context.online()) {
        if (m_context.toast)
            m_context.toast(QString(), QStringLiteral("INTERNETE BAGLANTI YOK"), QColor(Qt::yellow), 10,
                            false);
        return;
    }
    // The tool is started inside this condition, after the callback has been tested. Only
    // NotPresent leads on to the download page; every other result, including a start that failed,
    // ends here.
    if (!m_context.startRemoteSupport || m_context.startRemoteSupport() != ExternalTool::Result::NotPresent)
        return;
    // Not installed: its download page, when the station names one.
    if (m_context.openUrl && IsWebLink(m_context.remoteSupportPage))
        m_context.openUrl(m_context.remoteSupportPage);
    else if (m_context.toast)
        m_context.toast(QString(), QStringLiteral("UZAK MASAÜSTÜ PROGRAMI YOK"), QColor(Qt::yellow), 10,
                        false);
}

void TFormAyar::shrinkServerLog(bool toMinimum)
{
    // The menu exists in every mode, so the method itself turns away a station without a database
    // callback or with ZLite, where no server log exists.
    if (!m_context.database || m_context.settings.database.ZLite)
        return;
    // The recovery model stays as it is: with full recovery only the part of the log already
    // saved by a log backup is given back.
    const QString what = toMinimum ? QStringLiteral("Sunucu LOG dosyası en fazla 1 MB'a küçültülecek.")
                                   : QStringLiteral("Sunucu LOG dosyasının sonundaki boş alan bırakılacak.");
    if (!confirm(what + QStringLiteral("\nKurtarma modeli değişmez; tam (FULL) modelde yalnızca LOG yedeği "
                                       "alınmış kısım küçülür.\nEmin misiniz?")))
        return;
    // Fetched after the confirmation, and the same connection then serves both the shrinking and
    // the new size reading.
    Database &db = m_context.database();
    const ServerMaintenance::ShrinkResult r = ServerMaintenance::ShrinkDatabaseLog(db, toMinimum);
    if (m_context.toast) {
        // Sizes are shown with two decimals, so 512.5 and 1 read as "LOG: 512.50 MB -> 1.00 MB".
        if (r.ok)
            m_context.toast(QStringLiteral("LOG"),
                            QStringLiteral("LOG: %1 MB -> %2 MB")
                                .arg(QString::number(r.beforeMb, 'f', 2), QString::number(r.afterMb, 'f', 2)),
                            QColor(Qt::green), 30, false);
        else
            m_context.toast(QStringLiteral("HATA"), QStringLiteral("LOG küçültülemedi: ") + r.error,
                            QColor(Qt::red), 30, false);
    }
    // Written to the error log whether or not a toast could be shown, so a failure leaves a trace
    // in either case.
    if (!r.ok)
        m_context.log.WriteErrorLog(QStringLiteral(" LOG küçültülemedi: ") + r.error);
    // Read again after a failure too, so the label shows the size the server reports now and not
    // the value from when the window opened.
    m_ui->Label_Sql_Log->setText(QStringLiteral("LOG Size : ") +
                                 ServerMaintenance::GetDatabaseLogFreeSpace(db));
}

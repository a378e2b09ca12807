/*
 * Shows one stored dispatch in a window and prints its ticket again. The constructor only prepares
 * the controls; `Timer1Timer` then fills the officer names, attaches the key lists and loads the
 * record of `IdStr`. From there the controls hold the state: `showRecord` writes a found record
 * into them, and printing and `YazdirmaList` read them back through `screen()`, so a ticket
 * carries what the window holds at that moment.
 */
#include "ttekraryazdlg.h"

#include "apppaths.h"
#include "languagecodes.h"
#include "languagedirection.h"
#include "listhelpers.h"
#include "session.h"
#include "stationsettings.h"
#include "textisolation.h"
#include "ticketcontext.h"
#include "ticketfiller.h"
#include "ticketoutput.h"
#include "ticketprinter.h"
#include "tplakadlgform.h"
#include "ttov_dialog.h"
#include "ui_ttekraryazdlg.h"
#include "weighingticketsettings.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTimer>

namespace {

// Each row ties a widget, by its object name in the form, to numbers of the session's language
// texts; `AdvGlowButton2Click` asks `dil` for the same {192, 18} as `Label1`. A widget renamed in
// the form needs its row renamed too.
const Caption Captions[] = {
    {"Label1", {192, 18}, "Plaka no :", CaptionForm::Colon},
    {"Label2", {53, 22}, "Giriş Tarihi :", CaptionForm::Colon},
    {"Label12", {53, 120}, "Giriş Saati :", CaptionForm::Colon},
    {"Label11", {149, 145}, "Geldiği Yer :", CaptionForm::Colon},
    {"Label13", {159}, "K. Memuru :", CaptionForm::Colon},
    {"Label5", {184, 140}, "Şoför Adı :", CaptionForm::Colon},
    {"Label7", {185, 12}, "İlk Tartım :", CaptionForm::Colon},
    {"Label14", {179, 12}, "Son Tartım :", CaptionForm::Colon},
    {"Label8", {161, 12}, "Net Tartım :", CaptionForm::Colon},
    {"Label4", {167, 16}, "Mal Cinsi :", CaptionForm::Colon},
    {"Label3", {17, 140}, "Müşteri Adı :", CaptionForm::Colon},
    {"Label10", {82}, "Adresi :", CaptionForm::Colon},
    {"Label15", {17, 162, 163}, "Müşteri V.D. :", CaptionForm::Colon},
    {"Label18", {144, 145}, "Gideceği Yer :", CaptionForm::Colon},
    {"Label9", {139, 140}, "Firma Adı :", CaptionForm::Colon},
    {"Label16", {54, 22}, "Çıkış Tarihi :", CaptionForm::Colon},
    {"Label17", {54, 120}, "Çıkış Saati :", CaptionForm::Colon},
    {"Label19", {138, 18}, "Fiş No :", CaptionForm::Colon},
    {"Label20", {148, 18}, "İrsaliye No :", CaptionForm::Colon},
    {"Label6", {17, 162, 18}, "Müşteri V.No :", CaptionForm::Colon},
    {"AdvGlowButton2", {78}, "Bul"},
    {"AdvGlowButton4", {78}, "Bul"},
    {"AdvGlowButton5", {78}, "Bul"},
    {"AdvGlowButton1", {5}, "KAPAT"},
    {"AdvGlowButton3", {138, 10}, "Fiş Yaz"},
};

const ButtonLook Looks[] = {
    {"AdvGlowButton2", "Image_Bul_k", "BUL"},      {"AdvGlowButton4", "Image_Bul_k", "BUL"},
    {"AdvGlowButton5", "Image_Bul_k", "BUL"},      {"AdvGlowButton3", "imgFis", "Print", "imgPrint"},
    {"AdvGlowButton1", "imgKapat", "K", "imgVaz"},
};

} // namespace

// Keeps a reference to `ctx`, which must therefore outlive the dialog. `IdStr` is const: finding
// another record changes the controls, not the id the window was opened with.
TTekrarYazDlg::TTekrarYazDlg(TicketContext &ctx, QString idStr, QWidget *parent)
    : QDialog(parent), IdStr(std::move(idStr)), m_ctx(ctx), m_ui(std::make_unique<Ui::TTekrarYazDlg>()),
      m_reprint(ctx.db, ctx.settings.identity.KantarNo), m_kit(this)
{
    m_ui->setupUi(this);
    // Set after `setupUi`, which gives the dialog the form's own name when it has none yet.
    setObjectName(QStringLiteral("TekrarYazDlg"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    // Creation: the branch field, the waybill row, pictures; the load follows after 100 ms.
    m_ui->Label1->clear();
    const bool branch = m_ctx.settings.behaviour.SubeVar;
    m_ui->Edit_Firma->setVisible(branch);
    m_ui->Label9->setVisible(branch);
    if (!m_ctx.settings.reports.C_IrGor) {
        m_ui->Label20->hide();
        m_ui->ComboBox2->hide();
        m_ui->AdvGlowButton5->hide();
    }
    ApplyButtonLooks(this, Looks, m_ctx.settings.language.DilName);
    ApplyLanguageDirection();
    // The casts give the braced list one element type, which the loop needs to deduce it.
    for (QWidget *hidden : {static_cast<QWidget *>(m_ui->Memo1), static_cast<QWidget *>(m_ui->Memo_1),
                            static_cast<QWidget *>(m_ui->Image1)})
        hidden->hide();

    connect(m_ui->AdvGlowButton4, &QPushButton::clicked, this, &TTekrarYazDlg::AdvGlowButton4Click);
    connect(m_ui->AdvGlowButton5, &QPushButton::clicked, this, &TTekrarYazDlg::AdvGlowButton5Click);
    connect(m_ui->AdvGlowButton2, &QPushButton::clicked, this, &TTekrarYazDlg::AdvGlowButton2Click);
    connect(m_ui->AdvGlowButton3, &QPushButton::clicked, this, &TTekrarYazDlg::AdvGlowButton3Click);
    connect(m_ui->AdvGlowButton1, &QPushButton::clicked, this, &QDialog::reject);
    // Harmless to press repeatedly: the call returns early while the direction stays the same.
    connect(m_ui->Button1, &QPushButton::clicked, this, &TTekrarYazDlg::ApplyLanguageDirection);

    // The pointer is kept so that `Timer1Timer` can stop the timer.
    Timer1 = m_kit.deferLoading(100, [this] { Timer1Timer(); });
}

TTekrarYazDlg::~TTekrarYazDlg() = default;

// Sees the events of the boxes on which `Timer1Timer` installed it. The event is passed on in
// every case, so the box still opens as usual after its list has been started.
bool TTekrarYazDlg::eventFilter(QObject *watched, QEvent *event)
{
    // A drop-down starts reading its list when the operator opens it.
    bool opening = event->type() == QEvent::MouseButtonPress;
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // F4 and Alt with an arrow count as opening; a bare arrow key does not, so it starts no
        // reading.
        opening = key->key() == Qt::Key_F4 || ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) &&
                                               (key->modifiers() & Qt::AltModifier));
    }
    if (opening) {
        // Either cast gives null for an object that is no combo box or a box with another kind of
        // model, and the event then passes untouched.
        auto *combo = qobject_cast<QComboBox *>(watched);
        auto *list = combo ? qobject_cast<SqlListModel *>(combo->model()) : nullptr;
        if (list && !list->started()) {
            // A box whose empty list gets its first items takes the first one as its text: the
            // box keeps the loaded record's value until the operator picks another.
            const QString shown = combo->currentText();
            // The order matters. With "1250" shown and "1" as the first item read, `start` may
            // turn the text into "1"; moving the index to -1 clears it, and only then can "1250"
            // be put back to stay.
            list->start();
            combo->setCurrentIndex(-1);
            combo->setEditText(shown);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TTekrarYazDlg::ApplyLanguageDirection()
{
    // Applied only when the direction changes, so that the layout is never mirrored twice.
    const Qt::LayoutDirection wanted =
        IsRightToLeftLanguage(m_ctx.settings.language.DilName) ? Qt::RightToLeft : Qt::LeftToRight;
    // The flag lets the first call through even for a left-to-right language, whose direction
    // equals the starting value of `m_direction`.
    if (m_directionApplied && wanted == m_direction)
        return;
    m_kit.applyLanguageDirection(m_ctx.settings.language.DilName);
    m_direction = wanted;
    m_directionApplied = true;
}

void TTekrarYazDlg::setCaptions()
{
    ApplyCaptions(this, m_ctx.session.StrDil, Captions);
}

void TTekrarYazDlg::Timer1Timer()
{
    // Stopped first, so that the load runs once and not every 100 ms.
    Timer1->stop();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The officer names are loaded before `showRecord`, because the first item added to an empty
    // box could otherwise replace the record's officer.
    LoadComboFromFile(m_ui->ComboBox3, m_ctx.paths.FileRegD + QStringLiteral("/Dat/") +
                                           m_ctx.settings.language.DilName + QStringLiteral("_002.Tovrelt"));
    const auto finish = [this] {
        setCaptions();
        ApplyLanguageDirection();
        QApplication::restoreOverrideCursor();
    };
    // The drop-downs read their values when opened, a page at a time: years of dispatches open
    // as fast as a day's.
    const std::pair<QComboBox *, DispatchKey> lists[] = {{m_ui->ComboBox2, DispatchKey::Waybill},
                                                         {m_ui->ComboBox1, DispatchKey::Ticket},
                                                         {m_ui->Edit_PlakaNo, DispatchKey::Plate}};
    for (const auto &[combo, key] : lists) {
        // `release` gives up the ownership and `setParent` hands it to the box, since `setModel`
        // does not take it. The model is then deleted with its box.
        SqlListModel *model = m_reprint.keyList(key).release();
        model->setParent(combo);
        // Must come before `showRecord`: a new model resets the current index, and the text with
        // it.
        combo->setModel(model);
        combo->installEventFilter(this);
    }
    const std::optional<ReprintScreen> record = m_reprint.load(IdStr);
    // `finish` is skipped here, so this path has to take back the wait cursor itself; override
    // cursors stack, and each one set needs its own restore.
    if (!record) {
        QApplication::restoreOverrideCursor();
        return;
    }
    showRecord(*record);
    finish();
}

// The counterpart of `showRecord`, control for control. A field added to `ReprintScreen` has to be
// added to both, or it is lost between showing and printing.
ReprintScreen TTekrarYazDlg::screen() const
{
    ReprintScreen s;
    s.plate = m_ui->Edit_PlakaNo->currentText();
    s.ticket = m_ui->ComboBox1->currentText();
    s.waybill = m_ui->ComboBox2->currentText();
    s.entryDate = m_ui->Edit_GirisTarihi->text();
    s.entryTime = m_ui->Edit_GirisSaati->text();
    s.exitDate = m_ui->Edit_CikisTarihi->text();
    s.exitTime = m_ui->Edit_CikisSaati->text();
    s.origin = m_ui->xpEdit2->text();
    s.destination = m_ui->xpEdit13->text();
    s.officer = m_ui->ComboBox3->currentText();
    s.driver = m_ui->xpEdit10->text();
    s.product = m_ui->Edit_MalzemeAdi->currentText();
    s.customer = m_ui->Edit_FirmaAdi->text();
    s.address = m_ui->Edit_Adresi->text();
    s.taxOffice = m_ui->Edit_VD->text();
    s.taxNo = m_ui->Edit_VNo->text();
    s.customerCode = m_ui->LabelMKod->text();
    // The control numbers do not follow the order of the weights: 3 is the first, 5 the second and
    // 4 the net. All three travel as text, with no conversion here.
    s.weight1 = m_ui->xpEdit3->text();
    s.weight2 = m_ui->xpEdit5->text();
    s.net = m_ui->xpEdit4->text();
    return s;
}

void TTekrarYazDlg::showRecord(const ReprintScreen &s)
{
    // `setEditText` needs no matching item, so a value can be shown while the box's list is still
    // unread.
    m_ui->Edit_PlakaNo->setEditText(s.plate);
    m_ui->ComboBox1->setEditText(s.ticket);
    m_ui->ComboBox2->setEditText(s.waybill);
    m_ui->Edit_GirisTarihi->setText(s.entryDate);
    m_ui->Edit_GirisSaati->setText(s.entryTime);
    m_ui->Edit_CikisTarihi->setText(s.exitDate);
    m_ui->Edit_CikisSaati->setText(s.exitTime);
    m_ui->xpEdit2->setText(s.origin);
    m_ui->xpEdit13->setText(s.destination);
    m_ui->ComboBox3->setEditText(s.officer);
    m_ui->xpEdit10->setText(s.driver);
    m_ui->Edit_MalzemeAdi->setEditText(s.product);
    m_ui->Edit_FirmaAdi->setText(s.customer);
    m_ui->Edit_Adresi->setText(s.address);
    m_ui->Edit_VD->setText(s.taxOffice);
    m_ui->Edit_VNo->setText(s.taxNo);
    m_ui->LabelMKod->setText(s.customerCode);
    m_ui->xpEdit3->setText(s.weight1);
    m_ui->xpEdit5->setText(s.weight2);
    m_ui->xpEdit4->setText(s.net);
}

// Searches for the text in the box, picked or typed. When nothing is found, the controls keep the
// record they show.
void TTekrarYazDlg::AdvGlowButton4Click()
{
    if (const std::optional<ReprintScreen> found = m_reprint.findByTicket(m_ui->ComboBox1->currentText()))
        showRecord(*found);
}

void TTekrarYazDlg::AdvGlowButton5Click()
{
    if (const std::optional<ReprintScreen> found = m_reprint.findByWaybill(m_ui->ComboBox2->currentText()))
        showRecord(*found);
}

// A `showMessage` set in the context replaces the dialog and receives the text alone, without the
// caption.
void TTekrarYazDlg::message(const QString &caption, const QString &text)
{
    if (m_ctx.showMessage) {
        m_ctx.showMessage(text);
        return;
    }
    TTov_Dialog dialog;
    dialog.DesktopCenter = false;
    dialog.DisplayMessage(caption, text, dialog.ShowTime, MsgDlgType::Warning,
                          QMessageBox::Ok | QMessageBox::Cancel, QStringLiteral("Arial"), 8);
}

void TTekrarYazDlg::AdvGlowButton2Click()
{
    if (m_ui->Edit_PlakaNo->currentText().trimmed().isEmpty()) {
        message(QStringLiteral("Eksik Bilgi"), QStringLiteral(" PLAKA NO SEÇIN... \rTektar deneyın .."));
        return;
    }
    if (runPicker) {
        runPicker(*this);
        return;
    }
    // The picker gets this dialog twice: as the window it works on and as its parent. The result
    // of `exec` is not used, so a choice can reach the controls only through that first reference.
    TPlakaDlgForm picker(m_ctx, *this, this);
    // The picker is titled by what it lists: the records of the plate asked for.
    picker.setWindowTitle(m_ctx.session.dil({192, 18}) + QStringLiteral(" : ") +
                          IsolateLeftToRight(m_ui->Edit_PlakaNo->currentText().trimmed()));
    picker.exec();
}

TicketPrinter &TTekrarYazDlg::ticketPrinter()
{
    return m_ownPrinter.printer(m_ctx.printer);
}

// Reads the controls anew on each call, so a line filled after a find or a pick shows the new
// record.
QString TTekrarYazDlg::YazdirmaList(const QString &Yazi) const
{
    return TicketFiller::YazdirmaList(
        Yazi, TicketFillProfile::reprintPrinter(),
        TicketReprint::ticketValues(screen(), m_ctx.settings.identity.FirmaAdi));
}

// Prints what the controls hold and closes the window only on success. After a failure the error
// is shown and the window stays open with its fields, ready for another try.
void TTekrarYazDlg::AdvGlowButton3Click()
{
    if (m_ui->Edit_PlakaNo->currentText().trimmed().isEmpty()) {
        message(QStringLiteral("EKSIK VERI"), QStringLiteral("PLAKA NO YOK, Bul Tıklsyın"));
        return;
    }
    // Keeps a click that arrives during printing from starting a second ticket.
    m_ui->AdvGlowButton3->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString dil = m_ctx.settings.language.DilName;
    const TicketSettings settings = weighingTicketSettings(m_ctx.settings.ticketPrint);
    TicketOutput output(settings, m_ctx.paths.FileRegD, dil, IsRightToLeftLanguage(dil), ticketPrinter(),
                        &m_ctx.log);
    QString unit;
    const TicketResult result =
        m_reprint.print(output, m_ctx.session.PRsatir_C, screen(), m_ctx.settings.identity.FirmaAdi, &unit);
    if (!unit.isEmpty())
        m_ui->Label1->setText(unit);
    // Cursor and button are restored before the result is checked, so an error message appears
    // with the normal cursor and the button works again.
    QApplication::restoreOverrideCursor();
    m_ui->AdvGlowButton3->setEnabled(true);
    if (!result.ok) {
        if (m_ctx.showMessage)
            m_ctx.showMessage(result.error);
        else
            ShowPlainMessage(result.error, this);
        return;
    }
    accept();
}

void OpenReprintDialog(TicketContext &ctx, const QString &idStr, const QString &caption, QWidget *parent)
{
    // The dialog lives on the stack and `exec` returns once it is closed. Its result is dropped,
    // so the caller does not learn whether a ticket was printed.
    TTekrarYazDlg dialog(ctx, idStr, parent);
    dialog.setWindowTitle(caption);
    dialog.exec();
}

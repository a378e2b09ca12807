/*
 * Edits one fixed-tare record in a dialog: the constructor fills the fields from a copy of the
 * given row, and AdvGlowOkClick() gathers them into an EditedTare and saves it against that copy.
 * A refused tare or a failed save leaves the dialog open with the typed values in place.
 */
#include "tsabit_d.h"
#include "ui_tsabit_d.h"

#include "exitform.h"
#include "notifier.h"
#include "session.h"
#include "stationsettings.h"

namespace {

const Caption Captions[] = {
    {"TSabit_D", {14, 79}, "Sabit Daralı Araçlar"},
    {"Label1", {192, 18}, "Plaka no :", CaptionForm::Colon},
    {"Label2", {53, 22}, "Giriş Tarihi :", CaptionForm::Colon},
    {"Label3", {53, 120}, "Giriş Saati :"},
    {"Label4", {184, 140}, "Şoför Adı :", CaptionForm::Colon},
    {"Label8", {185, 12}, "İlk Tartım :", CaptionForm::Colon},
    {"Label7", {159, 158}, "Kantarcı :", CaptionForm::Colon},
    {"Label6", {149, 145}, "Gelış Yeri :", CaptionForm::Colon},
    {"Label5", {139, 140}, "Firma :", CaptionForm::Colon},
    {"AdvGlowOk", {20}, "&Kayıt"},
    {"AdvGlowVaz", {34}, " &Kapat"},
};

const ButtonLook Looks[] = {
    {"AdvGlowOk", "imgOk"},
    {"AdvGlowVaz", "imgVaz"},
};

} // namespace

TSabit_D::TSabit_D(WeighingContext &ctx, const FixedTareRow &row, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TSabit_D>()), m_ctx(ctx), m_row(row),
      m_list(ctx.db, ctx.settings.identity.KantarNo, FixedTareWindow::Editor), m_kit(this)
{
    m_ui->setupUi(this);
    const QString &dil = m_ctx.settings.language.DilName;
    m_kit.applyLanguageDirection(dil);
    ApplyCaptions(this, m_ctx.session.StrDil, Captions);
    ApplyButtonLooks(this, Looks, dil);
    setFixedSize(sizeHint().expandedTo(QSize(480, 360)));

    const bool grouped = m_ctx.settings.behaviour.TonliSayi;
    m_ui->Label_Plaka->setText(row.plate);
    const QDate date = ExitForm::entryDateFrom(row.date);
    // A stored date that can't be read shows as today, and saving then stores today even if the
    // operator never touched the field.
    m_ui->DateTimePicker1->setDate(date.isValid() ? date : QDate::currentDate());
    // The first eight characters keep hours, minutes and seconds: "14:05:33.000" shows as
    // "14:05:33".
    m_ui->Edit2->setText(row.time.toString().left(8));
    m_ui->SoferBox->setEditText(row.driver);
    m_ui->Edit_KantarMemuru->setEditText(row.officer);
    // Must be the very string put into Edit3, because AdvGlowOkClick() compares the two to tell an
    // untouched tare from a typed one.
    m_tareShown = NetWeight::displayText(row.weight.toDouble(), grouped);
    m_ui->Edit3->setText(m_tareShown);
    m_ui->Edit_FirmaAdi_Baslik->setText(row.origin);
    m_ui->Edit5->setText(row.customer);

    connect(m_ui->AdvGlowOk, &QPushButton::clicked, this, &TSabit_D::AdvGlowOkClick);
    connect(m_ui->AdvGlowVaz, &QPushButton::clicked, this, &QDialog::reject);
}

TSabit_D::~TSabit_D() = default;

bool TSabit_D::AdvGlowOkClick()
{
    // The stored tare stays as it is unless the operator typed another: its grouped text is
    // never read back as a number.
    QString refusal;
    // Unchanged text takes the number from m_row, so a stored 12500 goes back as 12500 however it
    // was displayed. Other text is parsed, and an empty result comes with its reason in `refusal`.
    const std::optional<double> tare = m_ui->Edit3->text() == m_tareShown
                                           ? std::optional<double>(m_row.weight.toDouble())
                                           : FixedTareList::tareFromText(m_ui->Edit3->text(), &refusal);
    if (!tare) {
        m_ctx.notifier.errorMessage(QStringLiteral("DARA YANLIŞ: ") + refusal);
        m_ui->Edit3->setFocus();
        m_ui->Edit3->selectAll();
        return false;
    }
    EditedTare edited;
    edited.driver = m_ui->SoferBox->currentText();
    edited.officer = m_ui->Edit_KantarMemuru->currentText();
    edited.customer = m_ui->Edit5->text();
    edited.time = m_ui->Edit2->text();
    // Written as year-month-day text, independent of how the date field displays it.
    edited.date = m_ui->DateTimePicker1->date().toString(QStringLiteral("yyyy-MM-dd"));
    edited.origin = m_ui->Edit_FirmaAdi_Baslik->text();
    edited.weight = *tare;
    // Both rows are passed: m_row tells which record is meant and what it held, `edited` what it
    // should hold now.
    const DbResult r = m_list.save(m_row, edited);
    if (!r) {
        m_ctx.notifier.error(QStringLiteral("HATA"), r.message, 30);
        return false;
    }
    accept();
    return true;
}

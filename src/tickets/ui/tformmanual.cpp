/*
 * Shows a form whose captions come from the session's language table, with the design text held
 * beside each entry. Construction runs once and needs its order: setupUi creates the widgets that
 * the language direction and the captions are then applied to. From then on both events, showing
 * and activation, lead to FormActivate, the one place that writes to the fields.
 */
#include "tformmanual.h"

#include "session.h"
#include "stationsettings.h"
#include "ticketcontext.h"
#include "ticketvalues.h"
#include "ui_tformmanual.h"

#include <QDate>
#include <QEvent>

namespace {

const Caption Captions[] = {
    {"Label9", {139, 140}, "Firma Adı :", CaptionForm::Colon},
    {"Label10", {82}, "Adresi :", CaptionForm::Colon},
    {"Label1", {192, 18}, "Plaka no :", CaptionForm::Colon},
    {"Label11", {12, 18}, "Tartım No :", CaptionForm::Colon},
    {"Label2", {53, 22}, "Giriş Tarihi :", CaptionForm::Colon},
    {"Label12", {53, 120}, "Giriş Saati :", CaptionForm::Colon},
    {"Label3", {17, 140}, "Müşteri Adı:", CaptionForm::Colon},
    {"Label4", {167, 16}, "Mal Cinsi :", CaptionForm::Colon},
    {"Label6", {148, 18}, "İrsaliye No:", CaptionForm::Colon},
    {"Label13", {159}, "K. Memuru :", CaptionForm::Colon},
    {"Label7", {185, 12}, "Tartım 1 :", CaptionForm::Colon},
    {"Label14", {179, 12}, "Tartım 2 :", CaptionForm::Colon},
    {"Label8", {161, 12}, "Net :", CaptionForm::Colon},
    {"Label15", {85}, "Not :", CaptionForm::Colon},
    {"Label16", {54, 22}, "Çıkış Tarihi :", CaptionForm::Colon},
    {"Label17", {54, 120}, "Çıkış Satı :", CaptionForm::Colon},
    {"AdvGlowButton4", {138, 10}, "Fiş Yaz"},
    {"AdvGlowButton1", {5}, "KAPAT"},
};

} // namespace

TFormManual::TFormManual(TicketContext &ctx, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_ui(std::make_unique<Ui::TFormManual>()), m_kit(this)
{
    m_ui->setupUi(this);
    // Set after setupUi, so this name stands over the one from the form design; it is also the
    // name the window is registered under.
    setObjectName(QStringLiteral("FormManual"));
    m_kit.applyLanguageDirection(m_ctx.settings.language.DilName);
    ApplyCaptions(this, m_ctx.session.StrDil, Captions);
    // "Fiş Yaz" has no action: this window prints nothing.
    connect(m_ui->AdvGlowButton1, &QPushButton::clicked, this, &QWidget::close);
}

// Defined here because the unique_ptr needs the full Ui::TFormManual type to delete it, and the
// header only declares that type.
TFormManual::~TFormManual() = default;

void TFormManual::FormActivate()
{
    const QString today = TicketValues::dateText(QDate::currentDate());
    m_ui->Edit_GirisTarihi->setText(today);
    m_ui->Edit_CikisTarihi->setText(today);
}

void TFormManual::changeEvent(QEvent *event)
{
    // Qt sends ActivationChange when the window loses activation as well as when it gains it;
    // isActiveWindow lets only the gain through. A date typed by hand is therefore replaced when
    // the user comes back from another window.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    QWidget::changeEvent(event);
}

void TFormManual::showEvent(QShowEvent *event)
{
    FormActivate();
    QWidget::showEvent(event);
}

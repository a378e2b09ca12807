/*
 * Runs the axle weighing as a modal dialog. The caller feeds live readings through showReading,
 * which keeps the latest one in m_live; the reading button hands that value to m_readings, and
 * refresh then redraws the slots, the count and the total from there. The caller collects the
 * result through resultText and resultValue, both fed by m_readings.
 */
#include "tformax3.h"
#include "ui_tformax3.h"

#include "languagetable.h"
#include "stationsettings.h"

#include <array>

const QString TFormAx3::NoAxlesMessage = QStringLiteral(
    "Aks sayısı 0 olarak ayarlı: aks tartımı yapılamaz. Lütfen ayarlardan aks sayısını girin.");

namespace {

const Caption Captions[] = {
    {"FormAx3", {122, 12}, "AKS TARTIM"},
    {"Label_SonTartim", {12}, "Tartım : ", CaptionForm::Colon},
    {"Label7", {175, 12}, "Toplam Tartım : ", CaptionForm::Colon},
    // The reading button takes the weighing's caption: a "close" caption on it would mislead.
    {"AdvGlowButton1", {12}, "Tartım"},
    {"AdvGlowButton4", {5}, "&Kapat"},
};

const ButtonLook Looks[] = {
    {"AdvGlowButton1", "imgDingil"},
    {"AdvGlowButton4", "imgKapat"},
};

// The captions of the axle slots, in slot order.
constexpr std::array<const char *, AxleReadings::Slots> AxleTitles{"Label3", "Label2",  "Label4",  "Label5",
                                                                   "Label9", "Label10", "Label11", "Label12"};

} // namespace

TFormAx3::TFormAx3(const LanguageTable &StrDil, const QString &dilName, const StationBehaviour &behaviour,
                   QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TFormAx3>()), m_readings(behaviour.DingSay),
      m_auto(behaviour.OtoAks), m_kit(this)
{
    m_ui->setupUi(this);
    setModal(true);
    ApplyCaptions(this, StrDil, Captions);
    ApplyButtonLooks(this, Looks, dilName);
    ApplyUniqueAccelerators(this);
    // A caption that is blank after trimming falls back to "Aks", so slot index 2 then reads "3.
    // Aks : ".
    const QString axle = StrDil.at(122).trimmed().isEmpty() ? QStringLiteral("Aks") : StrDil.at(122);
    for (int i = 0; i < AxleReadings::Slots; ++i) {
        findChild<QLabel *>(QLatin1String(AxleTitles[size_t(i)]))
            ->setText(QStringLiteral("%1. ").arg(i + 1) + axle + QStringLiteral(" : "));
    }
    m_ui->Label1->setVisible(m_auto);

    connect(m_ui->AdvGlowButton1, &QPushButton::clicked, this, &TFormAx3::AdvGlowButton1Click);
    connect(m_ui->AdvGlowButton4, &QPushButton::clicked, this, &QDialog::close);

    refresh();
    m_kit.applyLanguageDirection(dilName);
    adjustSize();
    // adjustSize has run by now, so rect() has the final size and its centre lands on that of the
    // parent's top-level window.
    if (parent)
        move(parent->window()->geometry().center() - rect().center());
}

TFormAx3::~TFormAx3() = default;

void TFormAx3::showReading(const QString &text, std::optional<double> value)
{
    // Kept for the reading button; an empty value replaces the older one too, so a stale weight
    // can't be taken.
    m_live = value;
    m_ui->SonTart->setText(text);
    if (m_auto)
        m_ui->Label1->setText(text);
}

void TFormAx3::AdvGlowButton1Click()
{
    // The slots are redrawn only when take reports true; otherwise the labels keep what they show.
    if (m_readings.take(m_live))
        refresh();
}

QString TFormAx3::resultText() const
{
    return m_ui->AxTart->text();
}

void TFormAx3::refresh()
{
    for (int i = 0; i < AxleReadings::Slots; ++i)
        findChild<QLabel *>(QStringLiteral("TartAx%1").arg(i + 1))->setText(m_readings.slotText(i));
    m_ui->Label6->setText(QString::number(m_readings.count()));
    m_ui->AxTart->setText(m_readings.totalText());
}

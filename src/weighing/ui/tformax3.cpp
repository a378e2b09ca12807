#include "tformax3.h"

#include "buttonpicture.h"
#include "languagedirection.h"
#include "languagetable.h"
#include "stationsettings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

const QString TFormAx3::NoAxlesMessage = QStringLiteral(
    "Aks sayısı 0 olarak ayarlı: aks tartımı yapılamaz. Lütfen ayarlardan aks sayısını girin.");

namespace {

QString orDesign(const QString &text, const QString &design)
{
    return text.trimmed().isEmpty() ? design : text;
}

QLabel *bigLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(220);
    // Lime on black, as the indicator's own display.
    label->setStyleSheet(
        QStringLiteral("QLabel { color: lime; background: black; font-size: 30pt; font-weight: bold; "
                       "padding: 4px 12px; }"));
    return label;
}

} // namespace

TFormAx3::TFormAx3(const LanguageTable &StrDil, const QString &dilName, const StationBehaviour &behaviour,
                   QWidget *parent)
    : QDialog(parent), m_readings(behaviour.DingSay), m_auto(behaviour.OtoAks)
{
    setObjectName(QStringLiteral("FormAx3"));
    setModal(true);
    setWindowTitle(orDesign(StrDil.join({122, 12}), QStringLiteral("AKS TARTIM")));
    const QString axle = orDesign(StrDil.at(122), QStringLiteral("Aks"));
    static constexpr std::array<const char *, AxleReadings::Slots> titleNames{
        "Label3", "Label2", "Label4", "Label5", "Label9", "Label10", "Label11", "Label12"};

    auto *grid = new QGridLayout(this);
    auto *axles = new QGridLayout;
    for (int i = 0; i < AxleReadings::Slots; ++i) {
        auto *title = new QLabel(QStringLiteral("%1. ").arg(i + 1) + axle + QStringLiteral(" : "), this);
        title->setObjectName(QLatin1String(titleNames[size_t(i)]));
        auto *value = new QLabel(QStringLiteral("0"), this);
        value->setObjectName(QStringLiteral("TartAx%1").arg(i + 1));
        value->setMinimumWidth(90);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setStyleSheet(QStringLiteral("QLabel { font-size: 13pt; font-weight: bold; color: navy; }"));
        axleTitles[size_t(i)] = title;
        TartAx[size_t(i)] = value;
        axles->addWidget(title, i % 4, (i / 4) * 2);
        axles->addWidget(value, i % 4, (i / 4) * 2 + 1);
    }
    Label_SonTartim =
        new QLabel(orDesign(StrDil.at(12), QStringLiteral("Tartım")) + QStringLiteral(" : "), this);
    Label_SonTartim->setObjectName(QStringLiteral("Label_SonTartim"));
    SonTart = bigLabel(QStringLiteral("SonTart"), QStringLiteral("000"), this);
    Label1 = bigLabel(QStringLiteral("Label1"), QStringLiteral("000"), this);
    Label1->setVisible(m_auto);
    Label7 = new QLabel(
        orDesign(StrDil.join({175, 12}), QStringLiteral("Toplam Tartım")) + QStringLiteral(" : "), this);
    Label7->setObjectName(QStringLiteral("Label7"));
    AxTart = bigLabel(QStringLiteral("AxTart"), QString(), this);
    Label6 = new QLabel(QStringLiteral("0"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setAlignment(Qt::AlignCenter);
    Label6->setStyleSheet(QStringLiteral("QLabel { font-size: 16pt; font-weight: bold; }"));

    // The reading button takes the weighing's caption: a "close" caption on it would mislead.
    AdvGlowButton1 = new QPushButton(orDesign(StrDil.at(12), QStringLiteral("Tartım")), this);
    AdvGlowButton1->setObjectName(QStringLiteral("AdvGlowButton1"));
    AdvGlowButton4 = new QPushButton(orDesign(StrDil.at(5), QStringLiteral("&Kapat")), this);
    AdvGlowButton4->setObjectName(QStringLiteral("AdvGlowButton4"));
    for (QPushButton *b : {AdvGlowButton1, AdvGlowButton4}) {
        b->setAutoDefault(false);
        b->setMinimumHeight(40);
    }
    SetButtonPicture(ButtonPicture::named(QStringLiteral("imgDingil")), AdvGlowButton1);
    SetButtonPicture(ButtonPicture::named(QStringLiteral("imgKapat")), AdvGlowButton4);

    grid->addWidget(Label_SonTartim, 0, 0);
    grid->addWidget(SonTart, 0, 1);
    grid->addWidget(Label1, 0, 2);
    grid->addLayout(axles, 1, 0, 1, 3);
    grid->addWidget(Label7, 2, 0);
    grid->addWidget(AxTart, 2, 1);
    grid->addWidget(Label6, 2, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(AdvGlowButton1);
    buttons->addWidget(AdvGlowButton4);
    grid->addLayout(buttons, 3, 0, 1, 3);

    connect(AdvGlowButton1, &QPushButton::clicked, this, &TFormAx3::AdvGlowButton1Click);
    connect(AdvGlowButton4, &QPushButton::clicked, this, &QDialog::close);

    refresh();
    ApplyLanguageDirection(this, dilName);
    adjustSize();
    if (parent)
        move(parent->window()->geometry().center() - rect().center());
}

void TFormAx3::showReading(const QString &text, std::optional<double> value)
{
    m_live = value;
    SonTart->setText(text);
    if (m_auto)
        Label1->setText(text);
}

void TFormAx3::AdvGlowButton1Click()
{
    if (m_readings.take(m_live))
        refresh();
}

QString TFormAx3::resultText() const
{
    return AxTart->text();
}

void TFormAx3::refresh()
{
    for (int i = 0; i < AxleReadings::Slots; ++i)
        TartAx[size_t(i)]->setText(m_readings.slotText(i));
    Label6->setText(QString::number(m_readings.count()));
    AxTart->setText(m_readings.totalText());
}

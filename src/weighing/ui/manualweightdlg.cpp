#include "manualweightdlg.h"

#include "buttonpicture.h"
#include "languagedirection.h"
#include "languagetable.h"
#include "listhelpers.h"
#include "manualweight.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

QString orDesign(const QString &text, const QString &design)
{
    return text.trimmed().isEmpty() ? design : text;
}

} // namespace

TTartiDlg::TTartiDlg(const LanguageTable &StrDil, const QString &dilName, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("TartiDlg"));
    setModal(true);
    const QString title = orDesign(StrDil.join({58, 12, 53}), QStringLiteral("TARTI DEĞERİ GİRİŞİ"));
    setWindowTitle(title);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(ButtonPicture::action(QStringLiteral("scale")).icon().pixmap(48, 48));
    Label1 = new QLabel(orDesign(StrDil.join({58, 12, 53}), QStringLiteral("AĞIRLIK GİRİŞİ KG. :")), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    QFont big = Edit1->font();
    big.setPointSize(16);
    big.setBold(true);
    Edit1->setFont(big);
    Edit1->setMinimumWidth(220);
    SetEditNumericCentered(Edit1);

    AdvGlowButton2 = new QPushButton(orDesign(StrDil.at(33), QStringLiteral("&TAMAM")), this);
    AdvGlowButton2->setObjectName(QStringLiteral("AdvGlowButton2"));
    AdvGlowButton1 = new QPushButton(orDesign(StrDil.at(34), QStringLiteral("&İPTAL")), this);
    AdvGlowButton1->setObjectName(QStringLiteral("AdvGlowButton1"));
    // Enter belongs to the edit (it accepts only a typed weight), never to a default button.
    for (QPushButton *b : {AdvGlowButton1, AdvGlowButton2}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setMinimumHeight(36);
    }
    SetButtonPicture(ButtonPicture::named(QStringLiteral("imgVaz")), AdvGlowButton1);
    SetButtonHint(ButtonPicture::named(QStringLiteral("imgVaz")), AdvGlowButton1, QStringLiteral("k"), false,
                  dilName);
    SetButtonPicture(ButtonPicture::named(QStringLiteral("imgOk")), AdvGlowButton2);
    SetButtonHint(ButtonPicture::named(QStringLiteral("imgOk")), AdvGlowButton2, QStringLiteral("RUN"), false,
                  dilName);

    auto *grid = new QGridLayout(this);
    grid->addWidget(Image1, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(Label1, 0, 1);
    grid->addWidget(Edit1, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(AdvGlowButton2);
    buttons->addWidget(AdvGlowButton1);
    grid->addLayout(buttons, 2, 0, 1, 2);

    connect(AdvGlowButton2, &QPushButton::clicked, this, &TTartiDlg::AdvGlowButton2Click);
    connect(AdvGlowButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Edit1, &QLineEdit::returnPressed, this, [this] {
        if (!Edit1->text().isEmpty())
            AdvGlowButton2Click();
    });

    ApplyLanguageDirection(this, dilName);
    adjustSize();
    if (QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TTartiDlg::AdvGlowButton2Click()
{
    Edit1->setText(ManualWeight::onOk(Edit1->text()));
    m_pass = true;
    accept();
}

std::optional<TTartiDlg::Result> TTartiDlg::askWeight(const QString &shownWeight, bool TonliSayi,
                                                      const LanguageTable &StrDil, const QString &dilName,
                                                      QWidget *parent, bool *pass)
{
    if (pass)
        *pass = false;
    TTartiDlg dlg(StrDil, dilName, parent);
    dlg.Edit1->setText(ManualWeight::prefill(shownWeight, TonliSayi));
    dlg.Edit1->selectAll();
    dlg.Edit1->setFocus();
    dlg.exec();
    if (pass)
        *pass = dlg.Pass();
    const std::optional<QString> text = ManualWeight::taken(dlg.Edit1->text(), dlg.Pass());
    if (!text)
        return std::nullopt;
    return Result{*text, ManualWeight::shown(*text, TonliSayi), ManualWeight::value(*text)};
}

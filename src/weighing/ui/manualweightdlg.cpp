/*
 * Asks the operator for a weight in a modal dialog and hands back its text, display form and
 * number. askWeight prefills the edit, runs the dialog and reads the edit again after it closes,
 * while the dialog object still exists. The OK button and Enter share one handler that sets the OK
 * flag; cancelling leaves it false, and ManualWeight decides from text and flag whether there is a
 * result.
 */
#include "manualweightdlg.h"
#include "ui_manualweightdlg.h"

#include "buttonpicture.h"
#include "languagetable.h"
#include "listhelpers.h"
#include "manualweight.h"

#include <QApplication>
#include <QRegularExpressionValidator>
#include <QScreen>

namespace {

const Caption Captions[] = {
    {"TartiDlg", {58, 12, 53}, "TARTI DEĞERİ GİRİŞİ"},
    {"Label1", {58, 12, 53}, "AĞIRLIK GİRİŞİ KG. :"},
    {"AdvGlowButton2", {33}, "&TAMAM"},
    {"AdvGlowButton1", {34}, "&İPTAL"},
};

const ButtonLook Looks[] = {
    {"AdvGlowButton1", "imgVaz", "k"},
    {"AdvGlowButton2", "imgOk", "RUN"},
};

} // namespace

TTartiDlg::TTartiDlg(const LanguageTable &StrDil, const QString &dilName, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_ui(std::make_unique<Ui::TTartiDlg>()),
      m_kit(this)
{
    m_ui->setupUi(this);
    setModal(true);
    ApplyCaptions(this, StrDil, Captions);
    ApplyButtonLooks(this, Looks, dilName);
    ApplyUniqueAccelerators(this);
    m_ui->Image1->setPixmap(ButtonPicture::action(QStringLiteral("scale")).icon().pixmap(48, 48));
    SetEditNumericCentered(m_ui->Edit1);
    // Digits, and one decimal point: an indicator's weight may carry decimals, and a weight
    // offered here must be one the edit accepts (else Enter does nothing).
    const QValidator *digitsOnly = m_ui->Edit1->validator();
    // The pattern accepts "12", "12.5", "12." and an empty text, but no sign and no comma.
    m_ui->Edit1->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*(\\.[0-9]*)?")), m_ui->Edit1));
    // QLineEdit does not own its validator, so the replaced one is deleted here, after the edit
    // has stopped using it.
    delete digitsOnly;

    connect(m_ui->AdvGlowButton2, &QPushButton::clicked, this, &TTartiDlg::AdvGlowButton2Click);
    connect(m_ui->AdvGlowButton1, &QPushButton::clicked, this, &QDialog::reject);
    // Enter belongs to the edit (it accepts only a typed weight), never to a default button.
    connect(m_ui->Edit1, &QLineEdit::returnPressed, this, [this] {
        if (!m_ui->Edit1->text().isEmpty())
            AdvGlowButton2Click();
    });

    m_kit.applyLanguageDirection(dilName);
    adjustSize();
    // Centring uses the dialog's own size, so it has to follow adjustSize.
    if (QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TTartiDlg::~TTartiDlg() = default;

void TTartiDlg::AdvGlowButton2Click()
{
    // The edit takes the adjusted text before the dialog closes, because askWeight reads its
    // result from there.
    m_ui->Edit1->setText(ManualWeight::onOk(m_ui->Edit1->text()));
    m_pass = true;
    accept();
}

std::optional<TTartiDlg::Result> TTartiDlg::askWeight(std::optional<double> weight, bool TonliSayi,
                                                      const LanguageTable &StrDil, const QString &dilName,
                                                      QWidget *parent, bool *pass)
{
    if (pass)
        *pass = false;
    TTartiDlg dlg(StrDil, dilName, parent);
    QLineEdit *edit = dlg.m_ui->Edit1;
    edit->setText(ManualWeight::prefill(weight));
    // With the text selected, the first digit typed replaces the offered weight.
    edit->selectAll();
    edit->setFocus();
    dlg.exec();
    // `pass` reports the OK flag alone; whether a weight comes back is decided separately below.
    if (pass)
        *pass = dlg.Pass();
    const std::optional<QString> text = ManualWeight::taken(edit->text(), dlg.Pass());
    if (!text)
        return std::nullopt;
    return Result{*text, ManualWeight::shown(*text, TonliSayi), ManualWeight::value(*text)};
}

/*
 * Turns a separator, a file name and one position per record field into a header line. The
 * separator and positions() go either to SapLayout for a check alone or to SapLayoutStore, which
 * checks and then writes. Both give back a Check: a good one fills SAPDeger and the header in
 * Panel4, a bad one goes to showError(), which marks the input and starts TimerHata to clear the
 * marks again. Field i is the control SpinEdit(i+1) and the label LabelSap(i+1), so the order of
 * fields must agree between the form, the captions and SapLayout.
 */
#include "tform_sap.h"

#include "apppaths.h"
#include "buttonpicture.h"
#include "copysettingsbuttons.h"
#include "languagedirection.h"
#include "session.h"
#include "settingswindowcontext.h"
#include "stationsettings.h"
#include "tagopendialog.h"
#include "ui_tform_sap.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {
const char *const kRedField = "background-color: #ff6060;";
} // namespace

TForm_SAP::TForm_SAP(SettingsWindowContext &context, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TForm_SAP>()), m_context(context),
      m_store(context.settings.sap, context.ini)
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    TimerHata = new QTimer(this);
    TimerHata->setObjectName(QStringLiteral("TimerHata"));
    TimerHata->setInterval(3500);
    // showError() starts this timer anew each time, so a second error shown before the 3.5 seconds
    // are over gets its full time on screen.
    TimerHata->setSingleShot(true);
    connect(TimerHata, &QTimer::timeout, this, &TForm_SAP::TimerHataTimer);
    // The pick methods treat a null string from this function as a cancelled choice, so a
    // replacement must keep null and blank results apart.
    pickFile = [this](bool save, const QString &folder, const QString &filter) {
        return save ? ChooseSaveFile(this, folder, filter) : ChooseOpenFile(this, folder, filter);
    };

    const QString dil = m_context.settings.language.DilName;
    SetButtonPicture(ButtonPicture::named(QStringLiteral("imgVaz")), m_ui->AdvGlowVaz);
    ApplyLanguageDirection(this, dil);
    setCaptions();
    SetUpCopySettingsButtons(this, m_context, m_ui->AdvGlowVaz, m_ui->AdvGlowButton1, m_ui->AdvGlowButton2,
                             129, m_ui->Image1);
    SetButtonPicture(ButtonPicture::action(QStringLiteral("new")), m_ui->AdvGlowButton4);
    SetButtonPicture(ButtonPicture::action(QStringLiteral("open")), m_ui->AdvGlowButton5);
    m_ui->DRLabel1->setBlinkInterval(300);

    const SapSettings &sap = m_context.settings.sap;
    m_ui->Panel4->setText(sap.SAPStr);
    m_ui->Edit1->setText(sap.SAPDosya);
    // The choices are added before the stored separator is set: filling an empty combo box selects
    // its first entry, which would replace the text in the edit field.
    m_ui->ComboBox_Bas->addItems(SapLayout::separatorChoices());
    m_ui->ComboBox_Bas->setEditText(sap.SAPStr_ara);
    const QList<int> stored = m_store.positions();
    // value(i) gives 0 for an index beyond the stored list, so a short list still fills all the
    // spin boxes.
    for (int i = 0; i < SapLayout::kFields; ++i)
        editor(i)->setValue(stored.value(i));

    connect(m_ui->AdvGlowButton3, &QPushButton::clicked, this, &TForm_SAP::ValidateSapLayout);
    connect(m_ui->AdvGlowButton1, &QPushButton::clicked, this, &TForm_SAP::save);
    connect(m_ui->AdvGlowButton4, &QPushButton::clicked, this, &TForm_SAP::pickNewFile);
    connect(m_ui->AdvGlowButton5, &QPushButton::clicked, this, &TForm_SAP::pickExistingFile);
}

TForm_SAP::~TForm_SAP() = default;

void TForm_SAP::setCaptions()
{
    const Session &s = m_context.session;
    setWindowTitle(QStringLiteral("SAP ") + s.dil(6));
    m_ui->Label1->setText(s.dil({1, 141}) + QStringLiteral(" :"));
    m_ui->Label7->setText(s.dil(116) + QStringLiteral(" :"));
    // One entry for each field, in field order: entry 4, {106}, becomes the caption of LabelSap5.
    // A new field needs its entry at the same index as its spin box.
    static const std::initializer_list<int> captions[SapLayout::kFields] = {
        {167, 140}, {192, 18}, {138, 18}, {139, 140}, {106},    {185, 12}, {179, 12},
        {184, 140}, {148, 18}, {115},     {82},       {20, 22}, {20, 120}, {53, 120},
    };
    for (int i = 0; i < SapLayout::kFields; ++i) {
        if (auto *label = findChild<QLabel *>(QStringLiteral("LabelSap%1").arg(i + 1)))
            label->setText(s.dil(captions[i]) + QStringLiteral(" :"));
    }
    m_ui->AdvGlowButton3->setText(s.dil(134));
    m_ui->AdvGlowButton1->setText(s.dil(20));
    m_ui->AdvGlowButton2->setText(s.dil(4));
    m_ui->AdvGlowVaz->setText(s.dil(5));
}

void TForm_SAP::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Over the settings window that opened it (10, 30 from its corner), not at the screen's corner.
    if (const QWidget *opener = parentWidget())
        move(opener->window()->frameGeometry().topLeft() + QPoint(10, 30));
    else
        move(10, 30);
}

// The callers use the result without a null test, so the form must hold SpinEdit1 up to
// SpinEdit(kFields).
QSpinBox *TForm_SAP::editor(int field) const
{
    return findChild<QSpinBox *>(QStringLiteral("SpinEdit%1").arg(field + 1));
}

QList<int> TForm_SAP::positions() const
{
    QList<int> out;
    for (int i = 0; i < SapLayout::kFields; ++i)
        out.append(editor(i)->value());
    return out;
}

void TForm_SAP::showError(const SapLayout::Check &check)
{
    if (check.error == SapLayout::Check::Error::EmptySeparator)
        m_ui->ComboBox_Bas->setStyleSheet(QLatin1String(kRedField));
    // A negative markedField means that no single position is to blame. With markedField 4,
    // SpinEdit5 turns red and gets the focus with its value selected, ready to be typed over.
    if (check.markedField >= 0) {
        QSpinBox *marked = editor(check.markedField);
        marked->setStyleSheet(QLatin1String(kRedField));
        marked->selectAll();
        marked->setFocus();
    }
    m_ui->DRLabel1->setText(check.errorText());
    m_ui->DRLabel1->setBlink(TDRLabel::blBlink);
    TimerHata->start();
}

void TForm_SAP::ValidateSapLayout()
{
    const SapLayout::Check check = SapLayout::validate(m_ui->ComboBox_Bas->currentText(), positions());
    // Taken over even when the check fails, whereas save() replaces it only after a good check.
    // Panel4 keeps the last good header in both cases.
    SAPDeger = check.SAPDeger;
    if (!check.ok()) {
        showError(check);
        return;
    }
    m_ui->Panel4->setText(check.header);
}

void TForm_SAP::save()
{
    // The layout is checked again: an inconsistent one is never stored.
    const SapLayoutStore::Outcome outcome =
        m_store.save(m_ui->ComboBox_Bas->currentText(), positions(), m_ui->Edit1->text());
    if (!outcome.check.ok()) {
        showError(outcome.check);
        return;
    }
    SAPDeger = outcome.check.SAPDeger;
    m_ui->Panel4->setText(outcome.check.header);
    // Reached only with a good layout. A failed write is reported, but SAPDeger and the header
    // already show the new layout.
    if (!outcome.written && m_context.toast)
        m_context.toast(QStringLiteral("HATA"), QStringLiteral("Ayar dosyası yazılamadı"), QColor(Qt::red),
                        20, true);
}

void TForm_SAP::TimerHataTimer()
{
    TimerHata->stop();
    m_ui->DRLabel1->setBlink(TDRLabel::blNone);
    m_ui->DRLabel1->clear();
    // Clears every field and not just the last one marked, because two errors in quick succession
    // can have marked different ones.
    for (int i = 0; i < SapLayout::kFields; ++i)
        editor(i)->setStyleSheet(QString());
    m_ui->ComboBox_Bas->setStyleSheet(QString());
}

void TForm_SAP::pickNewFile()
{
    const QString name = pickFile(true, m_context.paths.file(QStringLiteral("Temp")),
                                  QStringLiteral("not defter ( text Format )|*.txt"));
    // A null name is a cancelled dialog and ends silently; a name that is blank but not null gets
    // the message below.
    if (name.isNull())
        return;
    if (name.trimmed().isEmpty()) {
        QMessageBox::information(this, windowTitle(), QStringLiteral("Dosya ismi Verilmedi\nKayit Edemiyor"));
        return;
    }
    QApplication::processEvents();
    // Only the part after the last slash is searched for a dot, so a dotted folder does not count
    // as an extension: "/data/v1.2/out" becomes "/data/v1.2/out.txt", while "/data/out.csv" stays
    // as it is.
    const QString fileName = name.section(QLatin1Char('/'), -1);
    m_ui->Edit1->setText(fileName.contains(QLatin1Char('.')) ? name : name + QStringLiteral(".txt"));
}

void TForm_SAP::pickExistingFile()
{
    const QString name =
        pickFile(false, m_context.paths.FileRegD, QStringLiteral("TXT Dosya ( TXT Format )|*.txt"));
    if (name.isNull())
        return;
    if (name.trimmed().isEmpty()) {
        QMessageBox::information(this, windowTitle(), QStringLiteral("Dosya İsmini Verilmedi\n"));
        return;
    }
    // Unlike pickNewFile(), the name is taken as chosen, with no extension added.
    m_ui->Edit1->setText(name);
}

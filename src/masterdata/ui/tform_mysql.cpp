/*
 * Maps the dialog's line edits to the rows of MySqlCopySettings by object name. The constructor
 * fills them from values(), typed() reads them back in the same order, and save() hands that list
 * to the logic, which reports success, a refusal tied to one row, or a failed write. Row order is
 * the shared contract: an index means the same field in rows(), values(), typed() and
 * Refusal::row. The connection test takes its connection from the context and does not look at the
 * edits. Results reach the user through the optional toast callback.
 */
#include "tform_mysql.h"

#include "buttonpicture.h"
#include "languagedirection.h"
#include "listhelpers.h"
#include "session.h"
#include "settingswindowcontext.h"
#include "stationsettings.h"
#include "ui_tform_mysql.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QColor kRed(0xE0, 0x30, 0x30);
const QColor kGreen(0x30, 0xB0, 0x40);
} // namespace

// m_logic is handed m_writer, so m_writer must stay declared before it in the class: members are
// built in declaration order, whatever the order of this list.
TForm_MySql::TForm_MySql(SettingsWindowContext &context, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TForm_MySql>()), m_context(context),
      m_writer(context.ini, context.secrets), m_logic(context.settings.database, m_writer)
{
    m_ui->setupUi(this);
    // Drops the mirror connection once settings are saved, so one opened with the earlier values
    // is not kept in use. The callback is optional.
    m_logic.setOnSaved([this] {
        if (m_context.dropMirrorConnection)
            m_context.dropMirrorConnection();
    });
    const QString dil = m_context.settings.language.DilName;
    const auto picture = [&](const char *image, QPushButton *button, const char *hint) {
        SetButtonPicture(ButtonPicture::named(QLatin1String(image)), button);
        SetButtonHint(ButtonPicture::named(QLatin1String(image)), button, QLatin1String(hint), false, dil);
    };
    picture("imgVaz", m_ui->AdvGlowVaz, "k");
    picture("imgSave", m_ui->AdvGlowButton1, "S");
    picture("ImageHelp", m_ui->AdvGlowButton2, "Help");
    m_ui->Image1->setPixmap(ButtonPicture::action(QStringLiteral("transfer")).icon().pixmap(96, 96));
    SetEditNumericCentered(m_ui->Edit_port);
    ApplyLanguageDirection(this, dil);
    setCaptions();

    const QStringList values = m_logic.values();
    // A row whose edit is not found in the form is skipped here, and typed() gives an empty string
    // for it, so the later rows keep their index.
    for (int i = 0; i < MySqlCopySettings::kRows; ++i) {
        if (auto *edit = findChild<QLineEdit *>(QLatin1String(MySqlCopySettings::rows()[i].edit)))
            edit->setText(values.at(i));
    }
    m_ui->AdvGlowButton2->setEnabled(bool(m_context.help));

    connect(m_ui->AdvGlowButton1, &QPushButton::clicked, this, &TForm_MySql::save);
    connect(m_ui->AdvGlowButton3, &QPushButton::clicked, this, &TForm_MySql::TestMySqlConnection);
    // The handler tests the callback again because the context is held by reference and may change
    // after the button was enabled.
    connect(m_ui->AdvGlowButton2, &QPushButton::clicked, this, [this] {
        if (m_context.help)
            m_context.help(120);
    });
    connect(m_ui->AdvGlowVaz, &QPushButton::clicked, this, &QDialog::close);
}

TForm_MySql::~TForm_MySql() = default;

void TForm_MySql::setCaptions()
{
    const Session &s = m_context.session;
    const auto caption = [&](QLabel *label, std::initializer_list<int> numbers) {
        label->setText(s.dil(numbers) + QStringLiteral(" :"));
    };
    caption(m_ui->Label_Password, {103});
    caption(m_ui->Label_DBName, {104});
    caption(m_ui->Label_TabloAdi, {105});
    caption(m_ui->Label_HostName, {102});
    caption(m_ui->Label_UserNeme, {155, 140});
    m_ui->Label_port->setText(QStringLiteral("Port :"));
    caption(m_ui->Label_SoforAdi, {184, 140});
    caption(m_ui->Label_Irno, {148, 18});
    caption(m_ui->Label_KanAdi, {159, 158});
    caption(m_ui->Label_Adres, {82});
    caption(m_ui->Label_KTarih, {20, 22});
    caption(m_ui->Label_KSaat, {20, 120});
    caption(m_ui->Label_GSaat, {53, 120});
    caption(m_ui->Label_GirTarih, {53, 22});
    caption(m_ui->Label_GirfisNo, {53, 138, 18});
    caption(m_ui->Label_UrunAdi, {167, 140});
    caption(m_ui->Label_Plaka, {192});
    caption(m_ui->Label_FisNo, {138, 18});
    caption(m_ui->Label_Firma, {139, 140});
    caption(m_ui->Label_Miktar, {106});
    caption(m_ui->Label_IlkTartim, {185, 12});
    caption(m_ui->Label_SonTartim, {179, 12});
    caption(m_ui->Label_GelYeri, {149, 145});
    caption(m_ui->Label_KantarNo, {160, 18});
    m_ui->AdvGlowButton1->setText(s.dil(20));
    m_ui->AdvGlowButton3->setText(s.dil(134));
    m_ui->AdvGlowButton2->setText(s.dil(4));
    m_ui->AdvGlowVaz->setText(s.dil(5));
}

// Places the window on every show event, so a position the user dragged it to is not kept when it
// is shown again.
void TForm_MySql::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    move(80, 80);
}

QStringList TForm_MySql::typed() const
{
    QStringList values;
    for (const MySqlCopySettings::Row &row : MySqlCopySettings::rows()) {
        const auto *edit = findChild<QLineEdit *>(QLatin1String(row.edit));
        values.append(edit ? edit->text() : QString());
    }
    return values;
}

// There are three outcomes: stored, which ends silently; refused, which selects the faulty edit
// and shows the reason; and neither, which means the settings could not be written.
void TForm_MySql::save()
{
    MySqlCopySettings::Refusal refusal;
    if (m_logic.save(typed(), &refusal))
        return;
    if (refusal.refused()) {
        // refusal.row is an index into rows() and is valid only when refused() is true, hence the
        // test before it.
        if (auto *edit = findChild<QLineEdit *>(QLatin1String(MySqlCopySettings::rows()[refusal.row].edit))) {
            edit->setFocus();
            edit->selectAll();
        }
        if (m_context.toast)
            m_context.toast(QStringLiteral("KAYIT YAPILMADI"), refusal.message, kRed, 30, true);
        return;
    }
    if (m_context.toast)
        m_context.toast(QStringLiteral("HATA"), QStringLiteral("Ayar dosyası yazılamadı"), kRed, 20, true);
}

void TForm_MySql::TestMySqlConnection()
{
    if (!m_context.mirror)
        return;
    // Text typed but not yet saved has no effect on this result. The test runs even when there is
    // no toast callback to show its outcome.
    const DbResult result = MySqlCopySettings::test(m_context.mirror());
    if (!m_context.toast)
        return;
    if (result.ok())
        m_context.toast(QStringLiteral("TAMAM"), QStringLiteral("MySQL BAGLANTISI KURULDU !"), kGreen, 10,
                        true);
    else
        m_context.toast(QStringLiteral("HATA"), QStringLiteral("MySQL BAGLANTISI OLMADI !"), kRed, 10, true);
}

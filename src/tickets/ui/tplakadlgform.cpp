#include "tplakadlgform.h"

#include "languagecodes.h"
#include "session.h"
#include "sizinghelpers.h"
#include "stationsettings.h"
#include "textisolation.h"
#include "ticketcontext.h"
#include "ttekraryazdlg.h"
#include "ui_tplakadlgform.h"
#include "ui_ttekraryazdlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

namespace {

const ButtonLook Looks[] = {
    {"AdvGlowButton4", "imgKapat", "K", "imgVaz"},
    {"AdvGlowButton3", "imgAktar"},
};

// The grid's headers follow its columns: plate, waybill, exit date, entry date, second weight,
// ticket.
const Caption Headers[] = {
    {"", {192, 18}, "Palaka"},  {"", {148, 18}, "İrsayliye"},  {"", {54, 22}, "Cıkış T."},
    {"", {53, 22}, "Giriş T."}, {"", {179, 12}, "Son Tartım"}, {"", {138, 18}, "Fiş No"},
};

} // namespace

TPlakaDlgForm::TPlakaDlgForm(TicketContext &ctx, TTekrarYazDlg &reprint, QWidget *parent)
    : QDialog(parent), m_ctx(ctx), m_reprint(reprint), m_ui(std::make_unique<Ui::TPlakaDlgForm>()),
      m_kit(this)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("PlakaDlgForm"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    ApplyButtonLooks(this, Looks, m_ctx.settings.language.DilName);
    m_kit.applyLanguageDirection(m_ctx.settings.language.DilName);
    for (int c = 0; c < int(std::size(Headers)); ++c)
        m_ui->Grid1->horizontalHeaderItem(c)->setText(CaptionText(Headers[c], m_ctx.session.StrDil));
    const QString aktar = m_ctx.session.dil(90).trimmed();
    if (!aktar.isEmpty())
        m_ui->AdvGlowButton3->setText(QLatin1Char('&') + aktar);
    const QString kapat = m_ctx.session.dil(5).trimmed();
    if (!kapat.isEmpty())
        m_ui->AdvGlowButton4->setText(QLatin1Char('&') + kapat);

    connect(m_ui->Grid1, &QTableWidget::cellClicked, this, [this](int row, int) { selectRow(row); });
    connect(m_ui->Grid1, &QTableWidget::currentCellChanged, this, [this](int row, int) { selectRow(row); });
    connect(m_ui->AdvGlowButton3, &QPushButton::clicked, this, &TPlakaDlgForm::AdvGlowButton3Click);
    connect(m_ui->AdvGlowButton4, &QPushButton::clicked, this, &QDialog::reject);
    Timer1 = m_kit.deferLoading(500, [this] { Timer1Timer(); });
}

TPlakaDlgForm::~TPlakaDlgForm() = default;

void TPlakaDlgForm::Timer1Timer()
{
    Timer1->stop();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_ui->Grid1->setRowCount(0);
    m_rows = m_reprint.reprint()
                 .pickerRows(m_reprint.ui().Edit_PlakaNo->currentText())
                 .value_or(QList<ReprintPickerRow>());
    m_ui->Grid1->setRowCount(int(m_rows.size()));
    const bool rightToLeft = IsRightToLeftLanguage(m_ctx.settings.language.DilName);
    for (int r = 0; r < int(m_rows.size()); ++r) {
        const ReprintPickerRow &row = m_rows.at(r);
        const QStringList cells{row.plate,     row.waybill,      row.exitDate,
                                row.entryDate, row.secondWeight, row.ticket};
        // Plates, dates and weights keep their own order in a right-to-left grid.
        for (int c = 0; c < cells.size(); ++c)
            m_ui->Grid1->setItem(
                r, c, new QTableWidgetItem(rightToLeft ? IsolateLeftToRight(cells.at(c)) : cells.at(c)));
    }
    FitColumnsToWidth(m_ui->Grid1, 3);
    QApplication::restoreOverrideCursor();
}

void TPlakaDlgForm::selectRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // The record's stored values, never the grid's display text.
    const ReprintPickerRow &picked = m_rows.at(row);
    const QString values[] = {picked.plate,     picked.waybill,      picked.exitDate,
                              picked.entryDate, picked.secondWeight, picked.ticket};
    QLineEdit *edits[] = {m_ui->Edit1, m_ui->Edit2, m_ui->Edit3, m_ui->Edit4, m_ui->Edit5, m_ui->Edit6};
    for (int c = 0; c < 6; ++c)
        edits[c]->setText(values[c]);
    m_chosen = picked.id;
}

void TPlakaDlgForm::AdvGlowButton3Click()
{
    if (m_ui->Edit1->text().trimmed().isEmpty())
        return;
    // The chosen row's own record: two records may share a plate and a waybill number.
    const std::optional<ReprintScreen> record = m_reprint.reprint().pick(m_chosen);
    if (!record)
        return;
    m_reprint.showRecord(*record);
    accept();
}

void TPlakaDlgForm::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_ui->Grid1->hasFocus()) {
        AdvGlowButton3Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

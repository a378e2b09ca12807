#include "tplakadlgform.h"

#include "gridview.h"
#include "session.h"
#include "stationsettings.h"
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

} // namespace

TPlakaDlgForm::TPlakaDlgForm(TicketContext &ctx, TTekrarYazDlg &reprint, QWidget *parent)
    : QDialog(parent), m_ctx(ctx), m_reprint(reprint), m_ui(std::make_unique<Ui::TPlakaDlgForm>()),
      m_kit(this)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("PlakaDlgForm"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    const QString &dil = m_ctx.settings.language.DilName;
    ApplyButtonLooks(this, Looks, dil);
    m_kit.applyLanguageDirection(dil);
    const QString aktar = m_ctx.session.dil(90).trimmed();
    if (!aktar.isEmpty())
        m_ui->AdvGlowButton3->setText(QLatin1Char('&') + aktar);
    const QString kapat = m_ctx.session.dil(5).trimmed();
    if (!kapat.isEmpty())
        m_ui->AdvGlowButton4->setText(QLatin1Char('&') + kapat);

    // The grid reads the plate's records a page at a time as it scrolls; nothing before the load.
    m_model = m_reprint.reprint().pickerModel(&m_ctx.session.StrDil);
    // The plate's records from the start: the grid must never offer, even for a moment, a record
    // of another plate (a sortable grid reads its rows as soon as it is shown).
    m_model->setFilter(DispatchRecords::pickerFilter(m_reprint.ui().Edit_PlakaNo->currentText()));
    GridLook look;
    look.alternateRow = Qt::white;
    ShowGrid(m_ui->Grid1, m_model.get(), dil, look)->hide();
    SetGridColumnVisible(m_ui->Grid1, int(PickerColumn::Id), false);
    connect(m_ui->Grid1, &QTableView::clicked, this, [this](const QModelIndex &at) { selectRow(at.row()); });
    connect(m_ui->Grid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &at) { selectRow(at.row()); });
    // Rows read again (the load, a sort): the boxes and the hand-over wait for a row of them.
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, [this] { selectRow(-1); });
    connect(m_ui->AdvGlowButton3, &QPushButton::clicked, this, &TPlakaDlgForm::AdvGlowButton3Click);
    connect(m_ui->AdvGlowButton4, &QPushButton::clicked, this, &QDialog::reject);
    Timer1 = m_kit.deferLoading(500, [this] { Timer1Timer(); });
}

TPlakaDlgForm::~TPlakaDlgForm() = default;

void TPlakaDlgForm::Timer1Timer()
{
    Timer1->stop();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_model->setFilter(DispatchRecords::pickerFilter(m_reprint.ui().Edit_PlakaNo->currentText()));
    // The first screen at once; the rest as the grid scrolls.
    if (m_model->canFetchMore())
        m_model->fetchMore();
    FitGridColumns(m_ui->Grid1, 3);
    // The first record of the list is chosen: "&Aktar" and Enter hand over what the boxes show.
    if (m_model->rowCount() > 0)
        m_ui->Grid1->setCurrentIndex(m_model->index(0, FirstShownColumn(m_ui->Grid1)));
    QApplication::restoreOverrideCursor();
}

void TPlakaDlgForm::selectRow(int row)
{
    QLineEdit *edits[] = {m_ui->Edit1, m_ui->Edit2, m_ui->Edit3, m_ui->Edit4, m_ui->Edit5, m_ui->Edit6};
    if (row < 0 || row >= m_model->rowCount()) {
        // No row of the list: the boxes show no record, and none is handed over.
        for (QLineEdit *edit : edits)
            edit->clear();
        m_chosen.reset();
        return;
    }
    // The record's stored values as its cells show them, never read back from the display text;
    // the record itself is found again by its key.
    for (int c = 0; c < 6; ++c)
        edits[c]->setText(SqlGridModel::formatValue(m_model->index(row, c).data(SqlGridModel::ValueRole),
                                                    m_model->query().columns[c].format));
    m_chosen = m_model->index(row, int(PickerColumn::Id)).data(SqlGridModel::ValueRole).toLongLong();
}

void TPlakaDlgForm::AdvGlowButton3Click()
{
    if (!m_chosen || m_ui->Edit1->text().trimmed().isEmpty())
        return;
    // The chosen row's own record: two records may share a plate and a waybill number.
    const std::optional<ReprintScreen> record = m_reprint.reprint().pick(*m_chosen);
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

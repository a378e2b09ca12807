/*
 * Lets the user book stock by hand and keeps the grid, the product box and the summary line on the
 * same product. The grid's current row leads: a choice in the box only moves that row, and
 * `currentRowChanged` then updates the rest and remembers the product to book. Loading runs from a
 * timer, first after construction and again after each successful booking. A command gate shuts
 * both booking buttons from the click until that reload has ended.
 */
#include "tm1dlg.h"
#include "ui_tm1dlg.h"

#include "apppaths.h"
#include "gridview.h"
#include "manualstock.h"
#include "notifier.h"
#include "session.h"
#include "sqlgridmodel.h"
#include "stationsettings.h"
#include "stockreport.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTimer>

namespace {

// The first field is the widget's name in the form, and the numbers pick texts of the session's
// language, as `dil(106)` does for the quantity in the summary.
const Caption Captions[] = {
    {"AdvGlowButton1", {58, 167, 53, 20}, "Manuel Ürün &Giriş Kayıt"},
    {"AdvGlowButton6", {58, 167, 54, 20}, "Manuel Ürün &Cıkış Kayıt"},
    {"AdvGlowHelp", {}, "Excel"},
    {"AdvGlowButton2", {}, "HTML"},
    {"AdvGlowButton3", {}, "PDF"},
    {"AdvGlowButton5", {10}, "&Yazdır"},
    {"AdvGlowButton4", {5}, "&Kapat"},
    {"AdvGlowButton7", {4}, "yyyy"},
    {"Label1", {167, 16}, "Mal Cinsi :", CaptionForm::Colon},
    {"Label2", {106}, "Miktar :", CaptionForm::Colon},
};

const ButtonLook Looks[] = {
    {"AdvGlowButton1", "Image4", "s", "imgSave"},
    {"AdvGlowButton6", "Image3", "s", "imgSave"},
    {"AdvGlowHelp", "img_Excel", "E"},
    {"AdvGlowButton2", "img_Html", "H"},
    {"AdvGlowButton3", "imgPdf", "pdf"},
    {"AdvGlowButton5", "imgPrint", "Print"},
    {"AdvGlowButton4", "imgKapat", "K", "imgVaz"},
    {"AdvGlowButton7", "ImageHelp", "Help"},
};

} // namespace

TM1Dlg::TM1Dlg(StockContext ctx, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TM1Dlg>()), m_ctx(std::move(ctx)), m_kit(this)
{
    m_ui->setupUi(this);
    const QString &dil = m_ctx.settings.language.DilName;
    m_kit.applyLanguageDirection(dil);
    ApplyCaptions(this, m_ctx.session.StrDil, Captions);
    ApplyButtonLooks(this, Looks, dil);
    m_ui->AdvGlowButton7->setEnabled(false); // help has no file in this build

    // The model gets a pointer to the session's texts, and the context holds the session by
    // reference, so the session must outlive this window.
    m_model = std::make_unique<SqlGridModel>(m_ctx.db, ManualStock::gridQuery(), &m_ctx.session.StrDil);
    ManualStock::setFooters(*m_model);
    GridLook look;
    look.headerBackground = QColor(255, 223, 138); // light orange
    look.headerText = Qt::black;
    look.alternateRow = Qt::white;
    look.filterRow = true;
    ShowGrid(m_ui->cxgrd1, m_model.get(), dil, look);
    ShowGridRowIndicator(m_ui->cxgrd1, look);
    ShowGridNavigator(m_ui->cxgrd1);
    // Connected after ShowGrid because a Qt view gets a new selection model when its model is set;
    // a connection made earlier would stay with the old one.
    connect(m_ui->cxgrd1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TM1Dlg::currentRowChanged);
    // A filter or sort reads the rows again with none current: the summary and the product box
    // must not keep a product the rows may no longer hold.
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, &TM1Dlg::currentRowChanged);

    m_gate = std::make_unique<CommandGate>(
        this, QList<QAbstractButton *>{m_ui->AdvGlowButton1, m_ui->AdvGlowButton6});
    connect(m_ui->AdvGlowButton1, &QPushButton::clicked, this, &TM1Dlg::AdvGlowButton1Click);
    connect(m_ui->AdvGlowButton6, &QPushButton::clicked, this, &TM1Dlg::AdvGlowButton6Click);
    // `activated` comes only from the user's choice, not from setCurrentIndex, so
    // `currentRowChanged` can set the box without starting this search again.
    connect(m_ui->MalCinsiBox, &QComboBox::activated, this, &TM1Dlg::MalCinsiBoxChange);
    connect(m_ui->AdvGlowHelp, &QPushButton::clicked, this, [this] { exportFile(GridFileFormat::Xlsx); });
    connect(m_ui->AdvGlowButton2, &QPushButton::clicked, this, [this] { exportFile(GridFileFormat::Html); });
    connect(m_ui->AdvGlowButton3, &QPushButton::clicked, this, [this] { exportFile(GridFileFormat::Pdf); });
    connect(m_ui->AdvGlowButton5, &QPushButton::clicked, this, &TM1Dlg::AdvGlowButton5Click);
    connect(m_ui->AdvGlowButton4, &QPushButton::clicked, this, &QWidget::close);
    // The timer is kept because `book` starts it again to reload the list.
    m_timer = m_kit.deferLoading(100, [this] { Timer1Timer(); });
}

// Defined here, where Ui::TM1Dlg and SqlGridModel are complete types, as the unique_ptr members
// need to delete them.
TM1Dlg::~TM1Dlg() = default;

void TM1Dlg::Timer1Timer()
{
    // Stopped first, so that a repeating timer does not load the list again and again.
    m_timer->stop();
    // The list shows the last booking (or could not be read, which is logged): the next may come.
    const auto ready = qScopeGuard([this] { m_gate->end(); });
    m_ui->MalCinsiBox->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = m_model->refresh();
    QApplication::restoreOverrideCursor();
    if (!ok)
        return; // logged
    // The row count covers only the rows fetched so far; without this loop the box would lack the
    // later products.
    while (m_model->canFetchMore())
        m_model->fetchMore();
    FitGridColumns(m_ui->cxgrd1); // every column in sight, its caption and total whole
    for (int r = 0; r < m_model->rowCount(); ++r)
        m_ui->MalCinsiBox->addItem(
            m_model->index(r, ManualStock::Product).data(SqlGridModel::ValueRole).toString());
    // Making the first row current also fills the summary and the box through `currentRowChanged`.
    // An empty list leaves no product chosen.
    if (m_model->rowCount() > 0)
        m_ui->cxgrd1->setCurrentIndex(m_model->index(0, 0));
}

void TM1Dlg::currentRowChanged()
{
    const int row = m_ui->cxgrd1->selectionModel()->currentIndex().row();
    // An invalid index has row -1. Dropping the product here makes a booking without a current row
    // reach `ManualStock::book` with an empty name, which it refuses.
    if (row < 0) {
        m_currentProduct.reset();
        m_ui->Panel4->clear();
        m_ui->MalCinsiBox->setCurrentIndex(-1);
        return;
    }
    const QString product =
        m_model->index(row, ManualStock::Product).data(SqlGridModel::ValueRole).toString();
    m_currentProduct = product;
    const double stock = m_model->index(row, ManualStock::Stock).data(SqlGridModel::ValueRole).toDouble();
    m_ui->Panel4->setText(
        ManualStock::summary(product, stock, m_ctx.session.dil(37), m_ctx.session.dil(106)));
    // The list was filled at the load; the filter row may show fewer rows since.
    m_ui->MalCinsiBox->setCurrentIndex(
        m_ui->MalCinsiBox->findText(product, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void TM1Dlg::MalCinsiBoxChange()
{
    // The shown row of exactly the chosen product: a row of a longer name that begins with it
    // would put that product back into the box.
    const QString chosen = m_ui->MalCinsiBox->currentText();
    // The chosen product may lie beyond the rows fetched so far, as after a new filter or sort.
    while (m_model->canFetchMore())
        m_model->fetchMore();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QString product =
            m_model->index(row, ManualStock::Product).data(SqlGridModel::ValueRole).toString();
        if (product == chosen) {
            m_ui->cxgrd1->setCurrentIndex(m_model->index(row, ManualStock::Product));
            return;
        }
    }
    // Not among the rows shown: the box goes back to the current row's product.
    currentRowChanged();
}

void TM1Dlg::book(bool entry)
{
    // Refuses a second click while an earlier booking is still running or not yet shown in the
    // list.
    if (!m_gate->begin())
        return;
    // Opens the gate again on every early return below; only a successful booking cancels it.
    auto refused = qScopeGuard([this] { m_gate->end(); });
    const QString typed = m_ui->MiktarEdit->text();
    // `ManualStock::book` checks again, but checking here allows a mild prompt for an empty field,
    // an error for a wrong one, and the focus back in the field.
    const ManualStock::Refusal refusal = ManualStock::check(typed);
    if (refusal != ManualStock::Refusal::None) {
        if (refusal == ManualStock::Refusal::Empty)
            m_ctx.notifier.prompt(ManualStock::refusalText(refusal));
        else
            m_ctx.notifier.errorMessage(ManualStock::refusalText(refusal, typed));
        // Selected whole, so the next key typed replaces the refused text.
        m_ui->MiktarEdit->selectAll();
        m_ui->MiktarEdit->setFocus();
        return;
    }
    // The product of the current row, which the summary and the box show; none without one.
    const StockBooking booking = ManualStock(m_ctx.db).book(
        entry, m_currentProduct.value_or(QString()), typed, m_ctx.userName ? m_ctx.userName() : QString());
    // A missing product arrives here as well, since `book` reports it as a failed result.
    if (!booking.ok()) {
        m_ctx.notifier.error(QStringLiteral("HATA"),
                             booking.failedTable + QLatin1Char(' ') + booking.result.message);
        return;
    }
    // From here the reload owns the gate: `Timer1Timer` opens it when it ends, even if the list
    // could not be read.
    refused.dismiss();
    m_timer->start();
}

void TM1Dlg::AdvGlowButton1Click()
{
    book(true);
}

void TM1Dlg::AdvGlowButton6Click()
{
    book(false);
}

QString TM1Dlg::exportFile(GridFileFormat format)
{
    GridExport e;
    e.format = format;
    e.folder = m_ctx.paths.FileRegD + QStringLiteral("/Temp");
    // Only the PDF has a page, so only it takes the orientation, header and footer from the report
    // settings. HTML sets no proposed name here, and the PDF is named after the text of Panel2.
    switch (format) {
    case GridFileFormat::Xlsx:
        e.proposed = QStringLiteral("Stok.xlsx");
        e.busyCaption = QStringLiteral("LÜTFEN BEKLEYIN ...          DOSYA  ===> XLS");
        break;
    case GridFileFormat::Html:
        e.busyCaption = QStringLiteral("LÜTFEN BEKLEYIN ...          DOSYA  ===> html");
        break;
    case GridFileFormat::Pdf:
        e.proposed = m_ui->Panel2->text() + QStringLiteral(".pdf");
        e.page.portrait = m_ctx.settings.reports.SayfaDik;
        e.page.headerCentre = m_ctx.settings.reports.SPageHeader;
        e.page.footerCentre = m_ctx.settings.reports.SPageFooter;
        break;
    }
    return e.run(this, m_ui->cxgrd1, m_ctx.output, m_ctx.opener, m_askName);
}

void TM1Dlg::AdvGlowButton5Click()
{
    const ReportSettings &r = m_ctx.settings.reports;
    GridPage page;
    // With `Page_T` at 1 the paper stays the GridPage default; any other value lets `Page_Bool`
    // choose between A4 and A5.
    if (r.Page_T != 1)
        page.paper = r.Page_Bool ? QPageSize::A4 : QPageSize::A5;
    page.footerCentre = r.SPageFooter;
    page.footerLeft = r.SPageFooterSol;
    page.footerRight = r.SPageFooterSag;
    page.footerPointSize = 10;
    page.headerCentre = QStringLiteral("Stok Hareket");
    page.headerRight =
        QStringLiteral("Tarih : ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    // The box follows the current row, so the header names that row's product.
    page.headerLeft = QStringLiteral("Ürün Adi : ") + m_ui->MalCinsiBox->currentText();
    m_ctx.output.print(m_ui->cxgrd1, page, true, this);
}

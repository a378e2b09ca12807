/*
 * Lists the vehicles inside in a grid, either as a window of its own (`Mode::List`) or as a picker
 * placed in another window (`Mode::Picker`). A timer runs `Timer1Timer`, which reads the model and
 * sets the title, and it is started again whenever the rows may have changed. The current row's
 * plate and ticket are mirrored into `Edit3` and `Edit4`, and deleting works from those fields.
 * The picker hands a freshly read row over by signal, and the three file buttons share
 * `exportFile`.
 */
#include "tg2dlg.h"
#include "ui_tg2dlg.h"

#include "apppaths.h"
#include "gridview.h"
#include "messagedialogs.h"
#include "session.h"
#include "shellopener.h"
#include "sqlgridmodel.h"
#include "stationsettings.h"
#include "weighingwidgets.h"

#include <QTimer>

namespace {

const Caption Captions[] = {
    {"AdvGlowButton1", {}, "Excel"},   {"ButtonR", {}, "HTML"},
    {"AdvGlowButton5", {}, "PDF"},     {"AdvGlowButton2", {10}, "&Yazdır"},
    {"AdvGlowButton6", {11}, "&Sil"},  {"AdvGlowButton3", {90}, "&Aktar"},
    {"AdvGlowButton7", {4}, "Yardım"}, {"AdvGlowButton4", {5}, "&Kapat"},
};

const ButtonLook Looks[] = {
    {"ButtonR", "img_Html", "h"},
    {"AdvGlowButton1", "img_Excel", "E"},
    {"AdvGlowButton4", "imgKapat", "K", "imgVaz"},
    {"AdvGlowButton2", "imgPrint", "print", "Image6"},
    {"AdvGlowButton3", "imgAktar"},
    {"AdvGlowButton5", "imgPdf", "pdf"},
    {"AdvGlowButton6", "ImageSil", "sil", "ImageSil_k"},
    {"AdvGlowButton7", "ImageHelp", "Help"},
};

// Created on first use and shared by the windows of this class; it serves when no `m_opener` has
// been set.
DesktopShellOpener &desktopOpener()
{
    static DesktopShellOpener opener;
    return opener;
}

} // namespace

TG2Dlg::TG2Dlg(WeighingContext &ctx, Mode mode, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TG2Dlg>()), m_ctx(ctx), m_mode(mode),
      m_list(ctx.db, ctx.settings.identity.KantarNo, mode == Mode::Picker), m_kit(this)
{
    m_ui->setupUi(this);
    const QString &dil = m_ctx.settings.language.DilName;
    // The picker keeps the left-to-right layout in every language.
    if (m_mode == Mode::List)
        m_kit.applyLanguageDirection(dil);
    applyTexts();
    ApplyButtonLooks(this, Looks, dil);
    // Help has no file in this build.
    m_ui->AdvGlowButton7->setEnabled(false);
    // This visibility also decides whether a double-click hands a vehicle over, see
    // `cxGrid1DblClick`.
    m_ui->AdvGlowButton3->setVisible(m_mode == Mode::Picker);

    // The model is given the address of the session's `StrDil`, so the session must outlive this
    // window.
    m_model = std::make_unique<SqlGridModel>(m_ctx.db, VehiclesInside::gridQuery(), &m_ctx.session.StrDil);
    GridLook look;
    look.row = Qt::white;
    look.alternateRow = m_mode == Mode::List ? QColor(229, 229, 229) : QColor(Qt::white);
    m_footer =
        ShowGrid(m_ui->cxGrid1, m_model.get(), m_mode == Mode::List ? dil : QStringLiteral("TR"), look);
    SetGridLanguage(m_ui->cxGrid1, dil); // the picker's texts too
    m_footer->hide();
    // Hidden from view only: `cell` reads the model, so the ticket number still reaches `Edit4`
    // for the delete.
    SetGridColumnVisible(m_ui->cxGrid1, VehiclesInside::Ticket, false);
    // Must come after `ShowGrid`: a Qt view gets a new selection model with each model set, and a
    // connection made earlier would belong to the old one.
    connect(m_ui->cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TG2Dlg::currentRowChanged);
    // A reset clears the current row without the selection model sending a signal. Without this
    // connection the two fields would keep the plate and ticket of a row that may be gone.
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, &TG2Dlg::currentRowChanged);

    connect(m_ui->AdvGlowButton1, &QPushButton::clicked, this, &TG2Dlg::AdvGlowButton1Click);
    connect(m_ui->ButtonR, &QPushButton::clicked, this, &TG2Dlg::ButtonRClick);
    connect(m_ui->AdvGlowButton5, &QPushButton::clicked, this, &TG2Dlg::AdvGlowButton5Click);
    connect(m_ui->AdvGlowButton2, &QPushButton::clicked, this, &TG2Dlg::AdvGlowButton2Click);
    connect(m_ui->AdvGlowButton6, &QPushButton::clicked, this, &TG2Dlg::AdvGlowButton6Click);
    connect(m_ui->AdvGlowButton3, &QPushButton::clicked, this, &TG2Dlg::AdvGlowButton3Click);
    connect(m_ui->cxGrid1, &QAbstractItemView::doubleClicked, this, &TG2Dlg::cxGrid1DblClick);
    // The picker is only a part of another window, so it asks for the close by signal; `close()`
    // would hide just this widget.
    connect(m_ui->AdvGlowButton4, &QPushButton::clicked, this, [this] {
        if (m_mode == Mode::Picker)
            emit closeRequested();
        else
            close();
    });

    m_confirm = [this](const QString &question) { return ConfirmEvetVazgec(question, this); };
    // The timer is kept because a delete, or a row found missing, starts it again to reload the
    // list.
    m_timer = m_kit.deferLoading(500, [this] { Timer1Timer(); });
}

TG2Dlg::~TG2Dlg() = default;

void TG2Dlg::applyTexts()
{
    ApplyCaptions(this, m_ctx.session.StrDil, Captions);
}

void TG2Dlg::Timer1Timer()
{
    // Stopped first, so each start leads to one reload.
    m_timer->stop();
    if (!m_model->refresh())
        return; // logged; the caption keeps its count
    // Rows are fetched before the columns are sized, because the widths are taken from loaded
    // cells.
    m_model->fetchMore();
    QWidget *titled = m_mode == Mode::Picker ? window() : this;
    titled->setWindowTitle(VehiclesInside::caption(m_ctx.session.dil(9), m_model->matchingRows()));
    if (m_mode == Mode::List)
        FitGridColumns(m_ui->cxGrid1);
    else
        m_ui->cxGrid1->resizeColumnsToContents(); // the picker's headers show whole
}

QString TG2Dlg::cell(int row, VehiclesInside::Column column) const
{
    // Row -1 means no current row. The empty text then clears both fields, and with an empty plate
    // the delete and the double-click do nothing.
    if (row < 0)
        return {};
    return m_model->data(m_model->index(row, column), SqlGridModel::ValueRole).toString();
}

void TG2Dlg::currentRowChanged()
{
    const int row = m_ui->cxGrid1->selectionModel()->currentIndex().row();
    m_ui->Edit3->setText(cell(row, VehiclesInside::Plate));
    m_ui->Edit4->setText(cell(row, VehiclesInside::Ticket));
}

void TG2Dlg::AdvGlowButton6Click()
{
    const QString plate = m_ui->Edit3->text();
    // Without a confirm function nothing is deleted. A declined question also returns here,
    // without a reload.
    if (plate.isEmpty() || !m_confirm || !m_confirm(VehiclesInside::DeleteQuestion))
        return;
    if (const DbResult r = m_list.remove(plate, m_ui->Edit4->text()); !r)
        ReportFailedDelete(m_ctx, QStringLiteral("G1IndexData"), plate, r);
    // Reloads after a failed delete as well, so the grid shows what the table really holds.
    m_timer->start();
}

void TG2Dlg::AdvGlowButton3Click()
{
    const int row = m_ui->cxGrid1->selectionModel()->currentIndex().row();
    if (row < 0)
        return;
    // The row is read again by its id, since the grid may be out of date. An empty outer optional
    // is a failed read, an empty inner one is a row that no longer exists, and only a full one is
    // handed over.
    const auto found = m_list.row(cell(row, VehiclesInside::Id).toInt());
    if (!found)
        return; // logged
    if (!*found) {
        m_timer->start(); // removed meanwhile: the list shows what is left
        return;
    }
    emit handedOver(**found);
}

void TG2Dlg::cxGrid1DblClick()
{
    if (!m_ui->Edit3->text().isEmpty() && m_ui->AdvGlowButton3->isVisible())
        AdvGlowButton3Click();
}

// A PDF takes its orientation from `SayfaDik`, while printing passes false and is always
// landscape.
GridPage TG2Dlg::page(bool portrait) const
{
    const ReportSettings &r = m_ctx.settings.reports;
    GridPage p;
    p.portrait = portrait;
    p.headerCentre = r.SPageHeader;
    p.footerCentre = r.SPageFooter;
    return p;
}

QString TG2Dlg::exportFile(GridFileFormat format)
{
    GridExport e;
    e.format = format;
    e.folder = m_ctx.paths.FileRegD + QStringLiteral("/Temp");
    // Only the PDF gets a proposed name and page settings; the other two formats keep the defaults
    // of `GridExport`.
    switch (format) {
    case GridFileFormat::Xlsx:
        e.busyCaption = QStringLiteral("LÜTFEN BEKLEYIN ...          DOSYA  ===> XLS");
        break;
    case GridFileFormat::Html:
        e.busyCaption = QStringLiteral("LÜTFEN BEKLEYIN ...          DOSYA  ===> html");
        break;
    case GridFileFormat::Pdf:
        e.proposed = m_ui->Panel2->text() + QStringLiteral(".pdf");
        e.page = page(m_ctx.settings.reports.SayfaDik);
        break;
    }
    return e.run(this, m_ui->cxGrid1, m_output ? *m_output : DefaultGridOutput(),
                 m_opener ? *m_opener : desktopOpener(), m_askName);
}

void TG2Dlg::AdvGlowButton1Click()
{
    exportFile(GridFileFormat::Xlsx);
}

void TG2Dlg::ButtonRClick()
{
    exportFile(GridFileFormat::Html);
}

void TG2Dlg::AdvGlowButton5Click()
{
    exportFile(GridFileFormat::Pdf);
}

void TG2Dlg::AdvGlowButton2Click()
{
    // The picker shares the form with the list window, but its print button does nothing.
    if (m_mode == Mode::Picker)
        return;
    GridOutput &output = m_output ? *m_output : DefaultGridOutput();
    output.print(m_ui->cxGrid1, page(false), !m_ctx.settings.reports.RaporYazdir, this);
}

/*
 * Joins a stock grid to a movements grid: the current stock row picks the product whose movements
 * are listed. The constructor builds both models and the menus, then leaves loading to a deferred
 * Timer1Timer, so the window does not wait for the stock query. Loading makes the first stock row
 * current, which runs DataSource1DataChange; that method updates the labels, title, movements
 * filter and m_product. The menu commands end in exportList or printList, where one flag chooses
 * the grid, and printPage takes the product from m_product.
 */
#include "tmdlg.h"
#include "ui_tmdlg.h"

#include "apppaths.h"
#include "gridview.h"
#include "session.h"
#include "sqlgridmodel.h"
#include "stationsettings.h"
#include "stockreport.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>

namespace {

// The rows name widgets by object name as plain strings, so a widget renamed in the form must be
// renamed here by hand; the compiler will not notice.
const Caption Captions[] = {
    {"AdvGlowButton2", {10}, "&Yazdır"},
    {"AdvGlowButton4", {5}, "&Kapat"},
    {"AdvGlowButton3", {4}, "yyyy", CaptionForm::Help},
    {"Label3", {37, 106}, "Toplam Mevcut Miktar :", CaptionForm::Colon},
};

const ButtonLook Looks[] = {
    {"AdvGlowButton1", "img_Excel", "E"},          {"ButtonR", "img_Html", "H"},
    {"AdvGlowButton5", "imgPdf", "pdf"},           {"AdvGlowButton2", "imgPrint", "Print"},
    {"AdvGlowButton4", "imgKapat", "K", "imgVaz"}, {"AdvGlowButton3", "ImageHelp", "Help"},
};

// Goes into proposed file names, hence underscores instead of slashes. Day and month are
// zero-padded, which keeps the text at 10 characters.
QString today()
{
    return QDate::currentDate().toString(QStringLiteral("dd_MM_yyyy"));
}

} // namespace

// The argument ctx is moved into m_ctx, so the body must read m_ctx and not ctx.
TMDlg::TMDlg(StockContext ctx, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TMDlg>()), m_ctx(std::move(ctx)), m_kit(this)
{
    m_ui->setupUi(this);
    // The report keeps the left-to-right layout in every language.
    setLayoutDirection(Qt::LeftToRight);
    ApplyCaptions(this, m_ctx.session.StrDil, Captions);
    ApplyButtonLooks(this, Looks, m_ctx.settings.language.DilName);
    m_ui->AdvGlowButton3->setEnabled(false); // help has no file in this build

    const LanguageTable *texts = &m_ctx.session.StrDil;
    m_stock = std::make_unique<SqlGridModel>(m_ctx.db, StockReport::stockQuery(), texts);
    m_movements = std::make_unique<SqlGridModel>(m_ctx.db, StockReport::movementsQuery(), texts);
    StockReport::prepareStock(*m_stock);
    StockReport::prepareMovements(*m_movements);
    GridLook look;
    look.alternateRow = QColor(255, 244, 217);
    look.headerBackground = QColor(255, 244, 217);
    look.headerText = Qt::black;
    // ShowGrid has to come before the connect to selectionModel() below, because a Qt view has no
    // selection model until it has a model and gets a new one whenever its model is set.
    ShowGrid(m_ui->cxGrid1, m_stock.get(), QStringLiteral("TR"), look);
    ShowGrid(m_ui->cxGrid2, m_movements.get(), QStringLiteral("TR"), look);
    // Left to right in every language, but the grids speak the window's.
    for (QTableView *grid : {m_ui->cxGrid1, m_ui->cxGrid2})
        SetGridLanguage(grid, m_ctx.settings.language.DilName);
    SetGridColumnVisible(m_ui->cxGrid1, StockReport::StockId, false);
    SetGridColumnVisible(m_ui->cxGrid1, StockReport::StockDate, false);
    SetGridColumnVisible(m_ui->cxGrid2, StockReport::MoveId, false);
    SetGridColumnVisible(m_ui->cxGrid2, StockReport::MoveEntry, false);
    // No stock row is current yet, so the movements start on an empty product name;
    // DataSource1DataChange replaces this filter.
    m_movements->setFilter(StockReport::movementsOf(QString()));
    connect(m_ui->cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TMDlg::DataSource1DataChange);

    // The inner lambda copies format, since it runs from a menu long after this parameter is gone.
    // The path that exportList returns is dropped here.
    const auto exportAs = [this](GridFileFormat format) {
        return [this, format](bool movements) { exportList(movements, format); };
    };
    m_ui->AdvGlowButton1->setMenu(addMenu(1, exportAs(GridFileFormat::Xlsx)));
    m_ui->ButtonR->setMenu(addMenu(2, exportAs(GridFileFormat::Html)));
    m_ui->AdvGlowButton5->setMenu(addMenu(3, exportAs(GridFileFormat::Pdf)));
    m_ui->AdvGlowButton2->setMenu(addMenu(4, [this](bool movements) { printList(movements); }));
    connect(m_ui->AdvGlowButton4, &QPushButton::clicked, this, &QWidget::close);
    // Timer1Timer dereferences m_timer, so the pointer must be stored before the timer fires from
    // the event loop.
    m_timer = m_kit.deferLoading(100, [this] { Timer1Timer(); });
}

// Defaulted here and not in the header, because unique_ptr needs the complete Ui::TMDlg and
// SqlGridModel types to delete them, and the header only declares them.
TMDlg::~TMDlg() = default;

// Builds a two-command menu that calls run with true for the movements and false for the whole
// stock. The number makes the object names distinct: 2 gives PopupMenu2, StokHareket2 and mStok2.
// The window is the parent because a button's setMenu does not take ownership.
QMenu *TMDlg::addMenu(int number, const std::function<void(bool movements)> &run)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PopupMenu%1").arg(number));
    QAction *moves = menu->addAction(m_ctx.session.dil({21, 81}));
    moves->setObjectName(QStringLiteral("StokHareket%1").arg(number));
    // A language text that is empty or blank would leave an unreadable command, so the Turkish
    // text takes its place.
    if (moves->text().trimmed().isEmpty())
        moves->setText(QStringLiteral("&Stok Hareket"));
    menu->addSeparator();
    QAction *all = menu->addAction(m_ctx.session.dil({37, 21}));
    all->setObjectName(QStringLiteral("mStok%1").arg(number));
    if (all->text().trimmed().isEmpty())
        all->setText(QStringLiteral("&Tüm Stok"));
    // run is captured by value: the reference parameter does not outlive this call, while the
    // action can be triggered as long as the window exists.
    connect(moves, &QAction::triggered, this, [run] { run(true); });
    connect(all, &QAction::triggered, this, [run] { run(false); });
    return menu;
}

void TMDlg::Timer1Timer()
{
    // Stopping the timer first makes this a single load and not a repeating one.
    m_timer->stop();
    // Override cursors form a stack, so this call needs exactly one restoreOverrideCursor; an
    // early return between the two would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = m_stock->refresh();
    if (ok)
        m_stock->fetchMore();
    QApplication::restoreOverrideCursor();
    // Making row 0 current emits currentRowChanged, and through it the labels, title and movements
    // are filled. With a failed or empty load nothing is selected and they stay as they were.
    if (ok && m_stock->rowCount() > 0)
        m_ui->cxGrid1->setCurrentIndex(m_stock->index(0, 0));
    // Every column in sight, its caption and total whole, at any screen width.
    FitGridColumns(m_ui->cxGrid1);
    // A current stock row has already had this grid fitted; the call still matters when no row was
    // selected.
    FitGridColumns(m_ui->cxGrid2);
}

void TMDlg::DataSource1DataChange()
{
    const int row = m_ui->cxGrid1->selectionModel()->currentIndex().row();
    // An invalid index has row -1. Leaving here keeps the labels, title and m_product of the
    // previous product.
    if (row < 0)
        return;
    // Kept in a member because printPage puts it in the page header later.
    m_product = m_stock->index(row, StockReport::StockProduct).data(SqlGridModel::ValueRole).toString();
    m_ui->Label2->setText(m_product);
    const StockReport::StockLabel label =
        StockReport::stockLabel(m_stock->index(row, StockReport::StockNet).data(SqlGridModel::ValueRole));
    m_ui->Label1->setText(label.text);
    // A changed copy of the label's own palette goes back, so its other colours survive.
    QPalette p = m_ui->Label1->palette();
    p.setColor(QPalette::WindowText, label.colour);
    m_ui->Label1->setPalette(p);
    setWindowTitle(StockReport::caption(m_ctx.session.dil(21), m_product));
    // Only this product's movements, read by its index.
    m_movements->setFilter(StockReport::movementsOf(m_product));
    // Rows are fetched before the fit so that the column widths can take them into account.
    m_movements->fetchMore();
    FitGridColumns(m_ui->cxGrid2);
}

QString TMDlg::exportList(bool movements, GridFileFormat format)
{
    GridExport e;
    e.format = format;
    e.folder = m_ctx.paths.FileRegD + QStringLiteral("/Temp");
    const QString base = movements ? QStringLiteral("STOK_HAREKET_") : QStringLiteral("TUM_STOK_");
    switch (format) {
    case GridFileFormat::Xlsx:
        e.proposed = base + today();
        // For Excel just the whole stock sets a busy caption; HTML sets one for both lists.
        if (!movements)
            e.busyCaption = QStringLiteral("LÜTFEN BEKLEYIN ...          DOSYA  ===> XLS");
        break;
    case GridFileFormat::Html:
        e.proposed = base + today();
        e.busyCaption = QStringLiteral("LÜTFEN BEKLEYIN ...          DOSYA  ===> html");
        break;
    case GridFileFormat::Pdf:
        // The PDF name is proposed without base or date, and this format alone takes its page from
        // the report settings.
        e.proposed = QStringLiteral(".pdf");
        e.page.portrait = m_ctx.settings.reports.SayfaDik;
        e.page.headerCentre = m_ctx.settings.reports.SPageHeader;
        e.page.footerCentre = m_ctx.settings.reports.SPageFooter;
        break;
    }
    return e.run(this, movements ? m_ui->cxGrid2 : m_ui->cxGrid1, m_ctx.output, m_ctx.opener, m_askName);
}

GridPage TMDlg::printPage() const
{
    const ReportSettings &r = m_ctx.settings.reports;
    GridPage page;
    // A Page_T of 1 works as a switch: the margins, header and footer heights and paper all keep
    // the GridPage defaults, whatever the other settings hold.
    if (r.Page_T != 1) {
        page.marginsMm = QMarginsF(StockReport::marginMm(r.Page_L), StockReport::marginMm(r.Page_T),
                                   StockReport::marginMm(r.Page_R), StockReport::marginMm(r.Page_B));
        page.headerMm = StockReport::marginMm(r.Page_H);
        page.footerMm = StockReport::marginMm(r.Page_F);
        page.paper = r.Page_Bool ? QPageSize::A4 : QPageSize::A5;
    }
    page.footerCentre = r.SPageFooter;
    page.footerLeft = r.SPageFooterSol;
    page.footerRight = r.SPageFooterSag;
    page.footerPointSize = 10;
    // These header texts are the same for both lists, as the page is built without knowing which
    // one is printed.
    page.headerCentre = QStringLiteral("Stok Hareket");
    page.headerRight =
        QStringLiteral("Tarih : ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    // m_product is empty until a stock row has been current.
    page.headerLeft = QStringLiteral("Ürün Adi : ") + m_product;
    return page;
}

void TMDlg::printList(bool movements)
{
    m_ctx.output.print(movements ? m_ui->cxGrid2 : m_ui->cxGrid1, printPage(), true, this);
}

/*
 * Runs the report window around one DispatchReport. A selection button has the report read its
 * records, and showSelection then brings the grid, title, counts and current row into line. The
 * current row feeds currentRowChanged, which keeps m_currentId and m_photoPath, the state that
 * delete, reprint and the picture button act on. Paper output passes through printOrPreview and
 * files through exportGrid, both with the same progress callback. The constructor has to create
 * the report and give the grid its model before it connects the signals of either.
 */
#include "trdlg_new.h"

#include "apppaths.h"
#include "exportsource.h"
#include "gridoutput.h"
#include "gridtexts.h"
#include "gridview.h"
#include "htmlexport.h"
#include "languagecodes.h"
#include "listhelpers.h"
#include "listpage.h"
#include "messagedialogs.h"
#include "notifier.h"
#include "session.h"
#include "shellopener.h"
#include "stationsettings.h"
#include "tagopendialog.h"
#include "texthelpers.h"
#include "tqrstandardpreview.h"
#include "ui_trdlg_new.h"
#include "xlsxexport.h"

#include "reportcontext.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPrinter>
#include <QProgressDialog>
#include <QTableView>

namespace {

// The Excel, HTML and PDF buttons are not listed, because applyTexts gives them the same text in
// each language.
const Caption Captions[] = {
    {"Panel2", {176, 15}, "SEVK RAPORU"},
    {"AdvGlowButton7", {36}, "BUGÜN"},
    {"xpBitBtn6", {35}, "TARİH A."},
    {"LMDButton4", {37, 156}, "TÜM LİSTE"},
    {"Label2", {20, 18}, "KAYIT NO :", CaptionForm::Colon},
    {"Label6", {79, 121}, "Araç Sayısı :", CaptionForm::Colon},
    {"AdvGlowButton8", {11}, "&SİL"},
    {"AdvGlowButton9", {154, 138, 10}, "Tekrar Fiş Yazdır"},
    {"AdvGlowButton6", {180, 75}, "     Resim Göster"},
    {"AdvGlowButton3", {10}, "&YAZDIR"},
    {"AdvGlowButton2", {4}, "YYYYY", CaptionForm::Help},
    {"AdvGlowButton4", {5}, "&KAPAT"},
};

const ButtonLook Looks[] = {
    {"AdvGlowButton6", "Image_Ok_k", "RESIMEKLE", "img_K"},
    {"ButtonR", "img_Html", "H", "img_Html"},
    {"AdvGlowButton1", "img_Excel", "E", "img_Excel"},
    {"AdvGlowButton5", "imgPdf", "pdf", "imgPdf"},
    {"AdvGlowButton3", "imgPrint", "Print", "imgPrint"},
    {"AdvGlowButton4", "imgKapat", "K", "imgVaz"},
    {"AdvGlowButton8", "ImageSil_k", "Sil", "imgVaz"},
    {"xpBitBtn6", "img_Word", "bul", "imgAra"},
    {"AdvGlowButton7", "imgAktar"},
    {"AdvGlowButton9", "Image6", "Print", "Image6"},
    {"AdvGlowButton2", "ImageHelp", "Help", "ImageHelp"},
};

const QString WaitCaption = QStringLiteral("LÜTFEN BEKLEYIN ...          DOSYA  ===> ");

} // namespace

TRDlg_New::TRDlg_New(ReportContext &ctx, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TRDlg_New>()), m_ctx(ctx), m_kit(this)
{
    m_ui->setupUi(this);
    const QString dil = ctx.settings.language.DilName;
    // The grids' own texts follow the language of the window opened last.
    SetGridTextsFor(dil);
    m_kit.applyLanguageDirection(dil);
    // Needed before the first selection, since showSelection builds the title with the text of
    // LMDButton4.
    applyTexts();
    ApplyButtonLooks(this, Looks, dil);

    // The range starts out as yesterday to today; it is read only when the range button is
    // pressed.
    m_ui->DateTimePicker1->setDate(QDate::currentDate().addDays(-1));
    m_ui->DateTimePicker2->setDate(QDate::currentDate());
    SetEditNumericCentered(m_ui->Edit1);
    m_ui->Edit1->clear();

    m_report =
        std::make_unique<DispatchReport>(ctx.db, &ctx.session.StrDil, ctx.settings.behaviour.TonliSayi);
    QTableView *grid = m_ui->cxGrid1;
    GridLook look;
    look.filterRow = true;
    ShowGrid(grid, &m_report->model(), dil, look);
    grid->horizontalHeader()->setMinimumHeight(40);
    grid->setWordWrap(true);
    // These columns are hidden, not removed, so the column numbers of the model stay as they are.
    // VisibleGridColumns leaves them out of the grid's printout and of the exported files.
    for (int hidden :
         {CIndexData::SAd, CIndexData::GSaat, CIndexData::Id, CIndexData::KAd, CIndexData::KantarNo})
        SetGridColumnVisible(grid, hidden, false);
    SetGridColumnVisible(grid, CIndexData::GeYer, !ctx.settings.behaviour.Yukleme);
    SetGridColumnVisible(grid, CIndexData::Irno, ctx.settings.reports.C_IrGor);
    // Connected after ShowGrid, because a view gets a new selection model along with its model and
    // a connection to an earlier one would be lost.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { currentRowChanged(); });
    // A reset drops the current index without currentRowChanged being emitted. Without this
    // connection m_currentId would keep the key of a row from the earlier list, and delete would
    // still act on it.
    connect(&m_report->model(), &QAbstractItemModel::modelReset, this, [this] { currentRowChanged(); });
    // The filter row changes the rows outside any selection: count, total and commands follow.
    connect(&m_report->model(), &SqlGridModel::columnFiltersChanged, this, &TRDlg_New::showCounts);

    connect(m_ui->AdvGlowButton7, &QPushButton::clicked, this, &TRDlg_New::AdvGlowButton7Click);
    connect(m_ui->xpBitBtn6, &QPushButton::clicked, this, &TRDlg_New::xpBitBtn6Click);
    connect(m_ui->LMDButton4, &QPushButton::clicked, this, &TRDlg_New::LMDButton4Click);
    connect(m_ui->AdvGlowButton8, &QPushButton::clicked, this, &TRDlg_New::AdvGlowButton8Click);
    connect(m_ui->AdvGlowButton3, &QPushButton::clicked, this, &TRDlg_New::AdvGlowButton3Click);
    connect(m_ui->AdvGlowButton1, &QPushButton::clicked, this, &TRDlg_New::AdvGlowButton1Click);
    connect(m_ui->ButtonR, &QPushButton::clicked, this, &TRDlg_New::ButtonRClick);
    connect(m_ui->AdvGlowButton5, &QPushButton::clicked, this, &TRDlg_New::AdvGlowButton5Click);
    connect(m_ui->AdvGlowButton4, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->AdvGlowButton6, &QPushButton::clicked, this, [this] {
        if (!m_photoPath.isEmpty())
            m_ctx.shell.openFile(m_photoPath);
    });
    connect(m_ui->AdvGlowButton9, &QPushButton::clicked, this, &TRDlg_New::AdvGlowButton9Click);
    m_ui->AdvGlowButton9->setEnabled(false);
    // Neither is the help file.
    m_ui->AdvGlowButton2->setEnabled(false);
    m_ui->AdvGlowButton6->hide();

    // Only the first button, returned as Ok, counts as consent; any other result means no.
    m_confirm = [this](const QString &question) {
        return ShowLocalizedMessageDialog(question, MsgDlgType::Warning,
                                          QMessageBox::Ok | QMessageBox::Cancel,
                                          {QStringLiteral("EVET"), QStringLiteral("VAZGEÇ")},
                                          QMessageBox::Cancel, true, false, this) == QMessageBox::Ok;
    };
    // A cancelled dialog gives a null string, and exportGrid tells that apart from an empty name,
    // so a cancel must not be turned into an empty text.
    m_chooseFile = [this](const QString &proposed, const QString &filter) {
        TAgSaveDialog dialog(this);
        dialog.InitialDir = m_ctx.paths.file(QStringLiteral("Temp"));
        dialog.Filter = filter;
        dialog.FileName = proposed;
        return dialog.Execute() ? dialog.FileName : QString();
    };
    // exec returns only when the preview is closed, so the printer and the paint function, both
    // locals of printOrPreview, outlive their use here.
    m_preview = [this](QPrinter *printer, const PagePaint &paint) {
        TQRStandardPreview preview(printer, paint, m_ctx.paths.beside(QStringLiteral("ini")),
                                   m_ctx.settings.reports.SPageHeader, this);
        preview.exec();
    };
    m_kit.deferLoading(200, [this] { Timer1Timer(); });
}

TRDlg_New::~TRDlg_New() = default;

void TRDlg_New::applyTexts()
{
    const LanguageTable &t = m_ctx.session.StrDil;
    ApplyCaptions(this, t, Captions);
    // Builds a date label from entry 22 of the language table: with "Tarih" there and the prefix
    // "1. " it becomes "1. Tarih :". A blank entry falls back to the design text.
    const auto dateLabel = [&](const char *prefix, const char *design) {
        const QString slot = t.at(22);
        return slot.trimmed().isEmpty() ? QString::fromUtf8(design)
                                        : QLatin1String(prefix) + slot + QStringLiteral(" :");
    };
    m_ui->Label4->setText(dateLabel("1. ", "1. Tarihi :"));
    m_ui->Label5->setText(dateLabel("2. ", "2. Tarihi :"));
    // Blankness is tested on the trimmed entry, but the entry itself is used untrimmed, with the
    // unit added only in this case.
    m_ui->Label7->setText(t.at(37).trimmed().isEmpty() ? QStringLiteral("Toplam :")
                                                       : t.at(37) + QStringLiteral("(Kg) : "));
    m_ui->AdvGlowButton1->setText(QStringLiteral("Excel"));
    m_ui->ButtonR->setText(QStringLiteral("HTML"));
    m_ui->AdvGlowButton5->setText(QStringLiteral("PDF"));
}

void TRDlg_New::Timer1Timer()
{
    AdvGlowButton7Click();
}

void TRDlg_New::AdvGlowButton7Click()
{
    showSelection(m_report->selectToday(QDate::currentDate()));
}

void TRDlg_New::xpBitBtn6Click()
{
    showSelection(m_report->selectRange(m_ui->DateTimePicker1->date(), m_ui->DateTimePicker2->date()));
}

void TRDlg_New::LMDButton4Click()
{
    showSelection(m_report->selectAll());
}

// Common end of each selection, delete and reprint; ok tells whether the read worked. The screen
// is brought up to date before a failure is reported, so the message appears over the new state.
void TRDlg_New::showSelection(bool ok)
{
    // The first screen of rows at once; the rest arrive as the grid scrolls.
    SqlGridModel &model = m_report->model();
    if (model.canFetchMore())
        model.fetchMore();
    showCounts();
    m_ui->Panel2->setText(m_report->title(m_ui->LMDButton4->text()));
    // Today's list and the full list put this column back to its setting; a range leaves it as it
    // is.
    if (m_report->lastSelection() != ReportSelection::Range)
        SetGridColumnVisible(m_ui->cxGrid1, CIndexData::Irno, m_ctx.settings.reports.C_IrGor);
    FitGridColumns(m_ui->cxGrid1);
    // The commands act on the row shown as current: the first one of every selection.
    if (model.rowCount() > 0)
        m_ui->cxGrid1->setCurrentIndex(model.index(0, FirstShownColumn(m_ui->cxGrid1)));
    // A failed read leaves no rows of an earlier selection under the new title.
    if (!ok)
        m_ctx.notifier.error(QStringLiteral("HATA"),
                             QStringLiteral("Kayıtlar okunamadı: ") + m_report->error());
}

// Runs after each selection and on each change of the filter row. Printing and the three exports
// need at least one row, while delete and reprint depend on the current row and are left to
// showRowCommands.
void TRDlg_New::showCounts()
{
    m_ui->Label3->setText(m_report->countText());
    m_ui->Label8->setText(m_report->totalText());
    const bool rows = m_report->rowCount() > 0;
    for (QPushButton *b : {m_ui->AdvGlowButton5, m_ui->AdvGlowButton1, m_ui->AdvGlowButton3, m_ui->ButtonR})
        b->setEnabled(rows);
    showRowCommands();
}

void TRDlg_New::showRowCommands()
{
    // Delete and reprint act on the current row only: without one (no rows, or rows read again
    // after a sort or filter) they are off, so they never seem to work and do nothing.
    const bool current = m_currentId.has_value();
    m_ui->AdvGlowButton8->setEnabled(current);
    // Reprinting also needs the function from the context; when that is empty the button stays off
    // even with a row chosen.
    m_ui->AdvGlowButton9->setEnabled(current && m_ctx.reprint);
}

// Keeps m_currentId, the number box, the picture path and the row commands in step with the grid.
// Without a valid index all of them are cleared together, so no command can reach a row that is no
// longer current.
void TRDlg_New::currentRowChanged()
{
    const QModelIndex current = m_ui->cxGrid1->currentIndex();
    const SqlGridModel &model = m_report->model();
    if (!current.isValid()) {
        m_currentId.reset();
        m_ui->Edit1->clear();
        m_photoPath.clear();
        m_ui->AdvGlowButton6->hide();
        showRowCommands();
        return;
    }
    const auto value = [&](int column) {
        return model.index(current.row(), column).data(SqlGridModel::ValueRole);
    };
    // The key comes through KeyRole and the other values through ValueRole, so neither depends on
    // how the cells format their text.
    m_currentId = model.index(current.row(), 0).data(SqlGridModel::KeyRole).toLongLong();
    m_ui->Edit1->setText(QString::number(*m_currentId));
    showRowCommands();
    const QString path =
        DispatchReport::photoPath(m_ctx.paths.FileRegD, value(CIndexData::Plaka).toString(),
                                  value(CIndexData::FisNo).toString(), value(CIndexData::CTarih));
    // The path is kept only if the file exists now. Otherwise it is empty, which hides the button
    // and makes its click handler do nothing.
    m_photoPath = !path.isEmpty() && QFileInfo::exists(path) ? path : QString();
    m_ui->AdvGlowButton6->setVisible(!m_photoPath.isEmpty());
    m_ui->AdvGlowButton6->setToolTip(m_photoPath);
}

void TRDlg_New::AdvGlowButton8Click()
{
    // The id is copied before the question is asked, so the record deleted is the one the question
    // named, even if the current row changes while the dialog is open.
    const QString id = m_currentId ? QString::number(*m_currentId) : QString();
    if (!DispatchReport::mayDelete(m_ctx.session.StaffKul, id))
        return;
    if (!m_confirm(DispatchReport::deleteQuestion(id)))
        return;
    const DbResult r = m_report->deleteDispatch(id.toLongLong());
    if (!r.ok())
        m_ctx.notifier.error(QStringLiteral("ONEMLI HATA"), r.message);
    // Runs whether or not the delete worked. The delete's own failure has been reported from its
    // result above; here an empty error text of the report counts as a successful read.
    showSelection(m_report->error().isEmpty());
}

void TRDlg_New::AdvGlowButton9Click()
{
    if (!m_currentId || !m_ctx.reprint)
        return;
    // Copied first, because the rerun below reads the rows again and m_currentId then follows the
    // new current row.
    const QString id = QString::number(*m_currentId);
    m_ctx.reprint(id, m_ui->AdvGlowButton9->text());
    showSelection(m_report->rerun());
}

GridPageLayout TRDlg_New::gridPageLayout() const
{
    GridPageLayout layout;
    layout.orientation = m_ctx.settings.reports.SayfaDik ? QPageLayout::Portrait : QPageLayout::Landscape;
    layout.headerText = m_ctx.settings.reports.SPageHeader;
    layout.footerText = m_ctx.settings.reports.SPageFooter;
    layout.rightToLeft = IsRightToLeftLanguage(m_ctx.settings.language.DilName);
    return layout;
}

// Makes a callback that drives a progress dialog and returns false once the user has cancelled.
// The total is fixed here, so the callback ignores its second argument.
ExportProgress TRDlg_New::progress(const QString &label, qint64 total)
{
    // Shared, because the callback is copyable and the dialog must live as long as its last copy.
    // The null button text means there is no cancel button; closing the dialog is what cancels.
    auto dialog = std::make_shared<QProgressDialog>(label, QString(), 0, 1000, this);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(500);
    return [dialog, total](qint64 done, qint64) {
        // Scaled to the dialog's 1000 steps: row 250 of 2000 gives 125. Multiplying before
        // dividing keeps the fraction, the minimum caps an overrun, and a total of 0 skips the
        // division.
        if (total > 0)
            dialog->setValue(int(std::min<qint64>(1000, done * 1000 / total)));
        // The work runs on the GUI thread, so without this the dialog would not repaint and
        // closing it would go unnoticed.
        QApplication::processEvents();
        return !dialog->wasCanceled();
    };
}

void TRDlg_New::printOrPreview(const PagePaint &paint, QPageLayout::Orientation orientation)
{
    // Wraps the painting so that a failure is reported the same way from the printer and from the
    // preview; a cancelled run stays silent.
    const PagePaint reported = [this, paint](QPagedPaintDevice &device) {
        const ExportOutcome out = paint(device);
        if (!out.ok && !out.cancelled)
            m_ctx.notifier.error(QStringLiteral("HATA"), out.error);
        return out;
    };
    QPrinter printer(QPrinter::HighResolution);
    // With no printer name in the settings, QPrinter keeps the system's default printer.
    if (!m_ctx.settings.ticketPrint.SeciliYaziciR.isEmpty())
        printer.setPrinterName(m_ctx.settings.ticketPrint.SeciliYaziciR);
    printer.setPageOrientation(orientation);
    printer.setDocName(QStringLiteral("TOVREL"));
    // The setting chooses between printing at once and showing the preview, which gets the same
    // printer and the same wrapped painting.
    if (m_ctx.settings.reports.RaporYazdir)
        reported(printer);
    else
        m_preview(&printer, reported);
}

void TRDlg_New::AdvGlowButton3Click()
{
    if (m_ctx.settings.reports.BasitRapor) {
        KucukRapor();
        return;
    }
    const SqlGridExportSource source(m_report->model(), VisibleGridColumns(m_ui->cxGrid1));
    const GridPageLayout layout = gridPageLayout();
    // The panels are hidden only while printOrPreview runs. It returns after the printing or the
    // closed preview, so the two show calls below bring them back after a failure too.
    m_ui->Panel3->hide();
    m_ui->Panel1->hide();
    printOrPreview(
        [&](QPagedPaintDevice &device) {
            // Each painting run gets its own progress callback, so a run repeated by the preview
            // starts again from zero.
            return PaintGridPages(device, source, layout, progress(QString(), source.rowCount()));
        },
        layout.orientation);
    m_ui->Panel3->show();
    m_ui->Panel1->show();
}

// The simple list takes its rows from the report's forEachListRow, not from the visible grid
// columns, and is always upright whatever the page setting says. Count and total are copied from
// the labels, so the page shows the same figures as the window.
void TRDlg_New::KucukRapor()
{
    ListPageTexts texts = ListPageTexts::fromLanguage(m_ctx.session.StrDil);
    texts.title = m_ctx.settings.reports.SPageHeader;
    texts.countValue = m_ui->Label3->text();
    texts.totalValue = m_ui->Label8->text();
    texts.printedAt = QDateTime::currentDateTime();
    texts.rightToLeft = IsRightToLeftLanguage(m_ctx.settings.language.DilName);
    printOrPreview(
        [&](QPagedPaintDevice &device) {
            return PaintListPage(
                device, texts, [&](const auto &visit) { return m_report->forEachListRow(visit); },
                m_report->rowCount(), progress(QString(), m_report->rowCount()));
        },
        QPageLayout::Portrait);
}

void TRDlg_New::AdvGlowButton1Click()
{
    exportGrid(ExportKind::Xlsx);
}

void TRDlg_New::ButtonRClick()
{
    exportGrid(ExportKind::Html);
}

void TRDlg_New::AdvGlowButton5Click()
{
    exportGrid(ExportKind::Pdf);
}

void TRDlg_New::exportGrid(ExportKind kind)
{
    // The save dialog starts in this folder, so it is created first; mkpath also succeeds when it
    // already exists.
    QDir().mkpath(m_ctx.paths.file(QStringLiteral("Temp")));
    const QString title = m_ui->Panel2->text();
    QString proposed;
    QString filter;
    QString extension;
    QString format;
    switch (kind) {
    case ExportKind::Xlsx:
        proposed = title + QStringLiteral(".xlsx");
        filter = ExportFilter(GridFileFormat::Xlsx);
        extension = QStringLiteral(".xlsx");
        format = QStringLiteral("XLS");
        break;
    case ExportKind::Html:
        // No name is proposed for HTML: proposed stays null here, while the other two kinds offer
        // the report title with their extension.
        filter = ExportFilter(GridFileFormat::Html);
        extension = QStringLiteral(".html");
        format = QStringLiteral("html");
        break;
    case ExportKind::Pdf:
        proposed = title + QStringLiteral(".pdf");
        filter = ExportFilter(GridFileFormat::Pdf);
        extension = QStringLiteral(".pdf");
        format = QStringLiteral("PDF");
        break;
    }
    const QString chosen = m_chooseFile(proposed, filter);
    if (chosen.isNull())
        return; // cancelled
    if (chosen.trimmed().isEmpty()) {
        ShowPlainMessage(QStringLiteral("Dosya Ismi Verilmedi\r\nKayit Edemiyor"), this);
        return;
    }
    const QString path = WithExtension(chosen, extension);
    // From here to the restoring lines there is no early return, so the caption and the cursor
    // come back after a failed or cancelled export as well.
    const QString caption = windowTitle();
    setWindowTitle(WaitCaption + format);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the new caption be painted before the writing keeps the thread busy.
    QApplication::processEvents();
    const SqlGridExportSource source(m_report->model(), VisibleGridColumns(m_ui->cxGrid1));
    const ExportProgress step = progress(WaitCaption + format, source.rowCount());
    ExportOutcome out;
    switch (kind) {
    case ExportKind::Xlsx: {
        XlsxLook look;
        look.plain = m_ctx.settings.reports.RaPrint;
        out = WriteXlsx(path, source, look, step);
        break;
    }
    case ExportKind::Html:
        out = WriteHtml(path, source, title, IsRightToLeftLanguage(m_ctx.settings.language.DilName), step);
        break;
    case ExportKind::Pdf:
        out = WriteGridPdf(path, source, gridPageLayout(), step);
        break;
    }
    QApplication::restoreOverrideCursor();
    setWindowTitle(caption);
    if (!out.ok) {
        // A cancelled export ends quietly; only a real failure gets a message, and in both cases
        // no file is opened.
        if (!out.cancelled)
            m_ctx.notifier.error(QStringLiteral("HATA"), out.error);
        return;
    }
    if (QFileInfo::exists(path))
        m_ctx.shell.openFile(path);
}

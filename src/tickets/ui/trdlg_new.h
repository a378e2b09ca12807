#pragma once

#include "dispatchreport.h"
#include "gridpages.h"
#include "windowkit.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class TRDlg_New;
}
class QPrinter;
struct ReportContext;

// The dispatch report window (`TRDlg_New`): today's, a date range's or all dispatches with their
// count and total, delete for the manager, the photo of a row, printing as the grid or as the
// list page, and the Excel, HTML and PDF exports. The rules live in `DispatchReport`.
class TRDlg_New final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TRDlg_New)

public:
    explicit TRDlg_New(ReportContext &ctx, QWidget *parent = nullptr);
    ~TRDlg_New() override;

    DispatchReport &report() { return *m_report; }

    // Replaceable for tests: the delete question (true for "EVET"), the file name an export asks
    // for (empty: cancelled), and what a preview shows (the default opens the preview window).
    void setConfirm(std::function<bool(const QString &question)> confirm) { m_confirm = std::move(confirm); }
    void setFileChooser(std::function<QString(const QString &proposed, const QString &filter)> choose)
    {
        m_chooseFile = std::move(choose);
    }
    // Paints pages on a device (the printer, a preview, a PDF) and says how that went.
    using PagePaint = std::function<ExportOutcome(QPagedPaintDevice &device)>;
    void setPreviewer(std::function<void(QPrinter *, const PagePaint &paint)> preview)
    {
        m_preview = std::move(preview);
    }

    // The commands, by their buttons.
    void Timer1Timer();
    void AdvGlowButton7Click(); // today
    void xpBitBtn6Click();      // date range
    void LMDButton4Click();     // all rows
    void AdvGlowButton8Click(); // delete
    void AdvGlowButton9Click(); // reprint
    void AdvGlowButton3Click(); // print
    void AdvGlowButton1Click(); // Excel
    void ButtonRClick();        // HTML
    void AdvGlowButton5Click(); // PDF
    // The list page run (`KucukRapor`).
    void KucukRapor();

    // The grid's page set-up for printing and PDF.
    GridPageLayout gridPageLayout() const;

private:
    void applyTexts();
    void showSelection(bool ok);
    // The count, the total and the commands that need rows.
    void showCounts();
    void currentRowChanged();
    void showRowCommands();
    enum class ExportKind
    {
        Xlsx,
        Html,
        Pdf,
    };
    void exportGrid(ExportKind kind);
    ExportProgress progress(const QString &label, qint64 total);
    void printOrPreview(const PagePaint &paint, QPageLayout::Orientation orientation);

    std::unique_ptr<Ui::TRDlg_New> m_ui;
    ReportContext &m_ctx;
    std::unique_ptr<DispatchReport> m_report;
    std::function<bool(const QString &)> m_confirm;
    std::function<QString(const QString &, const QString &)> m_chooseFile;
    std::function<void(QPrinter *, const PagePaint &)> m_preview;
    QString m_photoPath;
    std::optional<qint64> m_currentId; // the current row's key (`Edit1` shows it)
    WindowKit m_kit;
};

/*
 * Builds a print preview window around Qt's preview widget and drives it through one painting
 * callback. The callback paints the pages when the widget asks for them, and runs again for the
 * printer on Print and for a PDF device on saving. The constructor makes the controls before
 * setting their texts, and has the pages painted before it lists their numbers. Object names tie
 * the buttons to their hints. Preview, page setup, printing and the PDF's page layout share one
 * printer.
 */
#include "tqrstandardpreview.h"

#include "gridpages.h"
#include "previewtexts.h"
#include "tagopendialog.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// The printer is kept as a plain pointer and not deleted here, so it must outlive the window, as
// must whatever the painter refers to.
TQRStandardPreview::TQRStandardPreview(QPrinter *printer, Paint paint, const QString &iniPath,
                                       const QString &title, QWidget *parent)
    : QDialog(parent), m_printer(printer), m_paint(std::move(paint))
{
    setObjectName(QStringLiteral("QRStandardPreview"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    layout->addLayout(top);
    // The commands sit on a tool bar that folds what does not fit behind its extension arrow, so
    // the window is never wider than a small screen; Close stays beside it, always in sight.
    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("ToolBar"));
    toolbar->setIconSize(QSize(24, 24));
    top->addWidget(toolbar, 1);

    m_preview = new QPrintPreviewWidget(printer, this);
    m_preview->setObjectName(QStringLiteral("QRPreview"));
    // Connected before updatePreview below, which emits this signal to have the pages drawn;
    // otherwise the first preview would stay empty.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *p) { m_paint(*p); });

    const PreviewTexts texts = PreviewTexts::fromSettingsFile(iniPath);
    m_code = texts.code();
    const bool rightToLeft = m_code == QLatin1String("AR") || m_code == QLatin1String("FA");
    // Arrows point the way the pages turn in the window's direction.
    const auto pointing = [rightToLeft](const char *forward, const char *backward) {
        // In an AR or FA window the first-page button shows go-last and the next-page button
        // go-previous, while their actions stay the same: first still means page 1.
        return QString::fromLatin1(rightToLeft ? backward : forward);
    };
    const auto button = [&](const char *name, const QString &picture) {
        QToolButton *b = addButton(name, picture);
        toolbar->addWidget(b);
        return b;
    };
    connect(button("ZoomFit", QStringLiteral("zoom-fit-best")), &QToolButton::clicked, m_preview,
            &QPrintPreviewWidget::fitInView);
    connect(button("ZoomToWidth", QStringLiteral("object-flip-horizontal")), &QToolButton::clicked, m_preview,
            &QPrintPreviewWidget::fitToWidth);
    connect(button("Zoom100", QStringLiteral("zoom-original")), &QToolButton::clicked, this, [this] {
        m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
        m_preview->setZoomFactor(1.0);
    });
    connect(button("ZoomPickButton", QStringLiteral("zoom-in")), &QToolButton::clicked, this, [this] {
        bool ok = false;
        // The dialog works in whole percent and the widget in factors: 1.25 is offered as 125, and
        // an entry of 150 becomes 1.5. Cancelling leaves the zoom as it was.
        const int percent = QInputDialog::getInt(this, windowTitle(), QStringLiteral("%"),
                                                 int(m_preview->zoomFactor() * 100), 10, 800, 10, &ok);
        if (ok) {
            m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
            m_preview->setZoomFactor(percent / 100.0);
        }
    });
    toolbar->addSeparator();
    connect(button("FirstPage", pointing("go-first", "go-last")), &QToolButton::clicked, this,
            [this] { m_preview->setCurrentPage(1); });
    // On page 1 this asks for page 0, and Next on the last page for one past the end; Qt's preview
    // ignores page numbers outside its range.
    connect(button("PreviousPage", pointing("go-previous", "go-next")), &QToolButton::clicked, this,
            [this] { m_preview->setCurrentPage(m_preview->currentPage() - 1); });
    connect(button("nextPage", pointing("go-next", "go-previous")), &QToolButton::clicked, this,
            [this] { m_preview->setCurrentPage(m_preview->currentPage() + 1); });
    connect(button("LastPage", pointing("go-last", "go-first")), &QToolButton::clicked, this,
            [this] { m_preview->setCurrentPage(m_preview->pageCount()); });
    connect(button("GotoPageButton", QStringLiteral("go-jump")), &QToolButton::clicked, this, [this] {
        bool ok = false;
        // The upper bound is at least 1, so that the range stays valid when no page was painted.
        const int page = QInputDialog::getInt(this, windowTitle(), QString(), m_preview->currentPage(), 1,
                                              std::max(1, m_preview->pageCount()), 1, &ok);
        if (ok)
            m_preview->setCurrentPage(page);
    });
    toolbar->addSeparator();
    connect(button("PrintSetup", QStringLiteral("document-properties")), &QToolButton::clicked, this, [this] {
        QPageSetupDialog setup(m_printer, this);
        if (setup.exec() == QDialog::Accepted)
            m_preview->updatePreview();
    });
    // Runs the painter again on the printer itself, with the settings just chosen, instead of
    // sending the pages the preview holds.
    connect(button("Print", QStringLiteral("print")), &QToolButton::clicked, this, [this] {
        QPrintDialog dialog(m_printer, this);
        if (dialog.exec() == QDialog::Accepted)
            m_paint(*m_printer);
    });
    connect(button("SaveReport", QStringLiteral("save")), &QToolButton::clicked, this,
            &TQRStandardPreview::saveReport);
    // Reports are not stored in a file of their own here: there is nothing to load.
    button("LoadReport", QStringLiteral("open"))->setEnabled(false);
    // The preview widget is copied as it looks now, so the clipboard gets its visible part at the
    // current zoom, not necessarily a whole page.
    connect(button("copybutton", QStringLiteral("edit-copy")), &QToolButton::clicked, this,
            [this] { QApplication::clipboard()->setPixmap(m_preview->grab()); });
    // The pages are drawn before the window shows: there is no run left to cancel.
    button("CancelButton", QStringLiteral("process-stop"))->setEnabled(false);
    auto *exit = new QPushButton(this);
    exit->setObjectName(QStringLiteral("ExitButton"));
    exit->setIcon(QIcon(QStringLiteral(":/buttons/close.png")));
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    top->addWidget(exit);

    auto *split = new QSplitter(this);
    m_tabs = new QTabWidget(split);
    m_tabs->setObjectName(QStringLiteral("Tabs"));
    m_thumbnails = new QListWidget(m_tabs);
    m_thumbnails->setObjectName(QStringLiteral("Thumbnails"));
    // Rows count from 0 and pages from 1, so row 2 shows page 3. Clearing the list can report row
    // -1, which must not turn into a page.
    connect(m_thumbnails, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            m_preview->setCurrentPage(row + 1);
    });
    // Both tabs start with an empty caption that applyTexts fills by index, so the thumbnails must
    // stay tab 0 and the search page tab 1.
    m_tabs->addTab(m_thumbnails, QString());
    auto *search = new QWidget(m_tabs);
    auto *searchLayout = new QVBoxLayout(search);
    auto *group = new QGroupBox(search);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *groupLayout = new QHBoxLayout(group);
    auto *searchText = new QLineEdit(group);
    searchText->setObjectName(QStringLiteral("SearchText"));
    groupLayout->addWidget(searchText);
    QToolButton *find = addButton("FindButton", QStringLiteral("find"));
    // Painted pages keep no text to search in.
    find->setEnabled(false);
    searchText->setEnabled(false);
    groupLayout->addWidget(find);
    searchLayout->addWidget(group);
    searchLayout->addStretch();
    m_tabs->addTab(search, QString());
    split->addWidget(m_tabs);
    split->addWidget(m_preview);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);

    // Comes after the last control is made, because applyTexts uses the group box and the close
    // button without testing whether they were found.
    applyTexts(texts, title);
    if (rightToLeft)
        setLayoutDirection(Qt::RightToLeft);

    // The order matters: updatePreview paints the pages right away, and fillThumbnails then reads
    // their count.
    m_preview->fitToWidth();
    m_preview->updatePreview();
    fillThumbnails();
    if (QScreen *screen = this->screen())
        fitInto(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
}

// The tabs may take a fifth of the width but at least 120 pixels: 1920 allows 384, while 500 would
// allow 100 and so gets 120. Activating the layout at the end applies the new widths before
// returning, not at a later event.
void TQRStandardPreview::fitInto(const QRect &available)
{
    // The thumbnails give way first: the pages keep what is left.
    m_tabs->setMaximumWidth(std::max(120, available.width() / 5));
    resize(available.size());
    move(available.topLeft());
    if (layout())
        layout()->activate();
}

TQRStandardPreview::~TQRStandardPreview() = default;

// The name also serves as the key by which applyTexts finds the button, at whatever depth a layout
// or tool bar has since placed it.
QToolButton *TQRStandardPreview::addButton(const char *name, const QString &picture)
{
    auto *b = new QToolButton(this);
    b->setObjectName(QLatin1String(name));
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setIcon(QIcon(QStringLiteral(":/buttons/") + picture + QStringLiteral(".png")));
    return b;
}

void TQRStandardPreview::applyTexts(const PreviewTexts &t, const QString &title)
{
    m_tabs->setTabText(0, t.text(PreviewText::ThumbnailsTab));
    m_tabs->setTabText(1, t.text(PreviewText::SearchResultsTab));
    findChild<QGroupBox *>(QStringLiteral("GroupBox1"))->setTitle(t.text(PreviewText::GroupBox1));
    // The names must match those given in the constructor letter for letter, case included, as in
    // nextPage and copybutton. A name that finds no widget is skipped, so a mismatch shows up just
    // as a missing hint.
    const std::pair<const char *, PreviewText> hints[] = {
        {"ZoomFit", PreviewText::ZoomFit},
        {"ZoomToWidth", PreviewText::ZoomToWidth},
        {"Zoom100", PreviewText::Zoom100},
        {"FirstPage", PreviewText::FirstPage},
        {"nextPage", PreviewText::NextPage},
        {"PreviousPage", PreviewText::PreviousPage},
        {"LastPage", PreviewText::LastPage},
        {"GotoPageButton", PreviewText::GotoPageButton},
        {"FindButton", PreviewText::FindButton},
        {"PrintSetup", PreviewText::PrintSetup},
        {"Print", PreviewText::Print},
        {"SaveReport", PreviewText::SaveReport},
        {"LoadReport", PreviewText::LoadReport},
        {"ExitButton", PreviewText::ExitButtonHint},
        {"CancelButton", PreviewText::CancelButton},
        {"copybutton", PreviewText::CopyButton},
        {"ZoomPickButton", PreviewText::ZoomPickButton},
    };
    for (const auto &[name, element] : hints) {
        if (QWidget *w = findChild<QWidget *>(QLatin1String(name)))
            w->setToolTip(t.text(element));
    }
    findChild<QPushButton *>(QStringLiteral("ExitButton"))->setText(t.text(PreviewText::ExitButtonCaption));
    setWindowTitle(t.windowCaption(title));
}

// Adds the numbers in page order, which the row handler relies on. Clearing first keeps a second
// call from doubling the entries.
void TQRStandardPreview::fillThumbnails()
{
    m_thumbnails->clear();
    for (int page = 1; page <= m_preview->pageCount(); ++page)
        m_thumbnails->addItem(QString::number(page));
}

void TQRStandardPreview::saveReport()
{
    TAgSaveDialog dialog(this);
    dialog.Filter = QStringLiteral("Dokuman ( PDF Format )|*.pdf");
    if (!dialog.Execute() || dialog.FileName.trimmed().isEmpty())
        return;
    saveAsPdf(WithExtension(dialog.FileName, QStringLiteral(".pdf")));
}

bool TQRStandardPreview::saveAsPdf(const QString &path)
{
    // Keeps the painter's own result apart from that of the whole export, so that the check below
    // can tell which of the two failed.
    bool painted = false;
    const ExportOutcome out =
        WritePdfFile(path, m_printer->docName(), [this, &painted](QPagedPaintDevice &pdf) {
            // Set before painting starts, so that the PDF pages have the paper size and margins of
            // the printer's.
            pdf.setPageLayout(m_printer->pageLayout());
            const ExportOutcome pages = m_paint(pdf);
            painted = pages.ok;
            return pages;
        });
    // A failed painting has said why already; a file that could not be written says it here.
    if (painted && !out.ok)
        QMessageBox::critical(this, windowTitle(), out.error);
    return out.ok;
}

#include "tqrstandardpreview.h"

#include "previewtexts.h"
#include "tagopendialog.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TQRStandardPreview::TQRStandardPreview(QPrinter *printer, Paint paint, const QString &iniPath,
                                       const QString &title, QWidget *parent)
    : QDialog(parent), m_printer(printer), m_paint(std::move(paint))
{
    setObjectName(QStringLiteral("QRStandardPreview"));
    auto *layout = new QVBoxLayout(this);
    auto *toolbar = new QHBoxLayout;
    layout->addLayout(toolbar);

    m_preview = new QPrintPreviewWidget(printer, this);
    m_preview->setObjectName(QStringLiteral("QRPreview"));
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *p) { m_paint(p); });

    const auto button = [&](const char *name, const char *icon) {
        QToolButton *b = addButton(name, QString(), QString::fromLatin1(icon));
        toolbar->addWidget(b);
        return b;
    };
    connect(button("ZoomFit", "zoom-fit-best"), &QToolButton::clicked, m_preview,
            &QPrintPreviewWidget::fitInView);
    connect(button("ZoomToWidth", "zoom-fit-width"), &QToolButton::clicked, m_preview,
            &QPrintPreviewWidget::fitToWidth);
    connect(button("Zoom100", "zoom-original"), &QToolButton::clicked, this, [this] {
        m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
        m_preview->setZoomFactor(1.0);
    });
    connect(button("ZoomPickButton", "zoom-in"), &QToolButton::clicked, this, [this] {
        bool ok = false;
        const int percent = QInputDialog::getInt(this, windowTitle(), QStringLiteral("%"),
                                                 int(m_preview->zoomFactor() * 100), 10, 800, 10, &ok);
        if (ok) {
            m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
            m_preview->setZoomFactor(percent / 100.0);
        }
    });
    toolbar->addSpacing(12);
    connect(button("FirstPage", "go-first"), &QToolButton::clicked, this,
            [this] { m_preview->setCurrentPage(1); });
    connect(button("PreviousPage", "go-previous"), &QToolButton::clicked, this,
            [this] { m_preview->setCurrentPage(m_preview->currentPage() - 1); });
    connect(button("nextPage", "go-next"), &QToolButton::clicked, this,
            [this] { m_preview->setCurrentPage(m_preview->currentPage() + 1); });
    connect(button("LastPage", "go-last"), &QToolButton::clicked, this,
            [this] { m_preview->setCurrentPage(m_preview->pageCount()); });
    connect(button("GotoPageButton", "go-jump"), &QToolButton::clicked, this, [this] {
        bool ok = false;
        const int page = QInputDialog::getInt(this, windowTitle(), QString(), m_preview->currentPage(), 1,
                                              std::max(1, m_preview->pageCount()), 1, &ok);
        if (ok)
            m_preview->setCurrentPage(page);
    });
    toolbar->addSpacing(12);
    connect(button("PrintSetup", "document-properties"), &QToolButton::clicked, this, [this] {
        QPageSetupDialog setup(m_printer, this);
        if (setup.exec() == QDialog::Accepted)
            m_preview->updatePreview();
    });
    connect(button("Print", "document-print"), &QToolButton::clicked, this, [this] {
        QPrintDialog dialog(m_printer, this);
        if (dialog.exec() == QDialog::Accepted)
            m_paint(m_printer);
    });
    connect(button("SaveReport", "document-save"), &QToolButton::clicked, this,
            &TQRStandardPreview::saveReport);
    // Reports are not stored in a file of their own here: there is nothing to load.
    button("LoadReport", "document-open")->setEnabled(false);
    connect(button("copybutton", "edit-copy"), &QToolButton::clicked, this,
            [this] { QApplication::clipboard()->setPixmap(m_preview->grab()); });
    // The pages are drawn before the window shows: there is no run left to cancel.
    button("CancelButton", "process-stop")->setEnabled(false);
    toolbar->addStretch();
    auto *exit = new QPushButton(this);
    exit->setObjectName(QStringLiteral("ExitButton"));
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    toolbar->addWidget(exit);

    auto *split = new QSplitter(this);
    m_tabs = new QTabWidget(split);
    m_tabs->setObjectName(QStringLiteral("Tabs"));
    m_thumbnails = new QListWidget(m_tabs);
    m_thumbnails->setObjectName(QStringLiteral("Thumbnails"));
    connect(m_thumbnails, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            m_preview->setCurrentPage(row + 1);
    });
    m_tabs->addTab(m_thumbnails, QString());
    auto *search = new QWidget(m_tabs);
    auto *searchLayout = new QVBoxLayout(search);
    auto *group = new QGroupBox(search);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *groupLayout = new QHBoxLayout(group);
    auto *searchText = new QLineEdit(group);
    searchText->setObjectName(QStringLiteral("SearchText"));
    groupLayout->addWidget(searchText);
    QToolButton *find = addButton("FindButton", QString(), QStringLiteral("edit-find"));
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

    const PreviewTexts texts = PreviewTexts::fromSettingsFile(iniPath);
    m_code = texts.code();
    applyTexts(texts, title);
    if (m_code == QLatin1String("AR") || m_code == QLatin1String("FA"))
        setLayoutDirection(Qt::RightToLeft);

    m_preview->fitToWidth();
    m_preview->updatePreview();
    fillThumbnails();
    setWindowState(windowState() | Qt::WindowMaximized);
}

TQRStandardPreview::~TQRStandardPreview() = default;

QToolButton *TQRStandardPreview::addButton(const char *name, const QString &hint, const QString &iconName)
{
    auto *b = new QToolButton(this);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setAutoRaise(true);
    const QIcon icon = QIcon::fromTheme(iconName);
    if (icon.isNull())
        b->setText(QLatin1String(name));
    else
        b->setIcon(icon);
    return b;
}

void TQRStandardPreview::applyTexts(const PreviewTexts &t, const QString &title)
{
    m_tabs->setTabText(0, t.text(PreviewText::ThumbnailsTab));
    m_tabs->setTabText(1, t.text(PreviewText::SearchResultsTab));
    findChild<QGroupBox *>(QStringLiteral("GroupBox1"))->setTitle(t.text(PreviewText::GroupBox1));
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
    QString name = dialog.FileName;
    if (!name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        name += QStringLiteral(".pdf");
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(name);
    pdf.setPageLayout(m_printer->pageLayout());
    m_paint(&pdf);
}

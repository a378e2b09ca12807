#pragma once

#include "exportsource.h"

#include <QDialog>
#include <functional>

class PreviewTexts;
class QListWidget;
class QPrintPreviewWidget;
class QPagedPaintDevice;
class QPrinter;
class QTabWidget;
class QToolButton;

// The report preview (`TQRStandardPreview`): the printed pages of a report or grid around Qt's
// preview, with its tabs, hints and captions in the language of the settings file, read afresh
// each time a preview is built. It opens maximised, zoomed to the page width.
class TQRStandardPreview final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TQRStandardPreview)

public:
    // Paints the pages on the device it is given (the printer, or a PDF writer for "Save report")
    // and says how that went; the painter reports its own failures.
    using Paint = std::function<ExportOutcome(QPagedPaintDevice &device)>;

    // `iniPath` is the settings file; `title` the report's title (empty for none).
    TQRStandardPreview(QPrinter *printer, Paint paint, const QString &iniPath, const QString &title,
                       QWidget *parent = nullptr);
    ~TQRStandardPreview() override;

    // The language code whose texts the window shows ("EN", "TR", ...).
    QString languageCode() const { return m_code; }
    QPrintPreviewWidget *preview() const { return m_preview; }
    // Fits the window into `available` (the screen's work area): it never reaches past it, so its
    // Close button stays on the screen. Called with the screen's work area when built.
    void fitInto(const QRect &available);
    // Saves the pages as a PDF file, which replaces `path` only when it was written whole; false
    // (with a message) when the file could not be written.
    bool saveAsPdf(const QString &path);

private:
    QToolButton *addButton(const char *name, const QString &picture);
    void applyTexts(const PreviewTexts &texts, const QString &title);
    void fillThumbnails();
    void saveReport();

    QPrinter *m_printer;
    Paint m_paint;
    QString m_code;
    QPrintPreviewWidget *m_preview = nullptr;
    QTabWidget *m_tabs = nullptr;
    QListWidget *m_thumbnails = nullptr;
};

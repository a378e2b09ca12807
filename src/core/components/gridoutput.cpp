#include "gridoutput.h"

#include "messagedialogs.h"
#include "shellopener.h"
#include "sqlgridmodel.h"

#include <QAbstractItemModel>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTableView>
#include <QTextDocument>
#include <xlsxwriter.h>

namespace {

// What a grid shows, read once: captions, rows and footer of the visible columns.
struct GridSheet
{
    QStringList captions;
    QList<Qt::Alignment> alignments;
    QList<QVariantList> values; // raw values, for numbers in a workbook
    QList<QStringList> texts;   // shown texts
    QStringList footer;
    bool hasFooter = false;
};

QString withoutIsolates(QString text)
{
    text.remove(QChar(0x2068));
    text.remove(QChar(0x2069));
    return text;
}

GridSheet readGrid(QTableView *grid)
{
    GridSheet sheet;
    QAbstractItemModel *model = grid->model();
    if (model == nullptr)
        return sheet;
    while (model->canFetchMore({}))
        model->fetchMore({});
    const QHeaderView *header = grid->horizontalHeader();
    QList<int> columns;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            columns << logical;
    }
    const auto *sqlModel = qobject_cast<const SqlGridModel *>(model);
    for (int c : columns) {
        sheet.captions << model->headerData(c, Qt::Horizontal).toString();
        sheet.alignments << Qt::Alignment(
            model->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
        const QString foot = sqlModel ? sqlModel->footerText(c) : QString();
        sheet.footer << foot;
        sheet.hasFooter = sheet.hasFooter || !foot.isEmpty();
    }
    for (int r = 0; r < model->rowCount(); ++r) {
        QVariantList values;
        QStringList texts;
        for (int c : columns) {
            const QModelIndex index = model->index(r, c);
            values << model->data(index, Qt::EditRole);
            texts << withoutIsolates(model->data(index, Qt::DisplayRole).toString());
        }
        sheet.values << values;
        sheet.texts << texts;
    }
    return sheet;
}

QString alignAttribute(Qt::Alignment a)
{
    if (a & Qt::AlignRight)
        return QStringLiteral(" align=\"right\"");
    if (a & Qt::AlignHCenter)
        return QStringLiteral(" align=\"center\"");
    return QString();
}

QString htmlTable(const GridSheet &sheet)
{
    QString html =
        QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">\n<tr>");
    for (const QString &caption : sheet.captions)
        html +=
            QStringLiteral("<th bgcolor=\"#d9d9d9\">") + caption.toHtmlEscaped() + QStringLiteral("</th>");
    html += QStringLiteral("</tr>\n");
    for (const QStringList &row : sheet.texts) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < row.size(); ++c)
            html += QStringLiteral("<td") + alignAttribute(sheet.alignments.value(c)) + QLatin1Char('>') +
                    row[c].toHtmlEscaped() + QStringLiteral("</td>");
        html += QStringLiteral("</tr>\n");
    }
    if (sheet.hasFooter) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < sheet.footer.size(); ++c)
            html += QStringLiteral("<td") + alignAttribute(sheet.alignments.value(c)) +
                    QStringLiteral("><b>") + sheet.footer[c].toHtmlEscaped() + QStringLiteral("</b></td>");
        html += QStringLiteral("</tr>\n");
    }
    return html + QStringLiteral("</table>\n");
}

bool writeHtml(const GridSheet &sheet, const QString &path, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    const QString page =
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head><body>\n") +
        htmlTable(sheet) + QStringLiteral("</body></html>\n");
    file.write(page.toUtf8());
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

bool writeXlsx(const GridSheet &sheet, const QString &path, QString *error)
{
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook *book = workbook_new(file.constData());
    if (book == nullptr) {
        *error = QStringLiteral("xlsx: ") + path;
        return false;
    }
    lxw_worksheet *ws = workbook_add_worksheet(book, nullptr);
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    for (int c = 0; c < sheet.captions.size(); ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), sheet.captions[c].toUtf8().constData(), bold);
    lxw_row_t row = 1;
    for (int r = 0; r < sheet.texts.size(); ++r, ++row) {
        for (int c = 0; c < sheet.texts[r].size(); ++c) {
            const QVariant &v = sheet.values[r][c];
            const int type = v.typeId();
            const bool number = type == QMetaType::Double || type == QMetaType::Int ||
                                type == QMetaType::LongLong || type == QMetaType::UInt ||
                                type == QMetaType::ULongLong;
            if (number)
                worksheet_write_number(ws, row, lxw_col_t(c), v.toDouble(), nullptr);
            else
                worksheet_write_string(ws, row, lxw_col_t(c), sheet.texts[r][c].toUtf8().constData(),
                                       nullptr);
        }
    }
    if (sheet.hasFooter) {
        for (int c = 0; c < sheet.footer.size(); ++c)
            worksheet_write_string(ws, row, lxw_col_t(c), sheet.footer[c].toUtf8().constData(), bold);
    }
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR) {
        *error = QString::fromUtf8(lxw_strerror(result));
        return false;
    }
    return true;
}

void setUpPrinter(QPrinter &printer, const GridPage &page)
{
    printer.setPageSize(QPageSize(page.paper));
    printer.setPageOrientation(page.portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    if (page.marginsMm)
        printer.setPageMargins(*page.marginsMm, QPageLayout::Millimeter);
}

// The grid on pages of the printer, with the header and footer texts on every page and the table
// shrunk to the page width.
void render(QPrinter &printer, const GridSheet &sheet, const GridPage &page)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const QRectF paper = printer.pageLayout().paintRectPixels(printer.resolution());
    const double mm = printer.resolution() / 25.4;
    QFont headerFont(QStringLiteral("Arial"));
    headerFont.setPointSize(page.headerPointSize);
    QFont footerFont(QStringLiteral("Arial"));
    footerFont.setPointSize(page.footerPointSize);
    const double headerHeight = QFontMetricsF(headerFont, &printer).height() + 2 * mm;
    const double footerHeight = QFontMetricsF(footerFont, &printer).height() + 2 * mm;
    const QRectF body(0, headerHeight, paper.width(), paper.height() - headerHeight - footerHeight);

    QTextDocument doc;
    QFont cellFont(QStringLiteral("Arial"));
    cellFont.setPointSize(9);
    doc.setDefaultFont(cellFont);
    doc.documentLayout()->setPaintDevice(&printer);
    doc.setHtml(htmlTable(sheet));
    doc.setTextWidth(body.width());
    // Fit to the width: a table wider than the page is scaled down as a whole.
    const double natural = doc.idealWidth();
    const double scale = natural > body.width() ? body.width() / natural : 1.0;
    doc.setTextWidth(body.width() / scale);
    const double pageHeight = body.height() / scale;
    doc.setPageSize(QSizeF(body.width() / scale, pageHeight));
    const int pages = std::max(1, doc.pageCount());

    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            printer.newPage();
        painter.setFont(headerFont);
        const QRectF top(0, 0, paper.width(), headerHeight);
        painter.drawText(top, Qt::AlignLeft | Qt::AlignVCenter, page.headerLeft);
        painter.drawText(top, Qt::AlignHCenter | Qt::AlignVCenter, page.headerCentre);
        painter.drawText(top, Qt::AlignRight | Qt::AlignVCenter, page.headerRight);
        painter.setFont(footerFont);
        const QRectF bottom(0, paper.height() - footerHeight, paper.width(), footerHeight);
        painter.drawText(bottom, Qt::AlignLeft | Qt::AlignVCenter, page.footerLeft);
        painter.drawText(bottom, Qt::AlignHCenter | Qt::AlignVCenter, page.footerCentre);
        painter.drawText(bottom, Qt::AlignRight | Qt::AlignVCenter, page.footerRight);

        painter.save();
        painter.translate(body.topLeft());
        painter.scale(scale, scale);
        painter.translate(0, -p * pageHeight);
        const QRectF clip(0, p * pageHeight, doc.textWidth(), pageHeight);
        doc.drawContents(&painter, clip);
        painter.restore();
    }
    painter.end();
}

class QtGridOutput final : public GridOutput
{
public:
    bool write(QTableView *grid, GridFileFormat format, const QString &path, const GridPage &page,
               QString *error) override
    {
        QString ignored;
        QString &why = error ? *error : ignored;
        const GridSheet sheet = readGrid(grid);
        switch (format) {
        case GridFileFormat::Xlsx:
            return writeXlsx(sheet, path, &why);
        case GridFileFormat::Html:
            return writeHtml(sheet, path, &why);
        case GridFileFormat::Pdf:
            break;
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setCreator(QStringLiteral("Tovrelt"));
        setUpPrinter(printer, page);
        render(printer, sheet, page);
        if (!QFileInfo::exists(path)) {
            why = QStringLiteral("PDF: ") + path;
            return false;
        }
        return true;
    }

    void print(QTableView *grid, const GridPage &page, bool preview, QWidget *parent) override
    {
        const GridSheet sheet = readGrid(grid);
        QPrinter printer(QPrinter::HighResolution);
        setUpPrinter(printer, page);
        if (!preview) {
            render(printer, sheet, page);
            return;
        }
        QPrintPreviewDialog dialog(&printer, parent);
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&sheet, &page](QPrinter *p) { render(*p, sheet, page); });
        dialog.exec();
    }
};

QString extensionOf(GridFileFormat format)
{
    switch (format) {
    case GridFileFormat::Xlsx:
        return QStringLiteral(".xlsx");
    case GridFileFormat::Html:
        return QStringLiteral(".html");
    case GridFileFormat::Pdf:
        break;
    }
    return QStringLiteral(".pdf");
}

// "Text|*.ext" to Qt's "Text (*.ext)".
QString qtFilter(const QString &filter)
{
    const qsizetype bar = filter.indexOf(QLatin1Char('|'));
    return bar < 0 ? filter
                   : filter.left(bar) + QStringLiteral(" (") + filter.mid(bar + 1) + QLatin1Char(')');
}

} // namespace

GridOutput &DefaultGridOutput()
{
    static QtGridOutput output;
    return output;
}

QString ExportFileName(const QString &chosen, GridFileFormat format)
{
    const QString name = chosen.trimmed();
    if (name.isEmpty())
        return name;
    const QString ext = extensionOf(format);
    return name.endsWith(ext, Qt::CaseInsensitive) ? name : name + ext;
}

QString ExportFilter(GridFileFormat format)
{
    switch (format) {
    case GridFileFormat::Xlsx:
        return QStringLiteral("Excel ( XLSX Format )|*.xlsx");
    case GridFileFormat::Html:
        return QStringLiteral("internet ( html Format )|*.html");
    case GridFileFormat::Pdf:
        break;
    }
    return QStringLiteral("Dokuman ( PDF Format )|*.pdf");
}

QString ExportNameMissingMessage()
{
    return QStringLiteral("Dosya Ismi Verilmedi\r\nKayit Edemiyor");
}

QString GridExport::run(QWidget *window, QTableView *grid, GridOutput &output, ShellOpener &opener,
                        const AskName &ask) const
{
    const QString filter = ExportFilter(format);
    std::optional<QString> chosen;
    if (ask) {
        chosen = ask(folder, proposed, filter);
    } else {
        QDir().mkpath(folder);
        QFileDialog dialog(window, QString(), folder, qtFilter(filter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.selectFile(proposed);
        if (dialog.exec() == QDialog::Accepted)
            chosen = dialog.selectedFiles().value(0);
    }
    if (!chosen)
        return {};
    const QString path = ExportFileName(*chosen, format);
    // A blank name, or the bare extension the dialog proposed, names no file.
    if (path.isEmpty() || QFileInfo(path).isDir() || QFileInfo(path).completeBaseName().trimmed().isEmpty()) {
        ShowPlainMessage(ExportNameMissingMessage(), window);
        return {};
    }
    QWidget *top = window ? window->window() : nullptr;
    const QString caption = top ? top->windowTitle() : QString();
    if (top && !busyCaption.isEmpty())
        top->setWindowTitle(busyCaption);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool ok = output.write(grid, format, path, page, &error);
    QApplication::restoreOverrideCursor();
    if (top && !busyCaption.isEmpty())
        top->setWindowTitle(caption);
    if (!ok) {
        ShowPlainMessage(error, window);
        return {};
    }
    if (QFileInfo::exists(path))
        opener.openFile(path);
    return path;
}

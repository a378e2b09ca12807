#include "xlsxexport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <xlsxwriter.h>

namespace {

constexpr qint64 ProgressStep = 1000;

lxw_format *numberFormat(lxw_workbook *book, QHash<QString, lxw_format *> &cache, const QString &pattern,
                         bool grey)
{
    const QString key = pattern + (grey ? QStringLiteral("|g") : QStringLiteral("|w"));
    if (lxw_format *f = cache.value(key))
        return f;
    lxw_format *f = workbook_add_format(book);
    if (!pattern.isEmpty())
        format_set_num_format(f, pattern.toUtf8().constData());
    if (grey) {
        format_set_bg_color(f, 0xDBDBDB);
        format_set_pattern(f, LXW_PATTERN_SOLID);
    }
    cache.insert(key, f);
    return f;
}

} // namespace

ExportOutcome WriteXlsx(const QString &path, const ExportSource &source, const XlsxLook &look,
                        const ExportProgress &progress)
{
    ExportOutcome outcome;
    const QFileInfo target(path);
    // Written beside the target and moved into place when complete.
    const QString partial =
        target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".part");
    const QByteArray partialName = QFile::encodeName(partial);
    const QByteArray tmpdir = QFile::encodeName(QDir::tempPath());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = const_cast<char *>(tmpdir.constData());
    lxw_workbook *book = workbook_new_opt(partialName.constData(), &options);
    if (book == nullptr) {
        outcome.error = QStringLiteral("Dosya yazılamadı: ") + path;
        return outcome;
    }
    lxw_worksheet *sheet = workbook_add_worksheet(book, look.sheetName.toUtf8().constData());
    QHash<QString, lxw_format *> formats;
    lxw_format *header = workbook_add_format(book);
    format_set_bold(header);
    if (!look.plain) {
        format_set_bg_color(header, 0xFFEAEA);
        format_set_font_color(header, 0x000080);
        format_set_pattern(header, LXW_PATTERN_SOLID);
    }

    const QList<ExportColumn> columns = source.columns();
    for (int c = 0; c < columns.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), columns[c].caption.toUtf8().constData(), header);

    // Each column's cell formats for white and grey rows, made once.
    QList<std::array<lxw_format *, 2>> cellFormats;
    for (const ExportColumn &c : columns) {
        const bool number = c.kind == ExportCellKind::Number;
        cellFormats.append(std::array<lxw_format *, 2>{
            number ? numberFormat(book, formats, c.numberFormat, false) : nullptr,
            look.plain ? nullptr : numberFormat(book, formats, number ? c.numberFormat : QString(), true)});
    }

    const qint64 total = source.rowCount();
    lxw_row_t row = 1;
    bool failed = false;
    QByteArray text;
    const bool complete = source.forEachRow(
        [&](const QStringList &texts, const QVariantList &values) {
            // Even rows of the grid (counted from 0) are the grey ones.
            const int shade = !look.plain && (row - 1) % 2 == 0 ? 1 : 0;
            for (int c = 0; c < columns.size(); ++c) {
                lxw_format *f = cellFormats[c][shade];
                lxw_error e = LXW_NO_ERROR;
                if (values[c].typeId() == QMetaType::Double) {
                    e = worksheet_write_number(sheet, row, lxw_col_t(c), values[c].toDouble(), f);
                } else {
                    text = texts[c].toUtf8();
                    if (!text.isEmpty())
                        e = worksheet_write_string(sheet, row, lxw_col_t(c), text.constData(), f);
                    else if (f)
                        e = worksheet_write_blank(sheet, row, lxw_col_t(c), f);
                }
                if (e != LXW_NO_ERROR) {
                    failed = true;
                    return false;
                }
            }
            ++row;
            ++outcome.rows;
            if (progress && outcome.rows % ProgressStep == 0 && !progress(outcome.rows, total)) {
                outcome.cancelled = true;
                return false;
            }
            return true;
        },
        false);
    const QStringList footer = source.footer();
    for (int c = 0; c < footer.size() && c < columns.size(); ++c) {
        if (!footer[c].isEmpty())
            worksheet_write_string(sheet, row, lxw_col_t(c), footer[c].toUtf8().constData(), header);
    }
    worksheet_freeze_panes(sheet, 1, 0);
    const lxw_error closed = workbook_close(book);
    if (!complete || failed || closed != LXW_NO_ERROR) {
        QFile::remove(partial);
        if (!outcome.cancelled)
            outcome.error = QStringLiteral("Dosya yazılamadı: ") + path +
                            (closed != LXW_NO_ERROR
                                 ? QStringLiteral(" (") + QString::fromUtf8(lxw_strerror(closed)) + u')'
                                 : QString());
        return outcome;
    }
    QFile::remove(path);
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        outcome.error = QStringLiteral("Dosya yazılamadı: ") + path;
        return outcome;
    }
    outcome.ok = true;
    return outcome;
}

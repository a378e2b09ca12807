#include "xlsxexport.h"

#include "atomicfile.h"
#include "exportfile.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <cmath>
#include <cstdio>
#include <xlsxwriter.h>

namespace {

constexpr qint64 ProgressStep = 1000;
constexpr int MaxDecimals = 3;

// The decimals a weight has, up to grams: 15940 -> 0, 11029.25 -> 2.
int decimalsOf(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e12)
        return 0;
    const long long thousandths = std::llabs(std::llround(value * 1000.0));
    if (thousandths % 1000 == 0)
        return 0;
    if (thousandths % 100 == 0)
        return 1;
    if (thousandths % 10 == 0)
        return 2;
    return MaxDecimals;
}

// The cell formats of one column: for white and grey rows, and for a weight each count of decimals.
struct ColumnFormats
{
    std::array<std::array<lxw_format *, MaxDecimals + 1>, 2> cells{};
};

class Workbook
{
public:
    Workbook(lxw_workbook *book, bool plain) : m_book(book), m_plain(plain) {}

    lxw_format *format(const QString &pattern, bool grey, bool bold = false)
    {
        const QString key = pattern + (grey ? u'g' : u'w') + (bold ? u'b' : u'n');
        if (lxw_format *f = m_cache.value(key))
            return f;
        if (pattern.isEmpty() && !grey && !bold)
            return nullptr;
        lxw_format *f = workbook_add_format(m_book);
        if (f == nullptr)
            return nullptr;
        if (!pattern.isEmpty())
            format_set_num_format(f, pattern.toUtf8().constData());
        if (grey) {
            format_set_bg_color(f, 0xDBDBDB);
            format_set_pattern(f, LXW_PATTERN_SOLID);
        }
        if (bold) {
            format_set_bold(f);
            if (!m_plain) {
                format_set_bg_color(f, 0xFFEAEA);
                format_set_font_color(f, 0x000080);
                format_set_pattern(f, LXW_PATTERN_SOLID);
            }
        }
        m_cache.insert(key, f);
        return f;
    }

private:
    lxw_workbook *m_book;
    bool m_plain;
    QHash<QString, lxw_format *> m_cache;
};

QString weightPattern(int decimals)
{
    return decimals == 0 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.") + QString(decimals, u'0');
}

// The rows libxlsxwriter keeps in its temporary file are written with the C library's streams,
// whose failures it does not report: a full disk or a size limit is read from the stream itself.
bool rowsWritten(lxw_worksheet *sheet)
{
    FILE *rows = sheet->optimize_tmpfile;
    return rows == nullptr || (std::fflush(rows) == 0 && std::ferror(rows) == 0);
}

} // namespace

ExportOutcome WriteXlsx(const QString &path, const ExportSource &source, const XlsxLook &look,
                        const ExportProgress &progress)
{
    ExportOutcome outcome;
    const QString folder = QFileInfo(path).absolutePath();
    RemoveExportLeftovers(folder);
    // Written beside the target and put in place when complete; the library's own temporary files
    // go there too, not to a system folder that may be full.
    AtomicFile file(path);
    if (!file.open()) {
        outcome.error = file.errorString();
        return outcome;
    }
    const QString failedText = QStringLiteral("Dosya yazılamadı: ") + path;
    const QByteArray partialName = QFile::encodeName(file.temporaryPath());
    const QByteArray tmpdir = QFile::encodeName(folder);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = const_cast<char *>(tmpdir.constData());
    lxw_workbook *book = workbook_new_opt(partialName.constData(), &options);
    lxw_worksheet *sheet = book ? workbook_add_worksheet(book, look.sheetName.toUtf8().constData()) : nullptr;
    if (sheet == nullptr) {
        if (book)
            workbook_close(book);
        outcome.error = failedText;
        return outcome;
    }
    Workbook formats(book, look.plain);
    lxw_format *header = formats.format(QString(), false, true);

    bool failed = false;
    const auto check = [&](lxw_error e) {
        if (e != LXW_NO_ERROR)
            failed = true;
        return e == LXW_NO_ERROR;
    };
    const QList<ExportColumn> columns = source.columns();
    for (int c = 0; c < columns.size(); ++c)
        check(
            worksheet_write_string(sheet, 0, lxw_col_t(c), columns[c].caption.toUtf8().constData(), header));

    // Each column's cell formats for white and grey rows, made once.
    QList<ColumnFormats> cellFormats;
    for (const ExportColumn &c : columns) {
        ColumnFormats f;
        for (int grey = 0; grey < (look.plain ? 1 : 2); ++grey) {
            for (int d = 0; d <= MaxDecimals; ++d) {
                const QString pattern = c.kind != ExportCellKind::Number ? QString()
                                        : c.decimalsFromValue            ? weightPattern(d)
                                                                         : c.numberFormat;
                f.cells[grey][d] = formats.format(pattern, grey == 1);
            }
        }
        if (look.plain)
            f.cells[1] = f.cells[0];
        cellFormats << f;
    }
    QList<bool> byValue;
    for (const ExportColumn &c : columns)
        byValue << c.decimalsFromValue;

    const qint64 total = source.rowCount();
    lxw_row_t row = 1;
    QByteArray text;
    const bool complete =
        !failed &&
        source.forEachRow(
            [&](const QStringList &texts, const QVariantList &values) {
                // Even rows of the grid (counted from 0) are the grey ones.
                const int shade = !look.plain && (row - 1) % 2 == 0 ? 1 : 0;
                for (int c = 0; c < columns.size(); ++c) {
                    const auto &f = cellFormats[c].cells[shade];
                    lxw_error e = LXW_NO_ERROR;
                    if (values[c].typeId() == QMetaType::Double) {
                        const double n = values[c].toDouble();
                        e = worksheet_write_number(sheet, row, lxw_col_t(c), n,
                                                   f[byValue[c] ? decimalsOf(n) : 0]);
                    } else {
                        text = texts[c].toUtf8();
                        if (!text.isEmpty())
                            e = worksheet_write_string(sheet, row, lxw_col_t(c), text.constData(), f[0]);
                        else if (f[0])
                            e = worksheet_write_blank(sheet, row, lxw_col_t(c), f[0]);
                    }
                    if (!check(e))
                        return false;
                }
                ++row;
                ++outcome.rows;
                if (outcome.rows % ProgressStep == 0) {
                    if (!rowsWritten(sheet)) {
                        failed = true;
                        return false;
                    }
                    if (progress && !progress(outcome.rows, total)) {
                        outcome.cancelled = true;
                        return false;
                    }
                }
                return true;
            },
            false);
    // The footer: counts and sums as numbers, other texts as texts.
    const QStringList footer = source.footer();
    const QVariantList footerValues = source.footerValues();
    for (int c = 0; complete && !failed && c < footer.size() && c < columns.size(); ++c) {
        const QVariant &value = footerValues.value(c);
        if (value.typeId() == QMetaType::Double) {
            const double n = value.toDouble();
            // Counts are whole; a sum is in kilograms, also under a column that shows tonnes.
            const QString pattern = weightPattern(decimalsOf(n));
            check(worksheet_write_number(sheet, row, lxw_col_t(c), n, formats.format(pattern, false, true)));
        } else if (!footer[c].isEmpty()) {
            check(worksheet_write_string(sheet, row, lxw_col_t(c), footer[c].toUtf8().constData(), header));
        }
    }
    worksheet_freeze_panes(sheet, 1, 0);
    if (!rowsWritten(sheet))
        failed = true;
    const lxw_error closed = workbook_close(book);
    if (!complete || failed || closed != LXW_NO_ERROR) {
        file.cancel();
        if (!outcome.cancelled)
            outcome.error =
                failedText + (closed != LXW_NO_ERROR
                                  ? QStringLiteral(" (") + QString::fromUtf8(lxw_strerror(closed)) + u')'
                                  : QString());
        return outcome;
    }
    if (!file.commit()) {
        outcome.error = file.errorString();
        return outcome;
    }
    outcome.ok = true;
    return outcome;
}

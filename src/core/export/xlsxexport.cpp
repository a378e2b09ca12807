#include "xlsxexport.h"

#include "atomicfile.h"
#include "exportfile.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <xlsxwriter.h>
#include <zlib.h>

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

quint32 le32(const QByteArray &b, qsizetype at)
{
    const auto *p = reinterpret_cast<const uchar *>(b.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 le16(const QByteArray &b, qsizetype at)
{
    const auto *p = reinterpret_cast<const uchar *>(b.constData() + at);
    return quint16(p[0] | p[1] << 8);
}

// Counts the rows and cells of a sheet's XML as it streams past, in pieces of any size. Only the
// few bytes of a tag cut by the end of a piece are copied.
class SheetScan
{
public:
    void feed(const char *data, qsizetype size)
    {
        if (!m_pending.isEmpty()) {
            if (size < Room) {
                m_pending.append(data, size);
                keepTail(data, size);
                return;
            }
            // The tags that began in the last piece, read with the start of this one.
            const QByteArray seam = m_pending + QByteArray(data, Room);
            scan(seam.constData(), seam.size(), m_pending.size());
            m_pending.clear();
        }
        scan(data, size, size);
        keepTail(data, size);
    }
    bool whole(qint64 rows, qint64 cells)
    {
        if (!m_pending.isEmpty())
            scan(m_pending.constData(), m_pending.size(), m_pending.size(), true);
        m_pending.clear();
        return m_inOrder && m_closed && m_rows == rows && m_cells == cells &&
               m_tail.trimmed().endsWith("</worksheet>");
    }

private:
    static constexpr qsizetype Room = 32; // more than the longest tag read, with its row number

    // Reads the tags that begin before `limit`; one the bytes may end inside waits for the next
    // piece, unless this is the `last` (a sheet cut inside a tag lacks its end anyway).
    void scan(const char *data, qsizetype size, qsizetype limit, bool last = false)
    {
        const char *end = data + size;
        for (const char *p = data; p < data + limit;) {
            p = static_cast<const char *>(std::memchr(p, '<', size_t(data + limit - p)));
            if (p == nullptr)
                break;
            const qsizetype left = end - p;
            if (left < Room && !last && limit == size) {
                m_pending = QByteArray(p, left);
                return;
            }
            if (startsWith(p, left, "<c r=")) {
                ++m_cells;
            } else if (startsWith(p, left, "<row r=\"")) {
                const char *digits = p + 8;
                const char *quote = digits;
                qulonglong number = 0;
                while (quote < end && *quote >= '0' && *quote <= '9' && quote - digits < 19)
                    number = number * 10 + qulonglong(*quote++ - '0');
                if (quote == digits || quote >= end || *quote != '"' || number <= m_lastRow)
                    m_inOrder = false;
                m_lastRow = number;
                ++m_rows;
            } else if (startsWith(p, left, "</sheetData>")) {
                m_closed = true;
            }
            ++p;
        }
    }
    static bool startsWith(const char *p, qsizetype left, const char *tag)
    {
        const size_t n = std::strlen(tag);
        return qsizetype(n) <= left && std::memcmp(p, tag, n) == 0;
    }
    void keepTail(const char *data, qsizetype size)
    {
        m_tail = size >= 64 ? QByteArray(data + size - 64, 64) : (m_tail + QByteArray(data, size)).right(64);
    }

    QByteArray m_pending;
    QByteArray m_tail;
    qint64 m_rows = 0;
    qint64 m_cells = 0;
    qulonglong m_lastRow = 0;
    bool m_inOrder = true;
    bool m_closed = false;
};

// Whether one entry of the finished zip is there whole (its sizes and checksum); the inflated
// bytes go to `scan` when it is given.
bool zipEntryWhole(const QByteArray &zip, quint32 localOffset, quint16 method, quint32 compressed,
                   quint32 size, quint32 crc, SheetScan *scan)
{
    constexpr quint32 LocalHeader = 0x04034b50;
    if (qsizetype(localOffset) + 30 > zip.size() || le32(zip, localOffset) != LocalHeader)
        return false;
    const qsizetype data =
        qsizetype(localOffset) + 30 + le16(zip, localOffset + 26) + le16(zip, localOffset + 28);
    if (data + qsizetype(compressed) > zip.size())
        return false;
    const auto *in = reinterpret_cast<const Bytef *>(zip.constData() + data);
    uLong sum = crc32(0, nullptr, 0);
    if (method == 0) {
        if (compressed != size)
            return false;
        sum = crc32(sum, in, size);
        if (scan)
            scan->feed(zip.constData() + data, size);
        return sum == crc;
    }
    if (method != Z_DEFLATED)
        return false;
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return false;
    z.next_in = const_cast<Bytef *>(in);
    z.avail_in = compressed;
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    int r = Z_OK;
    while (r == Z_OK) {
        z.next_out = reinterpret_cast<Bytef *>(piece.data());
        z.avail_out = uInt(piece.size());
        r = inflate(&z, Z_NO_FLUSH);
        const qsizetype produced = piece.size() - qsizetype(z.avail_out);
        sum = crc32(sum, reinterpret_cast<const Bytef *>(piece.constData()), uInt(produced));
        if (scan)
            scan->feed(piece.constData(), produced);
        if (r == Z_OK && produced == 0 && z.avail_in == 0)
            break; // the data ends before its stream does
    }
    const bool whole = r == Z_STREAM_END && z.total_out == size && sum == crc;
    inflateEnd(&z);
    return whole;
}

// Reads the finished workbook back: every entry of its zip whole, and the sheet with every row
// and cell that was written. The library does not report every failed write of its temporary
// files, so a workbook that closed without an error may still lack rows.
bool workbookWhole(const QString &path, qint64 rows, qint64 cells)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray zip = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    constexpr quint32 EndOfDirectory = 0x06054b50;
    constexpr quint32 DirectoryEntry = 0x02014b50;
    qsizetype end = zip.size() - 22;
    while (end >= 0 && le32(zip, end) != EndOfDirectory)
        --end;
    if (end < 0)
        return false;
    const quint16 entries = le16(zip, end + 10);
    qsizetype at = le32(zip, end + 16);
    bool sheetSeen = false;
    for (quint16 i = 0; i < entries; ++i) {
        if (at + 46 > zip.size() || le32(zip, at) != DirectoryEntry)
            return false;
        const quint16 nameLength = le16(zip, at + 28);
        const QByteArray name = zip.mid(at + 46, nameLength);
        const bool sheet = name == "xl/worksheets/sheet1.xml";
        SheetScan scan;
        if (!zipEntryWhole(zip, le32(zip, at + 42), le16(zip, at + 10), le32(zip, at + 20),
                           le32(zip, at + 24), le32(zip, at + 16), sheet ? &scan : nullptr))
            return false;
        if (sheet) {
            if (!scan.whole(rows, cells))
                return false;
            sheetSeen = true;
        }
        at += 46 + nameLength + le16(zip, at + 30) + le16(zip, at + 32);
    }
    return sheetSeen;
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
    // What the sheet must hold when it is read back: the cells written and the rows with any.
    qint64 cells = 0;
    qint64 rowsWithCells = 0;
    lxw_row_t lastRowWithCells = 0;
    bool anyRow = false;
    const auto check = [&](lxw_error e, lxw_row_t at) {
        if (e != LXW_NO_ERROR) {
            failed = true;
            return false;
        }
        ++cells;
        if (!anyRow || at != lastRowWithCells) {
            anyRow = true;
            lastRowWithCells = at;
            ++rowsWithCells;
        }
        return true;
    };
    const QList<ExportColumn> columns = source.columns();
    for (int c = 0; c < columns.size(); ++c)
        check(worksheet_write_string(sheet, 0, lxw_col_t(c), columns[c].caption.toUtf8().constData(), header),
              0);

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
                    if (values[c].typeId() == QMetaType::Double) {
                        const double n = values[c].toDouble();
                        if (!check(worksheet_write_number(sheet, row, lxw_col_t(c), n,
                                                          f[byValue[c] ? decimalsOf(n) : 0]),
                                   row))
                            return false;
                        continue;
                    }
                    text = texts[c].toUtf8();
                    if (!text.isEmpty()) {
                        if (!check(worksheet_write_string(sheet, row, lxw_col_t(c), text.constData(), f[0]),
                                   row))
                            return false;
                    } else if (f[0]) {
                        if (!check(worksheet_write_blank(sheet, row, lxw_col_t(c), f[0]), row))
                            return false;
                    }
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
            check(worksheet_write_number(sheet, row, lxw_col_t(c), n, formats.format(pattern, false, true)),
                  row);
        } else if (!footer[c].isEmpty()) {
            check(worksheet_write_string(sheet, row, lxw_col_t(c), footer[c].toUtf8().constData(), header),
                  row);
        }
    }
    worksheet_freeze_panes(sheet, 1, 0);
    if (!rowsWritten(sheet))
        failed = true;
    const lxw_error closed = workbook_close(book);
    if (complete && !failed && closed == LXW_NO_ERROR &&
        !workbookWhole(file.temporaryPath(), rowsWithCells, cells))
        failed = true;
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

/*
 * Presents chosen columns of a SQL grid model as an export table: headings, formats, rows and
 * footer. m_columns holds model column numbers, and its order sets the order of each list
 * returned, so entry i means the same column in all of them. Rows are streamed to a visitor as
 * parallel texts and values instead of being collected. Two helpers complete a file name and
 * settle the result of a paged export.
 */
#include "exportsource.h"

#include "sqlgridmodel.h"

namespace {

// A number the database stores as a number in a column shown as stored: a spreadsheet gets the
// number, so that it can count with it.
bool storedNumber(const QVariant &value, GridFormat format)
{
    if (format != GridFormat::Text)
        return false;
    // Decides by the type the value arrived with, not by its look: a string "007" stays text and
    // keeps its zeros.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

} // namespace

SqlGridExportSource::SqlGridExportSource(const SqlGridModel &model, QList<int> columns)
    : m_model(model), m_columns(std::move(columns))
{}

QList<ExportColumn> SqlGridExportSource::columns() const
{
    QList<ExportColumn> result;
    for (int c : m_columns) {
        const GridColumn &column = m_model.query().columns[c];
        ExportColumn e;
        e.caption = m_model.headerData(c, Qt::Horizontal).toString();
        e.alignment = column.alignment;
        if (column.format == GridFormat::GroupedNumber) {
            e.kind = ExportCellKind::Number;
            e.decimalsFromValue = true;
        } else if (column.format == GridFormat::Tonnes) {
            // Three decimals match the division by 1000 in forEachRow(): a stored 12500 becomes
            // 12.5 and shows as 12.500.
            e.kind = ExportCellKind::Number;
            e.numberFormat = QStringLiteral("0.000");
        }
        result << e;
    }
    return result;
}

qint64 SqlGridExportSource::rowCount() const
{
    return m_model.matchingRows();
}

QStringList SqlGridExportSource::footer() const
{
    QStringList texts;
    bool any = false;
    for (int c : m_columns) {
        texts << m_model.footerText(c);
        any = any || !texts.last().isEmpty();
    }
    // An empty list means there is no footer at all; otherwise blank texts stay in, to keep the
    // positions aligned with the columns.
    return any ? texts : QStringList();
}

QVariantList SqlGridExportSource::footerValues() const
{
    QVariantList values;
    for (int c : m_columns) {
        const GridTotal total = m_model.query().columns[c].total;
        bool ok = false;
        const double n = m_model.total(c).toDouble(&ok);
        // A column without a total, or whose total is no number, gets an invalid QVariant as a
        // placeholder.
        values << (total != GridTotal::None && ok ? QVariant(n) : QVariant());
    }
    return values;
}

bool SqlGridExportSource::forEachRow(const RowVisitor &visit, bool numberTexts) const
{
    const GridQuery &query = m_model.query();
    QList<GridFormat> formats;
    for (int c : m_columns)
        formats << query.columns[c].format;
    const qsizetype count = m_columns.size();
    // Both lists are reused for every row, so a visitor that needs them after it returns must keep
    // its own copy.
    QStringList texts(count);
    QVariantList values(count);
    return m_model.forEachMatchingRow(
        [&](const QVariantList &row) {
            for (qsizetype i = 0; i < count; ++i) {
                const GridFormat format = formats[i];
                // The row is indexed by model column, while formats, texts and values go by export
                // position.
                const QVariant &value = row[m_columns[i]];
                const bool number = format == GridFormat::GroupedNumber || format == GridFormat::Tonnes;
                bool ok = false;
                // A null is kept out of the conversion, since a null of a numeric type would
                // convert to 0; ok then stays false and the cell falls back to its formatted text.
                const double n = number && !value.isNull() ? value.toDouble(&ok) : 0.0;
                if (ok)
                    values[i] = format == GridFormat::Tonnes ? n / 1000.0 : n;
                // Formatting is skipped for converted numbers unless the caller asks for
                // numberTexts; the visitor then gets an empty text and must use the value.
                texts[i] = ok && !numberTexts ? QString() : SqlGridModel::formatValue(value, format);
                if (!ok)
                    values[i] = storedNumber(value, format) ? QVariant(value.toDouble()) : QVariant(texts[i]);
            }
            return visit(texts, values);
        },
        m_columns);
}

QString WithExtension(const QString &fileName, const QString &extension)
{
    // With ".xlsx", "Report.XLSX" stays as it is and "report.v2" becomes "report.v2.xlsx".
    return fileName.endsWith(extension, Qt::CaseInsensitive) ? fileName : fileName + extension;
}

ExportOutcome &ExportOutcome::finishPages(bool rowsComplete, bool deviceFailed)
{
    if (!rowsComplete || deviceFailed) {
        // A cancelled export ends with neither ok nor an error text set here. Otherwise a device
        // failure is named first, even when the rows are incomplete too.
        if (!cancelled)
            error =
                deviceFailed ? QStringLiteral("Sayfa yazılamadı.") : QStringLiteral("Kayıtlar okunamadı.");
        return *this;
    }
    ok = true;
    return *this;
}

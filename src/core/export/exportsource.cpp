#include "exportsource.h"

#include "sqlgridmodel.h"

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
            e.numberFormat = QStringLiteral("#,##0");
        } else if (column.format == GridFormat::Tonnes) {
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
    return any ? texts : QStringList();
}

bool SqlGridExportSource::forEachRow(const RowVisitor &visit) const
{
    const GridQuery &query = m_model.query();
    QStringList texts;
    QVariantList values;
    return m_model.forEachMatchingRow([&](const QVariantList &row) {
        texts.clear();
        values.clear();
        for (int c : std::as_const(m_columns)) {
            const GridFormat format = query.columns[c].format;
            const QVariant &value = row[c];
            const QString text = SqlGridModel::formatValue(value, format);
            texts << text;
            bool ok = false;
            const double number = value.toDouble(&ok);
            if (format == GridFormat::GroupedNumber && ok && !value.isNull())
                values << number;
            else if (format == GridFormat::Tonnes && ok && !value.isNull())
                values << number / 1000.0;
            else
                values << text;
        }
        return visit(texts, values);
    });
}

QString WithExtension(const QString &fileName, const QString &extension)
{
    return fileName.endsWith(extension, Qt::CaseInsensitive) ? fileName : fileName + extension;
}

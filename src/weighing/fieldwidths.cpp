/*
 * Looks up column limits in the schema and checks a save's values against them, in the order
 * given, stopping at the first that is too long.
 */
#include "fieldwidths.h"

#include "schema.h"

int FieldWidths::maxLength(const QString &table, const QString &column, DatabaseKind kind)
{
    const std::optional<TableDef> def = Schema::table(table);
    // An unknown table or column ends as 0, which `tooLong` takes as no limit.
    const std::optional<ColumnDef> col = def ? def->column(column, kind) : std::nullopt;
    return col ? col->maxLength(kind) : 0;
}

QString FieldWidths::tooLong(const QString &table, DatabaseKind kind, const QList<Field> &fields)
{
    for (const Field &f : fields) {
        const int max = maxLength(table, f.column, kind);
        if (max > 0 && f.value.size() > max)
            return f.caption + QStringLiteral(" en fazla %1 karakter olabilir, %2 karakter yazıldı. Kısaltıp "
                                              "yeniden kaydedin; kayıt yapılmadı.")
                                   .arg(max)
                                   .arg(f.value.size());
    }
    return {};
}

#pragma once

#include "schema.h"

#include <QList>
#include <QString>

// The widths of the columns a weighing save writes, for limiting the inputs where they are typed
// and for checking every value before a save uses a ticket number.
class FieldWidths
{
public:
    // One value of a save: the operator's name of the field and the column it goes into.
    struct Field
    {
        QString caption;
        QString column;
        QString value;
    };

    // Characters the column holds in that kind of database; 0 when it has no limit.
    static int maxLength(const QString &table, const QString &column, DatabaseKind kind);
    // The operator's message for the first value longer than its column; empty when all fit.
    static QString tooLong(const QString &table, DatabaseKind kind, const QList<Field> &fields);
};

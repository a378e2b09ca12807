#pragma once

#include "testhome.h"

#include <QFile>
#include <QString>

// Committed reference outputs below tests/ (`relative` as "tickets/data/entry_raw_tr.bin"). With
// TOVRELT_UPDATE_REFERENCE=1 the test writes the output there instead (review the difference
// before committing it).
inline QString referencePath(const QString &relative)
{
    return sourceDir() + QStringLiteral("/tests/") + relative;
}

inline QByteArray referenceBytes(const QString &relative, const QByteArray &actual)
{
    QFile file(referencePath(relative));
    if (qEnvironmentVariableIntValue("TOVRELT_UPDATE_REFERENCE") == 1) {
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(actual);
        return actual;
    }
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("missing reference file ") + relative.toUtf8();
    return file.readAll();
}

inline QString referenceText(const QString &relative, const QString &actual)
{
    return QString::fromUtf8(referenceBytes(relative, actual.toUtf8()));
}

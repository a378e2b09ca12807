#pragma once

#include "testhome.h"

#include <QFile>
#include <QtTest>

// Committed reference outputs under tests/tickets/data. With TOVRELT_UPDATE_REFERENCE=1 the test
// writes the output there instead (review the difference before committing it).
inline QString referencePath(const QString &name)
{
    return sourceDir() + QStringLiteral("/tests/tickets/data/") + name;
}

inline QByteArray referenceBytes(const QString &name, const QByteArray &actual)
{
    QFile file(referencePath(name));
    if (qEnvironmentVariableIntValue("TOVRELT_UPDATE_REFERENCE") == 1) {
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(actual);
        return actual;
    }
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("missing reference file ") + name.toUtf8();
    return file.readAll();
}

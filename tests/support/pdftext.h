#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>

// Whether poppler's pdftotext (poppler-utils) is installed; tests that read PDFs skip without it.
inline bool pdfTextAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The text poppler reads from a PDF, page layout kept; empty when it cannot be read.
inline QString pdfText(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// Whether poppler's pdftotext (poppler-utils) is installed; tests that read PDFs skip without it.
inline bool pdfTextAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The text poppler reads from a PDF, page layout kept; empty when it cannot be read. The blanks
// between words depend on the widths of the font the machine resolved: compare it through
// pageLines, or look for single words, never for the layout's runs of blanks.
inline QString pdfText(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// What a page says, line by line and word by word, whatever fonts the machine has: each line's
// blanks collapsed to one, empty lines left out, the direction marks poppler adds around
// right-to-left runs dropped, and the shaped forms of Arabic letters (which depend on the font)
// read as the letters themselves.
inline QStringList pageLines(const QString &text)
{
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.normalized(QString::NormalizationForm_KC);
        line.removeIf([](QChar c) {
            const char16_t u = c.unicode();
            return u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
        });
        line = line.simplified();
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines;
}

// The page's words in reading order, for checks that a text stands on the page.
inline QString pageWords(const QString &text)
{
    return pageLines(text).join(QLatin1Char('\n'));
}

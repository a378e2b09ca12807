/*
 * Locates, reads, writes and encodes the ticket templates, one exit and one entry file for each
 * language. ensureDefaults fills in what is missing, exit file first, because the entry file is
 * copied from it. Reading goes through readAll and decodeLines; load takes the same path but
 * brings the result to exactly MemoryLines entries. encodeLines turns lines into the bytes to be
 * written, a step the copied entry file skips.
 */
#include "tickettemplates.h"

#include "atomicfile.h"
#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString TicketTemplates::path(const QString &fileRegD, TicketKind kind, const QString &dilName)
{
    const QString name =
        kind == TicketKind::Exit ? QStringLiteral("Tovrelt_E_") : QStringLiteral("Tovrelt_G_");
    return fileRegD + QStringLiteral("/Label/") + name + dilName + QStringLiteral(".klp");
}

QStringList TicketTemplates::defaultExitLines()
{
    // This 41 is the width of a rule in characters, whereas MemoryLines, also 41, counts lines.
    const QString slashes(41, QLatin1Char('/'));
    const QString dashes(41, QLatin1Char('-'));
    // The heading is the station's to edit: these stand until the owner writes their own.
    return {
        slashes,
        QStringLiteral("[#27][#14]KANTAR FIRMA ADI[#18]"),
        QStringLiteral("[#27][#14]Tel:0 (000) 000 00 00[#18]"),
        QStringLiteral("[#27][#14]    ILCE / IL [#18]"),
        QStringLiteral("PLAKA          : [#27][#14][PLAKANO][#18]"),
        dashes,
        QStringLiteral("GIRIS TARIHI   : [GTARIHI]"),
        QStringLiteral("GIRIS SAATI    : [GSAATI]"),
        QStringLiteral("ÇIKIS TARIHI   : [CTARIHI]"),
        QStringLiteral("ÇIKIS SAATI    : [CSAATI]"),
        QStringLiteral("MÜSTERI ADI    : [MUSTERIADI]"),
        QStringLiteral("MALZEME ADI    : [MALCINSI]"),
        QStringLiteral("IRSALIYE NO    : [IRSALIYENO]"),
        QStringLiteral("KANTAR MEMURU  : [KANTARMEMURU]"),
        QStringLiteral("SOFÖR ADI      : [SOFORADI]"),
        dashes,
        QStringLiteral("TARTIM 1       : [#27][#14][TARTIM1][#18]"),
        QStringLiteral("TARTIM 2       : [#27][#14][TARTIM2][#18]"),
        QStringLiteral("NET            : [#27][#14][NET][#18]"),
        slashes,
    };
}

namespace {

// An empty file is what a first start on a full disk left behind, not a template anyone made.
bool hasTemplate(const QString &path)
{
    const QFileInfo info(path);
    // A directory of that name counts as present, so no write is tried over it; a file of 0 bytes
    // counts as missing.
    return info.exists() && (info.isDir() || info.size() > 0);
}

bool writeTemplate(const QString &path, const QByteArray &bytes, QString *error)
{
    // The Label folder may not exist yet, and the file cannot be created without it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return WriteFileAtomically(path, bytes, error);
}

} // namespace

bool TicketTemplates::ensureDefaults(const QString &fileRegD, const QString &dilName, QString *error)
{
    const QString exitPath = path(fileRegD, TicketKind::Exit, dilName);
    const QString entryPath = path(fileRegD, TicketKind::Entry, dilName);
    // When the exit file cannot be written the call ends here, since the entry file would have no
    // source to copy.
    if (!hasTemplate(exitPath) && !writeTemplate(exitPath, encodeLines(defaultExitLines()), error))
        return false;
    if (hasTemplate(entryPath))
        return true;
    // Byte for byte, so an entry template starts as whatever exit template the station has.
    QFile exitFile(exitPath);
    if (!exitFile.open(QIODevice::ReadOnly)) {
        if (error)
            *error = exitPath + QStringLiteral(": ") + exitFile.errorString();
        return false;
    }
    return writeTemplate(entryPath, exitFile.readAll(), error);
}

QStringList TicketTemplates::load(const QString &path)
{
    // A failed read becomes an empty list, which the padding turns into 41 empty lines. Likewise
    // 20 lines read gain 21 empty ones, and 50 lose their last 9.
    QStringList lines = readAll(path).value_or(QStringList());
    if (lines.size() > MemoryLines)
        lines.resize(MemoryLines);
    while (lines.size() < MemoryLines)
        lines << QString();
    return lines;
}

std::optional<QStringList> TicketTemplates::readAll(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = path + QStringLiteral(": ") + file.errorString();
        return std::nullopt;
    }
    return decodeLines(file.readAll());
}

QStringList TicketTemplates::decodeLines(const QByteArray &bytes)
{
    return SplitTextLines(DecodeTextFile(bytes));
}

QByteArray TicketTemplates::encodeLines(const QStringList &lines)
{
    // An empty list still yields these three bytes, so hasTemplate takes a template saved without
    // lines as present and ensureDefaults leaves it alone.
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

/*
 * Prints a ticket as raw text through a port device. The filled template is encoded, written to a
 * file under the Dat folder, and that file is then read back and sent to the port. A failure at
 * one of these steps ends the print with a logged message.
 */
#include "rawticket.h"

#include "atomicfile.h"
#include "codepage.h"
#include "errorlog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

RawTicket::RawTicket(QString fileRegD, QString lptDevice, const ErrorLog *log)
    : m_fileRegD(std::move(fileRegD)), m_lptDevice(std::move(lptDevice)), m_log(log)
{}

QString RawTicket::filePath(const QString &fileRegD, TicketKind kind)
{
    return fileRegD + (kind == TicketKind::Entry ? QStringLiteral("/Dat/DOKUM_G.TXT")
                                                 : QStringLiteral("/Dat/DOKUM.TXT"));
}

// Encodes to CP857, the Turkish DOS code page, and ends each line with CR LF, the last one
// included.
QByteArray RawTicket::encode(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += CodePage::encode(line, "CP857") + "\r\n";
    return bytes;
}

TicketResult RawTicket::print(TicketKind kind, const QString &dilName, const TicketFillProfile &profile,
                              const TicketValues &values) const
{
    QString error;
    const auto templateLines =
        TicketTemplates::readAll(TicketTemplates::path(m_fileRegD, kind, dilName), &error);
    if (!templateLines)
        return failed(QStringLiteral("Fiş şablonu okunamadı: ") + error);

    const QByteArray bytes = encode(TicketFiller::fillRaw(*templateLines, profile, values));
    const QString path = filePath(m_fileRegD, kind);
    // The result is not checked here: if the folder cannot be created, the write below fails and
    // reports it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (QString error; !WriteFileAtomically(path, bytes, &error))
        return failed(QStringLiteral("Fiş dosyası yazılamadı: ") + error);
    return copyToDevice(path);
}

TicketResult RawTicket::copyToDevice(const QString &ticketFile) const
{
    QFile source(ticketFile);
    if (!source.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("Fiş dosyası okunamadı: ") + ticketFile + QStringLiteral(": ") +
                      source.errorString());
    const QByteArray bytes = source.readAll();

    // A port device cannot be replaced like a file: it is opened and written in place.
    QFile port(m_lptDevice);
    // Captures the port by reference, so the message carries the error present at the moment of
    // the call.
    const auto portFailed = [&] {
        return failed(QStringLiteral("Fiş yazıcıya gönderilemedi (") + m_lptDevice + QStringLiteral("): ") +
                      port.errorString());
    };
    // An empty device name is refused before an open is tried. Unbuffered mode hands the bytes
    // over without Qt's own write buffer.
    if (m_lptDevice.isEmpty() || !port.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return portFailed();
    // A short write counts as a failure too, since part of the ticket would be absent.
    if (port.write(bytes) != bytes.size() || !port.flush())
        return portFailed();
    port.close();
    // Closing can itself raise an error, so the state is checked once more before success is
    // returned.
    if (port.error() != QFileDevice::NoError)
        return portFailed();
    return {};
}

TicketResult RawTicket::failed(const QString &text) const
{
    // The log is optional; without one the caller still receives the text.
    if (m_log)
        m_log->WriteErrorLog(text);
    return TicketResult::failure(text);
}

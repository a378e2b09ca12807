/*
 * Sends a ticket either raw to the printer port or through the system printer; PRaporLpt is looked
 * at again on each print. The raw way hands the values to a RawTicket built for that one job. The
 * other way fills the caller's template lines, derives the page from the settings and passes both
 * to the shared TicketPrinter. Entry and exit first set copies and printer on that object, and a
 * reprint relies on what they left there.
 */
#include "ticketoutput.h"

#include "errorlog.h"

TicketOutput::TicketOutput(const TicketSettings &settings, QString fileRegD, QString dilName,
                           bool rightToLeft, TicketPrinter &printer, const ErrorLog *log)
    : m_settings(settings), m_fileRegD(std::move(fileRegD)), m_dilName(std::move(dilName)),
      m_rightToLeft(rightToLeft), m_printer(printer), m_log(log)
{}

QList<FilledLine> TicketOutput::fillLines(const QStringList &templateLines, const TicketFillProfile &profile,
                                          const TicketValues &values)
{
    QList<FilledLine> lines;
    lines.reserve(templateLines.size());
    // One filled line per template line, in the same order and with empty lines kept: the painter
    // derives a line's height on the page from its index.
    for (const QString &line : templateLines)
        lines << TicketFiller::fillLine(line, profile, values);
    return lines;
}

TicketResult TicketOutput::printEntry(const QStringList &PRsatir_G, const TicketValues &values)
{
    // The raw way returns before m_printer is touched, so PRsatir_G and the copy count Yazici_G
    // have no effect on it.
    if (m_settings.PRaporLpt) {
        const RawTicket raw(m_fileRegD, m_settings.LptDevice, m_log);
        return raw.print(TicketKind::Entry, m_dilName, TicketFillProfile::entryRaw(), values);
    }
    m_printer.setCopies(m_settings.Yazici_G);
    return printOnPrinter(TicketKind::Entry, PRsatir_G, TicketFillProfile::entryPrinter(), values, true);
}

TicketResult TicketOutput::printExit(const QStringList &PRsatir_C, const TicketValues &values)
{
    if (m_settings.PRaporLpt) {
        const RawTicket raw(m_fileRegD, m_settings.LptDevice, m_log);
        return raw.print(TicketKind::Exit, m_dilName, TicketFillProfile::exitRaw(), values);
    }
    m_printer.setCopies(m_settings.Yazici_C);
    return printOnPrinter(TicketKind::Exit, PRsatir_C, TicketFillProfile::exitPrinter(), values, true);
}

TicketResult TicketOutput::printReprint(const QStringList &PRsatir_C, const TicketValues &values)
{
    if (m_settings.PRaporLpt) {
        const RawTicket raw(m_fileRegD, m_settings.LptDevice, m_log);
        // A reprint shares the exit ticket's kind, and on the printer also its page; only the fill
        // profile differs.
        return raw.print(TicketKind::Exit, m_dilName, TicketFillProfile::reprintRaw(), values);
    }
    return printOnPrinter(TicketKind::Exit, PRsatir_C, TicketFillProfile::reprintPrinter(), values, false);
}

TicketResult TicketOutput::printOnPrinter(TicketKind kind, const QStringList &templateLines,
                                          const TicketFillProfile &profile, const TicketValues &values,
                                          bool choosePrinter)
{
    if (choosePrinter)
        m_printer.selectPrinter(m_settings.SeciliYazici);
    const TicketPage page = TicketPage::forTicket(m_settings, kind);
    return reported(m_printer.print(fillLines(templateLines, profile, values), page, m_rightToLeft));
}

TicketResult TicketOutput::reported(const TicketResult &result) const
{
    // Without a log only the writing is skipped. The result goes back unchanged, so the caller can
    // still show the error.
    if (!result.ok && m_log)
        m_log->WriteErrorLog(result.error);
    return result;
}

#pragma once

#include "rawticket.h"
#include "ticketprinter.h"
#include "ticketsettings.h"

#include <QString>
#include <QStringList>

class ErrorLog;

// Prints the weighing windows' tickets the way the settings ask: raw to the printer port, or on
// the system printer from the memory templates. The windows call it after a save that succeeded.
class TicketOutput
{
public:
    // `settings` is read at each print (the settings window may change it).
    TicketOutput(const TicketSettings &settings, QString fileRegD, QString dilName, bool rightToLeft,
                 TicketPrinter &printer, const ErrorLog *log = nullptr);

    // The entry ticket from `PRsatir_G` (system printer) or the entry template file (raw).
    TicketResult printEntry(const QStringList &PRsatir_G, const TicketValues &values);
    // The exit ticket from `PRsatir_C` or the exit template file.
    TicketResult printExit(const QStringList &PRsatir_C, const TicketValues &values);
    // A stored exit ticket again: the printer and copies stay as last chosen.
    TicketResult printReprint(const QStringList &PRsatir_C, const TicketValues &values);

    // Template lines filled for the system printer.
    static QList<FilledLine> fillLines(const QStringList &templateLines, const TicketFillProfile &profile,
                                       const TicketValues &values);

private:
    TicketResult printOnPrinter(TicketKind kind, const QStringList &templateLines,
                                const TicketFillProfile &profile, const TicketValues &values,
                                bool choosePrinter);
    TicketResult reported(const TicketResult &result) const;

    const TicketSettings &m_settings;
    QString m_fileRegD;
    QString m_dilName;
    bool m_rightToLeft;
    TicketPrinter &m_printer;
    const ErrorLog *m_log;
};

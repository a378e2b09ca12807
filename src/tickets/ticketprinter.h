#pragma once

#include "ticketpainter.h"
#include "ticketresult.h"

#include <QList>
#include <QString>
#include <QStringList>

class QPrinter;

// Prints ticket lines on a system printer. The printer object lives as long as the program, so
// the printer and copies last chosen stay for the reprint, which chooses neither.
class TicketPrinter
{
public:
    explicit TicketPrinter(QPrinter &printer);

    // The first of `installed` whose name contains `wanted` (letter case ignored); none found or
    // `wanted` empty: `defaultName`.
    static QString choosePrinterName(const QStringList &installed, const QString &wanted,
                                     const QString &defaultName);
    // What a printer that cannot start a document lacks, in the operator's words. `printerName` is
    // the chosen printer (empty: none), `outputFile` a file printed into instead of a printer,
    // `installed` the printers the system knows, `inError` whether the chosen one reports a fault.
    static QString startFailureText(const QString &printerName, const QString &outputFile,
                                    const QStringList &installed, bool inError);
    // Chooses among the installed printers (SeciliYazici). Without any printer nothing changes.
    void selectPrinter(const QString &wanted);
    // Copies of the next tickets (Yazici_G / Yazici_C); fewer than one prints one.
    void setCopies(int copies);

    // One print document with the lines laid out on the page. `printed`, when given, receives the
    // lines as they went to the printer. A printer that cannot start is reported, not thrown.
    TicketResult print(const QList<FilledLine> &lines, const TicketPage &page, bool rightToLeft,
                       const QString &jobTitle = {}, QList<PlacedLine> *printed = nullptr);

    QPrinter &printer() { return m_printer; }

private:
    QPrinter &m_printer;
};

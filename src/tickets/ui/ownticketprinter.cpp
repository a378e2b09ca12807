/*
 * Picks the printer for a window: the shared one if given, else a TicketPrinter built once over
 * its own QPrinter and kept.
 */
#include "ownticketprinter.h"

#include "ticketprinter.h"

#include <QPrinter>

OwnTicketPrinter::OwnTicketPrinter() = default;

OwnTicketPrinter::~OwnTicketPrinter() = default;

TicketPrinter &OwnTicketPrinter::printer(TicketPrinter *shared)
{
    if (shared)
        return *shared;
    if (!m_printer) {
        m_qprinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer = std::make_unique<TicketPrinter>(*m_qprinter);
    }
    return *m_printer;
}

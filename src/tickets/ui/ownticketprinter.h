#pragma once

#include <memory>

class QPrinter;
class TicketPrinter;

// The ticket printer a window prints on: the program's shared one, or, where there is none (a
// window opened on its own), one of the window's own on the default printer, made at first use.
class OwnTicketPrinter
{
public:
    OwnTicketPrinter();
    ~OwnTicketPrinter();
    OwnTicketPrinter(const OwnTicketPrinter &) = delete;
    OwnTicketPrinter &operator=(const OwnTicketPrinter &) = delete;

    TicketPrinter &printer(TicketPrinter *shared);

private:
    std::unique_ptr<QPrinter> m_qprinter;
    std::unique_ptr<TicketPrinter> m_printer;
};

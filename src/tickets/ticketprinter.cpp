#include "ticketprinter.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

TicketPrinter::TicketPrinter(QPrinter &printer) : m_printer(printer) {}

QString TicketPrinter::choosePrinterName(const QStringList &installed, const QString &wanted,
                                         const QString &defaultName)
{
    if (!wanted.isEmpty()) {
        for (const QString &name : installed) {
            if (name.contains(wanted, Qt::CaseInsensitive))
                return name;
        }
    }
    return defaultName;
}

void TicketPrinter::selectPrinter(const QString &wanted)
{
    const QString name =
        choosePrinterName(QPrinterInfo::availablePrinterNames(), wanted, QPrinterInfo::defaultPrinterName());
    if (!name.isEmpty())
        m_printer.setPrinterName(name);
}

void TicketPrinter::setCopies(int copies)
{
    m_printer.setCopyCount(std::max(1, copies));
}

TicketResult TicketPrinter::print(const QList<FilledLine> &lines, const TicketPage &page, bool rightToLeft,
                                  const QString &jobTitle, QList<PlacedLine> *printed)
{
    if (!jobTitle.isEmpty())
        m_printer.setDocName(jobTitle);
    QPainter painter;
    if (!painter.begin(&m_printer)) {
        const QString name =
            m_printer.printerName().isEmpty() ? m_printer.outputFileName() : m_printer.printerName();
        return TicketResult::failure(QStringLiteral("Yazıcı başlatılamadı: ") + name);
    }
    const QList<PlacedLine> placed = TicketPainter::paint(painter, lines, page, rightToLeft);
    if (!painter.end())
        return TicketResult::failure(QStringLiteral("Fiş yazdırılamadı: ") + m_printer.printerName());
    if (printed)
        *printed = placed;
    return {};
}

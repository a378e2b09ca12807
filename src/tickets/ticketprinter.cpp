/*
 * Runs one print job on a QPrinter that the caller owns and turns a failed start or end into a
 * text for the operator. Printer name and copies are stored in that QPrinter, so they must be set
 * before the print and stay in force for later jobs until set again.
 */
#include "ticketprinter.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

TicketPrinter::TicketPrinter(QPrinter &printer) : m_printer(printer) {}

QString TicketPrinter::choosePrinterName(const QStringList &installed, const QString &wanted,
                                         const QString &defaultName)
{
    if (!wanted.isEmpty()) {
        // The order of the list decides: "laser" takes the first name containing it, even if a
        // later name matches exactly.
        for (const QString &name : installed) {
            if (name.contains(wanted, Qt::CaseInsensitive))
                return name;
        }
    }
    return defaultName;
}

QString TicketPrinter::startFailureText(const QString &printerName, const QString &outputFile,
                                        const QStringList &installed, bool inError)
{
    const QString lead = QStringLiteral("Yazıcı başlatılamadı: ");
    // The tests run from the general cause to the particular one, and each text relies on the
    // earlier causes being ruled out. A file comes first, since installed printers do not matter
    // to it.
    if (!outputFile.isEmpty())
        return lead + QStringLiteral("\"%1\" dosyası yazılamıyor.").arg(outputFile);
    if (installed.isEmpty())
        return lead + QStringLiteral("bu bilgisayarda kurulu yazıcı yok.");
    if (printerName.isEmpty())
        return lead + QStringLiteral("yazıcı seçilmemiş ve varsayılan yazıcı yok (Yazici Ayari).");
    if (!installed.contains(printerName))
        return lead + QStringLiteral("\"%1\" adlı yazıcı kurulu değil.").arg(printerName);
    if (inError)
        return lead + QStringLiteral("\"%1\" hata bildiriyor (kapalı, kağıt yok ya da bağlantı kesik).")
                          .arg(printerName);
    return lead + QStringLiteral("\"%1\" yazdırma işini kabul etmedi.").arg(printerName);
}

void TicketPrinter::selectPrinter(const QString &wanted)
{
    const QString name =
        choosePrinterName(QPrinterInfo::availablePrinterNames(), wanted, QPrinterInfo::defaultPrinterName());
    // An empty name would switch QPrinter to PDF output, so the present printer is kept instead.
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
        const QString name = m_printer.printerName();
        // The file name counts only for PDF output; for a real printer it is passed as empty, so
        // that the printer causes are examined.
        const QString file =
            m_printer.outputFormat() == QPrinter::PdfFormat ? m_printer.outputFileName() : QString();
        const bool inError = QPrinterInfo::printerInfo(name).state() == QPrinter::Error;
        return TicketResult::failure(
            startFailureText(name, file, QPrinterInfo::availablePrinterNames(), inError));
    }
    const QList<PlacedLine> placed = TicketPainter::paint(painter, lines, page, rightToLeft);
    // Ending the painter closes the document, so a job can still fail here after all lines were
    // drawn. `printed` is then left untouched.
    if (!painter.end())
        return TicketResult::failure(QStringLiteral("Fiş yazdırılamadı: ") + m_printer.printerName());
    if (printed)
        *printed = placed;
    // A default result has ok set and no error text.
    return {};
}

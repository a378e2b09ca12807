/*
 * Asks Qt for the installed printers and searches their names for a fragment, the search being
 * static so it also works on a list supplied by the caller.
 */
#include "printercatalog.h"

#include <QPrinterInfo>

int PrinterCatalog::PrinterIndexByName(const QString &part) const
{
    return indexByName(printerNames(), part);
}

int PrinterCatalog::indexByName(const QStringList &names, const QString &part)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        // An empty `part` matches the first name.
        if (names.at(i).contains(part, Qt::CaseInsensitive))
            return int(i);
    }
    return -1;
}

QStringList QtPrinterCatalog::printerNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString QtPrinterCatalog::defaultPrinterName() const
{
    return QPrinterInfo::defaultPrinterName();
}

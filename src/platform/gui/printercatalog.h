#pragma once

#include <QString>
#include <QStringList>

// The installed printers, as the print commands and the settings windows look them up.
class PrinterCatalog
{
public:
    virtual ~PrinterCatalog() = default;
    virtual QStringList printerNames() const = 0;
    virtual QString defaultPrinterName() const = 0;

    // Index of the first printer whose name contains `part` (letter case ignored), -1 when none.
    int PrinterIndexByName(const QString &part) const;
    static int indexByName(const QStringList &names, const QString &part);
};

// The printers the system's print service (CUPS) reports through Qt.
class QtPrinterCatalog final : public PrinterCatalog
{
public:
    QStringList printerNames() const override;
    QString defaultPrinterName() const override;
};

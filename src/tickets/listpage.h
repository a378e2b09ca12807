#pragma once

#include "dispatchreport.h"
#include "exportsource.h"

#include <QDateTime>
#include <QStringList>

class LanguageTable;
class QPagedPaintDevice;

// The texts of the list page: its title, the labels of the page header and the title band, the
// eight column captions, the window's count and total, and the moment of printing.
struct ListPageTexts
{
    QString title;       // the report header text
    QString pageNumber;  // "SAYFA NO"
    QString date;        // "TARİH"
    QString time;        // "SAAT"
    QString recordCount; // " KAYIT SAYISI"
    QString totalKg;     // " TOPLAM KG."
    QStringList columns; // NO, PLAKA NO, MALZEME, TARIH, MÜŞTERI, ÇIKIŞ, NET KG., FİŞ NO
    QString countValue;  // the window's row count
    QString totalValue;  // the window's total
    QDateTime printedAt;
    bool rightToLeft = false;

    // The captions from the language table, each falling back on its design text when its slots
    // are empty.
    static ListPageTexts fromLanguage(const LanguageTable &table);
};

// The simple list page of the dispatch report: A4 portrait, margins 10 mm top and bottom, 12 mm
// left and 10 mm right; the page header (title, page number, date and time) on every page, the
// title band with the count and total once, the column captions on every page and one line per
// row. It prints even without rows.
ExportOutcome PaintListPage(QPagedPaintDevice &device, const ListPageTexts &texts,
                            const std::function<bool(const std::function<bool(const ListPageRow &)> &)> &rows,
                            qint64 rowCount = -1, const ExportProgress &progress = {});

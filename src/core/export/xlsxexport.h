#pragma once

#include "exportsource.h"

// How an Excel export looks: the grid's row colours, or plain white cells for printing.
struct XlsxLook
{
    bool plain = true;
    QString sheetName = QStringLiteral("Sheet1");
};

// Writes the rows as a real .xlsx workbook (libxlsxwriter, constant memory): a header row of the
// captions, one row per grid row, the footer texts last. Numbers are written as numbers and every
// other cell as text, never as a formula, so a plate typed "=..." stays a text. The file appears
// only when the whole workbook was written and read back whole (every cell that was written).
ExportOutcome WriteXlsx(const QString &path, const ExportSource &source, const XlsxLook &look = {},
                        const ExportProgress &progress = {});

#pragma once

#include "exportsource.h"

// Writes the rows as one HTML table (UTF-8): the captions as its head, the footer texts as its
// foot. Every caption, cell and the title are escaped, so a cell's text never becomes markup.
ExportOutcome WriteHtml(const QString &path, const ExportSource &source, const QString &title,
                        bool rightToLeft = false, const ExportProgress &progress = {});

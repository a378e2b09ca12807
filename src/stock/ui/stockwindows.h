#pragma once

#include "stockcontext.h"

#include <functional>

class WindowHost;

// Registers the stock report ("MDlg") and the manual stock panel ("M1Dlg") with the host on their
// commands; the panel is captioned with its command, the report keeps its own caption.
void registerStockWindows(WindowHost &host, std::function<StockContext()> context);

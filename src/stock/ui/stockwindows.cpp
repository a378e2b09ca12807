/*
 * Gives the host one factory per stock window. Each factory calls `context` when it runs, so a
 * window gets the context of its creation, not of the registration.
 */
#include "stockwindows.h"

#include "tm1dlg.h"
#include "tmdlg.h"
#include "windowhost.h"

void registerStockWindows(WindowHost &host, std::function<StockContext()> context)
{
    ChildWindowSpec report;
    report.create = [context]() -> QWidget * { return new TMDlg(context()); };
    host.registerChildWindow(QStringLiteral("MDlg"), {QStringLiteral("StokRapor1")}, report);

    ChildWindowSpec manual;
    // Holds the host by reference, so the host must outlive this factory.
    manual.create = [&host, context]() -> QWidget * {
        auto *window = new TM1Dlg(context());
        window->setWindowTitle(host.commandCaption(QStringLiteral("StokGiri1")));
        return window;
    };
    host.registerChildWindow(QStringLiteral("M1Dlg"), {QStringLiteral("StokGiri1")}, manual);
}

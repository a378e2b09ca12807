/*
 * Registers a factory for each vehicle list with the host, so a list and its context are obtained
 * when the factory runs, not at registration.
 */
#include "vehiclelistwindows.h"

#include "tg2dlg.h"
#include "tsabitdlg.h"
#include "windowhost.h"

void registerVehicleListWindows(WindowHost &host, std::function<WeighingContext &()> context)
{
    ChildWindowSpec inside;
    // The context function is copied into the factory, but the host is held by reference and must
    // outlive it.
    inside.create = [&host, context]() -> QWidget * {
        auto *window = new TG2Dlg(context());
        window->setWindowTitle(host.commandCaption(QStringLiteral("eridekiAralar1")));
        return window;
    };
    host.registerChildWindow(QStringLiteral("G2Dlg"), {QStringLiteral("eridekiAralar1")}, inside);

    ChildWindowSpec tared;
    tared.create = [&host, context]() -> QWidget * {
        auto *window = new TSabitDlg(context());
        window->setWindowTitle(host.commandCaption(QStringLiteral("Ara1")));
        return window;
    };
    host.registerChildWindow(QStringLiteral("SabitDlg"),
                             {QStringLiteral("Ara1"), QStringLiteral("AdvGlowButton4")}, tared);
}

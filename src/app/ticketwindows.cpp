/*
 * Registers the two ticket windows with the main form, each as a spec of callbacks tied to the
 * command that opens it. The context is asked for inside the callbacks, so registering does not
 * fetch it.
 */
#include "ticketwindows.h"

#include "session.h"
#include "texthelpers.h"
#include "tfisayardlg.h"
#include "tform1.h"
#include "tformmanual.h"
#include "ticketcontext.h"

#include <QAction>

void registerTicketWindows(TForm1 &form, std::function<TicketContext &()> context)
{
    // The callbacks are kept beyond this call, so they hold the form's pointer and their own copy
    // of the context function.
    TForm1 *host = &form;
    ChildWindowSpec setup;
    setup.managerOnly = true;
    setup.create = [host, context]() -> QWidget * {
        auto *window = new TFisAyarDlg(context());
        window->setWindowTitle(RemoveAmpersand(host->action(QStringLiteral("FiAyar2"))->text()));
        return window;
    };
    // Created or shown again, the window shows the template files as they are now.
    setup.created = [](QWidget *window) { static_cast<TFisAyarDlg *>(window)->loadTemplates(); };
    setup.prepare = [host] {
        if (auto *window = static_cast<TFisAyarDlg *>(host->child(QStringLiteral("FisAyarDlg"))))
            window->loadTemplates();
    };
    form.registerChildWindow(QStringLiteral("FisAyarDlg"), {QStringLiteral("FiAyar2")}, setup);

    ChildWindowSpec manual;
    manual.asTab = false;
    manual.create = [host, context]() -> QWidget * {
        auto *window = new TFormManual(context());
        window->setWindowTitle(RemoveAmpersand(host->action(QStringLiteral("ManualYazdrma1"))->text()));
        return window;
    };
    // With no window yet this does nothing; otherwise the title that create took from the action
    // is replaced by what the session gives now.
    manual.prepare = [host, context] {
        if (QWidget *window = host->child(QStringLiteral("FormManual")))
            window->setWindowTitle(context().session.dil({58, 10}));
    };
    form.registerChildWindow(QStringLiteral("FormManual"), {QStringLiteral("ManualYazdrma1")}, manual);
}

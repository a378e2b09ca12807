/*
 * Registers two child windows with the host, each as a set of callbacks that make the window and
 * refresh it later. Nothing is built here: the context function is called inside the callbacks, so
 * it has to stay callable for as long as the host keeps them.
 */
#include "ticketwindows.h"

#include "session.h"
#include "tfisayardlg.h"
#include "tformmanual.h"
#include "ticketcontext.h"
#include "windowhost.h"

void registerTicketWindows(WindowHost &form, std::function<TicketContext &()> context)
{
    // The callbacks run after this function has returned, so they capture the host's address by
    // value.
    WindowHost *host = &form;
    ChildWindowSpec setup;
    setup.managerOnly = true;
    setup.create = [host, context]() -> QWidget * {
        auto *window = new TFisAyarDlg(context());
        window->setWindowTitle(host->commandCaption(QStringLiteral("FiAyar2")));
        return window;
    };
    // Created or shown again, the window shows the template files as they are now.
    setup.created = [](QWidget *window) { static_cast<TFisAyarDlg *>(window)->loadTemplates(); };
    setup.prepare = [host] {
        // The cast relies on this name being registered only with the create callback above; with
        // no window yet there is nothing to reload.
        if (auto *window = static_cast<TFisAyarDlg *>(host->child(QStringLiteral("FisAyarDlg"))))
            window->loadTemplates();
    };
    form.registerChildWindow(QStringLiteral("FisAyarDlg"), {QStringLiteral("FiAyar2")}, setup);

    ChildWindowSpec manual;
    manual.asTab = false;
    manual.create = [host, context]() -> QWidget * {
        auto *window = new TFormManual(context());
        window->setWindowTitle(host->commandCaption(QStringLiteral("ManualYazdrma1")));
        return window;
    };
    // A window already made gets its title again from the current language table, so a change of
    // language reaches it.
    manual.prepare = [host, context] {
        if (QWidget *window = host->child(QStringLiteral("FormManual")))
            window->setWindowTitle(context().session.dil({58, 10}));
    };
    form.registerChildWindow(QStringLiteral("FormManual"), {QStringLiteral("ManualYazdrma1")}, manual);
}

/*
 * Fills in a master-data context's dialog functions and ties the main window's commands to the
 * windows that work with that context. Customers and products are registered as child windows with
 * a `create` function for the host to call, while the pick lists and user windows run as modal
 * dialogs on the stack of their command's handler. The handlers capture `host` by reference and
 * `context` by value, so the host must outlive the commands bound to it.
 */
#include "masterdatawindows.h"

#include "apppaths.h"
#include "messagedialogs.h"
#include "session.h"
#include "tcinsform.h"
#include "texthelpers.h"
#include "tkudlg.h"
#include "tyorumtanim_form.h"
#include "userwindows.h"
#include "windowhost.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>

void ConnectHelpButton(const MasterDataContext &ctx, QPushButton *button, int topic)
{
    button->setEnabled(bool(ctx.help));
    if (!ctx.help)
        return;
    // The lambda holds its own copy of `help`, so a click does not reach back into `ctx`. With the
    // button as context object, the connection ends when the button is destroyed.
    QObject::connect(button, &QPushButton::clicked, button, [help = ctx.help, topic] { help(topic); });
}

void UseStandardDialogs(MasterDataContext &ctx)
{
    ctx.confirm = [](const QString &question, QWidget *parent) {
        return ConfirmEvetVazgec(question, parent);
    };
    ctx.message = [](const QString &message, QWidget *parent) { ShowPlainMessage(message, parent); };
    // Worked out once, from `fileRegD` as it stands now, so that field must be set before this
    // call.
    const QString temp = QDir(ctx.fileRegD).filePath(QStringLiteral("Temp"));
    ctx.chooseCsv = [temp](QWidget *parent) {
        return QFileDialog::getOpenFileName(parent, QString(), temp,
                                            QStringLiteral("Excel File ( CSV Format ) (*.csv)"));
    };
}

void RegisterMasterDataWindows(WindowHost &host, std::function<MasterDataContext &()> context)
{
    ChildWindowSpec customers;
    customers.create = [&host, context]() -> QWidget * {
        auto *window = new TYorumTanim_Form(context());
        window->setWindowTitle(host.commandCaption(QStringLiteral("MteriTanm1")));
        return window;
    };
    host.registerChildWindow(QStringLiteral("YorumTanim_Form"),
                             {QStringLiteral("MteriTanm1"), QStringLiteral("N19")}, customers);

    ChildWindowSpec products;
    products.create = [context]() -> QWidget * { return new TCinsForm(context()); };
    host.registerChildWindow(QStringLiteral("CinsForm"),
                             {QStringLiteral("rnTanm1"), QStringLiteral("SoferTanimi2")}, products);

    // `command` points to a string literal, which lives as long as the program, so the lambda can
    // keep the bare pointer.
    for (const char *command : {"GenelTanmlar1", "GenelTanim1"})
        host.bindCommand(QLatin1String(command), [&host, context, command] {
            MasterDataContext &ctx = context();
            // A `Pass` left true by an earlier dialog must not carry over into this one.
            ctx.session.Pass = false;
            TKuDlg dialog(ctx, host.dialogParent());
            dialog.setWindowTitle(host.commandCaption(QLatin1String(command)));
            dialog.exec();
        });
    host.bindCommand(QStringLiteral("KullancListes1"), [&host, context] {
        if (!host.managerGate())
            return;
        MasterDataContext &ctx = context();
        TN1Dlg dialog(ctx, host.dialogParent());
        dialog.exec();
    });
    host.bindCommand(QStringLiteral("KullancTanm1"), [&host, context] {
        if (!host.managerGate())
            return;
        MasterDataContext &ctx = context();
        TFormKul dialog(ctx, host.dialogParent());
        dialog.setWindowTitle(ctx.session.dil({189, 155, 126}));
        dialog.exec();
    });
}

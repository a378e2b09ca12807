#include "masterdatawindows.h"

#include "apppaths.h"
#include "messagedialogs.h"
#include "session.h"
#include "tcinsform.h"
#include "texthelpers.h"
#include "tform1.h"
#include "tkudlg.h"
#include "tyorumtanim_form.h"
#include "userwindows.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>

namespace {

QString commandCaption(TForm1 &form, const QString &command)
{
    if (QAction *a = form.action(command))
        return RemoveAmpersand(a->text());
    return QString();
}

} // namespace

void UseStandardDialogs(MasterDataContext &ctx)
{
    ctx.confirm = [](const QString &question, QWidget *parent) {
        return ConfirmEvetVazgec(question, parent);
    };
    ctx.message = [](const QString &message, QWidget *parent) { ShowPlainMessage(message, parent); };
    const QString temp = QDir(ctx.fileRegD).filePath(QStringLiteral("Temp"));
    ctx.chooseCsv = [temp](QWidget *parent) {
        return QFileDialog::getOpenFileName(parent, QString(), temp,
                                            QStringLiteral("Excel File ( CSV Format ) (*.csv)"));
    };
}

void RegisterMasterDataWindows(TForm1 &form, MasterDataContext &ctx)
{
    ChildWindowSpec customers;
    customers.create = [&form, &ctx]() -> QWidget * {
        auto *window = new TYorumTanim_Form(ctx);
        window->setWindowTitle(commandCaption(form, QStringLiteral("MteriTanm1")));
        return window;
    };
    form.registerChildWindow(QStringLiteral("YorumTanim_Form"),
                             {QStringLiteral("MteriTanm1"), QStringLiteral("N19")}, customers);

    ChildWindowSpec products;
    products.create = [&ctx]() -> QWidget * { return new TCinsForm(ctx); };
    form.registerChildWindow(QStringLiteral("CinsForm"),
                             {QStringLiteral("rnTanm1"), QStringLiteral("SoferTanimi2")}, products);

    for (const char *command : {"GenelTanmlar1", "GenelTanim1"})
        form.bindCommand(QLatin1String(command), [&form, &ctx, command] {
            ctx.session.Pass = false;
            TKuDlg dialog(ctx, &form);
            dialog.setWindowTitle(commandCaption(form, QLatin1String(command)));
            dialog.exec();
        });
    form.bindCommand(QStringLiteral("KullancListes1"), [&form, &ctx] {
        if (!form.managerGate())
            return;
        TN1Dlg dialog(ctx, &form);
        dialog.exec();
    });
    form.bindCommand(QStringLiteral("KullancTanm1"), [&form, &ctx] {
        if (!form.managerGate())
            return;
        TFormKul dialog(ctx, &form);
        dialog.setWindowTitle(ctx.session.dil({189, 155, 126}));
        dialog.exec();
    });
}

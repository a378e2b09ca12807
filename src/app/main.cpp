#include "appcontext.h"
#include "singleinstance.h"
#include "toast.h"
#include "tovreltapplication.h"
#include "waits.h"

#include <QMessageBox>
#include <cstdio>

int main(int argc, char **argv)
{
    TovreltApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tovrelt3"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tovrelt3"));
    QApplication::setApplicationVersion(QStringLiteral(TOVRELT_VERSION));

    const AppPaths paths = AppPaths::resolve();
    SingleInstance instance(paths.FileRegD, QStringLiteral("tovrelt3"));
    if (!instance.acquire()) {
        std::fprintf(stderr, "%s\n", qPrintable(instance.refusalText()));
        QMessageBox::information(nullptr, QApplication::applicationDisplayName(), instance.refusalText());
        return 0;
    }

    AppContext context(paths);
    app.setExceptionHandler([&context](const QString &message) {
        LogException(context.log(), message, [](const QString &text) {
            ShowToast(QStringLiteral("ONEMLI HATA"), text, Qt::red, 10, true);
        });
    });
    TovreltApplication::installMemoryFaultHandler(context.log().currentFilePath(), paths.ExeName);

    context.start();
    // The start timers (language, then login) fire inside this wait, as on every start.
    WaitProcessingMessages(2400);
    QApplication::restoreOverrideCursor();
    if (context.ending())
        return 0;
    return QApplication::exec();
}

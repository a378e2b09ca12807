/*
 * Starts the program in a fixed order: the single-instance lock is taken first, then the context
 * is built, the error handlers are installed and the start steps run before the event loop. The
 * exception handler logs through the context, so it can be set only once that exists. A second
 * running copy ends with 0 after a message, another lock failure with 1.
 */
#include "appcontext.h"
#include "atomicfile.h"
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
        const QString text = instance.failureText();
        std::fprintf(stderr, "%s\n", qPrintable(text));
        if (instance.failure() == SingleInstance::Failure::Running) {
            QMessageBox::information(nullptr, QApplication::applicationDisplayName(), text);
            return 0;
        }
        QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), text);
        return 1;
    }
    // Only now, with no other copy writing here, are the remains of an interrupted write ours.
    RemoveLeftoverTemporaryFiles(paths.FileRegD);

    AppContext context(paths);
    app.setExceptionHandler([&context](const QString &message) {
        LogException(context.log(), message, [](const QString &text) {
            ShowToast(QStringLiteral("ONEMLI HATA"), text, Qt::red, 10, true);
        });
    });
    TovreltApplication::installMemoryFaultHandler(paths.FileRegD, paths.ExeName);

    context.start();
    // The start timers (language, then login) fire inside this wait, as on every start.
    WaitProcessingMessages(2400);
    QApplication::restoreOverrideCursor();
    // A quit requested before exec() has no effect on the loop that exec() then starts, so the end
    // of the program is read from the context's flag.
    if (context.ending())
        return 0;
    return QApplication::exec();
}

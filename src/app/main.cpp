#include "appcontext.h"
#include "singleinstance.h"
#include "waits.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tovrelt3"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tovrelt3"));
    QApplication::setApplicationVersion(QStringLiteral(TOVRELT_VERSION));

    const AppPaths paths = AppPaths::resolve();
    SingleInstance instance(paths.FileRegD, QStringLiteral("tovrelt3"));
    if (!instance.acquire()) {
        QMessageBox::information(nullptr, QApplication::applicationDisplayName(), instance.refusalText());
        return 0;
    }

    AppContext context(paths);
    context.start();
    // The start timers (language, then login) fire inside this wait, as on every start.
    WaitProcessingMessages(2400);
    QApplication::restoreOverrideCursor();
    return QApplication::exec();
}

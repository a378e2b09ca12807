#include "apppaths.h"
#include "singleinstance.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const AppPaths paths = AppPaths::resolve();
    SingleInstance instance(paths.FileRegD, QStringLiteral("tovrelt3"));
    if (!instance.acquire()) {
        QMessageBox::information(nullptr, paths.ExeName, instance.refusalText());
        return 0;
    }
    return 0;
}

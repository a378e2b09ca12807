#pragma once

#include <QString>
#include <QUrl>

// Opens a file or web address with the program the desktop associates with it
// ("open with the shell"). Tests put a recorder in its place.
class ShellOpener
{
public:
    virtual ~ShellOpener() = default;
    virtual bool open(const QUrl &url) = 0;
    bool openFile(const QString &path) { return open(QUrl::fromLocalFile(path)); }
};

class DesktopShellOpener final : public ShellOpener
{
public:
    bool open(const QUrl &url) override;
};

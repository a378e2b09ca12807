#pragma once

#include "shellopener.h"

#include <QList>
#include <QStringList>
#include <QUrl>

// The test stand-in for the desktop's opener: keeps every address it was asked to open.
class RecordingOpener final : public ShellOpener
{
public:
    bool open(const QUrl &url) override
    {
        opened << url;
        return true;
    }
    // The local files among them, as paths.
    QStringList openedFiles() const
    {
        QStringList files;
        for (const QUrl &url : opened)
            files << url.toLocalFile();
        return files;
    }

    QList<QUrl> opened;
};

/*
 * Passes valid URLs to the desktop; an invalid one gives false at once.
 */
#include "shellopener.h"

#include <QDesktopServices>

bool DesktopShellOpener::open(const QUrl &url)
{
    return url.isValid() && QDesktopServices::openUrl(url);
}

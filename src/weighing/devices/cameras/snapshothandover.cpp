/*
 * Passes a picture to the first open weighing window, exit before entry, or opens the snapshot in
 * the viewer when neither is there. The windows are looked up at each call, so no pointer to a
 * closed window is kept.
 */
#include "snapshothandover.h"

#include "shellopener.h"

#include <QFileInfo>

SnapshotHandOver::SnapshotHandOver(Lookup exitWindow, Lookup entryWindow, ShellOpener &opener,
                                   QString snapshotFile)
    : m_exit(std::move(exitWindow)), m_entry(std::move(entryWindow)), m_opener(opener),
      m_snapshot(std::move(snapshotFile))
{}

SnapshotHandOver::Target SnapshotHandOver::handOver(const QString &picturePath)
{
    const auto give = [this, &picturePath](SnapshotReceiver *window) {
        // Without a picture (a capture that failed) recognition itself tells the operator.
        if (!QFileInfo(picturePath).isFile() || window->showVehiclePicture(picturePath))
            window->Button1Click();
        else if (m_failure)
            m_failure(picturePath);
    };
    if (SnapshotReceiver *exit = m_exit ? m_exit() : nullptr) {
        give(exit);
        return Target::ExitWindow;
    }
    if (SnapshotReceiver *entry = m_entry ? m_entry() : nullptr) {
        give(entry);
        return Target::EntryWindow;
    }
    m_opener.openFile(m_snapshot);
    return Target::Viewer;
}

#pragma once

#include <QString>
#include <functional>

class ShellOpener;

// A weighing window that takes the camera's picture: it shows the picture as the vehicle picture
// and reads the plate from the snapshot file.
class SnapshotReceiver
{
public:
    virtual ~SnapshotReceiver() = default;
    // Shows the picture file as the vehicle picture; false when it cannot be read.
    virtual bool showVehiclePicture(const QString &picturePath) = 0;
    // Plate recognition over the snapshot file (`Button1Click`).
    virtual void Button1Click() = 0;
};

// Where a snapshot or a loaded picture goes (`SnapshotHandOver`): to the exit window when it is
// open, else to the entry window, else the snapshot opens in the desktop's picture viewer.
class SnapshotHandOver
{
public:
    enum class Target
    {
        ExitWindow,
        EntryWindow,
        Viewer,
    };
    using Lookup = std::function<SnapshotReceiver *()>;
    // Told when a picture file could not be shown.
    using Failure = std::function<void(const QString &picturePath)>;

    SnapshotHandOver(Lookup exitWindow, Lookup entryWindow, ShellOpener &opener, QString snapshotFile);

    void setFailureNotice(Failure failure) { m_failure = std::move(failure); }
    QString snapshotFile() const { return m_snapshot; }

    // Hands the picture `picturePath` over; recognition always reads the snapshot file. A picture the
    // window cannot show is reported and not read; a missing one leaves recognition to report it.
    Target handOver(const QString &picturePath);

private:
    Lookup m_exit;
    Lookup m_entry;
    ShellOpener &m_opener;
    QString m_snapshot;
    Failure m_failure;
};

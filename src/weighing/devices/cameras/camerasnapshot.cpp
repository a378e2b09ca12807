/*
 * Puts a picture into the one snapshot file that plate recognition reads, from an IP camera frame,
 * a local camera frame or a file the user picked. All three routes make sure of the Temp folder,
 * delete the old snapshot and only then write. The camera routes share the JPEG writer, while a
 * picked file is copied unchanged.
 */
#include "camerasnapshot.h"

#include "atomicfile.h"
#include "camerafiles.h"
#include "filehelpers.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// A snapshot that does not exist counts as removed; only a file that resists deletion stops the
// caller.
bool removeOldSnapshot(const QString &snapshot, QString *error)
{
    if (QFile::exists(snapshot) && !QFile::remove(snapshot))
        return fail(error, snapshot + QStringLiteral(": the old snapshot cannot be removed"));
    return true;
}

bool snapshotFolder(const QString &fileRegD)
{
    return ForceFolder(fileRegD + QStringLiteral("/Temp"));
}

} // namespace

QImage ApplyFlips(const QImage &frame, FrameFlips flips)
{
    if (!flips.vertical && !flips.horizontal)
        return frame;
    // QImage::mirrored takes the horizontal flag first, the reverse of the field order in
    // FrameFlips. With both flags set the picture is turned by 180 degrees.
    return frame.mirrored(flips.horizontal, flips.vertical);
}

bool SaveFrameJpeg(const QImage &frame, const QString &path, QString *error)
{
    if (frame.isNull())
        return fail(error, QStringLiteral("no picture from the camera"));
    // The JPEG is encoded in memory first, so a failed encoding never touches the file at the
    // target path.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!frame.save(&buffer, "JPEG", 90))
        return fail(error, path + QStringLiteral(": JPEG write failed"));
    AtomicFile file(path);
    if (!file.open() || !file.write(jpeg) || !file.commit())
        return fail(error, file.errorString());
    return true;
}

bool TakeIpSnapshot(const QImage &frame, const QString &fileRegD, QString *error)
{
    const QString snapshot = SnapshotFile(fileRegD);
    if (!snapshotFolder(fileRegD) || !removeOldSnapshot(snapshot, error))
        return false;
    return SaveFrameJpeg(frame, snapshot, error);
}

bool TakeLocalSnapshot(const QImage &frame, const QString &fileRegD, QString *error)
{
    const QString snapshot = SnapshotFile(fileRegD);
    const QString capture = LocalCaptureFile(fileRegD);
    if (!snapshotFolder(fileRegD) || !removeOldSnapshot(snapshot, error))
        return false;
    // A capture left by an earlier run goes first, so that it cannot pass for this frame. The
    // result is ignored because the file is normally absent.
    QFile::remove(capture);
    if (!SaveFrameJpeg(frame, capture, error))
        return false;
    // QFile::rename does not overwrite an existing file, so it relies on the old snapshot having
    // been removed above.
    if (!QFile::rename(capture, snapshot))
        return fail(error, snapshot + QStringLiteral(": the capture cannot be moved here"));
    return true;
}

bool LoadIntoSnapshot(const QString &chosen, const QString &fileRegD, QString *error)
{
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return fail(error, chosen + QStringLiteral(": no such file"));
    const QString snapshot = SnapshotFile(fileRegD);
    // This must come before the removal: when the user picks the snapshot itself, deleting it
    // would destroy the source of the copy. A missing snapshot has an empty canonical path, which
    // cannot equal that of the existing chosen file.
    if (QFileInfo(chosen).canonicalFilePath() == QFileInfo(snapshot).canonicalFilePath())
        return true; // the snapshot itself was chosen
    if (!snapshotFolder(fileRegD) || !removeOldSnapshot(snapshot, error))
        return false;
    if (!CopyFileInBlocks(chosen, snapshot))
        return fail(error, snapshot + QStringLiteral(": the picture cannot be copied here"));
    return true;
}

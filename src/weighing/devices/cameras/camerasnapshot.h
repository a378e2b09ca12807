#pragma once

#include <QImage>
#include <QString>

// How the window's "Dikey" (vertical) and "Yatay" (horizontal) boxes turn the picture.
struct FrameFlips
{
    bool vertical = false;
    bool horizontal = false;
};
QImage ApplyFlips(const QImage &frame, FrameFlips flips);

// Writes the frame as a JPEG file in one piece (a reader never sees half a picture). False with
// `error` set when there is no frame or the file cannot be written.
bool SaveFrameJpeg(const QImage &frame, const QString &path, QString *error = nullptr);

// The snapshots of the camera windows, each ending with the picture in the snapshot file. The old
// snapshot is removed first, so a capture that fails leaves no snapshot and recognition never reads
// the previous vehicle's picture.

// The IP camera's "ÇEK": the frame straight to the snapshot file.
bool TakeIpSnapshot(const QImage &frame, const QString &fileRegD, QString *error = nullptr);
// The local camera's "ÇEK": the frame to <FileRegD>/Tmp.jpg, which is then moved to the snapshot file.
bool TakeLocalSnapshot(const QImage &frame, const QString &fileRegD, QString *error = nullptr);
// "Load": the chosen picture copied over the snapshot file. False (and the snapshot untouched) when
// the chosen file is missing; a copy that fails leaves no snapshot.
bool LoadIntoSnapshot(const QString &chosen, const QString &fileRegD, QString *error = nullptr);

#pragma once

#include <QString>
#include <QStringList>
#include <functional>

struct AppPaths;

// Folder and file helpers of the program folder: plain functions, no state.

// Shows a short notification (title, text); the window layer supplies it.
using FileNotice = std::function<void(const QString &title, const QString &text)>;

// Creates the folder when it does not exist (one level: the parent must exist). Returns whether the
// folder exists afterwards.
bool ForceFolder(const QString &path);

// Deletes every file in the folder and in its subfolders (the subfolders themselves stay); then,
// when asked, removes the folder, which succeeds only when it holds no subfolders.
void ClearFolder(const QString &path, bool removeFolder);

// Block size of CopyFileInBlocks.
constexpr qint64 CopyBlockSize = 1048576;
// Copies `source` to `target` (created or overwritten) in blocks of 1 MB. A missing source is
// reported through `missing` ("DOSYA BULUNAMADI", source + " YOK") and gives false.
bool CopyFileInBlocks(const QString &source, const QString &target, const FileNotice &missing = {});

// Prepares Temp/Tovrel.cfg, Help and Label and moves the files found beside the program into
// them (.chm, .hmxz -> Help, .ztov, .epl -> Label, .mat -> Temp). Returns the help file
// (<FileRegD>/Help/<ExeName>.chm) when it exists, else an empty text.
QString PrepareApplicationFolders(const AppPaths &paths, const FileNotice &missing = {});

// Narrows the files that hold secrets or the station's records to the program's user: `others`
// (the key file), the settings file, the connection file, the database with its journal files and
// its daily copies under Yedek. Returns the files that could not be narrowed.
QStringList RestrictPrivateFiles(const AppPaths &paths, const QStringList &others);

// The maker information lines written below the time stamp of Temp/Tovrel.cfg.
QStringList MakerInformationLines();

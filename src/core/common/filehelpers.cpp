/*
 * Creates, clears and fills the folders below the program folder and narrows access to its private
 * files. Preparing the folders builds on the helpers above it: folders are made first, then files
 * found beside the program are copied in and their sources removed. Most failures do not stop the
 * work; they show in the return values or leave the source file where it was.
 */
#include "filehelpers.h"

#include "apppaths.h"
#include "atomicfile.h"
#include "systeminfo.h"
#include "waits.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

bool ForceFolder(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return true;
    // Something other than a folder already has this name, so it cannot be created.
    if (info.exists())
        return false;
    // mkdir also fails when another process made the folder after the check above; the second look
    // counts that as success.
    return QDir().mkdir(path) || QFileInfo(path).isDir();
}

void ClearFolder(const QString &path, bool removeFolder)
{
    QDir dir(path);
    if (!dir.exists())
        return;
    // Hidden and system entries are listed too, since any file left behind would make the final
    // rmdir fail.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // A link to a folder is deleted as a link and not entered, so the files in the folder it
        // points to stay.
        if (entry.isDir() && !entry.isSymLink()) {
            ClearFolder(entry.filePath(), false);
        } else {
            QFile file(entry.filePath());
            // A read-only file is deleted too, as the folder is being cleared on purpose.
            file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
            file.remove();
        }
    }
    if (removeFolder)
        QDir().rmdir(path);
}

bool CopyFileInBlocks(const QString &source, const QString &target, const FileNotice &missing)
{
    QFile in(source);
    if (!in.exists()) {
        if (missing)
            missing(QStringLiteral("DOSYA BULUNAMADI"), source + QStringLiteral(" YOK"));
        return false;
    }
    if (!in.open(QIODevice::ReadOnly))
        return false;
    AtomicFile out(target);
    if (!out.open())
        return false;
    while (!in.atEnd()) {
        const QByteArray block = in.read(CopyBlockSize);
        // An empty block alone is no failure; only together with a read error does it end the
        // copy.
        if (block.isEmpty() && in.error() != QFileDevice::NoError)
            return false;
        if (!out.write(block))
            return false;
    }
    // The read error is tested first, so a source that was read only in part is never committed to
    // the target.
    return in.error() == QFileDevice::NoError && out.commit();
}

QStringList MakerInformationLines()
{
    return {QStringLiteral("Tovrelt3 Kantar Otomasyonu"), QStringLiteral("Tovrelt Yazilim"),
            QStringLiteral("destek@tovrelt.com.tr"), QStringLiteral("https://www.tovrelt.com.tr")};
}

QString PrepareApplicationFolders(const AppPaths &paths, const FileNotice &missing)
{
    const QString temp = paths.file(QStringLiteral("Temp"));
    // QFileInfo reports size 0 for a missing file as well, so a first start and an empty file take
    // the same branch below.
    const QString cfg = temp + QStringLiteral("/Tovrel.cfg");
    // An empty file is what a start on a full disk left behind: it is written anew.
    if (QFileInfo(cfg).size() == 0) {
        ForceFolder(temp);
        QStringList lines{QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))};
        lines += MakerInformationLines();
        // The file is made read-only only after it was written successfully.
        if (WriteFileAtomically(cfg, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8()))
            QFile::setPermissions(cfg,
                                  QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    // Both folders must exist before the moves below, which copy into them.
    ForceFolder(paths.file(QStringLiteral("Help")));
    ForceFolder(paths.file(QStringLiteral("Label")));

    struct Move
    {
        const char *extension;
        const char *folder;
        int waitMs;
    };
    static const Move moves[] = {{".chm", "Help", 200},
                                 {".hmxz", "Help", 50},
                                 {".ztov", "Label", 50},
                                 {".epl", "Label", 50},
                                 {".mat", "Temp", 50}};
    for (const Move &m : moves) {
        const QString extension = QString::fromLatin1(m.extension);
        const QString source = paths.FileRegD + QLatin1Char('/') + paths.ExeName + extension;
        // Files that are not there are skipped quietly, so `missing` is called only if one
        // vanishes between this check and the copy.
        if (!QFileInfo::exists(source))
            continue;
        const QString target =
            paths.file(QString::fromLatin1(m.folder)) + QLatin1Char('/') + paths.ExeName + extension;
        QFile::remove(target);
        const bool copied = CopyFileInBlocks(source, target, missing);
        WaitProcessingMessages(m.waitMs);
        // The file beside the program is removed only once its copy is in place.
        if (copied)
            QFile::remove(source);
    }
    // Looked up after the moves, so a help file moved just now is found as well as one from an
    // earlier start.
    const QString help = paths.file(QStringLiteral("Help/")) + paths.ExeName + QStringLiteral(".chm");
    return QFileInfo::exists(help) ? help : QString();
}

QStringList RestrictPrivateFiles(const AppPaths &paths, const QStringList &others)
{
    QStringList files = others;
    files << paths.beside(QStringLiteral("ini")) << paths.beside(QStringLiteral("udl"));
    const QString db = paths.beside(QStringLiteral("db"));
    // The empty suffix stands for the database itself; the others are the companion files SQLite
    // keeps beside it.
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        files << db + QLatin1String(suffix);
    const QString yedek = paths.file(QStringLiteral("Yedek"));
    const QString dbName = paths.ExeName + QStringLiteral(".db");
    // Copies lie one level down, as Yedek/<folder>/<ExeName>.db. A missing Yedek gives an empty
    // list and adds nothing.
    for (const QString &day : QDir(yedek).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        files << yedek + QLatin1Char('/') + day + QLatin1Char('/') + dbName;
    QStringList failed;
    for (const QString &file : std::as_const(files)) {
        // A failure is noted and the loop goes on, so one file cannot keep the rest from being
        // narrowed.
        if (!RestrictToOwner(file))
            failed << file;
    }
    return failed;
}

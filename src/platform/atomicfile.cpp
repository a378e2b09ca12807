/*
 * Replaces files so that a reader finds either the old or the new content. `AtomicFile` writes to
 * a temporary file beside the target, syncs it and renames it over the target; the calls must run
 * open, write, commit, and a failure in one blocks the later ones until the next open.
 * `UpdateFileAtomically` first tries to change a single disk block in place and otherwise falls
 * back to that replacement. A cleanup function removes temporary files left by interrupted runs.
 */
#include "atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString randomSuffix()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    // The array size counts the closing zero byte, so one is taken off to pick letters and digits
    // only. Six characters is also the length `IsAtomicTemporaryName` expects.
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return suffix;
}

// A write may take only part of the data: if 300 of 1000 bytes go out, the pointer moves on by 300
// and the remaining 700 are tried again.
bool writeAll(int fd, const char *data, qint64 size, int *error)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *error = errno;
            return false;
        }
        // Zero bytes written sets no errno; it is reported as an I/O error, or the loop could spin
        // forever.
        if (n == 0) {
            *error = EIO;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

QString FileErrorText(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Diskte yer kalmadı");
    case EACCES:
    case EPERM:
        return QStringLiteral("Yazma izni yok");
    case EROFS:
        return QStringLiteral("Disk salt okunur");
    case EFBIG:
        return QStringLiteral("Dosya boyutu sınırı aşıldı");
    case EISDIR:
        return QStringLiteral("Aynı adda bir klasör var");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Klasör bulunamadı");
    case EIO:
        return QStringLiteral("Disk okuma/yazma hatası");
    default:
        return qt_error_string(error);
    }
}

AtomicFile::AtomicFile(QString path) : m_path(std::move(path))
{
    // A link is followed, so that the file it points at is replaced and the link stays.
    const QFileInfo info(m_path);
    if (info.isSymLink() && !info.symLinkTarget().isEmpty())
        m_path = info.symLinkTarget();
}

AtomicFile::~AtomicFile()
{
    cancel();
}

bool AtomicFile::diskFull() const
{
    return m_errno == ENOSPC || m_errno == EDQUOT;
}

// Returns false so that callers can record the error and leave in one statement. The failed mark
// stays until the next `open`.
bool AtomicFile::fail(int error, const QString &target)
{
    m_failed = true;
    m_errno = error;
    m_error = target + QStringLiteral(": ") + FileErrorText(error);
    return false;
}

bool AtomicFile::open()
{
    // Drops the temporary file of an earlier, uncommitted round, so the object can be opened
    // again.
    cancel();
    m_failed = false;
    m_errno = 0;
    m_error.clear();
    const QFileInfo info(m_path);
    if (info.isDir())
        return fail(EISDIR, m_path);
    // A file that exists keeps its permissions; a new one gets the usual ones (umask applies).
    struct stat current
    {};
    const bool exists = ::stat(QFile::encodeName(m_path).constData(), &current) == 0;
    const mode_t mode = exists ? (current.st_mode & 07777) : 0666;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The temporary name extends the target's own path, which keeps both in one folder: a
        // rename cannot cross file systems.
        const QString candidate = m_path + QLatin1String(AtomicTemporaryMark) + randomSuffix();
        // O_EXCL refuses a name that already exists, and the loop then draws another suffix. For
        // an existing target the file starts as 0600, so its content is not readable by others
        // before the final permissions are set.
        const int fd = ::open(QFile::encodeName(candidate).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : mode);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return fail(errno, m_path);
        }
        m_fd = fd;
        m_tempPath = candidate;
        // Set explicitly because the umask cuts bits from the mode given to open, but not from
        // fchmod.
        if (exists && ::fchmod(fd, mode) != 0) {
            const int error = errno;
            cancel();
            return fail(error, m_path);
        }
        return true;
    }
    return fail(EEXIST, m_path);
}

bool AtomicFile::write(const QByteArray &bytes)
{
    // After one failed write the later ones are refused, so a file with a gap cannot be committed.
    if (m_fd < 0 || m_failed)
        return false;
    int error = 0;
    if (!writeAll(m_fd, bytes.constData(), bytes.size(), &error))
        return fail(error, m_path);
    return true;
}

bool AtomicFile::commit()
{
    if (m_fd < 0 || m_failed) {
        cancel();
        // Without an earlier error the file was simply not open; an error already recorded is
        // kept.
        if (!m_failed)
            fail(EBADF, m_path);
        return false;
    }
    // The data must be on the disk before the name points at it: otherwise a power cut right
    // after the rename can leave an empty file where the old one was.
    if (::fsync(m_fd) != 0) {
        const int error = errno;
        cancel();
        return fail(error, m_path);
    }
    const int fd = m_fd;
    // Forgotten before the close, so that `cancel` does not close the same number again, which
    // might by then belong to another file.
    m_fd = -1;
    if (::close(fd) != 0) {
        const int error = errno;
        cancel();
        return fail(error, m_path);
    }
    if (::rename(QFile::encodeName(m_tempPath).constData(), QFile::encodeName(m_path).constData()) != 0) {
        const int error = errno;
        cancel();
        return fail(error, m_path);
    }
    m_tempPath.clear();
    // The rename itself is made lasting; a folder that cannot be synced does not undo it.
    const int dir = ::open(QFile::encodeName(QFileInfo(m_path).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// Can be called repeatedly and in any state. It leaves the recorded error alone, so callers may
// clean up before or after reporting.
void AtomicFile::cancel()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.isEmpty()) {
        ::unlink(QFile::encodeName(m_tempPath).constData());
        m_tempPath.clear();
    }
}

// Stops at the first step that fails; `error` is written only then, and the destructor removes the
// temporary file.
bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    AtomicFile file(path);
    if (file.open() && file.write(bytes) && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

namespace {

// The smallest block a disk writes whole; a larger sector holds whole 512-byte blocks.
constexpr qsizetype DiskBlock = 512;

enum class InPlace
{
    Done,
    Failed,
    NotApplicable, // the change needs a replacement of the whole file
};

// Fills the buffer to the size it already has; a file that ends earlier counts as a failure.
bool readAll(int fd, QByteArray &bytes)
{
    qint64 at = 0;
    while (at < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + at, static_cast<size_t>(bytes.size() - at), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += n;
    }
    return true;
}

// Narrows the change to the span from the first to the last differing byte and overwrites just
// that span if it lies in one block.
InPlace rewriteBlockInPlace(const QString &path, const QByteArray &current, const QByteArray &replacement,
                            QString *error)
{
    if (current.size() != replacement.size() || current.isEmpty())
        return InPlace::NotApplicable;
    qsizetype first = 0;
    while (first < current.size() && current.at(first) == replacement.at(first))
        ++first;
    if (first == current.size())
        return InPlace::Done;
    qsizetype last = current.size() - 1;
    // Needs no lower bound: a differing byte was found above, so the loop stops there at the
    // latest.
    while (current.at(last) == replacement.at(last))
        --last;
    // With changes from byte 500 to 520 the blocks are 0 and 1, so the file is replaced; from 520
    // to 1000 both are block 1 and it is written in place.
    if (first / DiskBlock != last / DiskBlock)
        return InPlace::NotApplicable;

    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return InPlace::NotApplicable; // the replacement tries and, failing, says why
    // Only the file the caller read is changed in place: same kind, size and bytes.
    struct stat info
    {};
    QByteArray onDisk(current.size(), Qt::Uninitialized);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != current.size() ||
        !readAll(fd, onDisk) || onDisk != current) {
        ::close(fd);
        return InPlace::NotApplicable;
    }
    int failure = 0;
    const char *data = replacement.constData() + first;
    qint64 offset = first;
    qint64 left = last - first + 1;
    while (left > 0 && failure == 0) {
        const ssize_t n = ::pwrite(fd, data, static_cast<size_t>(left), offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failure = n < 0 ? errno : EIO;
            break;
        }
        data += n;
        offset += n;
        left -= n;
    }
    // A write cut short puts the block's old bytes back, so the file stays the old one.
    if (failure != 0 && offset > first)
        (void)!::pwrite(fd, current.constData() + first, static_cast<size_t>(offset - first), first);
    // Syncing the data is enough here, as the file's size does not change.
    if (failure == 0 && ::fdatasync(fd) != 0)
        failure = errno;
    // The close runs in either case, but its error counts only if nothing failed before, so the
    // first cause is reported.
    if (::close(fd) != 0 && failure == 0)
        failure = errno;
    if (failure == 0)
        return InPlace::Done;
    if (error)
        *error = path + QStringLiteral(": ") + FileErrorText(failure);
    return InPlace::Failed;
}

} // namespace

bool UpdateFileAtomically(const QString &path, const QByteArray &current, const QByteArray &replacement,
                          QString *error)
{
    // Only `NotApplicable` goes on to the full replacement; a failed in-place write is returned
    // with its own error text.
    switch (rewriteBlockInPlace(path, current, replacement, error)) {
    case InPlace::Done:
        return true;
    case InPlace::Failed:
        return false;
    case InPlace::NotApplicable:
        break;
    }
    return WriteFileAtomically(path, replacement, error);
}

bool IsAtomicTemporaryName(const QString &fileName)
{
    // Must accept the names `AtomicFile::open` builds. "a.ini.tovtmp-Ab3xY9" matches;
    // ".tovtmp-Ab3xY9" does not, as a target name has to come first.
    static const QRegularExpression pattern(QStringLiteral("^.+\\.tovtmp-[A-Za-z0-9]{6}$"));
    return pattern.match(fileName).hasMatch();
}

// Depth 0 covers the folder itself, 1 also its direct subfolders. Files are chosen by name alone,
// so it has to run while no write is in progress there.
int RemoveLeftoverTemporaryFiles(const QString &folder, int depth)
{
    int removed = 0;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // Links are skipped, so the cleanup does not wander out of the folder through them.
        if (entry.isSymLink())
            continue;
        if (entry.isDir()) {
            if (depth > 0)
                removed += RemoveLeftoverTemporaryFiles(entry.filePath(), depth - 1);
        } else if (IsAtomicTemporaryName(entry.fileName()) && QFile::remove(entry.filePath())) {
            ++removed;
        }
    }
    return removed;
}

#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file as a whole: the bytes go to a temporary file beside it, which takes the file's
// place only when every write, the flush to disk and the close succeeded. Until then the old file
// stays as it was; a failure is reported, never taken for success.
class AtomicFile final
{
public:
    explicit AtomicFile(QString path);
    // A file not committed is cancelled: its temporary file is removed.
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // Creates the temporary file; the target's folder must exist.
    bool open();
    // Writes all of `bytes`; after one failed write every later call fails as well.
    bool write(const QByteArray &bytes);
    // Flushes to disk, closes and puts the file in place; false leaves the old file untouched.
    bool commit();
    void cancel();

    QString path() const { return m_path; }
    QString temporaryPath() const { return m_tempPath; }
    // Why the last step failed, in the operator's words, with the path; empty after success.
    QString errorString() const { return m_error; }
    // True when the last failure was a full disk (or a quota reached).
    bool diskFull() const;

private:
    bool fail(int error, const QString &target);

    QString m_path;
    QString m_tempPath;
    QString m_error;
    int m_fd = -1;
    int m_errno = 0;
    bool m_failed = false;
};

// Writes `bytes` to `path` through AtomicFile; on failure `error` (when given) says why.
bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Changes the file at `path`, read as `current`, into `replacement`. When both are the same length
// and differ only inside one 512-byte block of the file (a counter going up by one), that block
// is written in place and flushed to disk: a disk writes such a block whole or not at all, so the
// file is the old one or the new one after a power cut, and one flush does what a replacement
// does with two (the new file's and its folder's). Otherwise, and when the file no longer holds
// `current`, the file is replaced through AtomicFile. On failure `error` (when given) says why.
bool UpdateFileAtomically(const QString &path, const QByteArray &current, const QByteArray &replacement,
                          QString *error = nullptr);

// The part of a temporary file's name that marks it as ours: "<name>.tovtmp-XXXXXX".
inline constexpr char AtomicTemporaryMark[] = ".tovtmp-";
// True for a name AtomicFile gives its temporary files.
bool IsAtomicTemporaryName(const QString &fileName);
// Removes the temporary files an interrupted write left in `folder` and in its subfolders down to
// `depth` levels; returns how many were removed. Call only while no other copy of the program
// writes there.
int RemoveLeftoverTemporaryFiles(const QString &folder, int depth = 2);

// Operator words for a failed file operation (`error` is an errno value), e.g. "Disk dolu".
QString FileErrorText(int error);

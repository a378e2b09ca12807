#pragma once

#include <QString>
#include <QTemporaryDir>
#include <sys/resource.h>

// A small tmpfs mounted in a mount namespace of this test process alone, so that writes there
// run into a really full disk (ENOSPC, after `fill()`) or a read-only disk (EROFS). Needs the
// right to mount; `isValid()` says whether the machine allowed it (the test skips otherwise,
// naming `whyNot()`).
class TmpfsFolder
{
public:
    enum Mode
    {
        Writable,
        ReadOnly,
    };
    explicit TmpfsFolder(Mode mode = Writable, int kilobytes = 64);
    ~TmpfsFolder();

    bool isValid() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }
    QString path() const { return m_dir.path(); }
    QString file(const QString &relative) const { return m_dir.path() + QLatin1Char('/') + relative; }
    // Fills the folder up to the last byte with one ballast file.
    void fill() const;
    // Fills it so that about `bytes` stay free (whole pages of the ballast are given back).
    void fillLeaving(qint64 bytes) const;
    // Removes the ballast.
    void empty() const;

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_whyNot;
};

// While it lives, no file of this process grows beyond `bytes` (writes past it fail with EFBIG,
// as on a full disk); needs no rights, so it works on every machine.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

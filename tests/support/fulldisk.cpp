/*
 * Makes writes fail on demand, either by mounting a small tmpfs over a temporary folder or by
 * lowering the process's file size limit. Each class undoes its change in its destructor, but the
 * mount namespace, once unshared, stays.
 */
#include "fulldisk.h"

#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>

TmpfsFolder::TmpfsFolder(Mode mode, int kilobytes)
{
    // Once per process: a private namespace keeps the mounts out of the machine's own table.
    static const int shared = [] {
        if (::unshare(CLONE_NEWNS) != 0)
            return errno;
        // A new namespace can inherit shared propagation, so without this a later mount could
        // still reach the machine's table.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return errno;
        return 0;
    }();
    if (shared != 0) {
        m_whyNot =
            QStringLiteral("no private mount namespace: ") + QString::fromLocal8Bit(std::strerror(shared));
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
    if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs",
                mode == ReadOnly ? MS_RDONLY : 0, options.constData()) != 0) {
        m_whyNot = QStringLiteral("tmpfs not mountable: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    m_mounted = true;
}

TmpfsFolder::~TmpfsFolder()
{
    // The lazy unmount works even while a file there is open, and runs before m_dir removes the
    // folder itself.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

void TmpfsFolder::fill() const
{
    QFile ballast(file(QStringLiteral("ballast")));
    // Unbuffered, so that a full disk shows in the result of the very write that hits it.
    if (!ballast.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'x');
    while (ballast.write(block) == block.size()) {
    }
    // The last partial block.
    while (ballast.write(block.left(1)) == 1) {
    }
}

void TmpfsFolder::fillLeaving(qint64 bytes) const
{
    fill();
    QFile ballast(file(QStringLiteral("ballast")));
    // A ballast of 65536 bytes asked to leave 10000 is cut to 55536; with 4096-byte pages that
    // still holds 14 pages, so 8192 bytes come free.
    ballast.resize(qMax<qint64>(0, ballast.size() - bytes));
}

void TmpfsFolder::empty() const
{
    QFile::remove(file(QStringLiteral("ballast")));
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    // Without this the kernel ends the process with SIGXFSZ instead of failing the write.
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &m_previous);
    rlimit limit = m_previous;
    // Only the soft limit drops; the hard one stays, so the destructor can raise it again without
    // privileges.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &m_previous);
    std::signal(SIGXFSZ, m_previousHandler);
}

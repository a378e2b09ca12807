#include "singleinstance.h"

#include "atomicfile.h"

#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <unistd.h>

namespace {

// QLockFile tells only "held" from "not made"; a small file written the same way shows the cause
// (errno 0 when the folder takes it after all).
int probeFolder(const QString &folder, const QString &name)
{
    QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + name) + AtomicTemporaryMark + "XXXXXX";
    const int fd = ::mkstemp(path.data());
    if (fd < 0)
        return errno;
    const QByteArray content = QByteArray::number(qint64(::getpid())) + QByteArray(64, '\n');
    int error = 0;
    if (::write(fd, content.constData(), size_t(content.size())) != content.size())
        error = errno == 0 ? ENOSPC : errno;
    else if (::fsync(fd) != 0)
        error = errno;
    ::close(fd);
    ::unlink(path.constData());
    return error;
}

} // namespace

SingleInstance::SingleInstance(const QString &folder, const QString &name)
    : m_folder(folder), m_name(name),
      m_lock(std::make_unique<QLockFile>(folder + QLatin1Char('/') + name + QLatin1String(".lock")))
{
    // A lock left by a crashed run is taken over (QLockFile checks that its process is gone).
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire()
{
    m_reason.clear();
    if (m_lock->tryLock(0)) {
        m_failure = Failure::None;
        return true;
    }
    if (m_lock->error() == QLockFile::LockFailedError) {
        m_failure = Failure::Running;
        return false;
    }
    // Not a running copy: taking this for one would send the operator looking for a program
    // that is not there.
    m_failure = Failure::NotWritable;
    const int error = probeFolder(m_folder, m_name);
    m_reason = error != 0 ? FileErrorText(error) : QStringLiteral("Kilit dosyası yazılamadı");
    return false;
}

QString SingleInstance::refusalText() const
{
    return QLatin1Char('\'') + m_name + QStringLiteral("'  Programı Çalışıyor.");
}

QString SingleInstance::failureText() const
{
    switch (m_failure) {
    case Failure::None:
        return {};
    case Failure::Running:
        return refusalText();
    case Failure::NotWritable:
        break;
    }
    return QLatin1Char('\'') + m_name + QStringLiteral("' başlatılamadı: program klasörüne yazılamıyor (") +
           m_reason + QStringLiteral(").\n") + m_folder;
}

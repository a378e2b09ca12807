#include "singleinstance.h"

SingleInstance::SingleInstance(const QString &folder, const QString &name)
    : m_name(name),
      m_lock(std::make_unique<QLockFile>(folder + QLatin1Char('/') + name + QLatin1String(".lock")))
{
    // A lock left by a crashed run is taken over (QLockFile checks that its process is gone).
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire()
{
    return m_lock->tryLock(0);
}

QString SingleInstance::refusalText() const
{
    return QLatin1Char('\'') + m_name + QStringLiteral("'  Programı Çalışıyor.");
}

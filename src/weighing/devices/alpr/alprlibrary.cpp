#include "alprlibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

AlprLibrary::AlprLibrary(const QString &absolutePath) : m_path(absolutePath) {}

// The library stays loaded until the process ends: unloading code that a recogniser thread
// of the library may still run is not worth the few megabytes.
AlprLibrary::~AlprLibrary() = default;

AlprLibrary &AlprLibrary::besideProgram()
{
    static AlprLibrary library(
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QLatin1String(FileName)));
    return library;
}

bool AlprLibrary::load()
{
    QMutexLocker lock(&m_mutex);
    if (m_tried)
        return m_loaded;
    m_tried = true;
    const QFileInfo file(m_path);
    if (!file.isAbsolute() || !file.isFile()) {
        m_error = QStringLiteral("%1: no such library file").arg(m_path);
        return false;
    }
    // The full path, so the loader never searches; the suffix is already part of the name.
    m_library.setFileNameAndVersion(file.absoluteFilePath(), QString());
    if (!m_library.load()) {
        m_error = m_library.errorString();
        return false;
    }
    initializeALPR = reinterpret_cast<TInitializeALPRFun>(m_library.resolve("InitializeALPR"));
    startALPR2 = reinterpret_cast<TStartALPRFun2>(m_library.resolve("StartALPR2"));
    freeResult = reinterpret_cast<TFreeResultFun>(m_library.resolve("FreeResult"));
    releaseALPR = reinterpret_cast<TReleaseALPRFun>(m_library.resolve("ReleaseALPR"));
    if (!initializeALPR || !startALPR2 || !freeResult || !releaseALPR) {
        m_error = QStringLiteral("%1: an export is missing").arg(m_path);
        initializeALPR = nullptr;
        startALPR2 = nullptr;
        freeResult = nullptr;
        releaseALPR = nullptr;
        return false;
    }
    setALPRConfigFile = reinterpret_cast<TSetALPRConfigFileFun>(m_library.resolve("SetALPRConfigFile"));
    m_loaded = true;
    return true;
}

QString AlprLibrary::errorString() const
{
    QMutexLocker lock(&m_mutex);
    return m_error;
}

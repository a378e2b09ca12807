#pragma once

#include "alprapi.h"

#include <QLibrary>
#include <QMutex>
#include <QString>

// The plate-recognition library loaded from one absolute path, once, and kept loaded for the
// rest of the process: never looked up on the library search path, so no other file of that
// name can stand in for it.
class AlprLibrary final
{
public:
    // The file name beside the program.
    static constexpr const char *FileName = "libalpr_processor.so";

    explicit AlprLibrary(const QString &absolutePath);
    ~AlprLibrary();
    Q_DISABLE_COPY_MOVE(AlprLibrary)

    // The library beside the running program (one instance per process).
    static AlprLibrary &besideProgram();

    // Loads on first use; true when the file loaded and every export the binding calls resolved.
    bool load();
    // Why the last load failed (empty after a good load).
    QString errorString() const;
    QString path() const { return m_path; }

    TInitializeALPRFun initializeALPR = nullptr;
    TStartALPRFun2 startALPR2 = nullptr;
    TFreeResultFun freeResult = nullptr;
    TReleaseALPRFun releaseALPR = nullptr;
    // Optional: a library without it reads the configuration beside the program.
    TSetALPRConfigFileFun setALPRConfigFile = nullptr;

private:
    QString m_path;
    QLibrary m_library;
    mutable QMutex m_mutex;
    bool m_tried = false;
    bool m_loaded = false;
    QString m_error;
};

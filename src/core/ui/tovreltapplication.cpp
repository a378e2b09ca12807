#include "tovreltapplication.h"

#include "errorlog.h"

#include <QDateTime>
#include <csignal>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Prepared at start: a signal handler may not allocate or format.
char g_faultLine[1024];
char g_faultPath[1024];

extern "C" void onMemoryFault(int signal)
{
    const int fd = ::open(g_faultPath, O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd >= 0) {
        const ssize_t written = ::write(fd, g_faultLine, std::strlen(g_faultLine));
        (void)written;
        ::close(fd);
    }
    ::signal(signal, SIG_DFL);
    ::_exit(1);
}

} // namespace

TovreltApplication::TovreltApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TovreltApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        if (m_handler)
            m_handler(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        if (m_handler)
            m_handler(QStringLiteral("Bilinmeyen hata"));
    }
    return false;
}

void TovreltApplication::installMemoryFaultHandler(const QString &logPath, const QString &exeName)
{
    const QString line = ErrorLog::formatLine(ErrorLog::userName(), exeName, QDateTime::currentDateTime(),
                                              QStringLiteral("Access violation")) +
                         QStringLiteral("\r\n");
    qstrncpy(g_faultLine, line.toUtf8().constData(), sizeof g_faultLine);
    qstrncpy(g_faultPath, logPath.toLocal8Bit().constData(), sizeof g_faultPath);
    std::signal(SIGSEGV, onMemoryFault);
    std::signal(SIGBUS, onMemoryFault);
}

void LogException(const ErrorLog &log, const QString &message,
                  const std::function<void(const QString &)> &showNotification)
{
    QApplication::restoreOverrideCursor();
    log.WriteErrorLog(message);
    if (showNotification)
        showNotification(message);
}

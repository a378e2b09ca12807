/*
 * Keeps the two ways an event handler can fail apart. A thrown exception is caught in notify, its
 * text goes to the stored handler, and the program runs on. SIGSEGV and SIGBUS go to
 * onMemoryFault, which writes a log line and leaves at once.
 */
#include "tovreltapplication.h"

#include "errorlog.h"
#include "memoryfaultlog.h"

#include <csignal>
#include <ctime>
#include <exception>
#include <unistd.h>

namespace {

extern "C" void onMemoryFault(int signal)
{
    // Should the time conversion hang on a lock the fault left taken, the process still ends.
    ::alarm(5);
    MemoryFaultLog::write(std::time(nullptr));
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
    // Tells Qt that the event was not handled, as the receiver stopped partway.
    return false;
}

void TovreltApplication::installMemoryFaultHandler(const QString &fileRegD, const QString &exeName)
{
    // Must come before the signals are hooked, since the fault handler passes only a time.
    MemoryFaultLog::prepare(fileRegD, exeName, ErrorLog::userName());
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

#pragma once

#include <QApplication>
#include <functional>

// The application object. An exception that escapes an event handler ends up here instead of
// ending the program: it is handed to the handler set with setExceptionHandler (logged and shown).
class TovreltApplication final : public QApplication
{
    Q_OBJECT

public:
    TovreltApplication(int &argc, char **argv);

    using ExceptionHandler = std::function<void(const QString &message)>;
    void setExceptionHandler(ExceptionHandler handler) { m_handler = std::move(handler); }

    bool notify(QObject *receiver, QEvent *event) override;

    // Writes a line to the error log of `fileRegD` (the month's file, at the time of the fault)
    // and ends the process when a memory fault (segmentation fault, bus error) happens.
    static void installMemoryFaultHandler(const QString &fileRegD, const QString &exeName);

private:
    ExceptionHandler m_handler;
};

// What the error handler does with an exception: log it, then (unless it was a memory fault,
// which has ended the program already) show the red "ONEMLI HATA" notification.
class ErrorLog;
void LogException(const ErrorLog &log, const QString &message,
                  const std::function<void(const QString &)> &showNotification);

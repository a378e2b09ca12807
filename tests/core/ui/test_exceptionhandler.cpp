/*
 * Covers two kinds of failure that must reach the monthly error log: an exception thrown inside
 * the event loop, after which the loop keeps running, and a SIGSEGV, after which the process exits
 * with status 1. Both tests write under their own TestHome and read back a file named after the
 * current year and month. The application object is a TovreltApplication built in main, because
 * the first test casts the running instance to that type.
 */
#include "errorlog.h"
#include "testhome.h"
#include "tovreltapplication.h"

#include <QTimer>
#include <QtTest>
#include <csignal>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

// An exception thrown from an event handler is logged and shown, and the program goes on.
class TestExceptionHandler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exceptionFromSlot_isLoggedAndShown_programGoesOn()
    {
        TestHome home;
        ErrorLog log(home.path(), "Tovrelt3");
        QString shown;
        auto *app = static_cast<TovreltApplication *>(QCoreApplication::instance());
        app->setExceptionHandler([&](const QString &message) {
            LogException(log, message, [&](const QString &t) { shown = t; });
        });

        // Queued, so the throw happens while QTRY_COMPARE runs the event loop and not inside the
        // test function itself.
        QTimer::singleShot(0, [] { throw std::invalid_argument("'COM1x' is not a valid integer value"); });
        QTRY_COMPARE(shown, QString("'COM1x' is not a valid integer value"));
        const QByteArray text =
            home.read("Log/Tovrelt3_Error_" + QDate::currentDate().toString("yy_MM") + ".log");
        QVERIFY(text.contains("==> : 'COM1x' is not a valid integer value\r\n"));

        bool later = false;
        QTimer::singleShot(0, [&] { later = true; });
        QTRY_VERIFY(later);
    }

    void memoryFault_isLoggedAndEndsTheProgram()
    {
        TestHome home;
        // The log stamp has whole seconds: a fault at 10:00:05.7 is logged as 10:00:05, so the
        // lower bound is moved back one second.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const pid_t child = ::fork();
        if (child == 0) {
            // Runs in a forked child, so the fault cannot end the test run. If the handler
            // returned, _exit(0) would give status 0 and fail the check for 1.
            TovreltApplication::installMemoryFaultHandler(home.path(), "Tovrelt3");
            ::raise(SIGSEGV);
            ::_exit(0);
        }
        QVERIFY(child > 0);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 1);

        const QByteArray text =
            home.read("Log/Tovrelt3_Error_" + QDate::currentDate().toString("yy_MM") + ".log");
        QVERIFY2(text.startsWith("\xEF\xBB\xBF") && text.endsWith("==> : Access violation\r\n"),
                 text.constData());
        // The first arrow stands before the time; skipping its 4 characters leaves the 19 of
        // "yyyy-MM-dd hh:mm:ss".
        const int at = text.indexOf("==> ") + 4;
        const QDateTime stamp =
            QDateTime::fromString(QString::fromUtf8(text.mid(at, 19)), "yyyy-MM-dd hh:mm:ss");
        QVERIFY2(stamp >= before && stamp <= QDateTime::currentDateTime(), text.constData());
    }
};

int main(int argc, char **argv)
{
    fixTestEnvironment();
    TovreltApplication app(argc, argv);
    TestExceptionHandler tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "test_exceptionhandler.moc"

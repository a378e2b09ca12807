#include "errorlog.h"
#include "testhome.h"
#include "tovreltapplication.h"

#include <QTimer>
#include <QtTest>
#include <stdexcept>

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

        QTimer::singleShot(0, [] { throw std::invalid_argument("'COM1x' is not a valid integer value"); });
        QTRY_COMPARE(shown, QString("'COM1x' is not a valid integer value"));
        const QByteArray text =
            home.read("Log/Tovrelt3_Error_" + QDate::currentDate().toString("yy_MM") + ".log");
        QVERIFY(text.contains("==> : 'COM1x' is not a valid integer value\r\n"));

        bool later = false;
        QTimer::singleShot(0, [&] { later = true; });
        QTRY_VERIFY(later);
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

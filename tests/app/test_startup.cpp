#include "testhome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

// Starts the real program in an empty data folder.
class TestStartup : public QObject
{
    Q_OBJECT

    static QString program() { return qEnvironmentVariable("TOVRELT_BIN_DIR") + QStringLiteral("/Tovrelt3"); }

    static void startIn(QProcess &p, const QString &home)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TOVRELT_HOME", home);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(program(), {});
    }

private Q_SLOTS:
    void emptyFolder_getsTreeTemplatesAndDatabase_secondStartRefused()
    {
        TestHome home;
        QProcess first;
        startIn(first, home.path());
        QVERIFY(first.waitForStarted());
        // The login dialog waits for a password, so the first program keeps running.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home.file("Label/Tovrelt_G_TR.klp")), 20000);
        for (const char *folder : {"Data", "Temp", "Help", "Dat", "Log", "Label"})
            QVERIFY2(QDir(home.file(folder)).exists(), folder);
        QVERIFY(QFile::exists(home.file("Tovrelt3.db")));
        const QByteArray exitTemplate = home.read("Label/Tovrelt_E_TR.klp");
        QVERIFY(!exitTemplate.isEmpty());
        QCOMPARE(home.read("Label/Tovrelt_G_TR.klp"), exitTemplate);

        QProcess second;
        startIn(second, home.path());
        QVERIFY(second.waitForStarted());
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT(
            (said += second.readAllStandardError()).contains("'tovrelt3'  Programı Çalışıyor."), 20000);
        QCOMPARE(first.state(), QProcess::Running);

        second.kill();
        second.waitForFinished();
        first.terminate();
        if (!first.waitForFinished(5000))
            first.kill();
    }
};

TOVRELT_TEST_MAIN_CORE(TestStartup)
#include "test_startup.moc"

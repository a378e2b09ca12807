/*
 * Runs the built program as a separate process and judges it from outside, by the files it leaves
 * in its data folder and the text on its standard error. startIn hands over the folder through
 * TOVRELT_HOME, and the tests then poll for up to 20 seconds because the process works at its own
 * pace. TOVRELT_BIN_DIR must name the folder that holds the program.
 */
#include "fulldisk.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>
#include <memory>

// Starts the real program in an empty data folder.
class TestStartup : public QObject
{
    Q_OBJECT

    static QString program() { return qEnvironmentVariable("TOVRELT_BIN_DIR") + QStringLiteral("/Tovrelt3"); }

    // The child keeps the caller's environment apart from the data folder and the offscreen
    // platform, which needs no display. QProcess::start does not wait, so callers check
    // waitForStarted next.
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
        // The folders the README promises, no more and no fewer.
        QCOMPARE(QDir(home.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList({"Dat", "Data", "Help", "Label", "Log", "Temp"}));
        QVERIFY(QFile::exists(home.file("Tovrelt3.db")));
        // Two empty files would compare equal, so the exit template is checked for content before
        // the comparison.
        const QByteArray exitTemplate = home.read("Label/Tovrelt_E_TR.klp");
        QVERIFY(!exitTemplate.isEmpty());
        QCOMPARE(home.read("Label/Tovrelt_G_TR.klp"), exitTemplate);

        QProcess second;
        startIn(second, home.path());
        QVERIFY(second.waitForStarted());
        // readAllStandardError returns only what came since the last call, and the macro evaluates
        // its condition repeatedly, so the pieces are collected here.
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

    void interruptedFirstStart_emptyFilesAndLeftoversAreReplaced()
    {
        // What a first start on a nearly full disk left behind.
        TestHome home;
        // One leftover lies at the top of the data folder and one in Label, so the cleanup is
        // checked in both places.
        const QStringList leftovers{"Tovrelt3.ini.tovtmp-Ab12Cd", "Label/Tovrelt_E_TR.klp.tovtmp-zzzzzz"};
        for (const QString &name :
             leftovers + QStringList{"Tovrelt3.ini", "Tovrelt3.db", "Label/Tovrelt_E_TR.klp"})
            home.write(name, {});
        QProcess p;
        startIn(p, home.path());
        QVERIFY(p.waitForStarted());
        // This template was not planted, so its appearance marks the program's progress. The
        // leftovers are checked without a further wait and must be gone by then.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home.file("Label/Tovrelt_G_TR.klp")), 20000);
        for (const QString &name : leftovers)
            QVERIFY2(!QFile::exists(home.file(name)), qPrintable(name));
        // A new installation: the master passwords are written, the database made afresh.
        QTRY_VERIFY_WITH_TIMEOUT(home.read("Tovrelt3.ini").contains("MasterSifre1="), 20000);
        // The database and the exit template were planted empty, so only their content, not their
        // existence, shows that they were replaced.
        QVERIFY(home.read("Tovrelt3.db").startsWith("SQLite format 3"));
        QVERIFY(home.read("Label/Tovrelt_E_TR.klp").contains("[TARTIM1]"));
        p.terminate();
        if (!p.waitForFinished(5000))
            p.kill();
    }

    void unwritableFolder_saysWhatIsWrong_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder below a file") << "below a file"
                                             << "Klasör bulunamadı";
        QTest::newRow("read-only disk") << "read-only"
                                        << "Disk salt okunur";
    }

    void unwritableFolder_saysWhatIsWrong()
    {
        QFETCH(QString, where);
        QFETCH(QString, reason);
        TestHome home;
        QString folder;
        std::unique_ptr<TmpfsFolder> disk;
        // The read-only case needs a disk of its own; where that cannot be set up, the row is
        // skipped, not failed.
        if (where == "read-only") {
            disk = std::make_unique<TmpfsFolder>(TmpfsFolder::ReadOnly);
            if (!disk->isValid())
                QSKIP(qPrintable(disk->whyNot()));
            folder = disk->path();
        } else {
            // "plain" is an ordinary file, so no folder can be made at plain/station.
            home.write("plain", "x");
            folder = home.file("plain/station");
        }
        QProcess p;
        startIn(p, folder);
        QVERIFY(p.waitForStarted());
        QByteArray said;
        // The message box waits for the operator; standard error has the same text at once.
        QTRY_VERIFY_WITH_TIMEOUT((said += p.readAllStandardError()).contains("program klasörüne yazılamıyor"),
                                 20000);
        const QString text = QString::fromUtf8(said);
        // The second condition keeps an unwritable folder from being reported as a program that is
        // already running.
        QVERIFY2(text.contains(reason) && !text.contains("Çalışıyor"), qPrintable(text));
        p.kill();
        p.waitForFinished();
    }
};

TOVRELT_TEST_MAIN_CORE(TestStartup)
#include "test_startup.moc"

/*
 * Checks that a folder admits one running copy of a program at a time, and that a folder which
 * cannot be written is told apart from a copy already running. SingleInstance gets a folder and a
 * name, acquire() tries to take the place, and failure() and failureText() then give the reason
 * for a refusal. The full and read-only disks come from a TmpfsFolder, and those rows are skipped
 * where it cannot be set up.
 */
#include "apppaths.h"
#include "fulldisk.h"
#include "singleinstance.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QtTest>
#include <memory>

class TestSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secondHolder_isRefused_untilFirstEnds()
    {
        TestHome home;
        auto first = std::make_unique<SingleInstance>(home.path(), "tovrelt3");
        QVERIFY(first->acquire());
        SingleInstance second(home.path(), "tovrelt3");
        QVERIFY(!second.acquire());
        QCOMPARE(second.failure(), SingleInstance::Failure::Running);
        QCOMPARE(second.failureText(), QString("'tovrelt3'  Programı Çalışıyor."));
        // Destroying the first holder frees the place, and the refused object can try again with
        // the same acquire().
        first.reset();
        QVERIFY(second.acquire());
    }

    void unwritableFolder_isNotTakenForARunningCopy_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing folder") << "missing" << QStringLiteral("Klasör bulunamadı");
        QTest::newRow("read-only disk") << "read-only" << QStringLiteral("Disk salt okunur");
        QTest::newRow("disk full") << "full" << QStringLiteral("Diskte yer kalmadı");
    }

    void unwritableFolder_isNotTakenForARunningCopy()
    {
        QFETCH(QString, folder);
        QFETCH(QString, reason);
        TestHome home;
        QString path = home.file("missing");
        // Declared outside the if so that the disk lasts until the last check has read its folder.
        std::unique_ptr<TmpfsFolder> disk;
        if (folder != "missing") {
            disk = std::make_unique<TmpfsFolder>(folder == "full" ? TmpfsFolder::Writable
                                                                  : TmpfsFolder::ReadOnly);
            if (!disk->isValid())
                QSKIP(qPrintable(disk->whyNot()));
            disk->fill();
            path = disk->path();
        }
        SingleInstance instance(path, "tovrelt3");
        QVERIFY(!instance.acquire());
        QCOMPARE(instance.failure(), SingleInstance::Failure::NotWritable);
        const QString text = instance.failureText();
        QVERIFY2(text.contains(reason) && text.contains(path), qPrintable(text));
        // A text about a running copy would send the operator after the wrong cause.
        QVERIFY(!text.contains("Çalışıyor"));
        if (disk) // the probe leaves nothing behind on a disk that had room for it
            QCOMPARE(QDir(path).entryList(QDir::Files | QDir::Hidden),
                     QStringList(folder == "full" ? QStringList{"ballast"} : QStringList{}));
    }

    void programName_dropsExeInAnyCase()
    {
        // Only the ending goes; the rest of the name keeps its spelling.
        QCOMPARE(GetProgramName("/opt/x/TOVRELT3.EXE"), QString("TOVRELT3"));
        QCOMPARE(GetProgramName("/opt/x/Tovrelt3"), QString("Tovrelt3"));
    }

    void resolve_usesTovreltHome()
    {
        TestHome home;
        QCOMPARE(AppPaths::resolve().FileRegD, home.path());
    }
};

TOVRELT_TEST_MAIN_CORE(TestSingleInstance)
#include "test_singleinstance.moc"

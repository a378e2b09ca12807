/*
 * Exercises atomic file writing against a real file system: a write either replaces the whole file
 * or leaves the old one as it was, and no temporary file stays behind. The tests put a starting
 * state on disk, run one of the atomic calls, then read the folder back and compare bytes,
 * permissions or inode numbers. Failures are provoked for real, by filling a small tmpfs or by
 * limiting the file size, and the tmpfs cases are skipped where no such disk can be had.
 */
#include "atomicfile.h"
#include "fulldisk.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

namespace {

// Hidden files are listed too, since a temporary name starting with a dot would otherwise go
// unnoticed. Subfolders are not searched, so callers pass the very folder that holds the target.
QStringList leftovers(const QString &folder)
{
    QStringList names;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (IsAtomicTemporaryName(name))
            names << name;
    return names;
}

} // namespace

class TestAtomicFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void failedWrite_keepsOldFile_andSaysWhy_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<QString>("reason");
        QTest::newRow("disk full") << true << QStringLiteral("Diskte yer kalmadı");
        QTest::newRow("file size limit") << false << QStringLiteral("Dosya boyutu sınırı aşıldı");
    }

    void failedWrite_keepsOldFile_andSaysWhy()
    {
        QFETCH(bool, fullDisk);
        QFETCH(QString, reason);
        TestHome home;
        // Declared outside the branch so that the tmpfs lives until the old file has been read
        // back at the end of the test.
        std::unique_ptr<TmpfsFolder> disk;
        QString folder = home.path();
        if (fullDisk) {
            disk = std::make_unique<TmpfsFolder>();
            if (!disk->isValid())
                QSKIP(qPrintable(disk->whyNot()));
            folder = disk->path();
        }
        const QString path = folder + QStringLiteral("/Tovrelt3.ini");
        const QByteArray old("[Tarti]\r\nCFisNo=41\r\n");
        // The old content has to be in place before the disk is filled, because this write needs
        // room of its own.
        QVERIFY(WriteFileAtomically(path, old));
        if (disk)
            disk->fill();

        // 256 KiB is four times the 64 KiB limit set below, so the write cannot fit.
        const QByteArray bigger(256 * 1024, 'k');
        QString error;
        {
            // Declared before the AtomicFile, so it is destroyed after it. Both are gone when the
            // block ends, and the folder is searched for leftovers only then.
            std::unique_ptr<FileSizeLimit> limit;
            if (!fullDisk)
                limit = std::make_unique<FileSizeLimit>(64 * 1024);
            AtomicFile file(path);
            QVERIFY(file.open());
            QVERIFY(!file.write(bigger));
            // A commit after a failed write must refuse, or a cut-off file would take the place of
            // the good one.
            QVERIFY(!file.commit());
            QCOMPARE(file.diskFull(), fullDisk);
            error = file.errorString();
            QVERIFY(!WriteFileAtomically(path, bigger, &error));
        }
        QVERIFY2(error.contains(reason) && error.contains(path), qPrintable(error));
        QFile back(path);
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(back.readAll(), old);
        QCOMPARE(leftovers(folder), QStringList());
    }

    void commit_replacesWholeFile_keepsItsPermissions()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("Label/Tovrelt_E.klp"));
        QVERIFY(QDir().mkpath(home.file(QStringLiteral("Label"))));
        // 5000 old bytes against 8 new ones: if the old file were merely overwritten from its
        // start, its tail would show in the final comparison.
        QVERIFY(WriteFileAtomically(path, QByteArray(5000, 'a')));
        QFile::setPermissions(path,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
        AtomicFile file(path);
        QVERIFY(file.open());
        QVERIFY(file.write("new "));
        QVERIFY(file.write("text"));
        // Until the commit the old file is what a reader finds.
        QCOMPARE(QFileInfo(path).size(), 5000);
        QVERIFY(IsAtomicTemporaryName(QFileInfo(file.temporaryPath()).fileName()));
        QVERIFY(file.commit());
        QCOMPARE(home.read(QStringLiteral("Label/Tovrelt_E.klp")), QByteArray("new text"));
        // Qt also reports the current user's own rights, in the 0x0700 bits. The mask 0x7077 drops
        // them and keeps owner, group and others, so the expected value is 0x6040.
        QCOMPARE(QFile::permissions(path) & 0x7077,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
        QCOMPARE(leftovers(home.file(QStringLiteral("Label"))), QStringList());
    }

    void update_inPlaceOnlyWithinOneBlock_data()
    {
        QTest::addColumn<QByteArray>("current");
        QTest::addColumn<QByteArray>("replacement");
        QTest::addColumn<QByteArray>("onDisk"); // what the file holds when the update runs
        QTest::addColumn<bool>("inPlace");
        const QByteArray counter("[Tarti]\r\nCFisNo=41\r\nCIrno=7\r\n");
        QByteArray farApart = QByteArray(600, ';') + counter; // the two keys in two blocks
        QByteArray farApartNext = farApart;
        // The changes are at offset 3, in the filler, and at offset 626 (600 + 26), the digit of
        // CIrno. The length stays the same, so it is their distance alone that rules out writing
        // in place.
        farApartNext[3] = 'x';
        farApartNext.replace("CIrno=7", "CIrno=8");
        // Two digits change, at offsets 17 and 26, but the length stays 29 bytes and both lie
        // close together.
        QTest::newRow("one digit") << counter << QByteArray("[Tarti]\r\nCFisNo=42\r\nCIrno=8\r\n") << counter
                                   << true;
        // 41 becomes 100, so the file grows from 29 to 30 bytes and everything after the number
        // moves.
        QTest::newRow("one digit more")
            << counter << QByteArray("[Tarti]\r\nCFisNo=100\r\nCIrno=7\r\n") << counter << false;
        QTest::newRow("changes in two blocks") << farApart << farApartNext << farApart << false;
        // The caller believes the number is 41 while the disk says 99. The update still succeeds
        // and the replacement wins, but through a new file.
        QTest::newRow("changed meanwhile") << counter << QByteArray("[Tarti]\r\nCFisNo=42\r\nCIrno=7\r\n")
                                           << QByteArray("[Tarti]\r\nCFisNo=99\r\nCIrno=7\r\n") << false;
    }

    void update_inPlaceOnlyWithinOneBlock()
    {
        QFETCH(QByteArray, current);
        QFETCH(QByteArray, replacement);
        QFETCH(QByteArray, onDisk);
        QFETCH(bool, inPlace);
        TestHome home;
        const QString path = home.file(QStringLiteral("Tovrelt3.ini"));
        QVERIFY(WriteFileAtomically(path, onDisk));
        // The inode number tells an overwritten file from a new one renamed onto the same path. A
        // failed stat gives 0.
        const auto inode = [](const QString &file) {
            struct stat info
            {};
            return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? info.st_ino : ino_t(0);
        };
        const ino_t was = inode(path);
        QString error;
        QVERIFY2(UpdateFileAtomically(path, current, replacement, &error), qPrintable(error));
        QCOMPARE(home.read(QStringLiteral("Tovrelt3.ini")), replacement);
        // In place the file stays the same file; otherwise a new one took its name.
        QCOMPARE(inode(path) == was, inPlace);
        QCOMPARE(leftovers(home.path()), QStringList());
    }

    // On a full disk a change of equal length still succeeds, as it reuses the space the file
    // already has. A longer text needs a new file and must fail with the disk-full message.
    void update_inPlaceNeedsNoRoom()
    {
        TmpfsFolder disk;
        if (!disk.isValid())
            QSKIP(qPrintable(disk.whyNot()));
        const QString path = disk.file(QStringLiteral("Tovrelt3.ini"));
        const QByteArray current("[Tarti]\r\nCFisNo=41\r\n");
        QVERIFY(WriteFileAtomically(path, current));
        disk.fill();
        QString error;
        QVERIFY2(UpdateFileAtomically(path, current, "[Tarti]\r\nCFisNo=42\r\n", &error), qPrintable(error));
        // The current text passed here is the 42 written by the step before. Going to 100 adds a
        // byte, and after the failure the file must still hold 42.
        QVERIFY(!UpdateFileAtomically(path, "[Tarti]\r\nCFisNo=42\r\n", "[Tarti]\r\nCFisNo=100\r\n", &error));
        QVERIFY2(error.contains(QStringLiteral("Diskte yer kalmadı")), qPrintable(error));
        QFile back(path);
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(back.readAll(), QByteArray("[Tarti]\r\nCFisNo=42\r\n"));
    }

    void folderInThePlace_isRefused()
    {
        TestHome home;
        // Creates a folder under the very name the file should get.
        QVERIFY(QDir().mkpath(home.file(QStringLiteral("Tovrelt3.ini"))));
        QString error;
        QVERIFY(!WriteFileAtomically(home.file(QStringLiteral("Tovrelt3.ini")), "x", &error));
        QVERIFY2(error.contains(QStringLiteral("klasör")), qPrintable(error));
        QCOMPARE(leftovers(home.path()), QStringList());
    }

    void leftovers_ofOurWritesAlone_areRemoved()
    {
        TestHome home;
        const QStringList removed{QStringLiteral("Tovrelt3.ini.tovtmp-Ab12Cd"),
                                  QStringLiteral("Label/Tovrelt_G.klp.tovtmp-zzzzzz"),
                                  QStringLiteral("Yedek/2024-05-01/Tovrelt3.db.tovtmp-000000")};
        // Near misses: a plain file, a suffix of three characters instead of six, a further
        // extension after the suffix, and a matching name one folder deeper than the deepest one
        // removed.
        const QStringList kept{QStringLiteral("Tovrelt3.ini"), QStringLiteral("notes.tovtmp-abc"),
                               QStringLiteral("Temp/a.tovtmp-Ab12Cd.bak"),
                               QStringLiteral("Yedek/2024-05-01/deep/x.tovtmp-aaaaaa")};
        for (const QString &name : removed + kept)
            home.write(name, "x");
        QCOMPARE(RemoveLeftoverTemporaryFiles(home.path()), removed.size());
        for (const QString &name : removed)
            QVERIFY2(!QFile::exists(home.file(name)), qPrintable(name));
        for (const QString &name : kept)
            QVERIFY2(QFile::exists(home.file(name)), qPrintable(name));
    }
};

TOVRELT_TEST_MAIN_CORE(TestAtomicFile)
#include "test_atomicfile.moc"

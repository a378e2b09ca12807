/*
 * Exercises the folder, copy, start-up and manual-page helpers on real files inside a TestHome
 * folder. The tests look at what is left on disk as well as at the return value, since a failed
 * copy must leave the old file whole and a moved file must be gone from its old place. Notices and
 * page opening go through callbacks that record what they get, so no window or browser is needed.
 */
#include "apppaths.h"
#include "filehelpers.h"
#include "fulldisk.h"
#include "makerlinks.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QtTest>

class TestFileHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void forceFolder_oneLevel()
    {
        TestHome home;
        QVERIFY(ForceFolder(home.file("Data")));
        QVERIFY(QFileInfo(home.file("Data")).isDir());
        // A folder that is already there counts as success, so callers may ask again at any time.
        QVERIFY(ForceFolder(home.file("Data")));
        QVERIFY(!ForceFolder(home.file("a/b"))); // the parent must exist
        home.write("plain", "x");
        // A plain file of that name is a failure, although the path exists.
        QVERIFY(!ForceFolder(home.file("plain")));
    }

    void clearFolder_deletesFilesKeepsSubfolders()
    {
        TestHome home;
        home.write("Yedek/d/Tovrelt3.db", "a");
        home.write("Yedek/d/sub/deep/x.txt", "b");
        home.write("Yedek/e/Tovrelt3.db", "c");
        // A read-only file must go too, or the folder would not be empty and could not be removed
        // below.
        QFile::setPermissions(home.file("Yedek/e/Tovrelt3.db"), QFileDevice::ReadOwner);
        ClearFolder(home.file("Yedek/d"), true);
        QVERIFY(!QFileInfo::exists(home.file("Yedek/d/Tovrelt3.db")));
        QVERIFY(!QFileInfo::exists(home.file("Yedek/d/sub/deep/x.txt")));
        QVERIFY(QFileInfo(home.file("Yedek/d/sub/deep")).isDir()); // so the folder itself stays
        // Folder e holds no subfolder, so once its file is deleted the folder itself goes as well.
        ClearFolder(home.file("Yedek/e"), true);
        QVERIFY(!QFileInfo::exists(home.file("Yedek/e")));
    }

    void copyFileInBlocks_copiesAcrossBlocks_andReportsMissingSource()
    {
        TestHome home;
        QByteArray data;
        // Running numbers make the blocks differ, so a block that is skipped, repeated or out of
        // order shows in the comparison. The loop stops just past two blocks and 12345 bytes,
        // which takes the copy through more than one round.
        for (int i = 0; data.size() < 2 * CopyBlockSize + 12345; ++i)
            data += QByteArray::number(i) + ',';
        home.write("src.db", data);
        home.write("dst.db", QByteArray(4 * CopyBlockSize, 'z')); // a longer old copy is replaced whole
        QVERIFY(CopyFileInBlocks(home.file("src.db"), home.file("dst.db")));
        QCOMPARE(home.read("dst.db"), data);

        QStringList notices;
        QVERIFY(
            !CopyFileInBlocks(home.file("none.db"), home.file("x.db"),
                              [&](const QString &title, const QString &text) { notices << title << text; }));
        // Title and text are stored as two entries, so this also proves that a single notice was
        // given.
        QCOMPARE(notices, QStringList({"DOSYA BULUNAMADI", home.file("none.db") + " YOK"}));
        // The missing source must be noticed before the target is created, or an empty x.db would
        // stay behind.
        QVERIFY(!QFileInfo::exists(home.file("x.db")));
    }

    void copyFileInBlocks_failedWrite_keepsOldCopy()
    {
        TestHome home;
        // The source is one full block plus 5000 bytes. Under the limit of one block plus 100
        // bytes, the first write fits and the second fails after 100 bytes at most.
        home.write("src.db", QByteArray(CopyBlockSize + 5000, 's'));
        home.write("dst.db", "old copy");
        {
            // The second block does not fit: the first one alone must not become the copy.
            FileSizeLimit limit(CopyBlockSize + 100);
            QVERIFY(!CopyFileInBlocks(home.file("src.db"), home.file("dst.db")));
        }
        QCOMPARE(home.read("dst.db"), QByteArray("old copy"));
        // Just src.db and dst.db may remain; a third file would be a partial copy left by the
        // failed attempt.
        QCOMPARE(QDir(home.path()).entryList(QDir::Files).size(), 2);
    }

    void prepareApplicationFolders_movesFilesBesideTheProgram()
    {
        TestHome home;
        AppPaths paths;
        paths.FileRegD = home.path();
        paths.ExeName = "Tovrelt3";
        // The result is the path of the help file, empty when there is none, but the folders and
        // the configuration file are made all the same.
        QCOMPARE(PrepareApplicationFolders(paths), QString()); // no help file anywhere
        QVERIFY(QFileInfo(home.file("Help")).isDir());
        QVERIFY(QFileInfo(home.file("Label")).isDir());
        const QStringList cfg =
            QString::fromUtf8(home.read("Temp/Tovrel.cfg")).split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(cfg.size(), 5);
        // For an administrator isWritable can be true even on a read-only file, so a missing owner
        // write bit is accepted as proof too.
        QVERIFY(!QFileInfo(home.file("Temp/Tovrel.cfg")).isWritable() ||
                !(QFileInfo(home.file("Temp/Tovrel.cfg")).permissions() & QFileDevice::WriteOwner));

        home.write("Help/Tovrelt3.chm", "old help");
        home.write("Tovrelt3.chm", "new help");
        home.write("Tovrelt3.ztov", "labels");
        home.write("Tovrelt3.mat", "maker");
        // The second run finds the folders, the read-only Tovrel.cfg and an old help file in
        // place, and must still put the new help over the old one.
        QCOMPARE(PrepareApplicationFolders(paths), home.file("Help/Tovrelt3.chm"));
        QCOMPARE(home.read("Help/Tovrelt3.chm"), QByteArray("new help"));
        QCOMPARE(home.read("Label/Tovrelt3.ztov"), QByteArray("labels"));
        QCOMPARE(home.read("Temp/Tovrelt3.mat"), QByteArray("maker"));
        // The files are moved, not copied, so a later start finds nothing beside the program to
        // move again.
        for (const char *moved : {"Tovrelt3.chm", "Tovrelt3.ztov", "Tovrelt3.mat"})
            QVERIFY(!QFileInfo::exists(home.file(moved)));
    }

    // The manual beside the program first, at its page; the maker's copy only when that file is
    // missing and the computer is online.
    void openManualPage_localThenOnline_data()
    {
        QTest::addColumn<bool>("local");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("opened"); // "local" for the file beside the program; empty: nothing

        const QString server = QStringLiteral("https://maker.example/");
        // Page 0 means no page was asked for, so the address gets no #page part.
        QTest::newRow("local at its start") << true << true << server << 0 << "local";
        QTest::newRow("local at a page, offline") << true << false << server << 6 << "local#page=6";
        QTest::newRow("missing, offline") << false << false << server << 3 << "";
        // The program name is lower-cased for the file name, and the maker's copy is looked for in
        // the pdf folder under the server address.
        QTest::newRow("missing, online")
            << false << true << server << 3 << "https://maker.example/pdf/tovrelt3.pdf#page=3";
        // The server has no slash at its end; plain URL resolving would replace "kantar" by "pdf",
        // so the row checks that the folder stays.
        QTest::newRow("missing, online, server in a folder")
            << false << true << "https://maker.example/kantar" << 0
            << "https://maker.example/kantar/pdf/tovrelt3.pdf";
        QTest::newRow("missing, online, no server") << false << true << "" << 0 << "";
        // A server address that is not a web address opens nothing, even when online.
        QTest::newRow("missing, online, server not on the web") << false << true << "file:///etc/" << 0 << "";
    }

    void openManualPage_localThenOnline()
    {
        QFETCH(bool, local);
        QFETCH(bool, online);
        QFETCH(QString, server);
        QFETCH(int, page);
        QFETCH(QString, opened);
        TestHome home;
        if (local)
            home.write("tovrelt3.pdf", "%PDF-1.4");
        const ManualPlaces places = ManualPlaces::of(home.path(), "Tovrelt3", server);
        QCOMPARE(places.localFile, home.file("tovrelt3.pdf"));
        QList<QUrl> asked;
        const bool ok = OpenManualPage(page, places, online, [&](const QUrl &url) {
            asked << url;
            return true;
        });
        QCOMPARE(ok, !opened.isEmpty());
        QUrl expected(opened);
        // The home folder is known only at run time, so the rows write "local" and the real file
        // address is built here, with what follows "#" as its fragment.
        if (opened.startsWith("local")) {
            expected = QUrl::fromLocalFile(home.file("tovrelt3.pdf"));
            if (opened.contains('#'))
                expected.setFragment(opened.section('#', 1));
        }
        // Comparing the whole list also catches a second call, such as opening the local file and
        // then the maker's copy.
        QCOMPARE(asked, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{expected});
    }
};

TOVRELT_TEST_MAIN_CORE(TestFileHelpers)
#include "test_filehelpers.moc"

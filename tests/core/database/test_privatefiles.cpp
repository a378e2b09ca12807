/*
 * Creates files through the program's own classes and compares their permission bits with the
 * rights expected for each kind. make() is the shared factory: it writes one file, returns its
 * path, and gives an empty string when a checked step fails. The tests cover three moments in a
 * file's life: first creation, rewriting, and narrowing of what already lies on disk at start. The
 * expected modes rely on the umask that initTestCase sets before any test runs.
 */
#include "apppaths.h"
#include "atomicfile.h"
#include "dailybackup.h"
#include "database.h"
#include "databasestartup.h"
#include "errorlog.h"
#include "filehelpers.h"
#include "inifile.h"
#include "secretbox.h"
#include "testhome.h"
#include "udlconnector.h"
#include "udlfile.h"

#include <QCoreApplication>
#include <QtTest>
#include <sys/stat.h>

namespace {

// Carried through the test table as int, so QFETCH needs no registered metatype; make() receives
// the value cast back.
enum class Maker
{
    SettingsFile,
    Database,
    Backup,
    KeyFile,
    ConnectionFile,
    OtherFile, // a file that holds nothing private keeps the usual rights
};

// A fixed day keeps the backup folder name predictable: make() expects the copy under
// Yedek/2026-12-15.
const QDate today(2026, 12, 15);

// Makes the file the way the program does and returns its path.
QString make(Maker maker, const TestHome &home)
{
    ErrorLog log(home.path(), QStringLiteral("Tovrelt3"));
    switch (maker) {
    case Maker::SettingsFile: {
        const IniFile ini(home.file(QStringLiteral("Tovrelt3.ini")));
        ini.write({{QStringLiteral("Kontrol"), QStringLiteral("MasterSifre1"), QStringLiteral("hash")}});
        return ini.path();
    }
    // Both kinds share this branch because a backup needs a database to copy. The database is
    // opened and filled first, and only Maker::Backup goes on to run DailyBackup.
    case Maker::Database:
    case Maker::Backup: {
        UdlConnector udl(home.path(), QStringLiteral("Tovrelt3"), log);
        DatabaseStartup startup(log, udl, QStringLiteral("Tovrelt3"),
                                home.file(QStringLiteral("Tovrelt3.db")), {}, {}, [](int) {});
        Database db(QStringLiteral("ZConnection1"), DatabaseKind::Sqlite, &log);
        if (!startup.SQL_Baglan(db).ok())
            return {};
        if (maker == Maker::Database)
            return home.file(QStringLiteral("Tovrelt3.db"));
        // The clock is passed in as a function, so the backup is dated by the constant above and
        // not by the day the test runs.
        DailyBackup backup(home.path(), QStringLiteral("Tovrelt3"), &log, [] { return today; });
        if (!backup.run(true, true, QString()).copied)
            return {};
        return home.file(QStringLiteral("Yedek/2026-12-15/Tovrelt3.db"));
    }
    case Maker::KeyFile: {
        const SecretBox box(SecretBox::keyFileIn(home.path()));
        if (!box.protect(QStringLiteral("secret")))
            return {};
        return SecretBox::keyFileIn(home.path());
    }
    case Maker::ConnectionFile: {
        const UdlFile udl(home.file(QStringLiteral("Tovrelt3.udl")));
        return udl.write(UdlFile::defaultLines()) ? udl.path() : QString();
    }
    case Maker::OtherFile:
        WriteFileAtomically(home.file(QStringLiteral("Temp/report.html")), "<html/>");
        return home.file(QStringLiteral("Temp/report.html"));
    }
    return {};
}

} // namespace

class TestPrivateFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // With this mask a file created with 0666 ends up as 0644. A result of 0600 must therefore
    // come from the code that makes the file, not from a strict umask in the tester's shell.
    void initTestCase() { ::umask(022); }

    void newFiles_areReadableByTheOwnerOnly_data()
    {
        QTest::addColumn<int>("maker");
        QTest::addColumn<int>("mode");
        QTest::newRow("settings file") << int(Maker::SettingsFile) << 0600;
        QTest::newRow("database") << int(Maker::Database) << 0600;
        QTest::newRow("daily backup") << int(Maker::Backup) << 0600;
        QTest::newRow("key file") << int(Maker::KeyFile) << 0600;
        QTest::newRow("connection file") << int(Maker::ConnectionFile) << 0600;
        QTest::newRow("an export") << int(Maker::OtherFile) << 0644;
    }
    void newFiles_areReadableByTheOwnerOnly()
    {
        QFETCH(int, maker);
        QFETCH(int, mode);
        TestHome home;
        // The export is written into Temp, so that folder is made before make() runs.
        QDir(home.path()).mkpath(QStringLiteral("Temp"));
        const QString path = make(Maker(maker), home);
        QVERIFY(!path.isEmpty());
        QCOMPARE(TestHome::mode(path), mode);
    }

    void rewrittenFiles_keepTheirRights()
    {
        TestHome home;
        home.write(QStringLiteral("Tovrelt3.ini"), "[Tarti]\nGFisNo=1\n");
        // Owner read and write plus group read is 0640. That differs from both 0600 and 0644, so a
        // rewrite that applied either set of rights would show up.
        QVERIFY(QFile::setPermissions(home.file(QStringLiteral("Tovrelt3.ini")), QFileDevice::ReadOwner |
                                                                                     QFileDevice::WriteOwner |
                                                                                     QFileDevice::ReadGroup));
        const IniFile ini(home.file(QStringLiteral("Tovrelt3.ini")));
        QVERIFY(ini.write({{QStringLiteral("Tarti"), QStringLiteral("GFisNo"), QStringLiteral("2")}}));
        QCOMPARE(TestHome::mode(ini.path()), 0640);
    }

    // At start the files an older version left readable by everyone are narrowed; others stay.
    void existingFiles_areNarrowedAtStart()
    {
        TestHome home;
        const QStringList narrowed{
            QStringLiteral("Tovrelt3.ini"),
            QStringLiteral("Tovrelt3.udl"),
            QStringLiteral("Tovrelt3.db"),
            QStringLiteral("Tovrelt3.db-wal"),
            QStringLiteral("Data/tovrelt.key"),
            QStringLiteral("Yedek/2026-12-01/Tovrelt3.db"),
            QStringLiteral("Yedek/2026-12-14/Tovrelt3.db"),
        };
        // notes.txt shares a folder with a backup that is narrowed, so the choice has to be made
        // per file and not per folder.
        const QStringList kept{QStringLiteral("Lng/Tr.lng2"), QStringLiteral("Yedek/2026-12-14/notes.txt")};
        for (const QString &file : narrowed + kept) {
            home.write(file, "x");
            // The mode is set explicitly because the umask would strip the group write bit from a
            // newly created file.
            QVERIFY(::chmod(QFile::encodeName(home.file(file)).constData(), 0664) == 0);
        }
        AppPaths paths;
        paths.FileRegD = home.path();
        paths.ExeName = QStringLiteral("Tovrelt3");
        QCOMPARE(RestrictPrivateFiles(paths, {SecretBox::keyFileIn(home.path())}), QStringList());
        for (const QString &file : narrowed)
            QVERIFY2(TestHome::mode(home.file(file)) == 0600, qPrintable(file));
        for (const QString &file : kept)
            QVERIFY2(TestHome::mode(home.file(file)) == 0664, qPrintable(file));

        // The database opened at start is narrowed as well.
        QVERIFY(::chmod(QFile::encodeName(home.file(QStringLiteral("Tovrelt3.db"))).constData(), 0644) == 0);
        QFile::remove(home.file(QStringLiteral("Tovrelt3.db")));
        // The old content "x" is not a database. SQLite accepts a zero-length file as a new, empty
        // database, so startup can open this one while the file already exists with wide rights.
        home.write(QStringLiteral("Tovrelt3.db"), QByteArray());
        QVERIFY(::chmod(QFile::encodeName(home.file(QStringLiteral("Tovrelt3.db"))).constData(), 0644) == 0);
        // make() returns the path only if SQL_Baglan succeeded, so this also proves that the empty
        // file was accepted.
        QCOMPARE(make(Maker::Database, home), home.file(QStringLiteral("Tovrelt3.db")));
        QCOMPARE(TestHome::mode(home.file(QStringLiteral("Tovrelt3.db"))), 0600);
    }
};

TOVRELT_TEST_MAIN_CORE(TestPrivateFiles)
#include "test_privatefiles.moc"

/*
 * Checks the daily backup: which old copies are removed, that a copy is a whole database made once
 * a day, and what is left undone when the backup is off or a server is in use. Each run gets two
 * switches and the last backup day, and its Outcome gives the day to pass to the next run. The day
 * is fixed, so folder names can be written out in the checks.
 */
#include "dailybackup.h"
#include "database.h"
#include "errorlog.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Ages count back from here: 14 days is 2026-12-01, 20 days is 2026-11-25. Moving this day means
// changing the dates in the checks.
const QDate today(2026, 12, 15);

// The files are written now whatever the age, so the folder's name alone makes a copy old.
void makeCopy(const TestHome &home, int age)
{
    const QString day = DailyBackup::dayText(today.addDays(-age));
    home.write("Yedek/" + day + "/Tovrelt3.db", "old copy");
    home.write("Yedek/" + day + "/notes/extra.txt", "x");
}

} // namespace

class TestDailyBackup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oldCopies_14to30DaysAreRemoved_othersStay()
    {
        TestHome home;
        // One day on either side of both limits, 14 and 30, which are themselves removed.
        for (int age : {1, 13, 14, 30, 31})
            makeCopy(home, age);
        DailyBackup backup(home.path(), "Tovrelt3", nullptr, [] { return today; });
        const DailyBackup::Outcome out = backup.run(true, true, "2026-12-14");
        auto has = [&](int age) {
            return QFileInfo::exists(
                home.file("Yedek/" + DailyBackup::dayText(today.addDays(-age)) + "/Tovrelt3.db"));
        };
        QVERIFY(has(1));
        QVERIFY(has(13));
        QVERIFY(!has(14));
        QVERIFY(!has(30));
        QVERIFY(has(31));
        QCOMPARE(out.removedFolders.size(), 2);
        // The removed folders' subfolders stay (the folder itself can then not go).
        QVERIFY(QFileInfo::exists(home.file("Yedek/2026-12-01/notes")));
        QVERIFY(!QFileInfo::exists(home.file("Yedek/2026-12-01/notes/extra.txt")));
        QCOMPARE(out.backupDay, QString("2026-12-15"));
        QVERIFY(out.writeGun);
        QVERIFY(!out.copied); // no database file yet
        QVERIFY(QFileInfo(home.file("Yedek/2026-12-15")).isDir());
    }

    void copy_opensAsDatabaseWithTheRows_onceADay()
    {
        TestHome home;
        ErrorLog log(home.path(), "Tovrelt3");
        Database live("ZConnection1", DatabaseKind::Sqlite, &log);
        QVERIFY(live.openSqliteFile(home.file("Tovrelt3.db")).ok());
        QVERIFY(live.exec("CREATE TABLE KulData (Id INTEGER PRIMARY KEY, Ad NVARCHAR(150))").ok());
        for (int i = 0; i < 200; ++i)
            QVERIFY(live.exec("INSERT INTO KulData (Ad) VALUES (?)", {QString("user %1").arg(i)}).ok());
        // A write still open on the live connection is not part of the copy.
        QVERIFY(live.beginTransaction());
        QVERIFY(live.exec("INSERT INTO KulData (Ad) VALUES ('uncommitted')").ok());

        DailyBackup backup(home.path(), "Tovrelt3", &log, [] { return today; });
        DailyBackup::Outcome out = backup.run(true, true, "2026-12-14");
        QVERIFY2(out.copied, qPrintable(out.copyResult.message));
        // Comes after the copy, so the write is still open while the copy is made.
        QVERIFY(live.rollbackTransaction());

        Database copy("copy", DatabaseKind::Sqlite);
        QVERIFY(copy.openSqliteFile(home.file("Yedek/2026-12-15/Tovrelt3.db")).ok());
        QSqlQuery q;
        QVERIFY(copy.select(q, "PRAGMA integrity_check").ok() && q.next());
        QCOMPARE(q.value(0).toString(), QString("ok"));
        QVERIFY(copy.select(q, "SELECT COUNT(*), MAX(Ad) FROM KulData").ok() && q.next());
        // This count is what would show the uncommitted row. MAX compares text, where "user 99"
        // comes after both "user 199" and "uncommitted".
        QCOMPARE(q.value(0).toInt(), 200);
        QCOMPARE(q.value(1).toString(), QString("user 99"));
        QVERIFY(!QFileInfo::exists(home.file("Yedek/2026-12-15/Tovrelt3.db.part")));

        // Passing the day just returned makes it a second run on the same day.
        out = backup.run(true, true, out.backupDay);
        QVERIFY(!out.copied);
        QVERIFY(!out.writeGun);
    }

    void backupOffOrServer_onlyUpdatesTheDay_data()
    {
        QTest::addColumn<bool>("zLite");
        QTest::addColumn<bool>("yedekleme");
        QTest::newRow("backup off") << true << false;
        QTest::newRow("server in use") << false << true;
    }
    void backupOffOrServer_onlyUpdatesTheDay()
    {
        QFETCH(bool, zLite);
        QFETCH(bool, yedekleme);
        TestHome home;
        // At 20 days this copy would be removed by a full run, so its survival shows that the
        // clean-up is skipped too.
        makeCopy(home, 20);
        // The database file exists, so a missing file cannot be the reason that nothing is copied.
        home.write("Tovrelt3.db", QByteArray());
        DailyBackup backup(home.path(), "Tovrelt3", nullptr, [] { return today; });
        const DailyBackup::Outcome out = backup.run(zLite, yedekleme, "2026-11-01");
        QVERIFY(out.writeGun);
        QCOMPARE(out.backupDay, QString("2026-12-15"));
        QVERIFY(!out.copied);
        QVERIFY(!QFileInfo::exists(home.file("Yedek/2026-12-15")));
        QVERIFY(QFileInfo::exists(home.file("Yedek/2026-11-25/Tovrelt3.db")));
    }
};

TOVRELT_TEST_MAIN_CORE(TestDailyBackup)
#include "test_dailybackup.moc"

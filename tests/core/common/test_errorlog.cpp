/*
 * Checks that the ordinary error log and the memory fault log write the same line format into the
 * same monthly file. QtTest runs a slot ending in _data first and then its namesake once per row.
 * The file tests work in a TestHome folder and hand the log a clock of their own, so month and
 * time don't depend on the day of the run.
 */
#include "errorlog.h"
#include "memoryfaultlog.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QFile>
#include <QtTest>

class TestErrorLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatLine_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("expected");
        const QDateTime t(QDate(2026, 12, 15), QTime(10, 42, 7));
        // "kantar" has 6 letters, so 14 blanks come first to fill the 20 places.
        QTest::newRow("short user padded to 20")
            << "kantar" << t << QString(14, ' ') + "kantar  -  Tovrelt3  ==> 2026-12-15 10:42:07 ==> : m";
        QTest::newRow("long user written whole")
            << QString(25, 'u') << t << QString(25, 'u') + "  -  Tovrelt3  ==> 2026-12-15 10:42:07 ==> : m";
        QTest::newRow("no user") << QString() << t
                                 << QString(20, ' ') + "  -  Tovrelt3  ==> 2026-12-15 10:42:07 ==> : m";
        // At 00:00:00 the line carries just the date, as the time and the blank before it are
        // dropped.
        QTest::newRow("midnight has no time") << "k" << QDateTime(QDate(2026, 12, 15), QTime(0, 0))
                                              << QString(19, ' ') + "k  -  Tovrelt3  ==> 2026-12-15 ==> : m";
    }
    void formatLine()
    {
        QFETCH(QString, user);
        QFETCH(QDateTime, now);
        QFETCH(QString, expected);
        QCOMPARE(ErrorLog::formatLine(user, "Tovrelt3", now, "m"), expected);
    }

    void write_createsMonthlyFileWithOneBom()
    {
        TestHome home;
        QDateTime now(QDate(2026, 12, 15), QTime(10, 0, 0));
        // The lambda holds now by reference, so assigning now further down moves the log's clock
        // without a new ErrorLog.
        ErrorLog log(home.path(), "Tovrelt3", [&] { return now; });
        QVERIFY(log.WriteErrorLog("first"));
        QVERIFY(log.WriteErrorLog("second ü"));
        const QByteArray bytes = home.read("Log/Tovrelt3_Error_26_12.log");
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // The second write must append without a mark of its own; a BOM in mid-file would show up
        // as a stray character.
        QCOMPARE(bytes.count("\xEF\xBB\xBF"), 1);
        QCOMPARE(bytes.count("\r\n"), 2);
        QVERIFY(bytes.contains("==> : second \xC3\xBC\r\n"));

        now = QDateTime(QDate(2027, 1, 1), QTime(0, 0, 1));
        QVERIFY(log.WriteErrorLog("new month"));
        QVERIFY(home.read("Log/Tovrelt3_Error_27_01.log").startsWith("\xEF\xBB\xBF"));
    }

    void write_unwritableFolder_returnsFalseWithoutThrowing()
    {
        TestHome home;
        // A plain file named Log takes the folder's name, so the folder can't be made.
        home.write("Log", "a file where the folder should be");
        ErrorLog log(home.path(), "Tovrelt3");
        QVERIFY(!log.WriteErrorLog("lost"));
    }

    void memoryFaultLine_hasTheFaultsTimeAndMonth_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::newRow("in the day") << QDateTime(QDate(2026, 12, 15), QTime(10, 42, 7));
        QTest::newRow("midnight of a new year") << QDateTime(QDate(2027, 1, 1), QTime(0, 0));
    }

    void memoryFaultLine_hasTheFaultsTimeAndMonth()
    {
        QFETCH(QDateTime, when);
        TestHome home;
        // Prepared once at start; the fault comes whenever it comes.
        MemoryFaultLog::prepare(home.path(), "Tovrelt3", "kantar");
        QVERIFY(MemoryFaultLog::write(when.toSecsSinceEpoch()));
        QVERIFY(MemoryFaultLog::write(when.toSecsSinceEpoch()));
        // The path comes from ErrorLog at the same moment, so the file opens only if both logs
        // agree on folder, name and month.
        const QString path = ErrorLog(home.path(), "Tovrelt3", [&] { return when; }).currentFilePath();
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QByteArray line = ErrorLog::formatLine("kantar", "Tovrelt3", when, "Access violation").toUtf8();
        QCOMPARE(file.readAll(), "\xEF\xBB\xBF" + line + "\r\n" + line + "\r\n");
    }
};

TOVRELT_TEST_MAIN_CORE(TestErrorLog)
#include "test_errorlog.moc"

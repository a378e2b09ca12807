#include "clockchangewatcher.h"
#include "externaltool.h"
#include "printercatalog.h"
#include "processrunner.h"
#include "systeminfo.h"
#include "testhome.h"
#include "timeservice.h"

#include <QCoreApplication>
#include <QDir>
#include <QtTest>

namespace {

// Records the programs that would run and answers with a prepared output.
class FakeRunner final : public ProcessRunner
{
public:
    QStringList installed{QStringLiteral("timedatectl")};
    QString answer;
    int exitCode = 0;
    QList<QStringList> calls;

    ProcessOutput run(const QString &program, const QStringList &arguments, const QString &, int) override
    {
        calls << (QStringList{program} + arguments);
        return {true, exitCode, answer};
    }
    bool startDetached(const QString &program, const QStringList &arguments, const QString &) override
    {
        calls << (QStringList{program} + arguments);
        return true;
    }
    QString findProgram(const QString &program) const override
    {
        return installed.contains(program) ? QStringLiteral("/usr/bin/") + program : QString();
    }
};

} // namespace

class TestPlatformServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void processRunner_passesArgumentsUntouched_inTheFolder()
    {
        TestHome home;
        QtProcessRunner runner;
        const QString printf = runner.findProgram("printf");
        QVERIFY(!printf.isEmpty());
        ProcessOutput out = runner.run(printf, {"%s|", "a b", "x;echo y", "$(id)"}, home.path());
        QVERIFY(out.started);
        QCOMPARE(out.exitCode, 0);
        QCOMPARE(out.output, QString("a b|x;echo y|$(id)|"));
        out = runner.run(runner.findProgram("pwd"), {}, home.path());
        QCOMPARE(out.output.trimmed(), QDir(home.path()).canonicalPath());
        out = runner.run(home.file("no-such-program"), {});
        QVERIFY(!out.started);
        QVERIFY(out.output.isEmpty());
    }

    void timeService_usesTimedatectl_orReportsNotAvailable()
    {
        FakeRunner runner;
        LinuxTimeService time(runner);
        QCOMPARE(time.setTimeSyncEnabled(false), ServiceResult::Done);
        QCOMPARE(runner.calls.last(), QStringList({"/usr/bin/timedatectl", "set-ntp", "false"}));
        QCOMPARE(time.syncWithNtpServer("pool.ntp.org"), ServiceResult::Done);
        QCOMPARE(runner.calls.last(), QStringList({"/usr/bin/timedatectl", "set-ntp", "true"}));
        runner.answer = "no\n";
        QVERIFY(!time.isNtpTimeSyncConfigured());
        runner.answer = "yes\n";
        QVERIFY(time.isNtpTimeSyncConfigured());
        QCOMPARE(time.syncWithDomain(), ServiceResult::NotAvailable);
        runner.exitCode = 1; // no right to change the clock settings
        QCOMPARE(time.setTimeSyncEnabled(true), ServiceResult::Failed);

        runner.installed.clear();
        runner.calls.clear();
        QCOMPARE(time.setTimeSyncEnabled(true), ServiceResult::NotAvailable);
        QCOMPARE(time.restartTimeService(), ServiceResult::NotAvailable);
        QVERIFY(!time.isNtpTimeSyncConfigured());
        QVERIFY(runner.calls.isEmpty());
    }

    void clockChange_data()
    {
        QTest::addColumn<qint64>("before");
        QTest::addColumn<qint64>("after");
        QTest::addColumn<bool>("real");
        // Offsets of the wall clock against the boot clock, in milliseconds.
        QTest::newRow("resume from a night's suspend")
            << qint64(1'700'000'000'000) << qint64(1'700'000'000'000) << false;
        QTest::newRow("resume, hardware clock read to the second")
            << qint64(1'700'000'000'000) << qint64(1'700'000'000'900) << false;
        QTest::newRow("set one hour ahead") << qint64(1'700'000'000'000) << qint64(1'700'003'600'000) << true;
        QTest::newRow("set a day back") << qint64(1'700'000'000'000) << qint64(1'699'913'600'000) << true;
        QTest::newRow("set three seconds back")
            << qint64(1'700'000'000'000) << qint64(1'699'999'997'000) << true;
    }

    void clockChange()
    {
        QFETCH(qint64, before);
        QFETCH(qint64, after);
        QFETCH(bool, real);
        QCOMPARE(isRealClockChange(before, after), real);
    }

    void clockOffset_staysWhileTimePasses()
    {
        // Both clocks run on together: reading the offset twice finds (almost) the same value.
        const qint64 first = wallClockOffsetMs();
        QCoreApplication::processEvents();
        QVERIFY(!isRealClockChange(first, wallClockOffsetMs()));
    }

    void printerIndexByName_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<int>("index");
        QTest::newRow("other case part") << "zebra" << 1;
        QTest::newRow("first of two") << "hp" << 0;
        QTest::newRow("none") << "Epson" << -1;
    }
    void printerIndexByName()
    {
        QFETCH(QString, part);
        QFETCH(int, index);
        const QStringList names{"HP_LaserJet", "Kantar_ZEBRA_GK420", "HP_Fis"};
        QCOMPARE(PrinterCatalog::indexByName(names, part), index);
    }

    void externalTool_startedOnlyWhenPresent()
    {
        FakeRunner runner;
        QCOMPARE(ExternalTool(runner, "anydesk").start(), ExternalTool::Result::NotPresent);
        QVERIFY(runner.calls.isEmpty());
        runner.installed << "anydesk";
        QCOMPARE(ExternalTool(runner, "anydesk", {"--plain"}).start(), ExternalTool::Result::Started);
        QCOMPARE(runner.calls.last(), QStringList({"/usr/bin/anydesk", "--plain"}));
    }

    void systemInfo_givesUsableTexts()
    {
        LinuxSystemInfo info;
        const QStringList ips = info.localIpList();
        QVERIFY(!ips.isEmpty());
        for (const QString &ip : ips)
            QVERIFY2(ip == "No IP found" || isDottedIpv4(ip), qPrintable(ip));
        QVERIFY(!info.computerName().isEmpty() && info.computerName().size() <= 16);
        QVERIFY(info.osVersionText().contains(" (version "));
        QVERIFY(info.systemLanguageName().size() <= 50);
    }

private:
    static bool isDottedIpv4(const QString &ip)
    {
        const QStringList parts = ip.split('.');
        if (parts.size() != 4)
            return false;
        for (const QString &p : parts) {
            bool ok = false;
            const int v = p.toInt(&ok);
            if (!ok || v < 0 || v > 255)
                return false;
        }
        return true;
    }
};

TOVRELT_TEST_MAIN_CORE(TestPlatformServices)
#include "test_platformservices.moc"

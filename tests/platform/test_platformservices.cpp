/*
 * Checks the platform services on two levels. Some tests run real programs through
 * QtProcessRunner; others hand the service a FakeRunner, which starts nothing, logs the command
 * lines and returns a prepared answer. With the fake, a test sets what is installed, what is
 * printed and the exit code, then compares the service's result with the logged calls. The clock,
 * printer and system information tests call their functions directly and need no runner.
 */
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
    // Names that findProgram() reports as present; a test adds or clears names to choose between
    // the available and the not available path.
    QStringList installed{QStringLiteral("timedatectl")};
    QString answer;
    int exitCode = 0;
    // One entry per run or detached start, the program path first and its arguments after it.
    // Lookups through findProgram() are not logged.
    QList<QStringList> calls;

    ProcessOutput run(const QString &program, const QStringList &arguments, const QString &, int) override
    {
        calls << (QStringList{program} + arguments);
        // The program counts as started whatever its name, so a failing program is simulated
        // through exitCode alone.
        return {true, exitCode, answer};
    }
    bool startDetached(const QString &program, const QStringList &arguments, const QString &) override
    {
        calls << (QStringList{program} + arguments);
        return true;
    }
    QString findProgram(const QString &program) const override
    {
        // A known name becomes a path, timedatectl giving /usr/bin/timedatectl, which is why the
        // expected calls carry full paths. An empty string means not found.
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
        // printf repeats its format for each further argument, so three arguments give three
        // parts, each closed by a bar. A shell in between would split at the semicolon and expand
        // $(id).
        ProcessOutput out = runner.run(printf, {"%s|", "a b", "x;echo y", "$(id)"}, home.path());
        QVERIFY(out.started);
        QCOMPARE(out.exitCode, 0);
        QCOMPARE(out.output, QString("a b|x;echo y|$(id)|"));
        out = runner.run(runner.findProgram("pwd"), {}, home.path());
        // The folder comes back with symbolic links resolved, so it is compared with the canonical
        // path and not with home.path() as it stands.
        QCOMPARE(out.output.trimmed(), QDir(home.path()).canonicalPath());
        out = runner.run(home.file("no-such-program"), {});
        QVERIFY(!out.started);
        QVERIFY(out.output.isEmpty());
    }

    void timeService_usesTimedatectl_orReportsNotAvailable()
    {
        TestHome home;
        FakeRunner runner;
        LinuxTimeService time(runner, home.file("timesyncd.conf.d"));
        QCOMPARE(time.setTimeSyncEnabled(false), ServiceResult::Done);
        QCOMPARE(runner.calls.last(), QStringList({"/usr/bin/timedatectl", "set-ntp", "false"}));
        // systemctl is not installed in this fake, yet the call still ends in Done with time sync
        // switched on as the last command.
        QCOMPARE(time.syncWithNtpServer("pool.ntp.org"), ServiceResult::Done);
        QCOMPARE(runner.calls.last(), QStringList({"/usr/bin/timedatectl", "set-ntp", "true"}));
        runner.answer = "no\n";
        QVERIFY(!time.isNtpTimeSyncConfigured());
        runner.answer = "yes\n";
        QVERIFY(time.isNtpTimeSyncConfigured());
        QCOMPARE(time.syncWithDomain(), ServiceResult::NotAvailable);
        runner.exitCode = 1; // no right to change the clock settings
        QCOMPARE(time.setTimeSyncEnabled(true), ServiceResult::Failed);

        // With timedatectl gone nothing may be run: the calls report NotAvailable, the query
        // answers false, and the log stays empty.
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
        // A difference of 900 ms still counts as no change, since a clock read in whole seconds
        // can be off by nearly a second.
        QTest::newRow("resume, hardware clock read to the second")
            << qint64(1'700'000'000'000) << qint64(1'700'000'000'900) << false;
        QTest::newRow("set one hour ahead") << qint64(1'700'000'000'000) << qint64(1'700'003'600'000) << true;
        QTest::newRow("set a day back") << qint64(1'700'000'000'000) << qint64(1'699'913'600'000) << true;
        // The smallest shift that must count: the offset falls by 3,000 ms.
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

    // The station's time server reaches timesyncd's configuration, and nothing but a host name does.
    void timeService_setsTheStationsNtpServer()
    {
        TestHome home;
        FakeRunner runner;
        // systemctl has to be found too, because timesyncd is restarted to take up the new file.
        runner.installed << "systemctl";
        const QString folder = home.file("timesyncd.conf.d");
        LinuxTimeService time(runner, folder);
        QCOMPARE(time.syncWithNtpServer("tr.pool.ntp.org"), ServiceResult::Done);
        QFile conf(folder + "/tovrelt.conf");
        QVERIFY(conf.open(QIODevice::ReadOnly));
        QVERIFY(conf.readAll().endsWith("[Time]\nNTP=tr.pool.ntp.org\n"));
        conf.close();
        // The order is part of the check: the restart with the new server comes first, then time
        // sync is switched on.
        QCOMPARE(runner.calls.at(0), QStringList({"/usr/bin/systemctl", "try-restart", "systemd-timesyncd"}));
        QCOMPARE(runner.calls.at(1), QStringList({"/usr/bin/timedatectl", "set-ntp", "true"}));

        runner.calls.clear();
        // An empty name, a blank, a line break that would start a second setting, a leading dash
        // and a semicolon: each gives Failed, and no program may run.
        for (const char *bad : {"", "a b", "x\nFallbackNTP=evil", "-host", "host;id"})
            QCOMPARE(time.syncWithNtpServer(bad), ServiceResult::Failed);
        QVERIFY(runner.calls.isEmpty());

        // Without the right to write the configuration the server stays the system's own.
        LinuxTimeService locked(runner, home.file("file-not-folder"));
        // Opening for writing creates a plain file where the folder should be, so no configuration
        // can be written below it. The result is Failed, yet time sync is still switched on.
        QVERIFY(QFile(home.file("file-not-folder")).open(QIODevice::WriteOnly));
        QCOMPARE(locked.syncWithNtpServer("pool.ntp.org"), ServiceResult::Failed);
        QCOMPARE(runner.calls.last(), QStringList({"/usr/bin/timedatectl", "set-ntp", "true"}));
    }

    void printerIndexByName_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<int>("index");
        // Case is ignored and a part of the name is enough: zebra is found in Kantar_ZEBRA_GK420
        // at index 1.
        QTest::newRow("other case part") << "zebra" << 1;
        // Indexes 0 and 2 both contain HP; the lower one is returned.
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

    void runCommandInFolder_runsArgumentsInTheFolder_refusesAnEmptyCommand()
    {
        TestHome home;
        QtProcessRunner runner;
        QStringList notes;
        const auto note = [&notes](const QString &message) { notes << message; };
        QCOMPARE(RunCommandInFolder(runner, "pwd", {}, home.path(), note).trimmed(),
                 QDir(home.path()).canonicalPath());
        // The && reaches printf as plain text, because no shell reads the arguments.
        QCOMPARE(RunCommandInFolder(runner, runner.findProgram("printf"), {"%s", "a && echo b"}, home.path(),
                                    note),
                 QString("a && echo b"));
        // A missing program gives an empty text without a note; the note is kept for the blank
        // command below.
        QVERIFY(RunCommandInFolder(runner, home.file("missing"), {}, home.path(), note).isEmpty());
        QVERIFY(notes.isEmpty());
        QVERIFY(RunCommandInFolder(runner, "   ", {"x"}, home.path(), note).isEmpty());
        QCOMPARE(notes, QStringList{"BOŞ BIRAKMA"});
    }

    void openNetworkConnections_startsTheConfiguredOrDefaultProgram()
    {
        FakeRunner runner;
        QCOMPARE(OpenNetworkConnections(runner), ExternalTool::Result::NotPresent);
        runner.installed << DefaultNetworkSettingsProgram << "nmtui-connect";
        QCOMPARE(OpenNetworkConnections(runner), ExternalTool::Result::Started);
        QCOMPARE(runner.calls.last(), QStringList{QString("/usr/bin/") + DefaultNetworkSettingsProgram});
        // Blanks around the configured name are dropped before the lookup. The fake compares whole
        // names, so an untrimmed one would give NotPresent.
        QCOMPARE(OpenNetworkConnections(runner, " nmtui-connect "), ExternalTool::Result::Started);
        QCOMPARE(runner.calls.last(), QStringList{"/usr/bin/nmtui-connect"});
    }

    void systemInfo_givesUsableTexts()
    {
        LinuxSystemInfo info;
        const QStringList ips = info.localIpList();
        QVERIFY(!ips.isEmpty());
        // Either an address or the text "No IP found" is accepted, so the test also passes on a
        // machine without a network.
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

#include "httpsdownloader.h"
#include "inifile.h"
#include "localhttpsserver.h"
#include "pictureoftheday.h"
#include "processrunner.h"
#include "testhome.h"
#include "updaterlauncher.h"
#include "versioncheck.h"
#include "versionnumber.h"

#include <QApplication>
#include <QFile>
#include <QtTest>

namespace {

// Records the programs that would be started.
class RecordingRunner final : public ProcessRunner
{
public:
    ProcessOutput run(const QString &, const QStringList &, const QString &, int) override { return {}; }
    bool startDetached(const QString &program, const QStringList &arguments, const QString &) override
    {
        started.append(program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
        return true;
    }
    QString findProgram(const QString &program) const override { return program; }
    QStringList started;
};

const QByteArray kUpdater = "#!/bin/sh\necho updater\n";

} // namespace

class TestVersionCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void versionOrder_data();
    void versionOrder();
    void outcomes_data();
    void outcomes();
    void failedDownloadKeepsOldVersionFile();
    void plainHttpAndUntrustedServerAreRefused();
    void pictureOfTheDay();

private:
    UpdateServerConfig config() const { return {m_server.baseAddress(), {m_server.certificate()}, 10000}; }
    LocalHttpsServer m_server;
};

void TestVersionCheck::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorString()));
}

void TestVersionCheck::versionOrder_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order"); // sign of compare(a, b); 2 = a unreadable
    QTest::newRow("10 after 9") << "1.0.10"
                                << "1.0.9" << 1;
    QTest::newRow("1.0.2.10 after 1.0.2.9") << "1.0.2.10"
                                            << "1.0.2.9" << 1;
    QTest::newRow("1.0.3 after 1.0.2.9") << "1.0.3"
                                         << "1.0.2.9" << 1;
    QTest::newRow("missing parts are 0") << "1.0"
                                         << "1.0.0.0" << 0;
    QTest::newRow("older") << "2.9.99"
                           << "3.0.0.0" << -1;
    QTest::newRow("blanks around") << " 3.0.0.1 \r"
                                   << "3.0.0.0" << 1;
    QTest::newRow("empty is 0.0.0.0") << ""
                                      << "0.0.0.0" << 0;
    QTest::newRow("letters") << "1.0.a"
                             << "1.0" << 2;
    QTest::newRow("empty part") << "1..2"
                                << "1.2" << 2;
    QTest::newRow("html page") << "<html>"
                               << "1.0" << 2;
}

void TestVersionCheck::versionOrder()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    const auto va = VersionNumber::parse(a);
    const auto vb = VersionNumber::parse(b);
    QVERIFY(vb);
    if (order == 2) {
        QVERIFY(!va);
        return;
    }
    QVERIFY(va);
    const int c = va->compare(*vb);
    QCOMPARE((c > 0) - (c < 0), order);
    QCOMPARE(vb->compare(*va), -c);
}

void TestVersionCheck::outcomes_data()
{
    QTest::addColumn<int>("versionReply"); // HTTP status; 0 = cut short
    QTest::addColumn<QByteArray>("versionFile");
    QTest::addColumn<QByteArray>("digestFile"); // empty: none on the server
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("updater"); // -1: not run
    QTest::addColumn<bool>("handOver");

    const QByteArray good = UpdaterLauncher::sha256Hex(kUpdater) + "  update.exe\n";
    const QByteArray wrong = UpdaterLauncher::sha256Hex("something else") + "\n";
    QTest::newRow("newer") << 200 << QByteArray("3.0.0.10\r\n1-\r\n") << good << int(VersionStatus::Newer)
                           << int(UpdaterStatus::Started) << true;
    QTest::newRow("same") << 200 << QByteArray("3.0.0.0\n") << good << int(VersionStatus::Current) << -1
                          << false;
    QTest::newRow("older") << 200 << QByteArray("2.9.9.99\n") << good << int(VersionStatus::Older) << -1
                           << true;
    QTest::newRow("missing") << 404 << QByteArray() << good << int(VersionStatus::DownloadFailed) << -1
                             << false;
    QTest::newRow("partial") << 0 << QByteArray("3.0.0.10\n") + QByteArray(2000, 'x') << good
                             << int(VersionStatus::DownloadFailed) << -1 << false;
    QTest::newRow("broken") << 200 << QByteArray("<html>gone</html>\n") << good
                            << int(VersionStatus::Unreadable) << -1 << false;
    QTest::newRow("wrong digest") << 200 << QByteArray("3.1\n") << wrong << int(VersionStatus::Newer)
                                  << int(UpdaterStatus::DigestMismatch) << true;
    QTest::newRow("no digest") << 200 << QByteArray("3.1\n") << QByteArray() << int(VersionStatus::Newer)
                               << int(UpdaterStatus::DigestUnavailable) << true;
}

void TestVersionCheck::outcomes()
{
    QFETCH(int, versionReply);
    QFETCH(QByteArray, versionFile);
    QFETCH(QByteArray, digestFile);
    QFETCH(int, status);
    QFETCH(int, updater);
    QFETCH(bool, handOver);

    TestHome home;
    m_server.clear();
    m_server.set(QStringLiteral("register/tovrelt3.tov"),
                 {versionReply == 0 ? 200 : versionReply, versionFile, versionReply == 0});
    m_server.set(QStringLiteral("register/update.exe"), {200, kUpdater, false});
    if (!digestFile.isEmpty())
        m_server.set(QStringLiteral("register/update.exe.sha256"), {200, digestFile, false});

    HttpsDownloader server(config());
    VersionCheck check(server, home.path(), QStringLiteral("Tovrelt3"), QStringLiteral("3.0.0.0"),
                       QStringLiteral("EN"));
    int progress = 0;
    const VersionCheckResult result = check.run([&](int step) { progress += step; });
    QCOMPARE(int(result.status), status);
    QVERIFY(progress <= 60);
    if (result.status == VersionStatus::DownloadFailed || result.status == VersionStatus::Unreadable)
        QVERIFY(!result.message.isEmpty());
    QCOMPARE(QFile::exists(home.file(QStringLiteral("tovrelt3.tov"))),
             result.status != VersionStatus::DownloadFailed);
    QCOMPARE(QFile::exists(check.handOverFilePath()), handOver);
    if (handOver) {
        const IniFile ini(check.handOverFilePath());
        QCOMPARE(ini.readString(QStringLiteral("Updata"), QStringLiteral("Ver"), {}),
                 QStringLiteral("3.0.0.0"));
        QCOMPARE(ini.readString(QStringLiteral("Updata"), QStringLiteral("Prog"), {}),
                 QStringLiteral("Tovrelt3"));
        QCOMPARE(ini.readString(QStringLiteral("Updata"), QStringLiteral("Name"), {}),
                 QStringLiteral("Tovrelt3"));
        QCOMPARE(ini.readString(QStringLiteral("Firma"), QStringLiteral("DIL"), {}),
                 QStringLiteral("English"));
    }
    if (updater < 0)
        return;

    RecordingRunner runner;
    const QString updaterPath = home.file(QStringLiteral("Update"));
    const UpdaterResult launched = UpdaterLauncher(server, runner, updaterPath).run();
    QCOMPARE(int(launched.status), updater);
    if (launched.status == UpdaterStatus::Started) {
        QCOMPARE(runner.started, QStringList{updaterPath + QStringLiteral(" SHOWSETTINGS")});
        QCOMPARE(home.read(QStringLiteral("Update")), kUpdater);
        // A verified updater that is already there is started without a new download.
        m_server.set(QStringLiteral("register/update.exe"), {200, "changed", false});
        QCOMPARE(UpdaterLauncher(server, runner, updaterPath).run().status, UpdaterStatus::Started);
        QCOMPARE(home.read(QStringLiteral("Update")), kUpdater);
    } else {
        QVERIFY(runner.started.isEmpty());
        QVERIFY(!QFile::exists(updaterPath));
        QVERIFY(!launched.message.isEmpty());
    }
    // Without a configured updater the station's package tools install the update.
    const UpdaterResult none = UpdaterLauncher(server, runner, QString()).run();
    QCOMPARE(none.status, UpdaterStatus::NotConfigured);
    QVERIFY(none.message.contains(QStringLiteral("paket")));
}

void TestVersionCheck::failedDownloadKeepsOldVersionFile()
{
    TestHome home;
    home.write(QStringLiteral("tovrelt3.tov"), "3.0.0.5\n");
    m_server.clear();
    m_server.set(QStringLiteral("register/tovrelt3.tov"),
                 {200, QByteArray("3.0.0.9\n") + QByteArray(4000, 'z'), true});
    HttpsDownloader server(config());
    VersionCheck check(server, home.path(), QStringLiteral("Tovrelt3"), QStringLiteral("3.0.0.0"),
                       QStringLiteral("TR"));
    QCOMPARE(check.run().status, VersionStatus::DownloadFailed);
    QCOMPARE(home.read(QStringLiteral("tovrelt3.tov")), QByteArray("3.0.0.5\n"));

    m_server.set(QStringLiteral("register/tovrelt3.tov"), {200, "3.0.0.9\n", false});
    QCOMPARE(check.run().status, VersionStatus::Newer);
    QCOMPARE(home.read(QStringLiteral("tovrelt3.tov")), QByteArray("3.0.0.9\n"));
    QCOMPARE(IniFile(check.handOverFilePath()).readString(QStringLiteral("Firma"), QStringLiteral("DIL"), {}),
             QStringLiteral("TURK"));
}

void TestVersionCheck::plainHttpAndUntrustedServerAreRefused()
{
    m_server.clear();
    m_server.set(QStringLiteral("register/tovrelt3.tov"), {200, "9.9\n", false});
    QString plain = m_server.baseAddress();
    plain.replace(QStringLiteral("https:"), QStringLiteral("http:"));
    HttpsDownloader http({plain, {}, 5000});
    const DownloadResult viaHttp = http.get(QStringLiteral("register/tovrelt3.tov"));
    QVERIFY(!viaHttp.ok);
    QVERIFY(viaHttp.error.contains(QStringLiteral("HTTPS")));

    // The test's certificate is trusted only when the program is told so.
    HttpsDownloader untrusted({m_server.baseAddress(), {}, 5000});
    QVERIFY(!untrusted.get(QStringLiteral("register/tovrelt3.tov")).ok);
    HttpsDownloader trusted(config());
    QCOMPARE(trusted.get(QStringLiteral("register/tovrelt3.tov")).data, QByteArray("9.9\n"));
}

void TestVersionCheck::pictureOfTheDay()
{
    TestHome home;
    QDir(home.path()).mkpath(QStringLiteral("Temp"));
    QDir(home.path()).mkpath(QStringLiteral("Dat"));
    const IniFile ini(home.file(QStringLiteral("Tovrelt3.ini")));
    HttpsDownloader server(config());
    PictureOfTheDay picture(&server, ini, home.path());
    const QDate day(2024, 3, 7);
    m_server.clear();

    // Nothing on the server and nothing kept: no picture, and the day is tried again later.
    QCOMPARE(picture.refresh(day, true), QString());
    QCOMPARE(ini.readString(QStringLiteral("Prog"), QStringLiteral("GunResim"), QStringLiteral("D")),
             QStringLiteral("D"));

    m_server.set(QStringLiteral("resim/0307.jx"), {200, "picture of 7 March", false});
    QCOMPARE(picture.refresh(day, true), picture.picturePath());
    QCOMPARE(home.read(QStringLiteral("Temp/x.jpg")), QByteArray("picture of 7 March"));
    QCOMPARE(ini.readString(QStringLiteral("Prog"), QStringLiteral("GunResim"), {}), QStringLiteral("0307"));
    QVERIFY(!QFile::exists(picture.passingPath()));

    // Once a day: the same day asks the server no more.
    const qsizetype asked = m_server.requested().size();
    QCOMPARE(picture.refresh(day, true), picture.picturePath());
    QCOMPARE(m_server.requested().size(), asked);

    // Offline, or a broken download, on the next day keeps the last picture.
    QCOMPARE(picture.refresh(day.addDays(1), false), picture.picturePath());
    m_server.set(QStringLiteral("resim/0308.jx"), {200, "half of a picture", true});
    QCOMPARE(picture.refresh(day.addDays(1), true), picture.picturePath());
    QCOMPARE(home.read(QStringLiteral("Temp/x.jpg")), QByteArray("picture of 7 March"));
    QCOMPARE(ini.readString(QStringLiteral("Prog"), QStringLiteral("GunResim"), {}), QStringLiteral("0307"));
}

TOVRELT_TEST_MAIN(TestVersionCheck)
#include "test_versioncheck.moc"

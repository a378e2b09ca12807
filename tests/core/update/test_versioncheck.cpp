/*
 * Tests the update functions against a local HTTPS server: ordering version numbers, the version
 * check with its hand-over file, fetching the updater and checking its signature, size limits,
 * error texts and the picture of the day. initTestCase() starts the one server and makes the
 * signing keys that the later tests share. A test that downloads clears the reply table and sets
 * its own replies, while the list of requested paths keeps growing and is therefore compared from
 * a remembered position. Files go to a TestHome made for the test, and a RecordingRunner notes
 * program starts without performing them.
 */
#include "errorlog.h"
#include "httpsdownloader.h"
#include "inifile.h"
#include "localhttpsserver.h"
#include "pictureoftheday.h"
#include "processrunner.h"
#include "solidjpeg.h"
#include "testhome.h"
#include "updaterlauncher.h"
#include "versioncheck.h"
#include "versionnumber.h"

#include <QApplication>
#include <QFile>
#include <QTcpServer>
#include <QtTest>
#include <sodium.h>

namespace {

// Records the programs that would be started.
class RecordingRunner final : public ProcessRunner
{
public:
    ProcessOutput run(const QString &, const QStringList &, const QString &, int) override { return {}; }
    bool startDetached(const QString &program, const QStringList &arguments, const QString &) override
    {
        // Program and arguments are joined with blanks, so a test can compare a whole start with
        // one string.
        started.append(program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
        return true;
    }
    // Returns the name as given, so a lookup succeeds whether or not such a program is installed.
    QString findProgram(const QString &program) const override { return program; }
    QStringList started;
};

// Served as the updater and also the message that is signed; the signature holds for exactly these
// bytes.
const QByteArray kUpdater = "#!/bin/sh\necho updater\n";

} // namespace

// Lets a Reply be a column of a QtTest data table and be read back with QFETCH.
Q_DECLARE_METATYPE(LocalHttpsServer::Reply)

class TestVersionCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void versionOrder_data();
    void versionOrder();
    void outcomes_data();
    void outcomes();
    void hostileReplies_data();
    void hostileReplies();
    void oversizedRepliesChangeNothing();
    void failedDownloadKeepsOldVersionFile();
    void plainHttpAndUntrustedServerAreRefused();
    void failuresSpeakTheProgramsWords_data();
    void failuresSpeakTheProgramsWords();
    void pictureOfTheDay();

private:
    // The server's self-signed certificate is passed along, since a client would otherwise refuse
    // the connection.
    UpdateServerConfig config() const { return {m_server.baseAddress(), {m_server.certificate()}, 10000}; }
    // Returns the raw detached signature, crypto_sign_BYTES long. The length pointer is null
    // because that length is fixed.
    static QByteArray sign(const QByteArray &message, const QByteArray &secretKey)
    {
        QByteArray signature(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char *>(message.constData()),
                             static_cast<unsigned long long>(message.size()),
                             reinterpret_cast<const unsigned char *>(secretKey.constData()));
        return signature;
    }
    LocalHttpsServer m_server;
    QByteArray m_publicKey;
    QByteArray m_secretKey;
    // Makes signatures that are well formed but do not match m_publicKey, the key the launcher is
    // given.
    QByteArray m_otherSecretKey;
};

void TestVersionCheck::initTestCase()
{
    // A failure in initTestCase() makes QtTest skip the test functions, so a machine without
    // openssl reports the reason once, here.
    QVERIFY2(m_server.start(), qPrintable(m_server.errorString()));
    // Has to come before the keys are made. The result is 0 the first time and 1 if the library
    // was already initialised; only a negative value is a failure.
    QVERIFY(sodium_init() >= 0);
    // The buffers are sized first because crypto_sign_keypair() writes a fixed number of bytes
    // into them and does not see their length.
    const auto keyPair = [](QByteArray &publicKey, QByteArray &secretKey) {
        publicKey.resize(crypto_sign_PUBLICKEYBYTES);
        secretKey.resize(crypto_sign_SECRETKEYBYTES);
        crypto_sign_keypair(reinterpret_cast<unsigned char *>(publicKey.data()),
                            reinterpret_cast<unsigned char *>(secretKey.data()));
    };
    // Dropped at the end of the function: no test verifies with this key, they only need its
    // secret half to sign.
    QByteArray otherPublic;
    keyPair(m_publicKey, m_secretKey);
    keyPair(otherPublic, m_otherSecretKey);
}

void TestVersionCheck::versionOrder_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order"); // sign of compare(a, b); 2 = a unreadable
    // Parts are compared as numbers. As text, "1.0.10" would sort before "1.0.9".
    QTest::newRow("10 after 9") << "1.0.10"
                                << "1.0.9" << 1;
    QTest::newRow("1.0.2.10 after 1.0.2.9") << "1.0.2.10"
                                            << "1.0.2.9" << 1;
    // The third part decides, 3 against 2, before the fourth (0 against 9) is looked at.
    QTest::newRow("1.0.3 after 1.0.2.9") << "1.0.3"
                                         << "1.0.2.9" << 1;
    QTest::newRow("missing parts are 0") << "1.0"
                                         << "1.0.0.0" << 0;
    QTest::newRow("older") << "2.9.99"
                           << "3.0.0.0" << -1;
    // The trailing carriage return is what remains of a line from a file with Windows line ends.
    QTest::newRow("blanks around") << " 3.0.0.1 \r"
                                   << "3.0.0.0" << 1;
    // A wholly empty text can be read and counts as zero, unlike the empty part between two dots
    // further down.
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
    // The right-hand text is valid in all rows; only the left one may be unreadable.
    QVERIFY(vb);
    if (order == 2) {
        QVERIFY(!va);
        return;
    }
    QVERIFY(va);
    const int c = va->compare(*vb);
    // Reduces the result to its sign before comparing, so compare() may return other sizes: 7
    // becomes 1 and -3 becomes -1.
    QCOMPARE((c > 0) - (c < 0), order);
    // Swapping the sides must give the exact opposite, which also makes equal versions give 0 both
    // ways.
    QCOMPARE(vb->compare(*va), -c);
}

void TestVersionCheck::outcomes_data()
{
    QTest::addColumn<int>("versionReply"); // HTTP status; 0 = cut short
    QTest::addColumn<QByteArray>("versionFile");
    QTest::addColumn<QByteArray>("signatureFile"); // empty: none on the server
    QTest::addColumn<QString>("key");              // the settings' public key
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("updater"); // -1: not run
    QTest::addColumn<bool>("handOver");

    const QByteArray good = sign(kUpdater, m_secretKey);
    // The key is tried in two spellings, hex and base64, because the settings hold it as text.
    const QString key = QString::fromLatin1(m_publicKey.toHex());
    const QString key64 = QString::fromLatin1(m_publicKey.toBase64());
    // The fourth part makes it newer, 10 against the running 0; the Windows line ends and the
    // second line must not disturb the reading.
    QTest::newRow("newer") << 200 << QByteArray("3.0.0.10\r\n1-\r\n") << good << key
                           << int(VersionStatus::Newer) << int(UpdaterStatus::Started) << true;
    // The signature file may be base64 text with a line end instead of raw bytes.
    QTest::newRow("newer, base64 key and signature")
        << 200 << QByteArray("3.1\n") << good.toBase64() + "\n"
        << key64 << int(VersionStatus::Newer) << int(UpdaterStatus::Started) << true;
    QTest::newRow("same") << 200 << QByteArray("3.0.0.0\n") << good << key << int(VersionStatus::Current)
                          << -1 << false;
    // An older version on the server still writes the hand-over file, while an equal one does not.
    QTest::newRow("older") << 200 << QByteArray("2.9.9.99\n") << good << key << int(VersionStatus::Older)
                           << -1 << true;
    QTest::newRow("missing") << 404 << QByteArray() << good << key << int(VersionStatus::DownloadFailed) << -1
                             << false;
    // The body is 2009 bytes and 1004 of them arrive. The version line is complete in that half,
    // yet the reply must count as failed because it is shorter than announced.
    QTest::newRow("partial") << 0 << QByteArray("3.0.0.10\n") + QByteArray(2000, 'x') << good << key
                             << int(VersionStatus::DownloadFailed) << -1 << false;
    // The download itself succeeds here, so the page is kept as the version file although no
    // version can be read from it.
    QTest::newRow("broken") << 200 << QByteArray("<html>gone</html>\n") << good << key
                            << int(VersionStatus::Unreadable) << -1 << false;
    QTest::newRow("signed by another key")
        << 200 << QByteArray("3.1\n") << sign(kUpdater, m_otherSecretKey) << key << int(VersionStatus::Newer)
        << int(UpdaterStatus::SignatureMismatch) << true;
    // The right key, but over other bytes: a valid signature must not be accepted for a different
    // program.
    QTest::newRow("signature of another program")
        << 200 << QByteArray("3.1\n") << sign("#!/bin/sh\nrm -rf ~\n", m_secretKey) << key
        << int(VersionStatus::Newer) << int(UpdaterStatus::SignatureMismatch) << true;
    QTest::newRow("no signature") << 200 << QByteArray("3.1\n") << QByteArray() << key
                                  << int(VersionStatus::Newer) << int(UpdaterStatus::SignatureUnavailable)
                                  << true;
    // A raw signature has 64 bytes. One of 63 is reported as not available, and not as a mismatch.
    QTest::newRow("garbled signature")
        << 200 << QByteArray("3.1\n") << QByteArray(63, 'x') << key << int(VersionStatus::Newer)
        << int(UpdaterStatus::SignatureUnavailable) << true;
    QTest::newRow("no key") << 200 << QByteArray("3.1\n") << good << QString() << int(VersionStatus::Newer)
                            << int(UpdaterStatus::NoKey) << true;
    // 62 hex digits give 31 bytes, one short of a public key, and this is treated like having no
    // key at all.
    QTest::newRow("malformed key") << 200 << QByteArray("3.1\n") << good << key.left(62)
                                   << int(VersionStatus::Newer) << int(UpdaterStatus::NoKey) << true;
}

// Runs one row in two stages: the version check with its files on disk, then, if the row expects
// an updater result, the launcher with that row's key and signature.
void TestVersionCheck::outcomes()
{
    QFETCH(int, versionReply);
    QFETCH(QByteArray, versionFile);
    QFETCH(QByteArray, signatureFile);
    QFETCH(QString, key);
    QFETCH(int, status);
    QFETCH(int, updater);
    QFETCH(bool, handOver);

    TestHome home;
    m_server.clear();
    // A row with reply 0 is sent as status 200 with the cut-short flag, so the failure lies in the
    // missing bytes and not in the status.
    m_server.set(QStringLiteral("register/tovrelt3.tov"),
                 {versionReply == 0 ? 200 : versionReply, versionFile, versionReply == 0});
    m_server.set(QStringLiteral("register/update.exe"), {200, kUpdater, false});
    // Left out of the table when empty, so the server answers 404 for it.
    if (!signatureFile.isEmpty())
        m_server.set(QStringLiteral("register/update.exe.sig"), {200, signatureFile, false});

    HttpsDownloader server(config());
    VersionCheck check(server, home.path(), QStringLiteral("Tovrelt3"), QStringLiteral("3.0.0.0"),
                       QStringLiteral("EN"));
    int progress = 0;
    // The callback receives amounts to add and not positions; together they must not pass 60.
    const VersionCheckResult result = check.run([&](int step) { progress += step; });
    QCOMPARE(int(result.status), status);
    QVERIFY(progress <= 60);
    if (result.status == VersionStatus::DownloadFailed || result.status == VersionStatus::Unreadable)
        QVERIFY(!result.message.isEmpty());
    // The version file is present after any completed download, readable or not; it is absent only
    // when the download failed, as the home starts empty.
    QCOMPARE(QFile::exists(home.file(QStringLiteral("tovrelt3.tov"))),
             result.status != VersionStatus::DownloadFailed);
    QCOMPARE(QFile::exists(check.handOverFilePath()), handOver);
    if (handOver) {
        const IniFile ini(check.handOverFilePath());
        // Ver holds the version that is running, not the one found on the server.
        QCOMPARE(ini.readString(QStringLiteral("Updata"), QStringLiteral("Ver"), {}),
                 QStringLiteral("3.0.0.0"));
        QCOMPARE(ini.readString(QStringLiteral("Updata"), QStringLiteral("Prog"), {}),
                 QStringLiteral("Tovrelt3"));
        QCOMPARE(ini.readString(QStringLiteral("Updata"), QStringLiteral("Name"), {}),
                 QStringLiteral("Tovrelt3"));
        // The language code EN given to VersionCheck is written out as English in the file.
        QCOMPARE(ini.readString(QStringLiteral("Firma"), QStringLiteral("DIL"), {}),
                 QStringLiteral("English"));
    }
    if (updater < 0)
        return;

    RecordingRunner runner;
    const QString updaterPath = home.file(QStringLiteral("Update"));
    // Remembers how many requests came before the launcher, to show below that it made none.
    const qsizetype asked = m_server.requested().size();
    const UpdaterResult launched = UpdaterLauncher(server, runner, updaterPath, key).run();
    QCOMPARE(int(launched.status), updater);
    if (launched.status == UpdaterStatus::Started) {
        QCOMPARE(runner.started, QStringList{updaterPath + QStringLiteral(" SHOWSETTINGS")});
        QCOMPARE(home.read(QStringLiteral("Update")), kUpdater);
        // The owner alone may read, write and execute the file; without the execute right it could
        // not be started.
        QCOMPARE(TestHome::mode(updaterPath), 0700);
        // A signed updater that is already there is started without a new download.
        m_server.set(QStringLiteral("register/update.exe"), {200, "changed", false});
        // The server now offers bytes that the signature does not cover, so both the success and
        // the unchanged file show that the copy on disk was used.
        QCOMPARE(UpdaterLauncher(server, runner, updaterPath, key).run().status, UpdaterStatus::Started);
        QCOMPARE(home.read(QStringLiteral("Update")), kUpdater);
        // An updater changed on disk is not started; the server's signed one takes its place.
        m_server.set(QStringLiteral("register/update.exe"), {200, kUpdater, false});
        // These bytes do not match the signature, so this run has to fetch the updater again
        // before it starts it.
        home.write(QStringLiteral("Update"), "#!/bin/sh\necho changed\n");
        QCOMPARE(UpdaterLauncher(server, runner, updaterPath, key).run().status, UpdaterStatus::Started);
        QCOMPARE(home.read(QStringLiteral("Update")), kUpdater);
    } else {
        // Whatever the reason, a refused updater leaves no start, no file at its path and a
        // message for the user.
        QVERIFY(runner.started.isEmpty());
        QVERIFY(!QFile::exists(updaterPath));
        QVERIFY(!launched.message.isEmpty());
    }
    if (launched.status == UpdaterStatus::NoKey) {
        // Without a key the command says why, and nothing is fetched for the updater.
        QVERIFY(launched.message.contains(QStringLiteral("GuncelleyiciAnahtar")));
        QCOMPARE(m_server.requested().size(), asked);
    }
    // Without a configured updater the station's package tools install the update.
    const UpdaterResult none = UpdaterLauncher(server, runner, QString(), key).run();
    // The empty path settles the result even in rows whose key and signature are good.
    QCOMPARE(none.status, UpdaterStatus::NotConfigured);
    QVERIFY(none.message.contains(QStringLiteral("paket")));
}

// Replies that try to make the program take more than a file of its kind can be: refused as soon
// as the size shows, whether announced or not, and nothing is kept of them.
void TestVersionCheck::hostileReplies_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<LocalHttpsServer::Reply>("reply");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QByteArray>("taken"); // empty: refused as too large

    // That is 314,572,800 bytes, above the limits of the rows that use it.
    const qint64 big = 300LL * 1024 * 1024;
    using R = LocalHttpsServer::Reply;
    // The Reply values are status, body, cutShort, announce and stream. With -1 no length is
    // announced, so the size can show only while the bytes come in.
    QTest::newRow("version file without length, endless")
        << "register/tovrelt3.tov" << R{200, "3.0.0.9\n", false, -1, big} << DownloadLimits::VersionFile
        << QByteArray();
    // Only 8 bytes really follow, so it is the announced length that must lead to the refusal.
    QTest::newRow("version file announcing 300 MB")
        << "register/tovrelt3.tov" << R{200, "3.0.0.9\n", false, big, 0} << DownloadLimits::VersionFile
        << QByteArray();
    QTest::newRow("version file one byte over")
        << "register/tovrelt3.tov" << R{200, QByteArray(DownloadLimits::VersionFile + 1, '1'), false, -2, 0}
        << DownloadLimits::VersionFile << QByteArray();
    // The limit itself is still allowed; the row before has one byte more and is refused.
    QTest::newRow("version file at the limit")
        << "register/tovrelt3.tov" << R{200, QByteArray(DownloadLimits::VersionFile, '1'), false, -2, 0}
        << DownloadLimits::VersionFile << QByteArray(DownloadLimits::VersionFile, '1');
    QTest::newRow("length smaller than what follows")
        << "register/tovrelt3.tov" << R{200, "3.0.0.9\n", false, 8, 4 * DownloadLimits::VersionFile}
        << DownloadLimits::VersionFile << QByteArray("3.0.0.9\n");
    QTest::newRow("picture without length, endless") << "resim/0307.jx" << R{200, "JFIF", false, -1, big}
                                                     << DownloadLimits::PictureOfTheDay << QByteArray();
    QTest::newRow("updater announcing 300 MB") << "register/update.exe" << R{200, kUpdater, false, big, 0}
                                               << DownloadLimits::Updater << QByteArray();
    // The body is empty, so all bytes come from the stream.
    QTest::newRow("signature without length, endless")
        << "register/update.exe.sig" << R{200, "", false, -1, big} << DownloadLimits::Signature
        << QByteArray();
}

void TestVersionCheck::hostileReplies()
{
    QFETCH(QString, path);
    QFETCH(LocalHttpsServer::Reply, reply);
    QFETCH(qint64, limit);
    QFETCH(QByteArray, taken);

    m_server.clear();
    m_server.set(path, reply);
    HttpsDownloader server(config());
    // Each row is fetched twice, into memory here and into a file below, and both ways must keep
    // the same limit.
    const DownloadResult inMemory = server.get(path, limit);
    QCOMPARE(inMemory.ok, !taken.isEmpty());
    // After a refusal taken is empty, so the bytes that had already arrived must not be handed out
    // either.
    QCOMPARE(inMemory.data, taken);
    QCOMPARE(inMemory.tooLarge, taken.isEmpty());
    // The message has to name the limit in plain digits.
    if (taken.isEmpty())
        QVERIFY2(inMemory.error.contains(QString::number(limit)), qPrintable(inMemory.error));
    // The server was stopped long before it could send it all.
    QVERIFY(m_server.streamed() < 64 * 1024 * 1024);

    TestHome home;
    // A file is already there, so the test can tell a replaced file from one left alone.
    home.write(QStringLiteral("kept"), "the file that was there");
    const DownloadResult toFile = server.getToFile(path, home.file(QStringLiteral("kept")), limit);
    QCOMPARE(toFile.ok, !taken.isEmpty());
    QCOMPARE(home.read(QStringLiteral("kept")),
             taken.isEmpty() ? QByteArray("the file that was there") : taken);
    // No second file may remain, such as a partly written download next to the target.
    QCOMPARE(QDir(home.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept")});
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
    // The same object is run again, so a failed check must not prevent a later one from
    // succeeding.
    QCOMPARE(check.run().status, VersionStatus::Newer);
    QCOMPARE(home.read(QStringLiteral("tovrelt3.tov")), QByteArray("3.0.0.9\n"));
    // The code TR is written as TURK.
    QCOMPARE(IniFile(check.handOverFilePath()).readString(QStringLiteral("Firma"), QStringLiteral("DIL"), {}),
             QStringLiteral("TURK"));
}

// A 300 MB reply is neither kept as the version file nor taken for a newer version, and an
// oversized picture leaves the last one shown.
void TestVersionCheck::oversizedRepliesChangeNothing()
{
    TestHome home;
    QDir(home.path()).mkpath(QStringLiteral("Temp"));
    QDir(home.path()).mkpath(QStringLiteral("Dat"));
    home.write(QStringLiteral("tovrelt3.tov"), "3.0.0.5\n");
    home.write(QStringLiteral("Temp/x.jpg"), "yesterday");
    m_server.clear();
    // The reply begins with a version that would count as newer, so the failed status shows that
    // the size is judged before the content is used.
    m_server.set(QStringLiteral("register/tovrelt3.tov"), {200, "9.9.9.9\n", false, -1, 300LL * 1024 * 1024});
    m_server.set(QStringLiteral("resim/0307.jx"), {200, "JFIF", false, -1, 300LL * 1024 * 1024});
    HttpsDownloader server(config());
    VersionCheck check(server, home.path(), QStringLiteral("Tovrelt3"), QStringLiteral("3.0.0.0"),
                       QStringLiteral("TR"));
    const VersionCheckResult result = check.run();
    QCOMPARE(result.status, VersionStatus::DownloadFailed);
    QVERIFY(!result.message.isEmpty());
    QCOMPARE(home.read(QStringLiteral("tovrelt3.tov")), QByteArray("3.0.0.5\n"));
    QVERIFY(!QFile::exists(check.handOverFilePath()));

    const IniFile ini(home.file(QStringLiteral("Tovrelt3.ini")));
    PictureOfTheDay picture(&server, ini, home.path());
    // The date gives the file name as month and day, 0307. A path comes back despite the refusal
    // because an earlier picture exists.
    QCOMPARE(picture.refresh(QDate(2024, 3, 7), true), picture.picturePath());
    QCOMPARE(home.read(QStringLiteral("Temp/x.jpg")), QByteArray("yesterday"));
    // Reading the default back means that no day was recorded, so the picture can be tried again.
    QCOMPARE(ini.readString(QStringLiteral("Prog"), QStringLiteral("GunResim"), QStringLiteral("D")),
             QStringLiteral("D"));

    // An updater over its size cap is refused once: another attempt would bring the same file.
    m_server.set(QStringLiteral("register/update.exe.sig"), {200, sign(kUpdater, m_secretKey), false});
    m_server.set(QStringLiteral("register/update.exe"), {200, kUpdater, false, 300LL * 1024 * 1024, 0});
    RecordingRunner runner;
    const qsizetype asked = m_server.requested().size();
    const UpdaterResult launched = UpdaterLauncher(server, runner, home.file(QStringLiteral("Update")),
                                                   QString::fromLatin1(m_publicKey.toHex()))
                                       .run();
    QCOMPARE(launched.status, UpdaterStatus::DownloadFailed);
    QVERIFY(runner.started.isEmpty());
    // Counts only the requests made after the remembered position, and exactly one may be for the
    // updater.
    QCOMPARE(m_server.requested().mid(asked).count(QStringLiteral("register/update.exe")), 1);
}

void TestVersionCheck::plainHttpAndUntrustedServerAreRefused()
{
    m_server.clear();
    m_server.set(QStringLiteral("register/tovrelt3.tov"), {200, "9.9\n", false});
    QString plain = m_server.baseAddress();
    // Same host, port and path, with only the scheme changed. The error has to name HTTPS, so that
    // a plain connection failure cannot pass for the refusal.
    plain.replace(QStringLiteral("https:"), QStringLiteral("http:"));
    HttpsDownloader http({plain, {}, 5000});
    const DownloadResult viaHttp =
        http.get(QStringLiteral("register/tovrelt3.tov"), DownloadLimits::VersionFile);
    QVERIFY(!viaHttp.ok);
    QVERIFY(viaHttp.error.contains(QStringLiteral("HTTPS")));

    // The test's certificate is trusted only when the program is told so.
    HttpsDownloader untrusted({m_server.baseAddress(), {}, 5000});
    QVERIFY(!untrusted.get(QStringLiteral("register/tovrelt3.tov"), DownloadLimits::VersionFile).ok);
    // The same request with the certificate succeeds, which shows that the failure before it came
    // from the missing certificate and not from the reply.
    HttpsDownloader trusted(config());
    QCOMPARE(trusted.get(QStringLiteral("register/tovrelt3.tov"), DownloadLimits::VersionFile).data,
             QByteArray("9.9\n"));
}

// A download that fails says why in the program's words, never with the network layer's English
// texts inside a Turkish message.
void TestVersionCheck::failuresSpeakTheProgramsWords_data()
{
    // The first column selects how the download is made to fail, the second is how the message
    // must begin.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("says");
    QTest::newRow("connection closed half way") << "cut"
                                                << "Sunucu bağlantıyı erken kapattı";
    QTest::newRow("file not on the server") << "missing"
                                            << "Sunucu cevabı 404";
    QTest::newRow("nobody listening") << "refused"
                                      << "Sunucu bağlantıyı kabul etmedi";
}

void TestVersionCheck::failuresSpeakTheProgramsWords()
{
    QFETCH(QString, how);
    QFETCH(QString, says);
    m_server.clear();
    // Half of the 4000 bytes are sent. This reply serves the "cut" row; "missing" asks for another
    // path and "refused" for another port.
    m_server.set(QStringLiteral("register/tovrelt3.tov"), {200, QByteArray(4000, '9'), true});
    UpdateServerConfig where = config();
    if (how == QLatin1String("refused")) {
        // Listening yields a free port number, and the end of the block closes it again, so
        // nothing answers there when get() runs.
        QTcpServer closed; // a port that was just free and is free again
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        where.baseAddress = QStringLiteral("https://127.0.0.1:%1/").arg(closed.serverPort());
    }
    HttpsDownloader server(where);
    const DownloadResult result =
        server.get(how == QLatin1String("missing") ? QStringLiteral("register/none.tov")
                                                   : QStringLiteral("register/tovrelt3.tov"),
                   DownloadLimits::VersionFile);
    QVERIFY(!result.ok);
    // Only the beginning is compared, so details may follow the message.
    QVERIFY2(result.error.startsWith(says), qPrintable(result.error));
    // The search distinguishes capitals, which is why Connection is listed in both spellings.
    for (const char *english : {"Connection", "connection", "closed", "refused", "Error", "server replied"})
        QVERIFY2(!result.error.contains(QLatin1String(english)), qPrintable(result.error));
}

// The steps build on one another in one home with one PictureOfTheDay: failures first, then a good
// picture, then a day on which that picture must survive. Moving a step changes what the later
// ones start from.
void TestVersionCheck::pictureOfTheDay()
{
    TestHome home;
    QDir(home.path()).mkpath(QStringLiteral("Temp"));
    QDir(home.path()).mkpath(QStringLiteral("Dat"));
    const IniFile ini(home.file(QStringLiteral("Tovrelt3.ini")));
    HttpsDownloader server(config());
    const ErrorLog log(home.path(), QStringLiteral("Tovrelt3"));
    PictureOfTheDay picture(&server, ini, home.path(), &log);
    const QDate day(2024, 3, 7);
    // Reads the file anew at each call because every failure may add to it; a log that cannot be
    // opened gives an empty text.
    const auto logged = [&] {
        QFile file(log.currentFilePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    m_server.clear();

    // Nothing on the server and nothing kept: no picture, the day is tried again later, and the
    // failure is in the error log.
    QCOMPARE(picture.refresh(day, true), QString());
    // D is only the default passed in, so getting it back shows that the entry has not been
    // written.
    QCOMPARE(ini.readString(QStringLiteral("Prog"), QStringLiteral("GunResim"), QStringLiteral("D")),
             QStringLiteral("D"));
    QVERIFY2(logged().contains(QStringLiteral("Günün resmi alınamadı: Sunucu cevabı 404")),
             qPrintable(logged()));

    // A page served as the picture is not taken for one.
    m_server.set(QStringLiteral("resim/0307.jx"), {200, "<html>Bakımdayız</html>", false});
    // The status is 200 and the page is complete, so only its content can give it away. The file
    // under the passing path must be gone afterwards.
    QCOMPARE(picture.refresh(day, true), QString());
    QVERIFY(!QFile::exists(picture.passingPath()));
    QVERIFY2(logged().contains(QStringLiteral("bir resim değil")), qPrintable(logged()));

    // A real JPEG is needed to pass the check that refused the page; red here and blue for the
    // next day make the two files differ.
    const QByteArray march7 = solidJpeg(8, 8, qRgb(255, 0, 0));
    m_server.set(QStringLiteral("resim/0307.jx"), {200, march7, false});
    QCOMPARE(picture.refresh(day, true), picture.picturePath());
    QCOMPARE(home.read(QStringLiteral("Temp/x.jpg")), march7);
    // The month and day are stored once the picture is in place, and the repeated call below
    // relies on this to leave the server alone.
    QCOMPARE(ini.readString(QStringLiteral("Prog"), QStringLiteral("GunResim"), {}), QStringLiteral("0307"));
    QVERIFY(!QFile::exists(picture.passingPath()));

    // Once a day: the same day asks the server no more.
    const qsizetype asked = m_server.requested().size();
    QCOMPARE(picture.refresh(day, true), picture.picturePath());
    // An unchanged count shows that the path returned came from disk.
    QCOMPARE(m_server.requested().size(), asked);

    // Offline, or a broken download, on the next day keeps the last picture.
    QCOMPARE(picture.refresh(day.addDays(1), false), picture.picturePath());
    const QByteArray march8 = solidJpeg(8, 8, qRgb(0, 0, 255));
    // The last value cuts the reply short, so the file begins like a real picture but is
    // incomplete.
    m_server.set(QStringLiteral("resim/0308.jx"), {200, march8, true});
    QCOMPARE(picture.refresh(day.addDays(1), true), picture.picturePath());
    QCOMPARE(home.read(QStringLiteral("Temp/x.jpg")), march7);
    // Both the picture and the recorded day stay at 7 March, so 8 March is not marked as fetched.
    QCOMPARE(ini.readString(QStringLiteral("Prog"), QStringLiteral("GunResim"), {}), QStringLiteral("0307"));
}

TOVRELT_TEST_MAIN(TestVersionCheck)
#include "test_versioncheck.moc"

/*
 * Checks LoginService against a database table and an ini file: which password is accepted, what
 * result comes back, and when a login rewrites the stored password. Each test builds its own
 * Fixture, brings it to the state it needs, creates a LoginService on its database and ini file
 * and calls check. A successful login can change what is stored, so the order of the checks within
 * a test matters. Several tests read the stored text back to see whether it was renewed or left
 * alone.
 */
#include "freshdatabase.h"
#include "inifile.h"
#include "loginservice.h"
#include "passwordhash.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QtTest>
#include <sodium.h>

namespace {

// Members are initialised in the order they are declared, so base has to stay first: home and db
// refer into it, and ini takes its path from home.
struct Fixture
{
    FreshDatabase base;
    TestHome &home = base.home;
    Database &db = *base.db;
    IniFile ini{home.file("Tovrelt3.ini")};

    // The text goes into S as given, so the caller chooses between a hash and a plain password.
    // QVERIFY returns from this function only; after a failed insert the calling test still runs
    // on.
    void addUser(const QString &name, const QString &stored, int rank)
    {
        QVERIFY(db.exec("INSERT INTO KulData (Ad, S, P) VALUES (?, ?, ?)", {name, stored, rank}).ok());
    }
    // QVERIFY can't be used here because it returns without a value. A failed query and a missing
    // row both give a marker text that makes the caller's comparison fail.
    QString storedOf(const QString &name)
    {
        QSqlQuery q = db.query();
        if (!db.select(q, "SELECT S FROM KulData WHERE Ad = ?", {name}).ok() || !q.next())
            return QStringLiteral("<missing>");
        return q.value(0).toString();
    }
};

// A hash made at another cost than the one new hashes use, as an older version stored it.
QString hashAtOlderCost(const QString &password)
{
    char out[crypto_pwhash_STRBYTES];
    const QByteArray bytes = password.toUtf8();
    // sodium_init returns 1 when the library is already initialised, so only a negative value is a
    // failure.
    if (sodium_init() < 0 ||
        crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()), 1,
                          PasswordHash::MemLimit) != 0)
        return {};
    return QString::fromLatin1(out);
}

} // namespace

class TestLoginService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void masterPasswords_anyCase_defaultsAndHashedSetting()
    {
        Fixture f;
        LoginService login(f.db, f.ini, "1");
        QCOMPARE(login.check("qolmir").kind, LoginResult::Kind::Master);
        QCOMPARE(login.check("qolmir").rank, quint8(3));
        QCOMPARE(login.check("BiDuX").masterIndex, 2);

        // The checks above ran on the built-in defaults; from here the ini setting is what is
        // looked at.
        LoginService::ensureMasterPasswords(f.ini);
        const QString stored = f.ini.readString("Kontrol", LoginService::masterKey(1), "");
        QVERIFY(PasswordHash::isHash(stored));
        QVERIFY(!stored.contains("QOLMIR"));
        QCOMPARE(login.check("Qolmir").userName, QString("Master"));
    }

    void users_hashedPlainAndTableOrder()
    {
        Fixture f;
        f.addUser("ayse", PasswordHash::hash("gizli1"), 0);
        f.addUser("mehmet", "eski", 3); // written before passwords were hashed
        f.addUser("ikinci", PasswordHash::hash("gizli1"), 3);
        LoginService login(f.db, f.ini, "1");

        LoginResult r = login.check("gizli1");
        QCOMPARE(r.kind, LoginResult::Kind::User);
        QCOMPARE(r.userName, QString("ayse")); // the first of two with the same password
        // Rank 0 is the rank of ayse while ikinci has 3, so the rank must come from the same row
        // as the name.
        QCOMPARE(r.rank, quint8(0));

        r = login.check("eski");
        QCOMPARE(r.userName, QString("mehmet"));
        QCOMPARE(r.rank, quint8(3));

        QCOMPARE(login.check("ESKI").kind, LoginResult::Kind::NoMatch); // users are case-sensitive
        QCOMPARE(login.check("").kind, LoginResult::Kind::Empty);
    }

    // A plain entry or a hash of another cost becomes a current hash at the next successful login;
    // current hashes, other users and failed logins leave the table as it was.
    void successfulLogin_renewsOldUserHashes()
    {
        Fixture f;
        const QString older = hashAtOlderCost("ikinci2");
        // Without this the later renewal check on ayse would prove nothing.
        QVERIFY(PasswordHash::needsRehash(older));
        const QString current = PasswordHash::hash("ucuncu3");
        f.addUser("mehmet", "eski", 3);
        f.addUser("ayse", older, 0);
        f.addUser("ali", current, 0);
        LoginService login(f.db, f.ini, "1");

        QCOMPARE(login.check("yanlis").kind, LoginResult::Kind::NoMatch);
        QCOMPARE(f.storedOf("mehmet"), QString("eski"));

        QCOMPARE(login.check("eski").userName, QString("mehmet"));
        const QString renewed = f.storedOf("mehmet");
        QVERIFY(PasswordHash::isHash(renewed));
        QVERIFY(!PasswordHash::needsRehash(renewed));
        QCOMPARE(f.storedOf("ayse"), older);
        // This second login is checked against the renewed hash, no longer against the plain text.
        QCOMPARE(login.check("eski").userName, QString("mehmet"));
        QCOMPARE(login.check("ESKI").kind, LoginResult::Kind::NoMatch);

        QCOMPARE(login.check("ikinci2").userName, QString("ayse"));
        QVERIFY(f.storedOf("ayse") != older);
        QVERIFY(!PasswordHash::needsRehash(f.storedOf("ayse")));
        QCOMPARE(login.check("ikinci2").rank, quint8(0));

        QCOMPARE(login.check("ucuncu3").userName, QString("ali"));
        // A hash made again with a new salt would be a different text, so equality shows that the
        // row was not rewritten.
        QCOMPARE(f.storedOf("ali"), current);
    }

    void masterLogin_renewsAnOldOrMissingHash_data()
    {
        QTest::addColumn<QString>("stored"); // [Kontrol] MasterSifre1 before the login
        QTest::newRow("none stored") << QString();
        QTest::newRow("plain") << QStringLiteral("QOLMIR");
        // The hash is of the upper-case spelling, yet the test logs in with "qolmir", so the typed
        // text has to be upper-cased before it is compared.
        QTest::newRow("older cost") << hashAtOlderCost("QOLMIR");
    }
    void masterLogin_renewsAnOldOrMissingHash()
    {
        QFETCH(QString, stored);
        Fixture f;
        // The "none stored" row leaves the key out of the ini file, and the read below then gives
        // its empty default, which QCOMPARE treats as equal to a null QString.
        if (!stored.isEmpty())
            QVERIFY(f.ini.writeString("Kontrol", LoginService::masterKey(1), stored));
        LoginService login(f.db, f.ini, "1");
        QCOMPARE(login.check("bidux").kind, LoginResult::Kind::Master); // the other one is not touched
        QCOMPARE(f.ini.readString("Kontrol", LoginService::masterKey(1), ""), stored);

        QCOMPARE(login.check("qolmir").masterIndex, 1);
        const QString renewed = f.ini.readString("Kontrol", LoginService::masterKey(1), "");
        QVERIFY(PasswordHash::isHash(renewed));
        QVERIFY(!PasswordHash::needsRehash(renewed));
        QCOMPARE(login.check("Qolmir").masterIndex, 1);
        QCOMPARE(f.ini.readString("Kontrol", LoginService::masterKey(1), ""), renewed);
    }

    void unreadableUsers_areLoggedWithoutThePassword()
    {
        Fixture f;
        // Dropping the table makes the user query fail, which must give QueryFailed and not
        // NoMatch.
        QVERIFY(f.db.exec("DROP TABLE KulData").ok());
        LoginService login(f.db, f.ini, "7");
        QCOMPARE(login.check("sirr123").kind, LoginResult::Kind::QueryFailed);
        // The log name carries year and month, for example Tovrelt3_Error_25_03.log in March 2025.
        const QByteArray logText =
            f.home.read("Log/Tovrelt3_Error_" + QDate::currentDate().toString("yy_MM") + ".log");
        QVERIFY(logText.contains("ZQueryX"));
        QVERIFY(logText.contains("Makina -->  7"));
        QVERIFY(!logText.contains("sirr123"));
    }
};

TOVRELT_TEST_MAIN_CORE(TestLoginService)
#include "test_loginservice.moc"

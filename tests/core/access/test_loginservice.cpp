#include "freshdatabase.h"
#include "inifile.h"
#include "loginservice.h"
#include "passwordhash.h"

#include <QCoreApplication>
#include <QtTest>

namespace {

struct Fixture
{
    FreshDatabase base;
    TestHome &home = base.home;
    Database &db = *base.db;
    IniFile ini{home.file("Tovrelt3.ini")};

    void addUser(const QString &name, const QString &stored, int rank)
    {
        QVERIFY(db.exec("INSERT INTO KulData (Ad, S, P) VALUES (?, ?, ?)", {name, stored, rank}).ok());
    }
};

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
        QCOMPARE(r.rank, quint8(0));

        r = login.check("eski");
        QCOMPARE(r.userName, QString("mehmet"));
        QCOMPARE(r.rank, quint8(3));

        QCOMPARE(login.check("ESKI").kind, LoginResult::Kind::NoMatch); // users are case-sensitive
        QCOMPARE(login.check("").kind, LoginResult::Kind::Empty);
    }

    void unreadableUsers_areLoggedWithoutThePassword()
    {
        Fixture f;
        QVERIFY(f.db.exec("DROP TABLE KulData").ok());
        LoginService login(f.db, f.ini, "7");
        QCOMPARE(login.check("sirr123").kind, LoginResult::Kind::QueryFailed);
        const QByteArray logText =
            f.home.read("Log/Tovrelt3_Error_" + QDate::currentDate().toString("yy_MM") + ".log");
        QVERIFY(logText.contains("ZQueryX"));
        QVERIFY(logText.contains("Makina -->  7"));
        QVERIFY(!logText.contains("sirr123"));
    }
};

TOVRELT_TEST_MAIN_CORE(TestLoginService)
#include "test_loginservice.moc"

/*
 * Exercises password storage as salted Argon2id text and the check of a typed password against
 * what is stored. verify works on a stored hash, while matches also accepts a legacy plain value
 * from an older settings file. isHash tells the two forms apart by how the text begins.
 */
#include "passwordhash.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QtTest>
#include <ctime>

class TestPasswordHash : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hash_verifiesOnlyTheSamePassword()
    {
        const QString stored = PasswordHash::hash(QStringLiteral("Kantar1"));
        QVERIFY(PasswordHash::isHash(stored));
        QVERIFY(PasswordHash::verify(stored, QStringLiteral("Kantar1")));
        QVERIFY(!PasswordHash::verify(stored, QStringLiteral("kantar1")));
        QVERIFY(!PasswordHash::verify(stored, QString()));
        QVERIFY(!stored.contains(QStringLiteral("Kantar1")));
        // Salted: the same password never gives the same text twice.
        QVERIFY(PasswordHash::hash(QStringLiteral("Kantar1")) != stored);
        // Text fresh from hash must count as up to date, or a caller acting on needsRehash would
        // hash again after each save.
        QVERIFY(!PasswordHash::needsRehash(stored));
        QVERIFY(PasswordHash::verify(PasswordHash::hash(QStringLiteral("ŞİFRE")), QStringLiteral("ŞİFRE")));
    }

    void matches_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("expected");
        QTest::newRow("legacy plain equal") << QStringLiteral("1234") << QStringLiteral("1234") << true;
        QTest::newRow("legacy plain differs") << QStringLiteral("1234") << QStringLiteral("1235") << false;
        QTest::newRow("legacy plain is case-sensitive")
            << QStringLiteral("abc") << QStringLiteral("ABC") << false;
        QTest::newRow("legacy plain prefix") << QStringLiteral("1234") << QStringLiteral("123") << false;
        // The two strings are equal, so a plain comparison would say true. A stored value that
        // looks like a hash must go through hash checking, or the stored text itself would work as
        // the password.
        QTest::newRow("hash text typed as password")
            << QStringLiteral("$argon2id$v=19$m=8192,t=2,p=1$x$y")
            << QStringLiteral("$argon2id$v=19$m=8192,t=2,p=1$x$y") << false;
    }
    void matches()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, expected);
        QCOMPARE(PasswordHash::matches(stored, typed), expected);
    }

    void isHash_onlyForArgon2id()
    {
        // The text has no salt or digest part, so isHash true does not promise that verify can use
        // it.
        QVERIFY(PasswordHash::isHash(QStringLiteral("$argon2id$v=19$m=8192")));
        QVERIFY(!PasswordHash::isHash(QStringLiteral("$argon2i$v=19$m=8192")));
        QVERIFY(!PasswordHash::isHash(QStringLiteral("argon2id")));
        QVERIFY(!PasswordHash::isHash(QString()));
    }
};

TOVRELT_TEST_MAIN_CORE(TestPasswordHash)
#include "test_passwordhash.moc"

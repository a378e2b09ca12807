/*
 * Exercises the sealing of secrets for the settings file: protect turns plain text into text
 * starting with sb1:, and unprotect turns it back with the key kept in a separate file. The first
 * protect makes that key file, and later calls and other objects on the same path share it.
 * unprotect passes values without the prefix through, and gives no value when sealed text cannot
 * be opened. Each test works in its own TestHome, so keys do not carry over between them.
 */
#include "secretbox.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QFile>
#include <QtTest>
#include <sys/stat.h>

class TestSecretBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void protect_roundTrip_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::newRow("ascii") << QStringLiteral("root123");
        QTest::newRow("Turkish letters and spaces") << QStringLiteral(" Şifre ığü ");
        // Plain text may itself begin with the prefix. protect must seal it like other text, or
        // unprotect would later try to open the user's own words.
        QTest::newRow("looks like a stored value") << QStringLiteral("sb1:abc");
        QTest::newRow("long") << QString(500, QLatin1Char('p'));
    }
    void protect_roundTrip()
    {
        QFETCH(QString, plain);
        TestHome home;
        const SecretBox box(SecretBox::keyFileIn(home.path()));
        const QString stored = box.protect(plain).value();
        QVERIFY(SecretBox::isProtected(stored));
        // Trimming makes the check stricter: the text without its outer spaces must not show up
        // either.
        QVERIFY(!stored.contains(plain.trimmed()));
        QCOMPARE(box.unprotect(stored), std::optional<QString>(plain));
        // A fresh nonce every time: equal passwords do not give equal texts.
        QVERIFY(box.protect(plain).value() != stored);
        // Another object on the same key file opens it (the next start of the program).
        QCOMPARE(SecretBox(box.keyFilePath()).unprotect(stored), std::optional<QString>(plain));
    }

    void keyFile_isMadeOnceWithOwnerOnlyMode()
    {
        TestHome home;
        const SecretBox box(SecretBox::keyFileIn(home.path()));
        // Constructing the box does not touch the disk; the key appears with the first protect.
        QVERIFY(!QFile::exists(box.keyFilePath()));
        QVERIFY(box.protect(QStringLiteral("x")).has_value());
        struct stat st = {};
        QCOMPARE(::stat(QFile::encodeName(box.keyFilePath()).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
        QCOMPARE(st.st_size, off_t(32));
        // The key bytes are kept to show that a second protect reuses them. A new key would make
        // the values sealed before it unreadable.
        const QByteArray key = home.read(QStringLiteral("Data/tovrelt.key"));
        QVERIFY(box.protect(QStringLiteral("y")).has_value());
        QCOMPARE(home.read(QStringLiteral("Data/tovrelt.key")), key);
    }

    void unprotect_rules_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("plain");
        QTest::newRow("legacy plain value unchanged")
            << QStringLiteral("eskiSifre") << true << QStringLiteral("eskiSifre");
        QTest::newRow("empty stays empty") << QString() << true << QString();
        QTest::newRow("damaged base64") << QStringLiteral("sb1:!!!") << false << QString();
        // AAAA is valid base64 but decodes to 3 bytes, too few to be a sealed value, so the length
        // has to be checked before the parts are taken out.
        QTest::newRow("too short") << QStringLiteral("sb1:AAAA") << false << QString();
    }
    void unprotect_rules()
    {
        QFETCH(QString, stored);
        QFETCH(bool, opens);
        QFETCH(QString, plain);
        TestHome home;
        const SecretBox box(SecretBox::keyFileIn(home.path()));
        // With the key in place, a refusal below comes from the stored text and not from a missing
        // key file.
        QVERIFY(box.protect(QStringLiteral("make the key")).has_value());
        const std::optional<QString> result = box.unprotect(stored);
        QCOMPARE(result.has_value(), opens);
        if (opens)
            QCOMPARE(*result, plain);
    }

    void unprotect_refusesOtherKeyOrChangedText()
    {
        TestHome home;
        const SecretBox box(SecretBox::keyFileIn(home.path()));
        const QString stored = box.protect(QStringLiteral("secret")).value();
        QVERIFY(!SecretBox(home.file(QStringLiteral("other.key"))).unprotect(stored).has_value());
        QVERIFY2(!QFile::exists(home.file(QStringLiteral("other.key"))), "opening never makes a key");
        // mid(4) drops the sb1: prefix. The change is made on the decoded bytes because the last
        // base64 character can carry unused bits, where an edit might not alter the data.
        QByteArray raw = QByteArray::fromBase64(stored.mid(4).toLatin1());
        raw[raw.size() - 1] = char(raw.at(raw.size() - 1) ^ 1);
        QVERIFY(!box.unprotect(QStringLiteral("sb1:") + QString::fromLatin1(raw.toBase64())).has_value());
    }

    void damagedKeyFile_isNotReplaced()
    {
        TestHome home;
        // Five bytes cannot be the 32-byte key. protect must fail and leave the file alone, since
        // writing a new key over it would end any chance of restoring the old one and the values
        // sealed with it.
        home.write(QStringLiteral("Data/tovrelt.key"), "short");
        const SecretBox box(SecretBox::keyFileIn(home.path()));
        QVERIFY(!box.protect(QStringLiteral("x")).has_value());
        QCOMPARE(home.read(QStringLiteral("Data/tovrelt.key")), QByteArray("short"));
    }
};

TOVRELT_TEST_MAIN_CORE(TestSecretBox)
#include "test_secretbox.moc"

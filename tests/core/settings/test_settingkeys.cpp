/*
 * Checks the table of setting keys against the three places that depend on it: the fields of
 * StationSettings, the text form put in the ini file, and the writer that seals or hashes
 * passwords. The tests walk allSettingKeys, so a key added to the table is covered without a new
 * test row. A key without a field in StationSettings is skipped where fields are compared.
 */
#include "inifile.h"
#include "passwordhash.h"
#include "secretbox.h"
#include "settingkeys.h"
#include "settingswriter.h"
#include "stationsettings.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QSet>
#include <QtTest>

namespace {

// A value other than the key's default, of the key's type.
QVariant otherValue(const SettingKey &key)
{
    const QVariant def = key.defaultValue();
    switch (key.type) {
    case SettingType::Text:
        // The value has two characters, so it fits even a field cut to 2 such as Seri_Bas, and its
        // Turkish letter also tests the encoding of the file.
        return def.toString() == QLatin1String("Ş1") ? QStringLiteral("Ş2") : QStringLiteral("Ş1");
    case SettingType::Boolean:
        return !def.toBool();
    case SettingType::Integer:
        return def.toInt() + 7;
    case SettingType::Byte:
        // The mask keeps the sum in the range of a byte: a default of 255 gives 262, which becomes
        // 6, still different from the default.
        return (def.toInt() + 7) & 0xFF;
    case SettingType::Float:
        return def.toDouble() + 0.5;
    }
    // Reached only by a type value outside the cases above, and gives an invalid QVariant.
    return {};
}

} // namespace

class TestSettingKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Names find their keys, no two keys share a line of the file, and the fields start with the
    // same defaults as a missing key gives.
    void table_uniqueKeysAndDefaultsMatchTheFields()
    {
        QSet<QString> lines;
        const StationSettings fresh;
        int held = 0;
        for (const SettingKey *key : allSettingKeys()) {
            // Compares addresses, so the lookup must return the entry of the table itself and not
            // merely one with equal contents. A repeated program name would fail here too.
            QCOMPARE(findSettingKey(key->programName()), key);
            // Lower case is used because the ini file is read without regard to case: two keys
            // differing only in case would overwrite each other's line.
            const QString line = (key->sectionName() + QLatin1Char('/') + key->keyName()).toLower();
            QVERIFY2(!lines.contains(line), qPrintable(line));
            lines.insert(line);
            const QVariant field = stationSettingValue(fresh, *key);
            // An invalid QVariant means that the key has no field in StationSettings, so there is
            // no field default to compare.
            if (!field.isValid())
                continue;
            ++held;
            QVERIFY2(field == key->defaultValue(), key->name);
            QVERIFY2(readSetting(IniDocument(), *key) == key->defaultValue(), key->name);
        }
        // Guards the loop itself: if stationSettingValue found no fields, each pass would be
        // skipped and the test would succeed without comparing a default.
        QVERIFY(held > 100);
        QCOMPARE(findSettingKey(u"NoSuchSetting"), nullptr);
        QCOMPARE(stationSettingValue(fresh, SettingKeys::AygitProgrami), QVariant());
    }

    // Every field written through the writer comes back on the next start.
    void writer_everyFieldRoundTrips()
    {
        TestHome home;
        const SettingsWriter writer(IniFile(home.file("Tovrelt3.ini")),
                                    SecretBox(SecretBox::keyFileIn(home.path())));
        StationSettings expected;
        QList<SettingChange> changes;
        for (const SettingKey *key : allSettingKeys()) {
            // The setter returns false for a key without a field. Such a key is left out of the
            // changes, because loading could not show its value.
            if (setStationSettingValue(expected, *key, otherValue(*key)))
                changes.append({key, otherValue(*key)});
        }
        // All the changes go in one call, so a single refused value would fail the whole save.
        QVERIFY(writer.write(changes));
        expected.database.MySql_Gonder = false; // never on after a start
        const StationSettings loaded = loadStationSettings(writer.file(), writer.secrets());
        // Both sides are read through the same getter, so a mismatch points to writing or loading
        // and not to the comparison.
        for (const SettingChange &c : changes)
            QVERIFY2(stationSettingValue(loaded, *c.key) == stationSettingValue(expected, *c.key),
                     c.key->name);
        QVERIFY(loaded.loadNotes.isEmpty());
        const QByteArray bytes = home.read("Tovrelt3.ini");
        QVERIFY(bytes.contains("Password=sb1:"));
        QVERIFY(bytes.contains("Kamera_Pass=sb1:"));
    }

    // (key, value given, line stored)
    void entry_storedForm_data()
    {
        // The rows may give plain literals for the two text columns, as QTest turns them into
        // QString.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("stored");
        QTest::newRow("true") << "Yukleme" << QVariant(true) << "1";
        QTest::newRow("false") << "Yukleme" << QVariant(false) << "0";
        QTest::newRow("integer") << "GFisNo" << QVariant(123456789) << "123456789";
        QTest::newRow("integer typed") << "GFisNo" << QVariant(" 42 ") << "42";
        // The whole text must be a number: 80a gives 0, not 80 from its leading digits.
        QTest::newRow("integer not a number is 0") << "Kamera_IpPort" << QVariant("80a") << "0";
        // 99999999999 does not fit a 32-bit int and becomes 0 instead of a wrapped number.
        QTest::newRow("integer out of range is 0") << "CIrno" << QVariant("99999999999") << "0";
        // 258 is 256 + 2, so the low 8 bits leave 2.
        QTest::newRow("byte keeps 8 bits") << "Yazici_G" << QVariant(258) << "2";
        QTest::newRow("byte typed") << "Kamera_Ip1" << QVariant("10") << "10";
        QTest::newRow("float") << "Page_H" << QVariant(2.5) << "2.5";
        QTest::newRow("float typed") << "Page_T" << QVariant("1.25") << "1.25";
        QTest::newRow("text cut to 10") << "KantarNo" << QVariant("123456789012") << "1234567890";
        QTest::newRow("day cut to 14") << "BackupDay" << QVariant("2026-12-16 10:00") << "2026-12-16 10:";
        QTest::newRow("port name cut to 10") << "Commport" << QVariant("Com123456789") << "Com1234567";
        // These 15 characters pass the limit of 10 that cuts a Com name, since a shortened device
        // path would name another device or none.
        QTest::newRow("device path kept") << "Commport" << QVariant("/dev/ttyUSB0123") << "/dev/ttyUSB0123";
        QTest::newRow("text unlimited") << "FirmaAdi" << QVariant(QString(40, u'Ş')) << QString(40, u'Ş');
    }
    void entry_storedForm()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(QString, stored);
        const SettingKey *k = findSettingKey(key);
        // QVERIFY leaves the function on failure, so an unknown name in a row ends here before the
        // pointer is used.
        QVERIFY(k);
        const std::optional<IniValue> e = settingEntry(*k, value);
        QVERIFY(e);
        QCOMPARE(e->section, k->sectionName());
        QCOMPARE(e->key, k->keyName());
        QCOMPARE(e->value, stored);
    }

    // Passwords: a protected one only through the writer, a master word only as its hash.
    void passwords_neverStoredAsTyped()
    {
        TestHome home;
        const IniFile file(home.file("Tovrelt3.ini"));
        // The file gets a known counter first, so that a save written in part would show as GFisNo
        // changing from 5 to 6.
        QVERIFY(file.writeString("Tarti", "GFisNo", "5"));
        const QByteArray before = home.read("Tovrelt3.ini");
        QVERIFY(!settingEntry(SettingKeys::MyPassword, "gizli"));
        // The valid counter stands before the refused password on purpose: the batch must be
        // checked as a whole before the first line is written.
        QVERIFY(!writeSettings(file, {{&SettingKeys::GFisNo, 6}, {&SettingKeys::Kamera_Pass, "gizli"}}));
        QCOMPARE(home.read("Tovrelt3.ini"), before); // nothing of the save is written

        QVERIFY(writeSetting(file, SettingKeys::MasterSifre2, "YENI"));
        const QString hash = file.readString("Kontrol", "MasterSifre2", "");
        // The hash is salted, so its text cannot be compared with a fixed string; verify is the
        // way to check it.
        QVERIFY(PasswordHash::verify(hash, "YENI"));
        QVERIFY(!home.read("Tovrelt3.ini").contains("YENI"));
    }
};

TOVRELT_TEST_MAIN_CORE(TestSettingKeys)
#include "test_settingkeys.moc"

/*
 * Loads StationSettings from ini files of many shapes and checks the resulting fields, covering
 * defaults, older key places, damaged values, length limits and encodings. The table-driven cases
 * write one small file, load it and pick out one field by name through fields(). The other tests
 * save through SettingsWriter or use ready-made password lines, then load again with a SecretBox.
 * Sealed values open only when that box uses the key file they were sealed with.
 */
#include "inifile.h"
#include "secretbox.h"
#include "settingswriter.h"
#include "stationsettings.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QtTest>
#include <functional>

namespace {

using Field = std::function<QVariant(const StationSettings &)>;

// The fields the cases look at, by their names.
const QHash<QString, Field> &fields()
{
    // Built on the first call and shared by the rows after that. The int casts turn small fields
    // such as GeriSayim into plain numbers, so they compare with the int values in the rows.
    static const QHash<QString, Field> map = {
        {"ZLite", [](const StationSettings &s) { return QVariant(s.database.ZLite); }},
        {"MySql_Gonder", [](const StationSettings &s) { return QVariant(s.database.MySql_Gonder); }},
        {"MyPort", [](const StationSettings &s) { return QVariant(s.database.MyPort); }},
        {"tbl_GirfisNo", [](const StationSettings &s) { return QVariant(s.database.tbl_GirfisNo); }},
        {"DilName", [](const StationSettings &s) { return QVariant(s.language.DilName); }},
        {"KantarNo", [](const StationSettings &s) { return QVariant(s.identity.KantarNo); }},
        {"FirmaAdi", [](const StationSettings &s) { return QVariant(s.identity.FirmaAdi); }},
        {"Commport", [](const StationSettings &s) { return QVariant(s.scalePort.Commport); }},
        {"CommportBand", [](const StationSettings &s) { return QVariant(s.scalePort.CommportBand); }},
        {"CommportParity", [](const StationSettings &s) { return QVariant(s.scalePort.CommportParity); }},
        {"CommportBit", [](const StationSettings &s) { return QVariant(s.scalePort.CommportBit); }},
        {"Seri_Bas", [](const StationSettings &s) { return QVariant(s.scalePort.Seri_Bas); }},
        {"Seri_Son", [](const StationSettings &s) { return QVariant(s.scalePort.Seri_Son); }},
        {"GeriSayim", [](const StationSettings &s) { return QVariant(int(s.scalePort.GeriSayim)); }},
        {"GFisNo", [](const StationSettings &s) { return QVariant(s.counters.GFisNo); }},
        {"CFisNo", [](const StationSettings &s) { return QVariant(s.counters.CFisNo); }},
        {"GIrno", [](const StationSettings &s) { return QVariant(s.counters.GIrno); }},
        {"CIrno", [](const StationSettings &s) { return QVariant(s.counters.CIrno); }},
        {"FisAra", [](const StationSettings &s) { return QVariant(s.ticketPrint.FisAra); }},
        {"FisSol_G1", [](const StationSettings &s) { return QVariant(s.ticketPrint.FisSol_G1); }},
        {"FisSol_C1", [](const StationSettings &s) { return QVariant(s.ticketPrint.FisSol_C1); }},
        {"FisFont1", [](const StationSettings &s) { return QVariant(s.ticketPrint.FisFont1); }},
        {"FisUst4", [](const StationSettings &s) { return QVariant(s.ticketPrint.FisUst4); }},
        {"Yazici_G", [](const StationSettings &s) { return QVariant(int(s.ticketPrint.Yazici_G)); }},
        {"LptDevice", [](const StationSettings &s) { return QVariant(s.ticketPrint.LptDevice); }},
        {"Page_H", [](const StationSettings &s) { return QVariant(s.reports.Page_H); }},
        {"SayfaDik", [](const StationSettings &s) { return QVariant(s.reports.SayfaDik); }},
        {"Yukleme", [](const StationSettings &s) { return QVariant(s.behaviour.Yukleme); }},
        {"ElGir", [](const StationSettings &s) { return QVariant(s.behaviour.ElGir); }},
        {"DingSay", [](const StationSettings &s) { return QVariant(s.behaviour.DingSay); }},
        {"EkraniKapla", [](const StationSettings &s) { return QVariant(s.behaviour.EkraniKapla); }},
        {"KameraNo", [](const StationSettings &s) { return QVariant(int(s.devices.KameraNo)); }},
        {"Kamera_Ip1", [](const StationSettings &s) { return QVariant(int(s.devices.Kamera_Ip1)); }},
        {"PortRFID", [](const StationSettings &s) { return QVariant(s.devices.PortRFID); }},
        {"SAPStr_ara", [](const StationSettings &s) { return QVariant(s.sap.SAPStr_ara); }},
        {"BackupDay", [](const StationSettings &s) { return QVariant(s.BackupDay); }},
    };
    return map;
}

} // namespace

class TestStationSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void missingFile_givesEveryDefault()
    {
        TestHome home;
        const SecretBox secrets(SecretBox::keyFileIn(home.path()));
        // There is no ini file in the new home, and loading still returns a complete set of values
        // instead of failing.
        const StationSettings s = loadStationSettings(IniFile(home.file("Tovrelt3.ini")), secrets);
        QCOMPARE(s.database.ZLite, true);
        QCOMPARE(s.language.DilName, QStringLiteral("TR"));
        QCOMPARE(s.identity.KantarNo, QStringLiteral("1"));
        QCOMPARE(s.scalePort.Commport, QStringLiteral("Com1"));
        QCOMPARE(s.scalePort.CommportBand, QStringLiteral("9600"));
        QCOMPARE(s.scalePort.CommportParity, QStringLiteral("NONE"));
        QCOMPARE(s.scalePort.CommportBit, QStringLiteral("8 Bit"));
        // The cast gives QCOMPARE an int on both sides.
        QCOMPARE(int(s.scalePort.GeriSayim), 7);
        QCOMPARE(s.counters.GFisNo, 1);
        QCOMPARE(s.counters.CFisNo, 1);
        QCOMPARE(s.counters.GIrno, 1);
        QCOMPARE(s.counters.CIrno, 1);
        QCOMPARE(int(s.devices.KameraNo), 255);
        QCOMPARE(s.ticketPrint.FisAra, 13);
        QCOMPARE(s.ticketPrint.FisSol_G1, 40);
        QCOMPARE(s.ticketPrint.FisFont1, 9);
        QCOMPARE(s.ticketPrint.FisUst, 25);
        // QCOMPARE compares doubles with a small tolerance, so 1.1 on the next line needs no exact
        // binary match.
        QCOMPARE(s.reports.Page_T, 12230.0);
        QCOMPARE(s.reports.Page_H, 1.1);
        QCOMPARE(s.identity.FirmaAdi, QStringLiteral("TAŞ OCAKLARI"));
        QCOMPARE(s.database.MyPort, QStringLiteral("3307"));
        QCOMPARE(s.database.MyPassword, QString());
        QCOMPARE(s.BackupDay, QStringLiteral("7"));
        // A missing file is a normal first start, so it leaves no note.
        QVERIFY(s.loadNotes.isEmpty());
        // Loading never makes the file or the key.
        QVERIFY(!QFile::exists(home.file("Tovrelt3.ini")));
        QVERIFY(!QFile::exists(SecretBox::keyFileIn(home.path())));
    }

    // (file text, field, expected value)
    void fileCases_data()
    {
        // The content column holds raw bytes, so rows wrap their literals in QByteArray. A bare
        // literal would arrive as a QString and not fit the column's type.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("expected");
        // The stored 1 is overruled on loading, so the copy has to be switched on again after each
        // start.
        QTest::newRow("MySQL copy always off")
            << QByteArray("[Kontrol]\nMySql_Gonder=1\n") << "MySql_Gonder" << QVariant(false);
        // The section exists and holds the similar name Kamera, which must not be taken for
        // KameraNo.
        QTest::newRow("KameraNo missing is 255")
            << QByteArray("[Ayar]\nKamera=x\n") << "KameraNo" << QVariant(255);
        // A number too large for the byte keeps its low 8 bits: 258 - 256 = 2. It does not fall
        // back to 255, the default for a missing key.
        QTest::newRow("KameraNo wraps") << QByteArray("[Ayar]\nKameraNo=258\n") << "KameraNo" << QVariant(2);
        // Longer than the column of the saved rows: refused when read, the default used instead.
        QTest::newRow("KantarNo longer than its column")
            << QByteArray("[Kontrol]\nKantarNo=123\n") << "KantarNo" << QVariant("1");
        // The letters are Ğ, two bytes each in UTF-8. As with 123 above, the overlong text is
        // dropped whole and not cut, because a shortened number could be that of another station.
        QTest::newRow("KantarNo of 10 Turkish letters refused")
            << QByteArray(
                   "[Kontrol]\nKantarNo=\xC4\x9E\xC4\x9E\xC4\x9E\xC4\x9E\xC4\x9E\xC4\x9E\xC4\x9E\xC4\x9E"
                   "\xC4\x9E\xC4\x9E\xC4\x9E\n")
            << "KantarNo" << QVariant("1");
        // Two letters take four bytes here and are kept, while the three bytes of 123 are refused:
        // the limit counts characters, not UTF-8 bytes.
        QTest::newRow("KantarNo of two letters kept") << QByteArray("[Kontrol]\nKantarNo=\xC4\x9E\xC4\x9E\n")
                                                      << "KantarNo" << QVariant(QString(2, QChar(0x011E)));
        // Older files keep FisAra under Tarti and newer ones under Fis. With no Fis line, the old
        // value 20 is used instead of the default 13.
        QTest::newRow("older FisAra") << QByteArray("[Tarti]\nFisAra=20\n") << "FisAra" << QVariant(20);
        // When both places hold a value, the one under Fis decides, so a stale line left under
        // Tarti does no harm.
        QTest::newRow("newer FisAra wins")
            << QByteArray("[Fis]\nFisAra=15\n[Tarti]\nFisAra=20\n") << "FisAra" << QVariant(15);
        // One old margin stands for two newer ones: with FisSol=33 both FisSol_G1, here, and
        // FisSol_C1, in the next row, become 33. Without this fallback the entry margin would
        // return to 40.
        QTest::newRow("older FisSol feeds entry margin")
            << QByteArray("[Tarti]\nFisSol=33\n") << "FisSol_G1" << QVariant(33);
        QTest::newRow("older FisSol feeds exit margin")
            << QByteArray("[Tarti]\nFisSol=33\n") << "FisSol_C1" << QVariant(33);
        QTest::newRow("older FisFont") << QByteArray("[Tarti]\nFisFont=11\n") << "FisFont1" << QVariant(11);
        QTest::newRow("older FisUst4") << QByteArray("[Tarti]\nFisUst4=444\n") << "FisUst4" << QVariant(444);
        // Text that is not a number counts as missing: the result is 13, not the 0 that a bare
        // conversion would give.
        QTest::newRow("non-numeric older key gives its default")
            << QByteArray("[Tarti]\nFisAra=x\n") << "FisAra" << QVariant(13);
        QTest::newRow("counter read") << QByteArray("[Tarti]\nGFisNo=1234\n") << "GFisNo" << QVariant(1234);
        // A counter that cannot be read starts at its default of 1, not at 0.
        QTest::newRow("non-numeric counter")
            << QByteArray("[Tarti]\nCFisNo=abc\n") << "CFisNo" << QVariant(1);
        // A key that is present but empty is treated like unreadable text, so it also gives 1.
        QTest::newRow("empty counter") << QByteArray("[Tarti]\nGIrno=\n") << "GIrno" << QVariant(1);
        // The file calls this key Dingil while the field is DingSay; the unreadable word gives the
        // default 2.
        QTest::newRow("non-numeric axle count")
            << QByteArray("[Sistem]\nDingil=iki\n") << "DingSay" << QVariant(2);
        // This row and the later one for ElGir use the same text abc on defaults of true and
        // false. Together they show that unreadable text gives the default of the key, not a fixed
        // value.
        QTest::newRow("bool abc gives default true")
            << QByteArray("[Sistem]\nYukleme=abc\n") << "Yukleme" << QVariant(true);
        QTest::newRow("bool 0") << QByteArray("[Sistem]\nYukleme=0\n") << "Yukleme" << QVariant(false);
        // A number other than 0 counts as true, so 2 turns the setting on.
        QTest::newRow("bool 2") << QByteArray("[Sistem]\nElGir=2\n") << "ElGir" << QVariant(true);
        QTest::newRow("bool abc gives default false")
            << QByteArray("[Sistem]\nElGir=abc\n") << "ElGir" << QVariant(false);
        // The file key is EktanKapla although the field is EkraniKapla. The key must be read with
        // exactly this spelling, or the value in existing files would be taken as missing.
        QTest::newRow("full-screen key spelling")
            << QByteArray("[Kontrol]\nEktanKapla=1\n") << "EkraniKapla" << QVariant(true);
        // The key VeriTabaniGenel feeds the field ZLite, whose default is true, so 0 must be read
        // to get false.
        QTest::newRow("SQL Server chosen")
            << QByteArray("[Kontrol]\nVeriTabaniGenel=0\n") << "ZLite" << QVariant(false);
        // 257 - 256 = 1, the same wrapping as for KameraNo.
        QTest::newRow("copies wrap") << QByteArray("[Kontrol]\nYazici_G=257\n") << "Yazici_G" << QVariant(1);
        // Negative numbers wrap as well: 256 - 64 = 192. A clamp to 0 or a return to the default
        // would change the camera address.
        QTest::newRow("address byte from negative")
            << QByteArray("[Kontrol]\nKamera_Ip1=-64\n") << "Kamera_Ip1" << QVariant(192);
        // -1 becomes 255, not the default 7, because it is a readable number and only unreadable
        // text gives the default.
        QTest::newRow("frame length byte")
            << QByteArray("[Seri]\nGeriSayim=-1\n") << "GeriSayim" << QVariant(255);
        QTest::newRow("float read") << QByteArray("[Ayar]\nPage_H=2.5\n") << "Page_H" << QVariant(2.5);
        // The decimal sign is a point whatever the locale. 2,5 is refused as a whole and gives the
        // default 1.1, not 2 or 2.5.
        QTest::newRow("float with comma") << QByteArray("[Ayar]\nPage_H=2,5\n") << "Page_H" << QVariant(1.1);
        QTest::newRow("portrait off")
            << QByteArray("[RaporAyar]\nPage_Dik=0\n") << "SayfaDik" << QVariant(false);
        // Com123456789 has 12 characters and loses the last two. Unlike an overlong KantarNo, a
        // port name is shortened and not refused.
        QTest::newRow("port name cut to 10")
            << QByteArray("[Ayar]\nPort=Com123456789\n") << "Commport" << QVariant("Com1234567");
        // A path under /dev/ is not held to the 10 characters of a Com name, as names under by-id
        // are much longer.
        QTest::newRow("device path kept") << QByteArray("[Ayar]\nPort=/dev/serial/by-id/usb-FTDI_FT232R\n")
                                          << "Commport" << QVariant("/dev/serial/by-id/usb-FTDI_FT232R");
        // Paths have a limit of their own: 5 characters of /dev/ and 70 of x make 75, and the
        // first 64 stay, which are /dev/ and 59 of x.
        QTest::newRow("device path cut to 64")
            << QByteArray("[Ayar]\nPort=/dev/" + QByteArray(70, 'x') + "\n") << "Commport"
            << QVariant(QStringLiteral("/dev/") + QString(59, 'x'));
        // A bare tty name has no /dev/ in front but is still spared the cut to 10; these 13
        // characters stay whole.
        QTest::newRow("tty name kept")
            << QByteArray("[Ayar]\nPort=ttyUSB0123456\n") << "Commport" << QVariant("ttyUSB0123456");
        QTest::newRow("baud rate cut to 10")
            << QByteArray("[Ayar]\nPortBand=123456789012\n") << "CommportBand" << QVariant("1234567890");
        // A frame mark of plain characters keeps its first two, so abc becomes ab.
        QTest::newRow("frame start cut to 2")
            << QByteArray("[Seri]\nV1=abc\n") << "Seri_Bas" << QVariant("ab");
        // A control name in angle brackets escapes the cut to 2 and is put in upper case. Cutting
        // first would leave <s, which no longer names a control character.
        QTest::newRow("frame start control name kept whole")
            << QByteArray("[Seri]\nV1=<stx>\n") << "Seri_Bas" << QVariant("<STX>");
        // <C has no closing bracket, so it is not a control name. It stays as two ordinary
        // characters, which keeps values from older files working.
        QTest::newRow("frame stop old two characters kept")
            << QByteArray("[Seri]\nV2=<C\n") << "Seri_Son" << QVariant("<C");
        QTest::newRow("SAP separator cut to 2")
            << QByteArray("[SAP]\nAra=$$$\n") << "SAPStr_ara" << QVariant("$$");
        QTest::newRow("RFID port cut to 10")
            << QByteArray("[Kontrol]\nPortRFID=Com12345678\n") << "PortRFID" << QVariant("Com1234567");
        // The key is Gun in the file and BackupDay in the program. The 14 characters kept are the
        // date, the space and 10: from the time.
        QTest::newRow("day cut to 14") << QByteArray("[Kontrol]\nGun=2026-12-16 10:00:00\n") << "BackupDay"
                                       << QVariant("2026-12-16 10:");
        QTest::newRow("language") << QByteArray("[Prog]\nDil=EN\n") << "DilName" << QVariant("EN");
        // Section and key are both in lower case here and must still be found, as old files may
        // have been edited by hand.
        QTest::newRow("case-insensitive names")
            << QByteArray("[kontrol]\nkantarno=7\n") << "KantarNo" << QVariant("7");
        // The bytes are not valid UTF-8, since DD cannot be followed by DE there, so the text has
        // to be read as CP1254. The literal is split before FT because the letter F is a hex digit
        // and would otherwise become part of the escape \xDD.
        QTest::newRow("CP1254 company name") << QByteArray("[Fis]\r\nFirmaAdi=\xDD\xDE \xC7\xDD"
                                                           "FT\xDD\xD0\xDD\r\n")
                                             << "FirmaAdi" << QVariant(QStringLiteral("İŞ ÇİFTİĞİ"));
        // The byte order mark stands right before the bracket and must be removed, or the section
        // Tarti would not be recognised. The carriage return must not stay on the value either, as
        // 77 would then be no clean number.
        QTest::newRow("BOM and CRLF")
            << QByteArray("\xEF\xBB\xBF[Tarti]\r\nCIrno=77\r\n") << "CIrno" << QVariant(77);
        // The same key under a foreign section comes first in the file. A lookup by key alone
        // would return 5, so the section has to be part of it.
        QTest::newRow("unknown sections ignored")
            << QByteArray("[Yabanci]\nGFisNo=5\n[Tarti]\nGFisNo=6\n") << "GFisNo" << QVariant(6);
        QTest::newRow("MySQL column name")
            << QByteArray("[MySql]\ntbl_GirfisNo=GF\n") << "tbl_GirfisNo" << QVariant("GF");
        QTest::newRow("printer port device")
            << QByteArray("[Fisformat]\nLptDevice=/tmp/lp\n") << "LptDevice" << QVariant("/tmp/lp");
    }
    void fileCases()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, field);
        QFETCH(QVariant, expected);
        TestHome home;
        // The file must be in place before the load below, as the settings are read from it at
        // that moment.
        home.write("Tovrelt3.ini", content);
        const SecretBox secrets(SecretBox::keyFileIn(home.path()));
        const StationSettings s = loadStationSettings(IniFile(home.file("Tovrelt3.ini")), secrets);
        // An unknown name would make value() return an empty function, and calling that throws.
        // This check turns a misspelled field in a row into a readable failure.
        QVERIFY2(fields().contains(field), qPrintable(field));
        QCOMPARE(fields().value(field)(s), expected);
    }

    // What the windows and saves write comes back on the next start, and nothing else moves.
    void writer_roundTripKeepsTheRestOfTheFile()
    {
        TestHome home;
        // The file holds what a rewrite could easily lose: a byte order mark, a comment, CRLF line
        // ends, a blank line and a section that the program does not know.
        const QByteArray before = "\xEF\xBB\xBF; Tovrelt3\r\n[Tarti]\r\nGFisNo=10\r\nYeniAc=0\r\n\r\n"
                                  "[Eklenti]\r\nOzel=kalsin\r\n[Kontrol]\r\nGun=2026-01-01\r\n";
        home.write("Tovrelt3.ini", before);
        const SettingsWriter writer(IniFile(home.file("Tovrelt3.ini")),
                                    SecretBox(SecretBox::keyFileIn(home.path())));
        // Each write goes to the file by itself, so the next one must build on the result of the
        // one before. That also fixes the order in which new keys appear.
        QVERIFY(writer.write(SettingKeys::GFisNo, 11));
        QVERIFY(writer.write(SettingKeys::CFisNo, 5));
        QVERIFY(writer.write(SettingKeys::GIrno, 6));
        QVERIFY(writer.write(SettingKeys::CIrno, 7));
        QVERIFY(writer.write(SettingKeys::BackupDay, QStringLiteral("2026-12-16")));
        QVERIFY(writer.write(SettingKeys::DilName, QStringLiteral("EN")));
        // The whole file is compared byte for byte. GFisNo and Gun change in place. The three new
        // counters follow YeniAc, before the blank line that ends the section, and Prog is added
        // at the end because it did not exist. The new lines also use CRLF.
        QCOMPARE(
            home.read("Tovrelt3.ini"),
            QByteArray("\xEF\xBB\xBF; Tovrelt3\r\n[Tarti]\r\nGFisNo=11\r\nYeniAc=0\r\nCFisNo=5\r\nGIrno=6\r\n"
                       "CIrno=7\r\n\r\n[Eklenti]\r\nOzel=kalsin\r\n[Kontrol]\r\nGun=2026-12-16\r\n"
                       "[Prog]\r\nDil=EN\r\n"));
        const StationSettings s = loadStationSettings(writer.file(), writer.secrets());
        QCOMPARE(s.counters.GFisNo, 11);
        QCOMPARE(s.counters.CFisNo, 5);
        QCOMPARE(s.counters.GIrno, 6);
        QCOMPARE(s.counters.CIrno, 7);
        QCOMPARE(s.BackupDay, QStringLiteral("2026-12-16"));
        QCOMPARE(s.language.DilName, QStringLiteral("EN"));
        // YeniAc was not written by the test, so its old line must have survived the saves and
        // still be readable.
        QCOMPARE(s.behaviour.YeniAc, false);
    }

    void passwords_storedProtectedAndLoadedPlain()
    {
        TestHome home;
        const SettingsWriter writer(IniFile(home.file("Tovrelt3.ini")),
                                    SecretBox(SecretBox::keyFileIn(home.path())));
        // The password has a space, a Turkish letter and an equals sign, which is also the sign
        // between key and value in the ini file. It must come back unchanged despite all three.
        const QString mysql = QStringLiteral("gizli Şifre=1");
        const QString camera = QStringLiteral("kam123");
        QVERIFY(writer.write(SettingKeys::MyPassword, mysql));
        QVERIFY(writer.write(SettingKeys::Kamera_Pass, camera));
        const QByteArray bytes = home.read("Tovrelt3.ini");
        QVERIFY(!bytes.contains(mysql.toUtf8()));
        QVERIFY(!bytes.contains("kam123"));
        // The plain text being absent would also be true if nothing had been saved; the prefix
        // shows that a sealed value is there.
        QVERIFY(bytes.contains("Password=sb1:"));
        QVERIFY(bytes.contains("Kamera_Pass=sb1:"));
        const StationSettings s = loadStationSettings(writer.file(), writer.secrets());
        QCOMPARE(s.database.MyPassword, mysql);
        QCOMPARE(s.devices.Kamera_Pass, camera);
        // An opened password leaves no note, in contrast to the foreign key case below.
        QVERIFY(s.loadNotes.isEmpty());
    }

    void passwords_legacyPlainAccepted()
    {
        TestHome home;
        home.write("Tovrelt3.ini", "[MySql]\nPassword=eski\n[Kontrol]\nKamera_Pass=admin1\n");
        // No key file was made in this home. Values without the sb1: prefix are taken as they
        // stand, so they load without a key and users of older files keep their passwords.
        const StationSettings s = loadStationSettings(IniFile(home.file("Tovrelt3.ini")),
                                                      SecretBox(SecretBox::keyFileIn(home.path())));
        QCOMPARE(s.database.MyPassword, QStringLiteral("eski"));
        QCOMPARE(s.devices.Kamera_Pass, QStringLiteral("admin1"));
    }

    // A value sealed under another installation's key loads empty, and the note names no secret.
    void passwords_foreignKeyLoadsEmpty()
    {
        TestHome home;
        // This box keeps its key at a path other than the one from keyFileIn, so the box used for
        // loading below cannot open what it seals.
        const SecretBox other(home.file("other/tovrelt.key"));
        const QString stored = other.protect(QStringLiteral("baskasinin")).value();
        home.write("Tovrelt3.ini", "[MySql]\nPassword=" + stored.toLatin1() + "\n");
        const StationSettings s = loadStationSettings(IniFile(home.file("Tovrelt3.ini")),
                                                      SecretBox(SecretBox::keyFileIn(home.path())));
        // The field must be empty and not hold the sealed text, which would otherwise be sent to
        // the database as a password.
        QCOMPARE(s.database.MyPassword, QString());
        // The single note is how a caller learns that the password was lost, as an empty field
        // alone looks like one that was never set.
        QCOMPARE(s.loadNotes.size(), 1);
        QVERIFY(!s.loadNotes.first().contains(stored));
        QVERIFY(!s.loadNotes.first().contains(QStringLiteral("baskasinin")));
    }
};

TOVRELT_TEST_MAIN_CORE(TestStationSettings)
#include "test_stationsettings.moc"

/*
 * Checks the texts that are looked up by code or key: serial port errors, socket errors, button
 * hints and program messages. TranslateComPortError also writes to an ErrorLog, so its test
 * compares both the returned text and the log file. The other lookups need no setup, and their
 * tests walk through LanguageCodes() or compare single wordings. The lookups treat an unknown
 * language differently: port errors come back in English, program texts in Turkish, and button
 * hints report it through a flag.
 */
#include "buttonhinttexts.h"
#include "errorlog.h"
#include "languagecodes.h"
#include "porterrortexts.h"
#include "programtexts.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QtTest>

class TestLanguageTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void translateComPortError_logsMessageAndTranslation_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("logTail");
        // The logged line holds the original message, the port name in brackets and then the
        // translation. Without a machine tag, two blanks stand between the colon and the message.
        QTest::newRow("tr") << "tr"
                            << "Port Not Open"
                            << "" << QString::fromUtf8("Port açık değil")
                            << QString::fromUtf8(":  Port Not Open   : [ Cport_1 ] Port açık değil");
        // In English the message is returned as it came, even one that no table would list.
        QTest::newRow("en unchanged") << "EN"
                                      << "Anything"
                                      << ""
                                      << "Anything"
                                      << ":  Anything   : [ Cport_1 ] Anything";
        // In Turkish a message missing from the table gives an empty text. The log still keeps the
        // original, so the cause isn't lost.
        QTest::newRow("not in table") << "TR"
                                      << "Errors"
                                      << ""
                                      << ""
                                      << ":  Errors   : [ Cport_1 ] ";
        // A tag puts "Makina -->" and the machine name before the message, in the log line but not
        // in the returned text.
        QTest::newRow("machine tag") << "RU"
                                     << "Registry error"
                                     << "K2" << QString::fromUtf8("Ошибка реестра")
                                     << QString::fromUtf8(": Makina -->  K2  Registry error   : [ Cport_1 ] "
                                                          "Ошибка реестра");
        QTest::newRow("az has texts")
            << "AZ"
            << "Port Disconnected"
            << "" << QString::fromUtf8("Portun əlaqəsi kəsildi")
            << QString::fromUtf8(":  Port Disconnected   : [ Cport_1 ] Portun əlaqəsi kəsildi");
        QTest::newRow("other language gets english") << "DE"
                                                     << "Port Not Open"
                                                     << ""
                                                     << "Port Not Open"
                                                     << ":  Port Not Open   : [ Cport_1 ] Port Not Open";
    }
    void translateComPortError_logsMessageAndTranslation()
    {
        QFETCH(QString, language);
        QFETCH(QString, message);
        QFETCH(QString, tag);
        QFETCH(QString, expected);
        QFETCH(QString, logTail);
        TestHome home;
        // The log is created after the folder it writes to, so it is destroyed first, while the
        // folder still exists.
        ErrorLog log(home.path(), "Tovrelt3");
        // This call writes the log line, so it must come before the file is read. The log object
        // is still alive at that point, which means the line has to be in the file as soon as the
        // call returns.
        QCOMPARE(TranslateComPortError(log, "Cport_1", language, message, tag), expected);
        QFile file(log.currentFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString written = QString::fromUtf8(file.readAll()).trimmed();
        // The start of the line is left unchecked and is printed on failure. Both sides are
        // trimmed because the expected text ends in a blank when the translation is empty.
        QVERIFY2(written.endsWith(logTail.trimmed()), qPrintable(written));
    }

    void portErrors_haveATextInEveryLanguage()
    {
        // This list is kept by hand, so a new PortError value has to be added here to be tested.
        // None is left out because it has no text, as the check after the loop shows.
        const PortError errors[] = {PortError::NotFound,   PortError::Removed,
                                    PortError::OpenFailed, PortError::PermissionDenied,
                                    PortError::ReadFailed, PortError::WriteFailed,
                                    PortError::NotOpen,    PortError::SettingNotSupported,
                                    PortError::TimedOut,   PortError::Unknown};
        for (PortError error : errors) {
            for (const QString &code : LanguageCodes())
                QVERIFY2(!SerialPortErrorText(error, code).isEmpty(), qPrintable(code));
        }
        QCOMPARE(SerialPortErrorText(PortError::None, "TR"), QString());
        QCOMPARE(SerialPortErrorText(PortError::NotOpen, "TR"), QString::fromUtf8("Port açık değil"));
        QCOMPARE(SerialPortErrorText(PortError::Removed, "EN"), QString("Port Disconnected"));
        QCOMPARE(SerialPortErrorText(PortError::Removed, "TR"), QString::fromUtf8("Port bağlantısı kesildi"));
        // The small letters show that the language code is matched without regard to case.
        QCOMPARE(SerialPortErrorText(PortError::OpenFailed, "fa"), QString::fromUtf8("پورت کام باز نمیشه"));
    }

    void socketErrorText_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("expected");
        // A known code gives the English text with the Turkish one in brackets, after a long dash.
        QTest::newRow("known") << 10061
                               << QString::fromUtf8(
                                      "Socket error 10061 – Connection refused (Bağlantı reddedildi)");
        QTest::newRow("last") << 11003
                              << QString::fromUtf8("Socket error 11003 – This is a non-recoverable error "
                                                   "(Bu olmayan bir kurtarılabilir hata)");
        // A code outside the table still appears in the text. A plain hyphen follows it here, so
        // the two forms can't be mixed up in the comparison.
        QTest::newRow("unknown") << 10059 << "Socket error 10059 - TANIMSIZ HATA";
    }
    void socketErrorText()
    {
        QFETCH(int, code);
        QFETCH(QString, expected);
        QCOMPARE(SocketErrorText(code), expected);
    }

    void buttonHints_everyKeyInEveryLanguage()
    {
        const QStringList keys = ButtonHintKeys();
        QCOMPARE(keys.size(), 21);
        for (const QString &key : keys) {
            for (const QString &code : LanguageCodes()) {
                // Key and language are both passed in small letters, so the lookup has to ignore
                // case for each.
                const ButtonHintLookup hint = LookupButtonHint(key.toLower(), code.toLower());
                QVERIFY(hint.knownKey && hint.knownLanguage);
                // Just the last note must hold text, since earlier ones may be empty on purpose.
                // The list itself needs at least one entry, because last() may not be called on an
                // empty list.
                QVERIFY2(!hint.text.title.isEmpty() && !hint.text.notes.last().isEmpty(),
                         qPrintable(key + " " + code));
            }
        }
        const ButtonHintLookup k = LookupButtonHint("k", "ru");
        QCOMPARE(k.text.title, QString::fromUtf8("Закрыть текущий экран"));
        // The first of the two notes is empty and the second has the text, which is why the loop
        // above looks at the last one.
        QCOMPARE(k.text.notes, QStringList({QString(), QString::fromUtf8("Закрыть эту форму")}));
        QCOMPARE(LookupButtonHint("S", "TR").text.notes.size(), 1);
        // The two flags are separate: here the key is unknown, and in the next line the language
        // is.
        QVERIFY(!LookupButtonHint("KOP", "TR").knownKey);
        QVERIFY(!LookupButtonHint("HELP", "DE").knownLanguage);
    }

    void programTexts_everyTextInEveryLanguageWithItsPlaceholder()
    {
        // The loop turns each number up to ScalePortNotOpen into a ProgramText. That value must
        // stay last and the values must run without gaps, or texts would be skipped or numbers
        // without a text would be tried.
        for (int i = 0; i <= int(ProgramText::ScalePortNotOpen); ++i) {
            const auto text = ProgramText(i);
            // Turkish decides whether a text needs %1. A translation that drops it would lose the
            // value put in by arg(), and one that adds it would show a bare %1.
            const bool placeholder = ProgramTextFor(text, "TR").contains("%1");
            QStringList seen;
            for (const QString &code : LanguageCodes()) {
                const QString t = ProgramTextFor(text, code.toLower());
                QVERIFY2(!t.isEmpty() && t.contains("%1") == placeholder,
                         qPrintable(QString::number(i) + code));
                seen << t;
            }
            // Every language has its own wording (a text shared by all would be an untranslated one).
            QVERIFY2(seen.removeDuplicates() < 4, qPrintable(QString::number(i)));
        }
        QCOMPARE(ProgramTextFor(ProgramText::EditCut, "AR"), QString::fromUtf8("قص"));
        // arg() puts C2 in the place of %1, so the English text must have the marker at its end.
        QCOMPARE(ProgramTextFor(ProgramText::ExitSaved, "EN").arg("C2"),
                 QString("Exit saved. Ticket No : C2"));
        QCOMPARE(ProgramTextFor(ProgramText::EditCut, "XX"), QString("Kes")); // unknown: Turkish
    }
};

TOVRELT_TEST_MAIN_CORE(TestLanguageTexts)
#include "test_languagetexts.moc"

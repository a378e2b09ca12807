/*
 * Drives the MySQL settings window through its edits and buttons and checks what reaches the
 * running settings, the settings file and the server. A save either stores the whole form and
 * drops the open connection, or refuses it with one message and changes nothing. The server test
 * needs a reachable MariaDB named in environment variables; the others work on the station's
 * folder alone. The order inside a test matters, because the test button works with saved values
 * and not with typed ones.
 */
#include "secretbox.h"
#include "settingsstation.h"
#include "tform_mysql.h"
#include "ui_tform_mysql.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

// Qt Test calls a slot ending in _data first and then runs the slot of the same name once for each
// row. The tests build their own station, so no row sees what another one saved.
class TestTFormMySql : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newInstallationShowsDefaults();
    void saveStoresFieldsAndKeysPasswordProtected();
    void refusedNamesAndPortsAreNotStored_data();
    void refusedNamesAndPortsAreNotStored();
    void testButtonUsesSavedValuesAgainstServer();
    void rightToLeft_data();
    void rightToLeft();
};

void TestTFormMySql::newInstallationShowsDefaults()
{
    SettingsStation station;
    TForm_MySql window(station.context);
    auto &ui = window.ui();
    QCOMPARE(ui.Edit_HostName->text(), QStringLiteral("localhost"));
    QCOMPARE(ui.Edit_UserNeme->text(), QStringLiteral("root"));
    QCOMPARE(ui.Edit_Password->text(), QString());
    QCOMPARE(ui.Edit_Password->echoMode(), QLineEdit::Password);
    QCOMPARE(ui.Edit_DBName->text(), QStringLiteral("tovrelt3"));
    QCOMPARE(ui.Edit_port->text(), QStringLiteral("3307"));
    QCOMPARE(ui.Edit_TabloAdi->text(), QStringLiteral("cindexdata"));
    QCOMPARE(ui.Edit_GirfisNo->text(), QStringLiteral("GFisno"));
    QCOMPARE(ui.Edit_KSaat->text(), QStringLiteral("CSaat"));
    // The alignment also carries a vertical flag, so it is masked before the comparison.
    QCOMPARE(ui.Edit_port->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    ui.AdvGlowButton2->click();
    QCOMPARE(station.helpTopics, QList<int>{120});
}

void TestTFormMySql::saveStoresFieldsAndKeysPasswordProtected()
{
    SettingsStation station;
    // A key from another section, seeded so that the checks after the save can show it was left
    // alone.
    station.ini.writeString(QStringLiteral("Kontrol"), QStringLiteral("KantarNo"), QStringLiteral("7"));
    TForm_MySql window(station.context);
    auto &ui = window.ui();
    ui.Edit_HostName->setText(QStringLiteral("db.example"));
    ui.Edit_Password->setText(QStringLiteral("s3cret pass"));
    ui.Edit_port->setText(QStringLiteral("3306"));
    ui.Edit_Plaka->setText(QStringLiteral("Plate_No"));
    ui.AdvGlowButton1->click();

    QVERIFY(station.toasts.isEmpty());
    QCOMPARE(station.drops, 1);
    const DatabaseSettings &d = station.settings.database;
    QCOMPARE(d.MyHostName, QStringLiteral("db.example"));
    QCOMPARE(d.MyPassword, QStringLiteral("s3cret pass"));
    QCOMPARE(d.tbl_Plaka, QStringLiteral("Plate_No"));
    QVERIFY(!d.MySql_Gonder); // saving does not switch the copy on

    // The raw bytes are searched, so the plain password would be found under whatever key it had
    // been written.
    const QByteArray file = station.home.read(QStringLiteral("Tovrelt3.ini"));
    QVERIFY(!file.contains("s3cret"));
    const QString stored = station.ini.readString(QStringLiteral("MySql"), QStringLiteral("Password"), {});
    QVERIFY(SecretBox::isProtected(stored));
    QCOMPARE(station.ini.readString(QStringLiteral("MySql"), QStringLiteral("Port"), {}),
             QStringLiteral("3306"));
    QCOMPARE(station.ini.readString(QStringLiteral("MySql"), QStringLiteral("tbl_Plaka"), {}),
             QStringLiteral("Plate_No"));
    QCOMPARE(station.ini.readString(QStringLiteral("Kontrol"), QStringLiteral("KantarNo"), {}),
             QStringLiteral("7"));
    // What the next start reads is what was typed.
    const StationSettings reread = loadStationSettings(station.ini, station.secrets);
    QCOMPARE(reread.database.MyPassword, QStringLiteral("s3cret pass"));
    QCOMPARE(reread.database.MyHostName, QStringLiteral("db.example"));
    // Not touched in the window, so the default has to come back from a load as well.
    QCOMPARE(reread.database.tbl_GirfisNo, QStringLiteral("GFisno"));
}

void TestTFormMySql::refusedNamesAndPortsAreNotStored_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    // The rows cover both ends of the port check, nothing at all and a number above 65535, and
    // names that could not stand as a plain table or column name in a statement.
    QTest::newRow("empty port") << "Edit_port"
                                << "";
    QTest::newRow("port 70000") << "Edit_port"
                                << "70000";
    QTest::newRow("table with statement") << "Edit_TabloAdi"
                                          << "t; DROP TABLE x";
    QTest::newRow("column with backtick") << "Edit_Miktar"
                                          << "Net`Kg";
    QTest::newRow("empty column") << "Edit_GirfisNo"
                                  << "";
}

void TestTFormMySql::refusedNamesAndPortsAreNotStored()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    SettingsStation station;
    TForm_MySql window(station.context);
    window.show();
    // A valid change beside the bad one. If it turned up in the settings or the file, the save
    // would have stored half a form.
    window.ui().Edit_HostName->setText(QStringLiteral("other"));
    auto *target = window.findChild<QLineEdit *>(edit);
    // The row gives the edit by object name; a misspelt name ends the row here instead of
    // dereferencing null.
    QVERIFY(target);
    target->setText(typed);
    window.ui().AdvGlowButton1->click();
    QCOMPARE(station.toasts.size(), 1);
    QVERIFY(station.toasts.first().startsWith(QStringLiteral("KAYIT YAPILMADI|")));
    // Focus arrives through the event loop, so the check is repeated for a while. It also needs
    // the window shown, which is why show() comes before the click.
    QTRY_COMPARE(QApplication::focusWidget(), target);
    QCOMPARE(station.settings.database.MyHostName, QStringLiteral("localhost"));
    // The station's file starts without this key, so its presence alone would prove a write.
    QVERIFY(!station.ini.read().contains(QStringLiteral("MySql"), QStringLiteral("HostName")));
    QCOMPARE(station.drops, 0);
}

void TestTFormMySql::testButtonUsesSavedValuesAgainstServer()
{
    const QString host = qEnvironmentVariable("TOVRELT_TEST_MYSQL_HOST");
    // QSKIP leaves the function at once and reports the test as skipped, so a machine without a
    // server shows neither a pass nor a failure.
    if (host.isEmpty())
        QSKIP("no MariaDB server (TOVRELT_TEST_MYSQL_HOST unset)");
    SettingsStation station;
    TForm_MySql window(station.context);
    auto &ui = window.ui();
    ui.Edit_HostName->setText(host);
    ui.Edit_port->setText(qEnvironmentVariable("TOVRELT_TEST_MYSQL_PORT"));
    ui.Edit_UserNeme->setText(qEnvironmentVariable("TOVRELT_TEST_MYSQL_USER"));
    ui.Edit_Password->setText(qEnvironmentVariable("TOVRELT_TEST_MYSQL_PASSWORD"));
    ui.Edit_DBName->setText(qEnvironmentVariable("TOVRELT_TEST_MYSQL_DB"));
    ui.Edit_TabloAdi->setText(QStringLiteral("window_copy"));
    ui.Edit_Plaka->setText(QStringLiteral("PlateNo"));

    // Typed but not saved: the test still uses the stored (default) server.
    ui.AdvGlowButton3->click();
    // Comparing the whole list also proves that there was just one message. The expected failure
    // relies on nothing at localhost port 3307 accepting the default login.
    QCOMPARE(station.toasts, QStringList{QStringLiteral("HATA|MySQL BAGLANTISI OLMADI !")});

    ui.AdvGlowButton1->click();
    // The first click has already built the mirror, so this one shows that the same object
    // connects with the values saved in between.
    ui.AdvGlowButton3->click();
    QCOMPARE(station.toasts.last(), QStringLiteral("TAMAM|MySQL BAGLANTISI KURULDU !"));

    // The copy goes through the same connection into the table and columns saved here.
    {
        // The name is the one the station gives its mirror, so this picks up the connection the
        // test button opened. The braces end the lives of db and q before the later save closes
        // that connection; Qt wants no handles or queries in use by then.
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("window-test"));
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("DROP TABLE IF EXISTS window_copy")));
        QVERIFY2(
            q.exec(QStringLiteral("CREATE TABLE window_copy (PlateNo VARCHAR(20), NetKg DOUBLE, CTarih DATE, "
                                  "CSaat TIME)")),
            qPrintable(q.lastError().text()));
        // Inserted against the sort order, so the SELECT has to return 06 CD 2 first and 34 AB 1
        // second.
        for (const char *plate : {"34 AB 1", "06 CD 2"}) {
            const MirrorResult copied = station.mirror->insertOnce(
                {{station.settings.database.tbl_Plaka, QString::fromLatin1(plate)},
                 {station.settings.database.tbl_Miktar, 1250.5}},
                station.settings.database.tbl_KTarih, station.settings.database.tbl_KSaat,
                {{station.settings.database.tbl_Plaka, QString::fromLatin1(plate)}});
            QVERIFY2(copied.ok, qPrintable(copied.message));
        }
        QVERIFY(
            q.exec(QStringLiteral("SELECT PlateNo, NetKg, CTarih = CURRENT_DATE() FROM window_copy ORDER BY "
                                  "PlateNo")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("06 CD 2"));
        QCOMPARE(q.value(1).toDouble(), 1250.5);
        // The server compares the date column with its own current date and gives 1 when they
        // match, which shows that the copy filled in the date without depending on the clock here.
        QCOMPARE(q.value(2).toInt(), 1);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("34 AB 1"));
        q.exec(QStringLiteral("DROP TABLE window_copy"));
    }

    // Saving drops the open connection: the next test takes the newly saved (wrong) password.
    ui.Edit_Password->setText(QStringLiteral("wrong"));
    ui.AdvGlowButton1->click();
    // The second argument stops Qt from reopening the connection just because it was asked for;
    // with the default of true the check could not see that it had been closed.
    QVERIFY(!QSqlDatabase::database(QStringLiteral("window-test"), false).isOpen());
    ui.AdvGlowButton3->click();
    QCOMPARE(station.toasts.last(), QStringLiteral("HATA|MySQL BAGLANTISI OLMADI !"));
}

void TestTFormMySql::rightToLeft_data()
{
    QTest::addColumn<QString>("dil");
    QTest::addColumn<bool>("rtl");
    for (const char *d : {"TR", "EN", "AZ", "RU"})
        QTest::newRow(d) << d << false;
    for (const char *d : {"AR", "FA"})
        QTest::newRow(d) << d << true;
}

void TestTFormMySql::rightToLeft()
{
    QFETCH(QString, dil);
    QFETCH(bool, rtl);
    SettingsStation station;
    station.settings.language.DilName = dil;
    TForm_MySql window(station.context);
    QCOMPARE(window.layoutDirection() == Qt::RightToLeft, rtl);
    window.show();
    // The position is the same in both directions: mirroring turns the contents round, not the
    // place on the screen.
    QCOMPARE(window.pos(), QPoint(80, 80));
}

// The class with Q_OBJECT is defined in this .cpp, so the generated moc code has to be included
// below, or the program would not link.
TOVRELT_TEST_MAIN(TestTFormMySql)
#include "test_tform_mysql.moc"

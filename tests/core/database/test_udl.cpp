/*
 * Checks the .udl connection file from bytes to connection: the file is written and decoded again,
 * its init string is turned into an ODBC string for FreeTDS, and a connector uses it to reach a
 * server. Tests that touch files work in a TestHome folder of their own, so nothing passes from
 * one to the next. The connector tests hand in a clock and a message callback as lambdas, which
 * lets them compare shown messages and log lines with fixed texts. ODBC strings are compared
 * whole, so the order of their keys is checked along with their values.
 */
#include "database.h"
#include "errorlog.h"
#include "testhome.h"
#include "udlconnector.h"
#include "udlfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QtTest>

class TestUdl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultFile_isUtf16LeWithBom_andReadsBack()
    {
        TestHome home;
        const UdlFile file(home.file("Tovrelt3.udl"));
        QVERIFY(file.writeDefault());
        const QByteArray bytes = home.read("Tovrelt3.udl");
        QVERIFY(bytes.startsWith("\xFF\xFE[\0o\0l\0e\0d\0b\0]\0\r\0\n\0"));
        // UTF-16 text is made of two-byte units and the byte order mark is two bytes as well, so
        // an odd size would mean a cut or stray byte.
        QCOMPARE(bytes.size() % 2, 0);
        // Decoding must give back the very list that was written, so neither the byte order mark
        // nor the line ends may stay in the strings.
        QCOMPARE(UdlFile::decode(bytes), UdlFile::defaultLines());
        // A server login (a station outside a domain has no Windows login to the server), its
        // password left for the site to fill in; the file is its owner's alone.
        QCOMPARE(file.readInitString().value(),
                 QString("Provider=SQLOLEDB.1;Persist Security Info=True;User ID=sa;Password=;"
                         "Initial Catalog=Tovrelt3;Data Source=."));
        // The mask keeps just the two read bits; an empty set means that neither the group nor
        // others can read the file.
        QCOMPARE(QFile::permissions(file.path()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());

        // A file written by another tool, with Turkish letters in it, round-trips.
        const QStringList lines{"[oledb]", "; c",
                                "Provider=SQLOLEDB.1;User ID=kantarcı;Initial Catalog=Şube"};
        // The letters ı and Ş lie outside Latin-1, so narrowing to eight bits on the way out or
        // back would show here.
        QVERIFY(file.write(lines));
        QCOMPARE(UdlFile::decode(home.read("Tovrelt3.udl")), lines);
    }

    void odbcString_fromInitString_data()
    {
        QTest::addColumn<QString>("init");
        QTest::addColumn<QString>("odbc");
        // The init string is the last line of the file. Its Data Source "." becomes localhost, and
        // its empty password gives no PWD key at all.
        QTest::newRow("default file: local server, server login")
            << UdlFile::defaultLines().last()
            << "DRIVER={FreeTDS};SERVER=localhost;TDS_Version=7.4;ClientCharset=UTF-8;Encryption=request;"
               "DATABASE=Tovrelt3;UID=sa;";
        QTest::newRow("server login with port")
            << "Provider=SQLOLEDB.1;Persist Security Info=True;User ID=sa;Password=p;Initial Catalog=Kantar;"
               "Data Source=10.0.0.5,1433"
            << "DRIVER={FreeTDS};SERVER=10.0.0.5;PORT=1433;TDS_Version=7.4;ClientCharset=UTF-8;Encryption="
               "request;DATABASE=Kantar;UID=sa;PWD=p;";
        // The double quotes keep the ; inside the value, which is a;b}c. ODBC needs such a value
        // in braces with a closing brace doubled, hence {a;b}}c}. The instance name stays in
        // SERVER and no PORT is written.
        QTest::newRow("named instance, quoted password with ;")
            << "Provider=SQLOLEDB.1;User ID=sa;Password=\"a;b}c\";Initial Catalog=Tovrelt3;Data "
               "Source=SRV\\SQLEXPRESS"
            << "DRIVER={FreeTDS};SERVER=SRV\\SQLEXPRESS;TDS_Version=7.4;ClientCharset=UTF-8;Encryption="
               "request;DATABASE=Tovrelt3;UID=sa;PWD={a;b}}c}"
               ";";
        // Just the dot before the backslash is replaced, so the instance name survives. SSPI gives
        // Trusted_Connection=Yes in the place of UID and PWD.
        QTest::newRow("local named instance, Windows login")
            << "Integrated Security=SSPI;Initial Catalog=T;Data Source=.\\SQLEXPRESS"
            << "DRIVER={FreeTDS};SERVER=localhost\\SQLEXPRESS;TDS_Version=7.4;ClientCharset=UTF-8;Encryption="
               "request;DATABASE=T;Trusted_Connection="
               "Yes;";
        // The file's encryption choice becomes the driver's.
        QTest::newRow("encryption for data")
            << "Provider=SQLOLEDB.1;User ID=u;Use Encryption for Data=True;Trust Server Certificate=True;"
               "Initial Catalog=T;Data Source=s"
            << "DRIVER={FreeTDS};SERVER=s;TDS_Version=7.4;ClientCharset=UTF-8;Encryption=require;DATABASE=T;"
               "UID=u;";
        // The word Mandatory has the same effect as True in the row before.
        QTest::newRow("encryption mandatory (newer provider)")
            << "Provider=MSOLEDBSQL;User ID=u;Use Encryption for Data=Mandatory;Initial Catalog=T;Data "
               "Source=s"
            << "DRIVER={FreeTDS};SERVER=s;TDS_Version=7.4;ClientCharset=UTF-8;Encryption=require;DATABASE=T;"
               "UID=u;";
        QTest::newRow("encryption optional")
            << "User ID=u;Use Encryption for Data=Optional;Initial Catalog=T;Data Source=s"
            << "DRIVER={FreeTDS};SERVER=s;TDS_Version=7.4;ClientCharset=UTF-8;Encryption=request;DATABASE=T;"
               "UID=u;";
        // Data without encryption still sends the login (the password) protected.
        QTest::newRow("encryption false")
            << "Provider=SQLOLEDB.1;User ID=u;Use Encryption for Data=False;Initial Catalog=T;Data Source=s"
            << "DRIVER={FreeTDS};SERVER=s;TDS_Version=7.4;ClientCharset=UTF-8;Encryption=request;DATABASE=T;"
               "UID=u;";
        // Encrypt is a second spelling of the key, and its "no" gives the same request as False
        // above.
        QTest::newRow("encryption off")
            << "User ID=u;Encrypt=no;Initial Catalog=T;Data Source=s"
            << "DRIVER={FreeTDS};SERVER=s;TDS_Version=7.4;ClientCharset=UTF-8;Encryption=request;DATABASE=T;"
               "UID=u;";
        // A site's own driver keys are kept (its character set replaces UTF-8); the provider's
        // properties mean nothing to FreeTDS and are left out.
        QTest::newRow("site's own driver keys")
            << "Provider=SQLOLEDB.1;Auto Translate=True;User ID=u;ClientCharset=CP1254;Text Size=64512;"
               "Initial Catalog=T;Data Source=s;Timeout=9"
            << "DRIVER={FreeTDS};SERVER=s;TDS_Version=7.4;ClientCharset=CP1254;Encryption=request;DATABASE=T;"
               "UID=u;timeout=9;";
    }
    void odbcString_fromInitString()
    {
        QFETCH(QString, init);
        QFETCH(QString, odbc);
        QCOMPARE(UdlFile::toOdbcConnectionString(init), odbc);
    }

    void missingFile_messageLogLineAndDefaultWritten()
    {
        TestHome home;
        // The log takes its time from this lambda, so the year and month in the name of the log
        // file read below do not depend on the day of the run.
        ErrorLog log(home.path(), "Tovrelt3", [] { return QDateTime(QDate(2026, 12, 15), QTime(9, 0)); });
        QStringList shown;
        UdlConnector udl(home.path(), "Tovrelt3", log, [&](const QString &t) { shown << t; });
        Database server("ADOConnection_Ms", DatabaseKind::SqlServer, &log);
        // The last argument, "03", comes back as the Makina tag of the log line.
        QVERIFY(!udl.ConnectThroughUdl(server, "Tovrelt3", "03"));
        const QString path = home.path() + "/Tovrelt3.udl";
        // Comparing the whole list also shows that the message came up exactly once.
        QCOMPARE(shown,
                 QStringList({"Hata Kodu : 001 \r" + path + "   dosyasi bulunamadi, lütfen kontrol edin!"}));
        QVERIFY(QString::fromUtf8(home.read("Log/Tovrelt3_Error_26_12.log"))
                    .endsWith("==> : Makina --> 03   " + path + "   dosyasi bulunamadi\r\n"));
        QCOMPARE(UdlFile::decode(home.read("Tovrelt3.udl")), UdlFile::defaultLines());
        // The second argument takes the place of the file's catalog: DATABASE is master although
        // the file names Tovrelt3, while server and user still come from the file.
        QCOMPARE(udl.connectionString("Tovrelt3", "master"),
                 QString("DRIVER={FreeTDS};SERVER=localhost;TDS_Version=7.4;ClientCharset=UTF-8;Encryption="
                         "request;DATABASE=master;UID=sa;"));
        // The database the program creates is the one the file names.
        QCOMPARE(udl.catalog("Tovrelt3"), QString("Tovrelt3"));
        QVERIFY(UdlFile(home.file("Tovrelt3.udl"))
                    .write({"[oledb]",
                            "Provider=SQLOLEDB.1;User ID=u;Initial Catalog=Kantar_Sube2;Data Source=s"}));
        // The same connector answers with the new name, so the catalog has to follow a file that
        // changed since the last call.
        QCOMPARE(udl.catalog("Tovrelt3"), QString("Kantar_Sube2"));
    }

    void unreachableServer_failsWithMessageAndLogLine()
    {
        TestHome home;
        ErrorLog log(home.path(), "Tovrelt3", [] { return QDateTime(QDate(2026, 12, 15), QTime(9, 0)); });
        QStringList shown;
        // An ODBC driver that is not installed fails at once, like a server that does not answer.
        UdlConnector udl(
            home.path(), "Tovrelt3", log, [&](const QString &t) { shown << t; }, "NoSuchDriver");
        // With the file in place, the failure has to come from connecting and not from the
        // missing-file case.
        QVERIFY(UdlFile(home.file("Tovrelt3.udl")).writeDefault());
        Database server("ADOConnection_Ms", DatabaseKind::SqlServer, &log);
        QVERIFY(!udl.ConnectThroughUdl(server, "Tovrelt3", ""));
        QCOMPARE(shown, QStringList({"Baglanti kurmaya calisirken hata! (Tovrelt3)"}));
        // These two calls differ in the last argument alone. With "05" the log line has a machine
        // tag and the Query wording; with an empty one it has no tag and the Store wording.
        QVERIFY(!udl.EnsureUdlConnection(server, "", "05"));
        QVERIFY(!udl.EnsureUdlConnection(server, "", ""));
        QCOMPARE(shown.last(),
                 QString("SERVER VERİTABANINA BAĞLANILAMIYOR. AĞ BAĞLANTILARINIZI KONTROL EDİNİZ!"));
        const QStringList lines =
            QString::fromUtf8(home.read("Log/Tovrelt3_Error_26_12.log")).split("\r\n", Qt::SkipEmptyParts);
        // Three failed calls leave one line each. Every line ends in \r\n, so the split would give
        // an empty fourth part if empty parts were not skipped.
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(0).contains("==> :  ")); // no machine tag: the message begins with a blank
        QVERIFY(lines.at(1).endsWith("==> : Makina --> 05   MSSQL Query Baglanma Hatasi"));
        QVERIFY(lines.at(2).endsWith("==> :    MSSQL Store Baglanma Hatasi"));
    }
};

TOVRELT_TEST_MAIN_CORE(TestUdl)
#include "test_udl.moc"

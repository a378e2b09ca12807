#include "entrysave.h"
#include "exitsave.h"
#include "mirrortable.h"
#include "savefixture.h"
#include "texthelpers.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QtTest>

namespace {

struct MysqlServer
{
    QString host, user, password, db;
    int port = 0;
    bool present() const { return !host.isEmpty(); }

    static MysqlServer fromEnvironment()
    {
        MysqlServer s;
        s.host = qEnvironmentVariable("TOVRELT_TEST_MYSQL_HOST");
        s.port = qEnvironmentVariableIntValue("TOVRELT_TEST_MYSQL_PORT");
        s.user = qEnvironmentVariable("TOVRELT_TEST_MYSQL_USER");
        s.password = qEnvironmentVariable("TOVRELT_TEST_MYSQL_PASSWORD");
        s.db = qEnvironmentVariable("TOVRELT_TEST_MYSQL_DB");
        return s;
    }
};

EntryInput entryOf(const QString &plate)
{
    EntryInput in;
    in.plateText = plate;
    in.driver = QStringLiteral("ŞOFÖR 'Ç'");
    in.officer = QStringLiteral("MEMUR");
    in.origin = QStringLiteral("OCAK\\2");
    in.customer = QStringLiteral("A'; DROP TABLE x; --");
    in.product = QStringLiteral("KUM");
    in.weight = -1250.5;
    return in;
}

ExitInput quotedExitOf(const QString &plate)
{
    ExitInput in = exitOf(plate);
    in.dispatchAddress = QStringLiteral("ŞANTİYE \"4\"");
    return in;
}

} // namespace

class TestMirrorTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void insertSql_quotesNamesAndRefusesOthers_data();
    void insertSql_quotesNamesAndRefusesOthers();
    void serverDown_keepsLocalSaveAndLogsWithoutPassword();

    void entryCopy_readBack();
    void exitCopy_readBackWithConfiguredColumns();
    void wrongPasswordOrMissingTable_keepsLocalSave_data();
    void wrongPasswordOrMissingTable_keepsLocalSave();

private:
    void requireServer();
    void pointAtServer(DatabaseSettings &s) const;
    // Creates a fresh copy table with the given column names (default names when empty).
    QString createTable(const QStringList &names = {});
    QSqlQuery readBack(const QString &sql);

    MysqlServer m_server;
    QStringList m_tables;
};

void TestMirrorTable::initTestCase()
{
    m_server = MysqlServer::fromEnvironment();
    if (!m_server.present())
        return;
    QSqlDatabase check = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("check"));
    check.setHostName(m_server.host);
    check.setPort(m_server.port);
    check.setUserName(m_server.user);
    check.setPassword(m_server.password);
    check.setDatabaseName(m_server.db);
    QVERIFY2(check.open(), qPrintable(check.lastError().text()));
}

void TestMirrorTable::cleanup()
{
    if (!m_server.present())
        return;
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("check")));
    for (const QString &t : std::as_const(m_tables))
        q.exec(QStringLiteral("DROP TABLE IF EXISTS `%1`").arg(t));
    m_tables.clear();
}

void TestMirrorTable::cleanupTestCase()
{
    if (QSqlDatabase::contains(QStringLiteral("check"))) {
        QSqlDatabase::database(QStringLiteral("check"), false).close();
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
    }
}

void TestMirrorTable::requireServer()
{
    if (!m_server.present())
        QSKIP("no MariaDB server (TOVRELT_TEST_MYSQL_HOST unset)");
}

void TestMirrorTable::pointAtServer(DatabaseSettings &s) const
{
    s.MySql_Gonder = true;
    s.MyHostName = m_server.host;
    s.MyPort = QString::number(m_server.port);
    s.MyUserNeme = m_server.user;
    s.MyPassword = m_server.password;
    s.MyDBName = m_server.db;
}

QString TestMirrorTable::createTable(const QStringList &names)
{
    static const QStringList defaults{
        QStringLiteral("Plaka"), QStringLiteral("SAd"),      QStringLiteral("KAd"),
        QStringLiteral("Irno"),  QStringLiteral("KantarNo"), QStringLiteral("GeYer"),
        QStringLiteral("Fisno"), QStringLiteral("SonKg"),    QStringLiteral("CYer"),
        QStringLiteral("Mu"),    QStringLiteral("Cins"),     QStringLiteral("GFisno"),
        QStringLiteral("GSaat"), QStringLiteral("GTarih"),   QStringLiteral("IlkKg"),
        QStringLiteral("NetKg"), QStringLiteral("CTarih"),   QStringLiteral("CSaat")};
    static const QStringList types{
        QStringLiteral("VARCHAR(20)"),  QStringLiteral("VARCHAR(20)"), QStringLiteral("VARCHAR(20)"),
        QStringLiteral("VARCHAR(9)"),   QStringLiteral("VARCHAR(2)"),  QStringLiteral("VARCHAR(95)"),
        QStringLiteral("VARCHAR(9)"),   QStringLiteral("DOUBLE"),      QStringLiteral("VARCHAR(95)"),
        QStringLiteral("VARCHAR(150)"), QStringLiteral("VARCHAR(40)"), QStringLiteral("VARCHAR(9)"),
        QStringLiteral("VARCHAR(9)"),   QStringLiteral("DATE"),        QStringLiteral("DOUBLE"),
        QStringLiteral("DOUBLE"),       QStringLiteral("DATE"),        QStringLiteral("TIME")};
    const QStringList &cols = names.isEmpty() ? defaults : names;
    QStringList defs;
    for (int i = 0; i < cols.size(); ++i)
        defs << QStringLiteral("`%1` %2 NULL").arg(cols[i], types[i]);
    const QString table = QStringLiteral("saves_%1").arg(QRandomGenerator::global()->bounded(1, 1 << 30));
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("check")));
    if (!q.exec(
            QStringLiteral("CREATE TABLE `%1` (Id INT AUTO_INCREMENT PRIMARY KEY, %2) CHARACTER SET utf8mb4")
                .arg(table, defs.join(QStringLiteral(", ")))))
        qWarning() << q.lastError().text();
    m_tables << table;
    return table;
}

QSqlQuery TestMirrorTable::readBack(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("check")));
    if (!q.exec(sql))
        qWarning() << q.lastError().text();
    q.next();
    return q;
}

void TestMirrorTable::insertSql_quotesNamesAndRefusesOthers_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "cindexdata"
                           << "Plaka" << true;
    QTest::newRow("underscore first") << "_t1"
                                      << "_c" << true;
    QTest::newRow("64 characters") << QString(64, QLatin1Char('t')) << "c" << true;
    QTest::newRow("65 characters") << QString(65, QLatin1Char('t')) << "c" << false;
    QTest::newRow("digit first") << "1t"
                                 << "c" << false;
    QTest::newRow("statement in table") << "t; DROP TABLE t"
                                        << "c" << false;
    QTest::newRow("backtick in column") << "t"
                                        << "c`x" << false;
    QTest::newRow("blank in column") << "t"
                                     << "a b" << false;
    QTest::newRow("empty column") << "t"
                                  << "" << false;
    QTest::newRow("Turkish letter") << "t"
                                    << "Plakaİ" << false;
}

void TestMirrorTable::insertSql_quotesNamesAndRefusesOthers()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(bool, valid);
    const QString sql = MirrorTable::insertSql(table, {column, QStringLiteral("b")}, QStringLiteral("d"),
                                               QStringLiteral("t"));
    if (!valid) {
        QVERIFY(sql.isEmpty());
        return;
    }
    QCOMPARE(sql, QStringLiteral(
                      "INSERT INTO `%1` (`%2`, `b`, `d`, `t`) VALUES (?, ?, CURRENT_DATE(), CURRENT_TIME())")
                      .arg(table, column));
}

void TestMirrorTable::serverDown_keepsLocalSaveAndLogsWithoutPassword()
{
    SaveFixture f;
    f.settings.database.MySql_Gonder = true;
    f.settings.database.MyHostName = QStringLiteral("127.0.0.1");
    f.settings.database.MyPort = QStringLiteral("1"); // nothing listens there
    f.settings.database.MyPassword = QStringLiteral("s3cret-Pa55");
    MirrorTable mirror(f.settings.database, &f.log, QStringLiteral("mirror-down"));

    EntrySave entry(*f.db, f.settings, f.ini, &mirror, &f.log, {});
    const EntryResult e = entry.KayitIslem(entryOf(QStringLiteral("34 A 1")));
    QVERIFY(e.saved());
    QVERIFY(e.mirror.attempted);
    QVERIFY(!e.mirror.ok);
    QVERIFY(!e.mirror.message.isEmpty());
    QCOMPARE(f.count(QStringLiteral("G1IndexData")), 1);

    ExitSave exit(*f.db, f.settings, f.ini, &mirror, &f.log);
    const ExitResult x = exit.KayitIslem(quotedExitOf(QStringLiteral("34 A 1")));
    QVERIFY(x.saved());
    QVERIFY(x.mirror.attempted && !x.mirror.ok);
    QCOMPARE(f.count(QStringLiteral("CIndexData")), 1);
    QCOMPARE(f.count(QStringLiteral("G1IndexData")), 0);

    const QString log = f.logText();
    QCOMPARE(log.count(QStringLiteral("MySQL kopya kaydı yapılamadı")), 2);
    QVERIFY(!log.contains(QStringLiteral("s3cret-Pa55")));

    // Switched off: no copy is tried and nothing is logged.
    f.settings.database.MySql_Gonder = false;
    EntrySave quiet(*f.db, f.settings, f.ini, &mirror, &f.log, {});
    QVERIFY(!quiet.KayitIslem(entryOf(QStringLiteral("34 A 2"))).mirror.attempted);
}

void TestMirrorTable::entryCopy_readBack()
{
    requireServer();
    SaveFixture f;
    pointAtServer(f.settings.database);
    f.settings.database.MyTabloAdi = createTable();
    f.settings.counters.GFisNo = 99;
    f.settings.identity.KantarNo = QStringLiteral("4");
    MirrorTable mirror(f.settings.database, &f.log, QStringLiteral("mirror-entry"));
    EntrySave save(*f.db, f.settings, f.ini, &mirror, &f.log, {});

    const EntryInput in = entryOf(QStringLiteral("34 o'k\\1"));
    const EntryResult r = save.KayitIslem(in);
    QVERIFY(r.saved());
    QVERIFY2(r.mirror.ok, qPrintable(r.mirror.message));

    QSqlQuery q =
        readBack(QStringLiteral("SELECT Plaka, SAd, KAd, Irno, KantarNo, GeYer, Mu, Cins, GFisno, IlkKg, "
                                "GTarih = CURRENT_DATE(), GSaat, (SELECT COUNT(*) FROM `%1`) FROM `%1`")
                     .arg(f.settings.database.MyTabloAdi));
    QVERIFY(q.isValid());
    QCOMPARE(q.value(0).toString(), r.plate);
    QCOMPARE(q.value(1).toString(), in.driver);
    QCOMPARE(q.value(2).toString(), in.officer);
    QCOMPARE(q.value(3).toString(), r.waybill);
    QCOMPARE(q.value(4).toString(), QStringLiteral("4"));
    QCOMPARE(q.value(5).toString(), in.origin);
    QCOMPARE(q.value(6).toString(), in.customer);
    QCOMPARE(q.value(7).toString(), in.product);
    QCOMPARE(q.value(8).toString(), QStringLiteral("G100"));
    QCOMPARE(q.value(9).toDouble(), -1250.5);
    QCOMPARE(q.value(10).toInt(), 1);
    QVERIFY(!q.value(11).toString().isEmpty());
    QCOMPARE(q.value(12).toInt(), 1);
}

void TestMirrorTable::exitCopy_readBackWithConfiguredColumns()
{
    requireServer();
    SaveFixture f;
    DatabaseSettings &c = f.settings.database;
    pointAtServer(c);
    c.tbl_Plaka = QStringLiteral("PlateNo");
    c.tbl_Miktar = QStringLiteral("NetAmount");
    c.tbl_KSaat = QStringLiteral("ExitTime");
    c.MyTabloAdi =
        createTable({c.tbl_Plaka, c.tbl_SoforAdi, c.tbl_KanAdi, c.tbl_Irno, c.tbl_KantarNo, c.tbl_GelYeri,
                     c.tbl_FisNo, c.tbl_SonTartim, c.tbl_Adres, c.tbl_Firma, c.tbl_UrunAdi, c.tbl_GirfisNo,
                     c.tbl_GSaat, c.tbl_GirTarih, c.tbl_IlkTartim, c.tbl_Miktar, c.tbl_KTarih, c.tbl_KSaat});
    f.settings.counters.CFisNo = 1;
    MirrorTable mirror(c, &f.log, QStringLiteral("mirror-exit"));
    ExitSave save(*f.db, f.settings, f.ini, &mirror, &f.log);

    const ExitInput in = quotedExitOf(QStringLiteral("34 ABC 123"));
    const ExitResult r = save.KayitIslem(in);
    QVERIFY(r.saved());
    QVERIFY2(r.mirror.ok, qPrintable(r.mirror.message));

    QSqlQuery q =
        readBack(QStringLiteral("SELECT PlateNo, SAd, KAd, Irno, KantarNo, GeYer, Fisno, SonKg, CYer, Mu, "
                                "Cins, GFisno, GSaat, GTarih, IlkKg, NetAmount, CTarih = CURRENT_DATE(), "
                                "ExitTime IS NOT NULL FROM `%1`")
                     .arg(c.MyTabloAdi));
    QVERIFY(q.isValid());
    QCOMPARE(q.value(0).toString(), QStringLiteral("34 ABC 123"));
    QCOMPARE(q.value(1).toString(), in.driver);
    QCOMPARE(q.value(2).toString(), in.officer);
    QCOMPARE(q.value(3).toString(), QStringLiteral("2"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("1"));
    QCOMPARE(q.value(5).toString(), in.origin);
    QCOMPARE(q.value(6).toString(), QStringLiteral("C2"));
    QCOMPARE(q.value(7).toDouble(), 30000.0);
    QCOMPARE(q.value(8).toString(), in.dispatchAddress);
    QCOMPARE(q.value(9).toString(), in.customer);
    QCOMPARE(q.value(10).toString(), in.product);
    QCOMPARE(q.value(11).toString(), QStringLiteral("G41"));
    QCOMPARE(q.value(12).toString(), QStringLiteral("08:09:10"));
    QCOMPARE(q.value(13).toDate(), QDate(2026, 3, 4));
    QCOMPARE(q.value(14).toDouble(), 12340.0);
    QCOMPARE(q.value(15).toDouble(), 17660.0);
    QCOMPARE(q.value(16).toInt(), 1);
    QCOMPARE(q.value(17).toInt(), 1);
}

void TestMirrorTable::wrongPasswordOrMissingTable_keepsLocalSave_data()
{
    QTest::addColumn<bool>("wrongPassword");
    QTest::newRow("password refused") << true;
    QTest::newRow("table missing") << false;
}

void TestMirrorTable::wrongPasswordOrMissingTable_keepsLocalSave()
{
    requireServer();
    QFETCH(bool, wrongPassword);
    SaveFixture f;
    pointAtServer(f.settings.database);
    f.settings.database.MyTabloAdi = QStringLiteral("saves_missing_table");
    if (wrongPassword) {
        f.settings.database.MyTabloAdi = createTable();
        f.settings.database.MyPassword = QStringLiteral("not-the-Pa55word");
    }
    MirrorTable mirror(f.settings.database, &f.log, QStringLiteral("mirror-bad"));
    ExitSave save(*f.db, f.settings, f.ini, &mirror, &f.log);

    const ExitResult r = save.KayitIslem(quotedExitOf(QStringLiteral("34 A 1")));
    QVERIFY(r.saved());
    QVERIFY(r.mirror.attempted && !r.mirror.ok);
    QCOMPARE(f.count(QStringLiteral("CIndexData")), 1);
    QCOMPARE(f.count(QStringLiteral("StokHData")), 1);
    const QString log = f.logText();
    QVERIFY(log.contains(QStringLiteral("MySQL kopya kaydı yapılamadı")));
    QVERIFY(!log.contains(QStringLiteral("not-the-Pa55word")));
    QVERIFY(!log.contains(m_server.password));

    // Once the setting is put right the next copy goes through on a new connection.
    pointAtServer(f.settings.database);
    if (!wrongPassword)
        f.settings.database.MyTabloAdi = createTable();
    const ExitResult next = save.KayitIslem(quotedExitOf(QStringLiteral("34 A 2")));
    QVERIFY2(next.mirror.ok, qPrintable(next.mirror.message));
}

TOVRELT_TEST_MAIN_CORE(TestMirrorTable)
#include "test_mirrortable.moc"

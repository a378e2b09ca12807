/*
 * Checks that each saved weighing is also copied to a MySQL table exactly once, without the local
 * save depending on that server. EntrySave and ExitSave write a copy to the local MySqlOutbox
 * table as part of the save; a MirrorSender later sends the waiting copies from the event loop,
 * which is why the tests wait with QTRY macros. The first tests need no server and check the SQL
 * text, the queued record and the local tables. From entryCopy_readBack on, a real server
 * described by environment variables is used, and its rows are read over a separate connection
 * named "check".
 */
#include "entrysave.h"
#include "exitsave.h"
#include "mirrorsender.h"
#include "mirrortable.h"
#include "savefixture.h"
#include "texthelpers.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSqlError>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {

// Connection details of the server used by the tests. An empty host counts as no server, whatever
// the other fields hold.
struct MysqlServer
{
    QString host, user, password, db;
    int port = 0;
    bool present() const { return !host.isEmpty(); }

    static MysqlServer fromEnvironment()
    {
        MysqlServer s;
        s.host = qEnvironmentVariable("TOVRELT_TEST_MYSQL_HOST");
        // Gives 0 when the variable is unset or is not a number.
        s.port = qEnvironmentVariableIntValue("TOVRELT_TEST_MYSQL_PORT");
        s.user = qEnvironmentVariable("TOVRELT_TEST_MYSQL_USER");
        s.password = qEnvironmentVariable("TOVRELT_TEST_MYSQL_PASSWORD");
        s.db = qEnvironmentVariable("TOVRELT_TEST_MYSQL_DB");
        return s;
    }
};

// The texts hold a quote, a backslash, a piece of SQL and Turkish letters, and the weight is
// negative with a fraction. They come back unchanged only if values are bound rather than pasted
// into the statement and the character set holds through the whole trip. -1250.5 is exact in a
// double, so it can be compared without rounding.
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

// A loopback relay in front of the MariaDB server, so that a test can take the server away, bring
// it back, or freeze it, without touching the server other tests share.
class Relay : public QObject
{
public:
    enum class Mode
    {
        Up,
        Down,   // connections are cut and refused
        Frozen, // connections are taken, nothing goes through
    };

    // The target is just a port: accept() connects to it on the loopback address, so the server
    // has to listen there. Sockets are served by the event loop of the thread that owns the relay,
    // and nothing passes through while that thread is busy elsewhere.
    explicit Relay(quint16 target) : m_target(target)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *client = m_server.nextPendingConnection())
                accept(client);
        });
    }
    // The client sockets are children of m_server, which is destroyed after m_pairs. A socket
    // closing at that moment would still emit its signals and run the end handler on a hash that
    // is gone, so every pair is cut off from the relay first.
    ~Relay() override
    {
        for (auto it = m_pairs.constBegin(); it != m_pairs.constEnd(); ++it) {
            it.key()->disconnect(this);
            it.value()->disconnect(this);
        }
    }
    // Port 0 lets the system choose a free port, so port() has a useful value only after start()
    // has succeeded.
    bool start() { return m_server.listen(QHostAddress::LocalHost, 0); }
    quint16 port() const { return m_server.serverPort(); }
    void setMode(Mode mode)
    {
        m_mode = mode;
        if (mode == Mode::Down) {
            // Works on a copy of the keys, because abort() on an open connection emits
            // disconnected at once and the end handler then removes the pair from m_pairs during
            // the loop.
            const QList<QTcpSocket *> clients = m_pairs.keys();
            for (QTcpSocket *client : clients)
                client->abort();
        }
    }

private:
    // Pairs an incoming connection with a new one to the server and passes bytes both ways
    // according to the mode. The mode is looked at again for every block of data, so a change also
    // affects connections that are already open.
    void accept(QTcpSocket *client)
    {
        // The relay goes on listening while Down; a refused connection is therefore accepted by
        // the system and cut here.
        if (m_mode == Mode::Down) {
            client->abort();
            client->deleteLater();
            return;
        }
        // The upstream socket is a child of the client socket, so deleting the client frees both.
        auto *server = new QTcpSocket(client);
        m_pairs.insert(client, server);
        // Frozen reads the bytes and drops them, so they are not delivered later when the mode
        // returns to Up. When the upstream connection is not ready yet, the bytes stay in the
        // client's buffer instead.
        connect(client, &QTcpSocket::readyRead, this, [this, client, server] {
            if (m_mode == Mode::Frozen)
                client->readAll();
            else if (server->state() == QAbstractSocket::ConnectedState)
                server->write(client->readAll());
        });
        // Sends on whatever the client wrote before the upstream connection was ready; without
        // this, those bytes would wait until the client happened to send more.
        connect(server, &QTcpSocket::connected, this, [client, server] { server->write(client->readAll()); });
        connect(server, &QTcpSocket::readyRead, this, [this, client, server] {
            // Reads before looking at the mode, so a reply that arrives while Frozen is lost for
            // good. A MySQL server speaks first, so a connection opened while Frozen does not even
            // get its greeting.
            const QByteArray reply = server->readAll();
            if (m_mode == Mode::Up)
                client->write(reply);
        });
        // Ends both sides as soon as one of them closes or fails. Four signals lead here and
        // several can fire for one pair; removing the pair from the hash marks it as done, so
        // later calls return at once.
        const auto end = [this, client, server] {
            if (!m_pairs.remove(client))
                return;
            // The signals are cut before the aborts, which would otherwise call this handler again
            // from inside itself. deleteLater is needed because the client may be the very socket
            // whose signal is being handled.
            server->disconnect(this);
            client->disconnect(this);
            server->abort();
            client->abort();
            client->deleteLater();
        };
        connect(client, &QTcpSocket::disconnected, this, end);
        connect(server, &QTcpSocket::disconnected, this, end);
        connect(client, &QTcpSocket::errorOccurred, this, end);
        // A connection attempt that fails reports an error without ever emitting disconnected, so
        // both signals are needed to end the pair.
        connect(server, &QTcpSocket::errorOccurred, this, end);
        server->connectToHost(QHostAddress::LocalHost, m_target);
    }

    quint16 m_target;
    QTcpServer m_server;
    // Maps the client socket to its upstream socket. A pair is in here from accept() until the end
    // handler has taken it out.
    QHash<QTcpSocket *, QTcpSocket *> m_pairs;
    Mode m_mode = Mode::Up;
};

// Adds double quotes and Turkish letters to the address of the fixture's exit, for the same reason
// as the texts in entryOf().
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

    void insertOnceSql_quotesNamesAndRefusesOthers_data();
    void insertOnceSql_quotesNamesAndRefusesOthers();
    void copy_recordKeepsValuesAndTakesConfiguredColumns();
    void serverDown_keepsLocalSaveAndQueuesCopy();
    void outboxWrite_isPartOfTheSave();

    void entryCopy_readBack();
    void exitCopy_readBackWithConfiguredColumns();
    void sharedOutbox_eachStationSendsItsOwn();
    void wrongPasswordOrMissingTable_keepsLocalSave_data();
    void wrongPasswordOrMissingTable_keepsLocalSave();
    void serverAwayDuringSaves_everyCopyArrivesOnce();

private:
    void requireServer();
    void pointAtServer(DatabaseSettings &s) const;
    // Creates a fresh copy table with the given column names (default names when empty).
    QString createTable(const QStringList &names = {});
    QSqlQuery readBack(const QString &sql);

    MysqlServer m_server;
    QStringList m_tables;
};

// Opens the "check" connection that createTable(), readBack() and cleanup() look up by name.
// Without a configured host it is not created. A server that is configured but cannot be reached
// fails the whole run here, since Qt Test runs no test function after a failed initTestCase.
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

// Runs after every test function and every data row, so a table lives for one row at most. IF
// EXISTS covers a table whose creation failed, because createTable() records the name either way.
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
        // The false keeps a closed connection from being opened just to close it. The handle is a
        // temporary that is gone by the end of the statement, as removeDatabase() expects no
        // handle to be in use.
        QSqlDatabase::database(QStringLiteral("check"), false).close();
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
    }
}

void TestMirrorTable::requireServer()
{
    if (!m_server.present())
        QSKIP("no MariaDB server (TOVRELT_TEST_MYSQL_HOST unset)");
}

// Fills in the connection but not MyTabloAdi, so the caller still has to choose a table. It is
// also called on settings already in use, to put a wrong password right.
void TestMirrorTable::pointAtServer(DatabaseSettings &s) const
{
    s.MySql_Gonder = true;
    s.MyHostName = m_server.host;
    s.MyPort = QString::number(m_server.port);
    s.MyUserNeme = m_server.user;
    s.MyPassword = m_server.password;
    s.MyDBName = m_server.db;
}

// Names and types are matched by position, so a caller's list must follow the order of the
// defaults and be no longer than the types. Position 7, SonKg by default, becomes a DOUBLE and
// position 17, CSaat by default, a TIME. All these columns allow NULL: an entry's row has no exit
// ticket, and the insert-once condition and rowsOf() recognise it by that.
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
    // A random number from 1 to 2^30 - 1 makes it unlikely that runs sharing one server meet on
    // the same table name.
    const QString table = QStringLiteral("saves_%1").arg(QRandomGenerator::global()->bounded(1, 1 << 30));
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("check")));
    // utf8mb4 is set on the table so that the Turkish letters of the test data can be stored
    // whatever the server's default is.
    if (!q.exec(
            QStringLiteral("CREATE TABLE `%1` (Id INT AUTO_INCREMENT PRIMARY KEY, %2) CHARACTER SET utf8mb4")
                .arg(table, defs.join(QStringLiteral(", ")))))
        qWarning() << q.lastError().text();
    m_tables << table;
    return table;
}

// Runs the statement and returns the query already placed on its first row. A failure is only
// logged: callers notice it through isValid(), lastError(), or a value that turns into 0 or an
// empty text. An INSERT may be passed too, as next() then just returns false and leaves the error
// state alone.
QSqlQuery TestMirrorTable::readBack(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("check")));
    if (!q.exec(sql))
        qWarning() << q.lastError().text();
    q.next();
    return q;
}

void TestMirrorTable::insertOnceSql_quotesNamesAndRefusesOthers_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "cindexdata"
                           << "Plaka" << true;
    QTest::newRow("underscore first") << "_t1"
                                      << "_c" << true;
    // 64 characters is the longest table or column name MySQL accepts, so this row and the next
    // sit on either side of the limit.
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
    // The name is refused as an inserted or key column, yet an empty text is accepted as the last
    // argument, where it means that there is no such condition.
    QTest::newRow("empty column") << "t"
                                  << "" << false;
    QTest::newRow("Turkish letter") << "t"
                                    << "Plakaİ" << false;
}

void TestMirrorTable::insertOnceSql_quotesNamesAndRefusesOthers()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(bool, valid);
    // The column under test is used both in the insert list and in the key, so one call checks the
    // quoting in both places.
    const QString sql =
        MirrorTable::insertOnceSql(table, {column, QStringLiteral("b")}, QStringLiteral("d"),
                                   QStringLiteral("t"), {QStringLiteral("k"), column}, QStringLiteral("e"));
    // A bad name among the key or empty columns is refused as well.
    QVERIFY(MirrorTable::insertOnceSql(table, {QStringLiteral("a")}, QStringLiteral("d"), QStringLiteral("t"),
                                       {QStringLiteral("a")}, column)
                .isEmpty() != (valid || column.isEmpty()));
    if (!valid) {
        QVERIFY(sql.isEmpty());
        return;
    }
    // The four placeholders fix the order of binding: the two inserted values first, then the two
    // key values. Date and time come from the server's clock and take no placeholder. The NOT
    // EXISTS part is what lets a copy be sent twice without adding a second row.
    QCOMPARE(sql,
             QStringLiteral("INSERT INTO `%1` (`%2`, `b`, `d`, `t`) SELECT ?, ?, CURRENT_DATE(), "
                            "CURRENT_TIME() FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM `%1` WHERE `k` = ? "
                            "AND `%2` = ? AND (`e` IS NULL OR `e` = ''))")
                 .arg(table, column));
}

// First sends a copy through its stored form and back, then turns the result into an insert for
// both kinds. A text with quotes, a fraction and a null must all survive the stored form.
void TestMirrorTable::copy_recordKeepsValuesAndTakesConfiguredColumns()
{
    MirrorCopy entry;
    entry.kind = MirrorCopy::Kind::Entry;
    entry.station = QStringLiteral("4");
    entry.ticket = QStringLiteral("G100");
    // Values are queued under the names of the settings, not of the columns; MirrorInsert::of()
    // looks the columns up later.
    entry.values = {{QStringLiteral("tbl_Plaka"), QStringLiteral("34 \"Ç\" 1")},
                    {QStringLiteral("tbl_IlkTartim"), -1250.5},
                    {QStringLiteral("tbl_GirTarih"), QVariant()}};
    const std::optional<MirrorCopy> back = MirrorCopy::fromRecord(entry.toRecord());
    QVERIFY(back);
    QCOMPARE(back->kind, MirrorCopy::Kind::Entry);
    QCOMPARE(back->station, entry.station);
    QCOMPARE(back->ticket, entry.ticket);
    QCOMPARE(back->values.size(), 3);
    QCOMPARE(back->values.at(0).second.toString(), QStringLiteral("34 \"Ç\" 1"));
    QCOMPARE(back->values.at(1).second.toDouble(), -1250.5);
    QVERIFY(back->values.at(2).second.isNull());
    // Records that cannot be used give an empty optional, not a half-filled copy.
    QVERIFY(!MirrorCopy::fromRecord("{\"kind\":\"X\"}"));
    QVERIFY(!MirrorCopy::fromRecord("not json"));

    // Columns are taken from the settings when the copy is sent, not when it was queued.
    DatabaseSettings c;
    c.tbl_Plaka = QStringLiteral("PlateNo");
    c.tbl_FisNo = QStringLiteral("ExitTicket");
    const MirrorInsert in = MirrorInsert::of(*back, c);
    QCOMPARE(in.values.at(0).column, QStringLiteral("PlateNo"));
    QCOMPARE(in.values.at(1).column, QStringLiteral("IlkKg"));
    QCOMPARE(in.dateColumn, QStringLiteral("GTarih"));
    QCOMPARE(in.timeColumn, QStringLiteral("GSaat"));
    QCOMPARE(in.key.at(0).column, QStringLiteral("KantarNo"));
    QCOMPARE(in.key.at(0).value.toString(), QStringLiteral("4"));
    QCOMPARE(in.key.at(1).column, QStringLiteral("GFisno"));
    QCOMPARE(in.key.at(1).value.toString(), QStringLiteral("G100"));
    // An exit's row also carries the ticket of its entry, so the entry ticket alone could match
    // that row. Requiring an empty exit ticket keeps an exit's row from passing for the entry's
    // own copy.
    QCOMPARE(in.emptyColumn, QStringLiteral("ExitTicket")); // an entry's row has no exit ticket

    // As an exit, the same values are keyed by the exit ticket and stamped in the exit's date and
    // time columns. No row other than the exit's holds that ticket, so no empty column is needed.
    MirrorCopy exit = *back;
    exit.kind = MirrorCopy::Kind::Exit;
    exit.ticket = QStringLiteral("C7");
    const MirrorInsert out = MirrorInsert::of(exit, c);
    QCOMPARE(out.dateColumn, QStringLiteral("CTarih"));
    QCOMPARE(out.timeColumn, QStringLiteral("CSaat"));
    QCOMPARE(out.key.at(1).column, QStringLiteral("ExitTicket"));
    QCOMPARE(out.key.at(1).value.toString(), QStringLiteral("C7"));
    QVERIFY(out.emptyColumn.isEmpty());
}

void TestMirrorTable::serverDown_keepsLocalSaveAndQueuesCopy()
{
    SaveFixture f;
    f.settings.database.MySql_Gonder = true;
    f.settings.database.MyHostName = QStringLiteral("127.0.0.1");
    f.settings.database.MyPort = QStringLiteral("1"); // nothing listens there
    f.settings.database.MyPassword = QStringLiteral("s3cret-Pa55");
    MirrorSender copies(*f.db, f.settings.database, f.settings.identity, &f.log, 100);

    EntrySave entry(*f.db, f.settings, f.ini, &copies, &f.log, {});
    const EntryResult e = entry.KayitIslem(entryOf(QStringLiteral("34 A 1")));
    QVERIFY(e.saved());
    // ok says that the copy was written to the outbox; nothing has been sent at this point.
    QVERIFY(e.mirror.attempted && e.mirror.ok); // queued with the save
    QCOMPARE(f.count(QStringLiteral("G1IndexData")), 1);

    ExitSave exit(*f.db, f.settings, f.ini, &copies, &f.log);
    ExitInput out = quotedExitOf(QStringLiteral("34 A 1"));
    out.entryTicket = e.ticket; // the exit of that entry
    const ExitResult x = exit.KayitIslem(out);
    QVERIFY(x.saved());
    QCOMPARE(f.count(QStringLiteral("CIndexData")), 1);
    // The exit closes the entry named by its ticket, so the open entry is gone while the outbox
    // keeps one copy for each of the two saves.
    QCOMPARE(f.count(QStringLiteral("G1IndexData")), 0);
    QCOMPARE(f.count(QStringLiteral("MySqlOutbox")), 2);

    // Sending happens in the event loop, so the failure shows up only while this macro lets events
    // run.
    QTRY_VERIFY(copies.failing());
    QCOMPARE(copies.waiting(), 2);
    // Tried again at every interval, logged once per outage, never with the password.
    QTest::qWait(300);
    const QString log = f.logText();
    QCOMPARE(log.count(QStringLiteral("MySQL kopya kaydı yapılamadı")), 1);
    QVERIFY(!log.contains(QStringLiteral("s3cret-Pa55")));
    QCOMPARE(f.count(QStringLiteral("MySqlOutbox")), 2);

    // Switched off: nothing is queued.
    f.settings.database.MySql_Gonder = false;
    EntrySave quiet(*f.db, f.settings, f.ini, &copies, &f.log, {});
    QVERIFY(!quiet.KayitIslem(entryOf(QStringLiteral("34 A 2"))).mirror.attempted);
    QCOMPARE(f.count(QStringLiteral("MySqlOutbox")), 2);
}

void TestMirrorTable::outboxWrite_isPartOfTheSave()
{
    SaveFixture f;
    f.settings.database.MySql_Gonder = true;
    f.settings.database.MyPort = QStringLiteral("1");
    MirrorSender copies(*f.db, f.settings.database, f.settings.identity, &f.log);
    // Makes the write of the copy fail inside an otherwise good save. Here the copy is not
    // optional: if it cannot be queued, the save has to report failure as well.
    QVERIFY(f.db->exec(QStringLiteral("DROP TABLE MySqlOutbox")).ok());
    ExitSave exit(*f.db, f.settings, f.ini, &copies, &f.log);
    const ExitResult x = exit.KayitIslem(quotedExitOf(QStringLiteral("34 A 1")));
    QVERIFY(!x.saved());
    // No dispatch without its copy: the transaction took back the dispatch and the stock.
    QCOMPARE(f.count(QStringLiteral("CIndexData")), 0);
    QCOMPARE(f.count(QStringLiteral("StokHData")), 0);
}

// Sends one entry to the real table and compares its columns, then queues the same copy a second
// time to check that the key stops a duplicate.
void TestMirrorTable::entryCopy_readBack()
{
    requireServer();
    SaveFixture f;
    pointAtServer(f.settings.database);
    f.settings.database.MyTabloAdi = createTable();
    // The counter is raised before use, so 99 gives this entry the ticket G100. Together with
    // station 4 it is the key that the repeated copy below has to match.
    f.settings.counters.GFisNo = 99;
    f.settings.identity.KantarNo = QStringLiteral("4");
    MirrorSender copies(*f.db, f.settings.database, f.settings.identity, &f.log);
    EntrySave save(*f.db, f.settings, f.ini, &copies, &f.log, {});

    const EntryInput in = entryOf(QStringLiteral("34 o'k\\1"));
    const EntryResult r = save.KayitIslem(in);
    QVERIFY(r.saved());
    QTRY_COMPARE(copies.waiting(), 0);
    QVERIFY(!copies.failing());
    QCOMPARE(f.count(QStringLiteral("MySqlOutbox")), 0);

    // The same copy again (its removal was lost): the table keeps one row.
    MirrorCopy again;
    again.kind = MirrorCopy::Kind::Entry;
    again.station = QStringLiteral("4");
    again.ticket = QStringLiteral("G100");
    again.values = {{QStringLiteral("tbl_Plaka"), r.plate},
                    {QStringLiteral("tbl_KantarNo"), QStringLiteral("4")},
                    {QStringLiteral("tbl_GirfisNo"), QStringLiteral("G100")}};
    QVERIFY(MirrorSender::queue(*f.db, again).ok());
    // queue() is static and only writes the row, so this sender is asked to look at the outbox
    // again.
    copies.sendSoon();
    QTRY_COMPARE(f.count(QStringLiteral("MySqlOutbox")), 0);
    // A duplicate counts as sent, not as an error, so it must leave no line about MySQL in the
    // log.
    QVERIFY2(!f.logText().contains(QStringLiteral("MySQL")), qPrintable(f.logText()));

    // The server itself compares the date, so its clock is used for both the stamp and the check.
    // The last column counts the whole table and must be 1 after the copy was sent twice.
    QSqlQuery q =
        readBack(QStringLiteral("SELECT Plaka, SAd, KAd, Irno, KantarNo, GeYer, Mu, Cins, GFisno, IlkKg, "
                                "GTarih = CURRENT_DATE(), GSaat, (SELECT COUNT(*) FROM `%1`) FROM `%1`")
                     .arg(f.settings.database.MyTabloAdi));
    QVERIFY(q.isValid());
    // Compared with the plate the save returned, not with the text that was typed.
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
    // A reference into the fixture, so the renamed columns below reach the saves and the sender as
    // well.
    DatabaseSettings &c = f.settings.database;
    pointAtServer(c);
    c.tbl_Plaka = QStringLiteral("PlateNo");
    c.tbl_Miktar = QStringLiteral("NetAmount");
    c.tbl_KSaat = QStringLiteral("ExitTime");
    // The table is made with the renamed columns, so an insert that used a default name such as
    // NetKg would fail. The order must be that of createTable()'s own list for the types to fit.
    c.MyTabloAdi =
        createTable({c.tbl_Plaka, c.tbl_SoforAdi, c.tbl_KanAdi, c.tbl_Irno, c.tbl_KantarNo, c.tbl_GelYeri,
                     c.tbl_FisNo, c.tbl_SonTartim, c.tbl_Adres, c.tbl_Firma, c.tbl_UrunAdi, c.tbl_GirfisNo,
                     c.tbl_GSaat, c.tbl_GirTarih, c.tbl_IlkTartim, c.tbl_Miktar, c.tbl_KTarih, c.tbl_KSaat});
    // The next exit number is 2, read back below as waybill "2" and ticket "C2".
    f.settings.counters.CFisNo = 1;
    MirrorSender copies(*f.db, c, f.settings.identity, &f.log);
    ExitSave save(*f.db, f.settings, f.ini, &copies, &f.log);

    const ExitInput in = quotedExitOf(QStringLiteral("34 ABC 123"));
    const ExitResult r = save.KayitIslem(in);
    QVERIFY(r.saved());
    QTRY_COMPARE(copies.waiting(), 0);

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
    // Entry ticket, entry time and entry date come from the fixture's exit and travel as ordinary
    // values; for an exit the server's clock stamps only CTarih and ExitTime.
    QCOMPARE(q.value(11).toString(), QStringLiteral("G41"));
    QCOMPARE(q.value(12).toString(), QStringLiteral("08:09:10"));
    QCOMPARE(q.value(13).toDate(), QDate(2026, 3, 4));
    QCOMPARE(q.value(14).toDouble(), 12340.0);
    // The net weight: 30000 minus 12340 is 17660.
    QCOMPARE(q.value(15).toDouble(), 17660.0);
    QCOMPARE(q.value(16).toInt(), 1);
    QCOMPARE(q.value(17).toInt(), 1);
}

void TestMirrorTable::sharedOutbox_eachStationSendsItsOwn()
{
    // Stations on one server database share the outbox; station 5 sends to its own target.
    requireServer();
    SaveFixture f;
    pointAtServer(f.settings.database);
    f.settings.database.MyTabloAdi = createTable();
    f.settings.identity.KantarNo = QStringLiteral("4");
    // Both stations use ticket G7 below, so only the station number tells the two copies apart.
    const auto copyOf = [](const QString &station, const QString &ticket) {
        MirrorCopy c;
        c.kind = MirrorCopy::Kind::Entry;
        c.station = station;
        c.ticket = ticket;
        c.values = {{QStringLiteral("tbl_Plaka"), QStringLiteral("34 S ") + station},
                    {QStringLiteral("tbl_KantarNo"), station},
                    {QStringLiteral("tbl_GirfisNo"), ticket}};
        return c;
    };
    QVERIFY(MirrorSender::queue(*f.db, copyOf(QStringLiteral("5"), QStringLiteral("G7"))).ok());
    QVERIFY(MirrorSender::queue(*f.db, copyOf(QStringLiteral("4"), QStringLiteral("G7"))).ok());

    MirrorSender copies(*f.db, f.settings.database, f.settings.identity, &f.log);
    // Two rows are in the outbox, but waiting() counts only those of the sender's own station.
    QCOMPARE(copies.waiting(), 1);
    copies.sendSoon();
    QTRY_COMPARE(copies.waiting(), 0);
    QSqlQuery left = f.db->query();
    QVERIFY(f.db->select(left, QStringLiteral("SELECT KantarNo FROM MySqlOutbox")).ok());
    // Station 5's row must still be there: removing it would lose a copy that this station never
    // sent.
    QVERIFY(left.next());
    QCOMPARE(left.value(0).toString(), QStringLiteral("5"));
    QVERIFY(!left.next());
    const QSqlQuery q = readBack(QStringLiteral("SELECT GROUP_CONCAT(KantarNo), COUNT(*) FROM `%1`")
                                     .arg(f.settings.database.MyTabloAdi));
    QCOMPARE(q.value(0).toString(), QStringLiteral("4"));
    QCOMPARE(q.value(1).toInt(), 1);
}

void TestMirrorTable::wrongPasswordOrMissingTable_keepsLocalSave_data()
{
    QTest::addColumn<bool>("wrongPassword");
    QTest::newRow("password refused") << true;
    QTest::newRow("table missing") << false;
}

// Covers two failures that appear only once the server answers. The local save and its queued copy
// must outlast both, and the sender must recover without being created again.
void TestMirrorTable::wrongPasswordOrMissingTable_keepsLocalSave()
{
    requireServer();
    QFETCH(bool, wrongPassword);
    SaveFixture f;
    pointAtServer(f.settings.database);
    // This table is never created. In the password case a real one replaces it, so the password is
    // the only thing wrong.
    f.settings.database.MyTabloAdi = QStringLiteral("saves_missing_table");
    if (wrongPassword) {
        f.settings.database.MyTabloAdi = createTable();
        f.settings.database.MyPassword = QStringLiteral("not-the-Pa55word");
    }
    MirrorSender copies(*f.db, f.settings.database, f.settings.identity, &f.log);
    ExitSave save(*f.db, f.settings, f.ini, &copies, &f.log);

    const ExitResult r = save.KayitIslem(quotedExitOf(QStringLiteral("34 A 1")));
    QVERIFY(r.saved());
    QTRY_VERIFY(copies.failing());
    QCOMPARE(f.count(QStringLiteral("CIndexData")), 1);
    QCOMPARE(f.count(QStringLiteral("StokHData")), 1);
    QCOMPARE(f.count(QStringLiteral("MySqlOutbox")), 1);
    const QString log = f.logText();
    QVERIFY(log.contains(QStringLiteral("MySQL kopya kaydı yapılamadı")));
    QVERIFY(!log.contains(QStringLiteral("not-the-Pa55word")));
    QVERIFY(!log.contains(m_server.password));

    // Once the setting is put right the waiting copy and the next one go through on a new
    // connection.
    pointAtServer(f.settings.database);
    if (!wrongPassword)
        f.settings.database.MyTabloAdi = createTable();
    QVERIFY(save.KayitIslem(quotedExitOf(QStringLiteral("34 A 2"))).saved());
    QTRY_COMPARE(copies.waiting(), 0);
    QVERIFY(!copies.failing());
    // Two rows: the copy that had been waiting and the one from the save just made.
    QCOMPARE(readBack(QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(f.settings.database.MyTabloAdi))
                 .value(0)
                 .toInt(),
             2);
}

// Saves go on while the server goes away, comes back, and freezes: every weighing ends up in the
// MySQL table exactly once, and no save waits for it (the
// relay runs on the saves' own thread, so a save that waited would never finish).
void TestMirrorTable::serverAwayDuringSaves_everyCopyArrivesOnce()
{
    requireServer();
    // Declared before the sender, so it is destroyed after it and stays reachable for as long as
    // the sender exists.
    Relay relay(quint16(m_server.port));
    QVERIFY(relay.start());
    SaveFixture f;
    pointAtServer(f.settings.database);
    // The sender goes through the relay, while readBack() keeps its direct connection and can look
    // at the table in every mode.
    f.settings.database.MyHostName = QStringLiteral("127.0.0.1");
    f.settings.database.MyPort = QString::number(relay.port());
    f.settings.database.MyTabloAdi = createTable();
    MirrorSender copies(*f.db, f.settings.database, f.settings.identity, &f.log, 300);
    // A clock that moves on by EntrySave::BlockMs at every call, giving BlockMs, twice BlockMs and
    // so on, so that entries saved right after each other look at least that far apart.
    EntrySave entry(*f.db, f.settings, f.ini, &copies, &f.log, {},
                    [t = qint64(0)]() mutable { return t += EntrySave::BlockMs; });
    ExitSave exit(*f.db, f.settings, f.ini, &copies, &f.log);
    const QString table = f.settings.database.MyTabloAdi;
    // Counts the rows belonging to one ticket. An exit ticket is looked up in Fisno; an entry
    // ticket counts only where Fisno is NULL, because the exit's row may repeat it in GFisno.
    const auto rowsOf = [&](const QString &ticket) {
        return readBack(QStringLiteral("SELECT COUNT(*) FROM `%1` WHERE KantarNo = '1' AND (Fisno = '%2' OR "
                                       "(GFisno = '%2' AND Fisno IS NULL))")
                            .arg(table, ticket))
            .value(0)
            .toInt();
    };

    int vehicle = 0;
    QStringList tickets;
    // Saves an entry and an exit for each of n new plates and stops at the first failed save.
    // Tickets are appended in pairs, entry first, an order that lostReply relies on.
    const auto weighVehicles = [&](int n) {
        for (int i = 0; i < n; ++i) {
            const QString plate = QStringLiteral("34 T %1").arg(++vehicle);
            const EntryResult e = entry.KayitIslem(entryOf(plate));
            const ExitResult x = exit.KayitIslem(exitOf(plate));
            if (!e.saved() || !x.saved())
                return false;
            tickets << e.ticket << x.ticket;
        }
        return true;
    };

    QVERIFY(weighVehicles(3));
    QTRY_COMPARE(copies.waiting(), 0);
    relay.setMode(Relay::Mode::Down);
    QVERIFY(weighVehicles(3));
    // Events run only from here on, so this is where the sender finds its connection cut.
    QTRY_VERIFY(copies.failing());
    QVERIFY(copies.waiting() > 0);
    relay.setMode(Relay::Mode::Up);
    QTRY_COMPARE_WITH_TIMEOUT(copies.waiting(), 0, 20000);

    // A frozen server: the copies wait. One of them reached the table before its answer was lost
    // (stored here directly): it is not stored twice when the outbox is sent again.
    relay.setMode(Relay::Mode::Frozen);
    QVERIFY(weighVehicles(2));
    // Nothing is refused while Frozen; the sender has to give up waiting for an answer before it
    // counts as failing, hence the long limit.
    QTRY_VERIFY_WITH_TIMEOUT(copies.failing(), 20000);
    QVERIFY(copies.waiting() > 0);
    // Eight vehicles have left 16 tickets, so this is index 12: the entry ticket of the seventh
    // vehicle, the first one weighed while Frozen.
    const QString lostReply = tickets.at(tickets.size() - 4);
    // Leaves Fisno NULL so that the row matches the insert-once condition for an entry. The plate
    // LOST differs from the vehicle's own and shows later which of the two rows is in the table.
    QVERIFY(readBack(QStringLiteral("INSERT INTO `%1` (KantarNo, GFisno, Plaka) VALUES ('1', '%2', 'LOST')")
                         .arg(table, lostReply))
                .lastError()
                .type() == QSqlError::NoError);
    relay.setMode(Relay::Mode::Up);
    QVERIFY(weighVehicles(2));
    QTRY_COMPARE_WITH_TIMEOUT(copies.waiting(), 0, 30000);

    // 3 + 3 + 2 + 2 vehicles make 10 exits and, with their entries, 20 copies. The total shows
    // that nothing was added; the loop below shows that each ticket has its one row.
    QCOMPARE(f.count(QStringLiteral("CIndexData")), 10);
    QCOMPARE(readBack(QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(table)).value(0).toInt(), 20);
    for (const QString &ticket : std::as_const(tickets))
        QVERIFY2(rowsOf(ticket) == 1, qPrintable(ticket));
    // The plate is still LOST, so the queued copy was dropped as already present and neither added
    // nor overwrote a row.
    QCOMPARE(readBack(QStringLiteral("SELECT Plaka FROM `%1` WHERE GFisno = '%2' AND Fisno IS NULL")
                          .arg(table, lostReply))
                 .value(0)
                 .toString(),
             QStringLiteral("LOST"));
}

TOVRELT_TEST_MAIN_CORE(TestMirrorTable)
#include "test_mirrortable.moc"

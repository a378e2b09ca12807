/*
 * Pins down the database layout and the SQL text built for both database kinds. For SQLite, a
 * fresh or partly filled file is opened through DatabaseStartup, and its real columns are read
 * back and compared with the lists in expectedSqlite. For SQL Server no connection is made: the
 * generated statements are compared as text with reference files in the source tree. The remaining
 * tests are tables of input and expected output for search patterns, quoted names and text
 * parameters. A schema change therefore has to be made here and in the reference files too.
 */
#include "cindexdata.h"
#include "database.h"
#include "databasestartup.h"
#include "errorlog.h"
#include "g1indexdata.h"
#include "schema.h"
#include "sqldialect.h"
#include "testhome.h"
#include "udlconnector.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QtTest>
#include <ctime>

namespace {

// Column defaults are compared as source text, not as values, so these strings must match the
// schema's expressions character for character, including case and spacing.
const QString D = QStringLiteral("STRFTIME('%Y-%m-%d','NOW','localtime')");
const QString T = QStringLiteral("STRFTIME('%H:%M:%S','NOW','localtime')");
const QString K = QStringLiteral("INTEGER pk notnull");

// "name TYPE [pk notnull] [= default]" per column, as PRAGMA table_info reports it.
QStringList expectedSqlite(const QString &table)
{
    // Gives "Id INTEGER pk notnull", the first column of most tables. MalData spells its key in
    // lower case and so builds its own line.
    const QString key = QStringLiteral("Id ") + K;
    if (table == "MalData")
        return {"id " + K, "Ad NVARCHAR(50)", "Aciklama NVARCHAR(50)", "Birim NVARCHAR(15)",
                "Kod NVARCHAR(25)"};
    if (table == "StokData")
        return {key, "Tarih DATE = " + D, "UrunAdi NVARCHAR(40)", "NetKg REAL = 0", "MinKg REAL = 0"};
    if (table == "StokHData")
        return {key,
                "FirmaAd NVARCHAR(150)",
                "GC BOOL",
                "Plaka NVARCHAR(15)",
                "UrunName NVARCHAR(40)",
                "SevkAdres NVARCHAR(80) = '-'",
                "Ir_No NVARCHAR(9)",
                "Tarih DATE = " + D,
                "Saat TIME = " + T,
                "CNetKg REAL = 0",
                "GNetKg REAL = 0",
                "Kulanici NVARCHAR(30)",
                "FisNoG NVARCHAR(30)",
                "FisNoC NVARCHAR(30)"};
    if (table == "UrunData")
        return {key,
                "Tarih DATE = " + D,
                "UrunAdi NVARCHAR(50)",
                "Oz NVARCHAR(50)",
                "Birim NVARCHAR(15)",
                "Mmik REAL = 0",
                "Smik REAL = 0",
                "No INTEGER"};
    if (table == "CIndexData")
        return {key,
                "KantarNo NVARCHAR(2)",
                "SAd NVARCHAR(20)",
                "KAd NVARCHAR(20)",
                "Plaka NVARCHAR(20)",
                "Irno NVARCHAR(9)",
                "GFisno NVARCHAR(9)",
                "CTarih DATE = " + D,
                "GTarih DATE = " + D,
                "GSaat TIME = " + T,
                "CSaat TIME = " + T,
                "GeYer NVARCHAR(95)",
                "CYer NVARCHAR(95)",
                "IlkKg REAL",
                "SonKg REAL",
                "NetKg REAL",
                "Fisno NVARCHAR(9)",
                "Mu NVARCHAR(150)",
                "Cins NVARCHAR(40)"};
    if (table == "G1IndexData")
        return {key,
                "KantarNo NVARCHAR(2)",
                "SAd NVARCHAR(20)",
                "KAd NVARCHAR(20)",
                "Plaka NVARCHAR(20)",
                "Cins NVARCHAR(40)",
                "GeYer NVARCHAR(95)",
                "Fisno NVARCHAR(9)",
                "Firma NVARCHAR(150)",
                "GTarih DATE = " + D,
                "GSaat TIME = " + T,
                "Kg REAL",
                "Irno NVARCHAR(9)"};
    if (table == "SabitData")
        return {key,
                "KantarNo NVARCHAR(2)",
                "SAd NVARCHAR(20)",
                "KAd NVARCHAR(20)",
                "Plaka NVARCHAR(20)",
                "GeYer NVARCHAR(95)",
                "Firma NVARCHAR(150)",
                "GTarih DATE = " + D,
                "GSaat TIME = " + T,
                "Kg REAL",
                "Fisno NVARCHAR(9)",
                "Irno NVARCHAR(9)"};
    if (table == "MusteriData")
        return {key,
                "Ad NVARCHAR(150)",
                "Adres NVARCHAR(200)",
                "Vd NVARCHAR(30)",
                "Vn NVARCHAR(20)",
                "Tel NVARCHAR(15)",
                "Yet NVARCHAR(250)",
                "Kod NVARCHAR(25)"};
    if (table == "KulData")
        return {key, "Ad NVARCHAR(150)", "S NVARCHAR(128)", "P INTEGER"};
    if (table == "RFData")
        return {key,
                "SoforAd NVARCHAR(50)",
                "Plaka NVARCHAR(20)",
                "Firma NVARCHAR(150)",
                "Tarih DATE = " + D,
                "Etiket BOOL = 0"};
    if (table == "MySqlOutbox")
        return {key, "KantarNo NVARCHAR(10)", "FisNo NVARCHAR(12)", "Kayit NVARCHAR(4000)",
                "Tarih DATE = " + D};
    // A table without an entry yields an empty list. If startup creates a new table that has no
    // entry here, the comparison with its real columns fails and points to this function.
    return {};
}

// Describes the table as it exists in the file, in the same notation as expectedSqlite and in
// column order. A REAL column NetKg with default 0 becomes "NetKg REAL = 0". A table that does not
// exist gives no rows and so an empty list.
QStringList actualSqlite(Database &db, const QString &table)
{
    QStringList result;
    QSqlQuery q(db.connection());
    if (!q.exec("PRAGMA table_info(\"" + table + "\")"))
        return result;
    while (q.next()) {
        QString line = q.value("name").toString() + ' ' + q.value("type").toString();
        // SQLite reports 0 for a column outside the primary key and its position in the key,
        // counted from 1, otherwise. Any nonzero value therefore means a key column.
        if (q.value("pk").toInt())
            line += " pk";
        if (q.value("notnull").toInt())
            line += " notnull";
        const QVariant def = q.value("dflt_value");
        // A null here means that the column has no default, which is different from a default
        // whose text happens to be empty.
        if (!def.isNull()) {
            QString text = def.toString();
            // An expression default may carry outer parentheses. One pair is removed so that both
            // spellings compare equal: "(0)" has three characters, and taking one character from
            // index 1 leaves "0". Text such as "STRFTIME(...)" does not start with a parenthesis
            // and stays whole.
            if (text.startsWith('(') && text.endsWith(')'))
                text = text.mid(1, text.size() - 2);
            line += " = " + text;
        }
        result << line;
    }
    return result;
}

QByteArray readReference(const QString &name)
{
    QFile f(sourceDir() + "/tests/core/database/reference/" + name);
    // A file that cannot be opened returns a message instead of empty bytes, so the failed
    // comparison names the missing reference.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing reference " + name.toUtf8());
}

} // namespace

class TestSchema : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freshFile_hasTenTablesColumnByColumn_data()
    {
        QTest::addColumn<QString>("table");
        // The rows come from the schema itself, so a table added there is tested without a change
        // to this function.
        for (const TableDef &t : Schema::tables())
            QTest::newRow(qPrintable(t.name)) << t.name;
    }
    void freshFile_hasTenTablesColumnByColumn()
    {
        QFETCH(QString, table);
        TestHome home;
        ErrorLog log(home.path(), "Tovrelt3");
        UdlConnector udl(home.path(), "Tovrelt3", log);
        DatabaseStartup startup(log, udl, "Tovrelt3", home.file("Tovrelt3.db"), {}, {}, [](int) {});
        Database db("ZConnection1", DatabaseKind::Sqlite, &log);
        QVERIFY(startup.SQL_Baglan(db).ok());
        QCOMPARE(actualSqlite(db, table), expectedSqlite(table));
    }

    void freshFile_tablesInCreationOrder_malDataUniqueLowerKey()
    {
        TestHome home;
        ErrorLog log(home.path(), "Tovrelt3");
        UdlConnector udl(home.path(), "Tovrelt3", log);
        DatabaseStartup startup(log, udl, "Tovrelt3", home.file("Tovrelt3.db"), {}, {}, [](int) {});
        Database db("ZConnection1", DatabaseKind::Sqlite, &log);
        QVERIFY(startup.SQL_Baglan(db).ok());
        // SQLite lists a new file's tables in sqlite_master by ascending rowid as they are
        // created, so sorting by rowid shows the creation order. The sqlite_sequence table is
        // filtered out because SQLite makes it by itself for AUTOINCREMENT keys.
        QSqlQuery q(db.connection());
        QVERIFY(
            q.exec("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence' "
                   "ORDER BY rowid"));
        QStringList names;
        QString malSql;
        while (q.next()) {
            names << q.value(0).toString();
            if (names.last() == "MalData")
                malSql = q.value(1).toString();
        }
        QCOMPARE(names,
                 QStringList({"MalData", "StokData", "StokHData", "UrunData", "CIndexData", "G1IndexData",
                              "SabitData", "MusteriData", "KulData", "RFData", "MySqlOutbox"}));
        QVERIFY2(malSql.contains("UNIQUE(\"id\")"), qPrintable(malSql));
    }

    void defaults_writeLocalDateAndTime()
    {
        qputenv("TZ", "Asia/Tokyo"); // far from UTC, so a UTC default would show
        // Makes the C library read the changed TZ, on which SQLite's 'localtime' modifier depends.
        tzset();
        TestHome home;
        ErrorLog log(home.path(), "Tovrelt3");
        UdlConnector udl(home.path(), "Tovrelt3", log);
        DatabaseStartup startup(log, udl, "Tovrelt3", home.file("Tovrelt3.db"), {}, {}, [](int) {});
        Database db("ZConnection1", DatabaseKind::Sqlite, &log);
        QVERIFY(startup.SQL_Baglan(db).ok());
        const QDateTime before = QDateTime::currentDateTime();
        // Only Plaka is given, so GTarih and GSaat are filled by the column defaults under test.
        QVERIFY(db.exec("INSERT INTO SabitData (Plaka) VALUES (?)", {"34 ABC 12"}).ok());
        QSqlQuery q;
        QVERIFY(db.select(q, "SELECT GTarih, GSaat FROM SabitData").ok());
        QVERIFY(q.next());
        const QDateTime stored =
            QDateTime::fromString(q.value(0).toString() + ' ' + q.value(1).toString(), "yyyy-MM-dd HH:mm:ss");
        // The zone is changed back before the comparison, because a failing check returns at once
        // and would leave Tokyo time to the tests that follow.
        qputenv("TZ", "UTC");
        tzset();
        // Tokyo is nine hours ahead of UTC, so a UTC default would be 32400 seconds off. The five
        // seconds allow for the time the insert takes and for the stored time having no fraction,
        // and qAbs accepts a difference in either direction.
        QVERIFY2(qAbs(stored.secsTo(before)) < 5, qPrintable(stored.toString() + " vs " + before.toString()));
    }

    void existingFile_missingTablesAreAdded_presentOnesKept()
    {
        TestHome home;
        {
            // The inner block ends the life of this Database before startup opens the same file
            // under another connection name.
            Database pre("pre", DatabaseKind::Sqlite);
            QVERIFY(pre.openSqliteFile(home.file("Tovrelt3.db")).ok());
            // The columns differ on purpose from the current schema, with TEXT types and a key
            // without NOT NULL, so a table that was dropped and created again would be noticed.
            QVERIFY(
                pre.exec("CREATE TABLE KulData (Id INTEGER PRIMARY KEY, Ad TEXT, S TEXT, P INTEGER)").ok());
            QVERIFY(pre.exec("INSERT INTO KulData (Ad, S, P) VALUES (?, ?, ?)", {"admin", "x", 3}).ok());
        }
        ErrorLog log(home.path(), "Tovrelt3");
        UdlConnector udl(home.path(), "Tovrelt3", log);
        DatabaseStartup startup(log, udl, "Tovrelt3", home.file("Tovrelt3.db"), {}, {}, [](int) {});
        Database db("ZConnection1", DatabaseKind::Sqlite, &log);
        QVERIFY(startup.SQL_Baglan(db).ok());
        for (const TableDef &t : Schema::tables())
            QVERIFY2(db.tableExists(t.name), qPrintable(t.name));
        // Still the hand-made layout: the key reads "Id INTEGER pk", where a table created by
        // startup would read "Id INTEGER pk notnull".
        QCOMPARE(actualSqlite(db, "KulData"),
                 QStringList({"Id INTEGER pk", "Ad TEXT", "S TEXT", "P INTEGER"}));
        QSqlQuery q;
        QVERIFY(db.select(q, "SELECT Ad FROM KulData").ok());
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("admin"));
        // A table that was missing gets its full current layout, even though the file already
        // existed.
        QCOMPARE(actualSqlite(db, "CIndexData"), expectedSqlite("CIndexData"));
    }

    void serverDdl_matchesReference()
    {
        const SqlServerDialect server;
        QString all;
        // Every name in serverOrder must be known to Schema::table, since the result is
        // dereferenced without a check. Each statement is followed by a blank line, the last one
        // included, so the reference file has to end the same way.
        for (const QString &name : Schema::serverOrder())
            all += server.createTableSql(*Schema::table(name)) + "\n\n";
        QCOMPARE(all, QString::fromUtf8(readReference("sqlserver-schema.sql")));
    }

    void serverStatements_matchReference()
    {
        const SqlServerDialect server;
        const SqliteDialect lite;
        QStringList lines;
        // The reference is compared as one text, so the order of these calls is part of the test.
        // A new statement has to be added at the same place in the reference file.
        lines << server.tableExistsSql() << server.databaseExistsSql() << server.createDatabaseSql("Tovrelt3")
              << server.newDatabaseOptionsSql("Tovrelt3") << server.shrinkLogSql(true)
              << server.shrinkLogSql(false) << server.logSizeSql() << server.logFreeSpaceSql()
              << server.widenRealColumnSql("StokData", "NetKg")
              << server.selectTop("Id, Plaka FROM CIndexData ORDER BY Id DESC", 5)
              << server.dateLiteral(QDate(2026, 12, 5)) << server.currentDateTimeExpression()
              << server.insertSql("StokHData", {"FirmaAd", "GC"})
              << server.updateSql("StokData", {"NetKg"}, "[UrunAdi] = ?")
              << server.keyHeldSql("StokData", {"UrunAdi"}) << server.createDatabaseSql("Kantar-1 ]Şube[")
              << server.newDatabaseOptionsSql("Kantar-1") << CIndexData::ticketSql(server)
              << G1IndexData::entrySql(server);
        // Each index adds two lines, its creation and its existence check. A unique index adds two
        // more: the variant created with the extra flag and the query for duplicates.
        for (const IndexDef &index : Schema::indexes()) {
            lines << index.createSql(DatabaseKind::SqlServer) << index.existsSql(DatabaseKind::SqlServer);
            if (index.unique)
                lines << index.createSql(DatabaseKind::SqlServer, true)
                      << index.duplicatesSql(DatabaseKind::SqlServer);
        }
        // The SQLite forms come last, after the index lines, and live in the same reference file.
        lines << lite.selectTop("Id, Plaka FROM CIndexData ORDER BY Id DESC", 5)
              << lite.dateLiteral(QDate(2026, 12, 5)) << lite.insertSql("StokHData", {"FirmaAd", "GC"})
              << lite.keyHeldSql("StokData", {"UrunAdi"});
        QCOMPARE(lines.join("\n") + "\n", QString::fromUtf8(readReference("sqlserver-statements.sql")));
    }

    // The typed text is wrapped in % so that it matches anywhere, and wildcards inside it are
    // escaped with "!" so that they match literally. The set differs by database: "[" opens a
    // character class in SQL Server's LIKE but is an ordinary character in SQLite.
    void searchPattern_escapesEachDatabasesWildcards_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pattern");
        const int lite = int(DatabaseKind::Sqlite);
        const int server = int(DatabaseKind::SqlServer);
        QTest::newRow("plain") << lite << "34 AB"
                               << "%34 AB%";
        QTest::newRow("percent and underscore") << lite << "5%_x"
                                                << "%5!%!_x%";
        // The escape character has to be doubled as well; otherwise "!b" would be read as an
        // escaped b.
        QTest::newRow("the escape itself") << lite << "a!b"
                                           << "%a!!b%";
        QTest::newRow("bracket is plain in SQLite") << lite << "[A-Z]"
                                                    << "%[A-Z]%";
        QTest::newRow("server: bracket opens a class") << server << "[A-Z]"
                                                       << "%![A-Z]%";
        // Each of the four characters gets its own "!": "![%_" becomes "!!", "![", "!%" and "!_"
        // between the outer percent signs.
        QTest::newRow("server: all of them") << server << "![%_"
                                             << "%!!![!%!_%";
    }
    void searchPattern_escapesEachDatabasesWildcards()
    {
        QFETCH(int, kind);
        QFETCH(QString, typed);
        QFETCH(QString, pattern);
        QCOMPARE(SqlDialect::create(DatabaseKind(kind))->likeContaining(typed, QLatin1Char('!')), pattern);
    }

    void identifiers_outsideTheRuleAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "CIndexData" << true;
        QTest::newRow("underscore start") << "_x1" << true;
        QTest::newRow("digit start") << "1abc" << false;
        QTest::newRow("bracket") << "a]b" << false;
        QTest::newRow("quote") << "a\"b" << false;
        QTest::newRow("space") << "a b" << false;
        // This row and the next fix the limit from both sides: 64 characters are accepted and 65
        // are refused.
        QTest::newRow("64 chars") << QString(64, 'a') << true;
        QTest::newRow("65 chars") << QString(65, 'a') << false;
    }
    void identifiers_outsideTheRuleAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        // A refused name comes back as an empty string, not as an error, so code that builds SQL
        // has to check for it. Both dialects must agree on every row.
        QCOMPARE(SqlServerDialect().quoteIdentifier(name).isEmpty(), !valid);
        QCOMPARE(SqliteDialect().quoteIdentifier(name).isEmpty(), !valid);
    }

    // Database names follow a wider rule than table and column names: hyphens, inner blanks and
    // Turkish letters are allowed, as the result is put in brackets. Names that are empty, too
    // long, start with a blank or contain a line break give an empty string.
    void databaseNames_asTheServerTakesThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain") << "Tovrelt3"
                               << "[Tovrelt3]";
        QTest::newRow("hyphen") << "Kantar-1"
                                << "[Kantar-1]";
        QTest::newRow("blank and Turkish letters") << "Şube 2"
                                                   << "[Şube 2]";
        // Doubling "]" keeps it part of the name, so the rest of the text stays inside the
        // brackets and does not become a statement of its own.
        QTest::newRow("closing bracket doubled") << "a]; DROP DATABASE x; --"
                                                 << "[a]]; DROP DATABASE x; --]";
        // SQL Server identifiers hold at most 128 characters, counted without the brackets, so
        // this is the longest name accepted.
        QTest::newRow("128 characters") << QString(128, 'k') << "[" + QString(128, 'k') + "]";
        QTest::newRow("129 characters") << QString(129, 'k') << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("leading blank") << " T"
                                       << "";
        QTest::newRow("line break") << "a\nb"
                                    << "";
    }
    void databaseNames_asTheServerTakesThem()
    {
        QFETCH(QString, name);
        QFETCH(QString, quoted);
        QCOMPARE(SqlServerDialect::quoteDatabaseName(name), quoted);
        // A refused name must give no statement at all, not a CREATE DATABASE without a name.
        QCOMPARE(SqlServerDialect().createDatabaseSql(name),
                 quoted.isEmpty() ? QString() : "CREATE DATABASE " + quoted);
    }

    void serverText_travelsAsUtf16CastToNvarchar_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("sent");
        // NVARCHAR takes two bytes per UTF-16 unit, so 4000 characters fill exactly the 8000 bytes
        // of the inner cast.
        const QString wide = "CAST(CAST(? AS VARBINARY(8000)) AS NVARCHAR(4000))";
        // Only the first and last placeholders change. The number 12.5 and the empty text keep a
        // plain "?", so the casts must follow the type and content of each value and not just its
        // position.
        QTest::newRow("texts cast, numbers and empty texts as they are")
            << "INSERT INTO [CIndexData] ([SAd], [NetKg], [Plaka], [Cins]) VALUES (?, ?, ?, ?)"
            << QVariantList{QString("محمد"), 12.5, QString(""), QString("ÇAKIL Ğ")}
            << "INSERT INTO [CIndexData] ([SAd], [NetKg], [Plaka], [Cins]) VALUES (" + wide + ", ?, ?, " +
                   wide + ")";
        // The statement holds seven question marks but only two parameters. Counting a mark inside
        // a literal, a bracketed or quoted name or a comment would shift the values onto the wrong
        // placeholders.
        QTest::newRow("marks inside literals, names and comments are no placeholders")
            << "SELECT '?', [a?b], \"c?\" FROM t -- ?\nWHERE x = ? /* ? */ AND y LIKE ? ESCAPE '!'"
            << QVariantList{QString("Ş"), QString("%ı%")}
            << "SELECT '?', [a?b], \"c?\" FROM t -- ?\nWHERE x = " + wide + " /* ? */ AND y LIKE " + wide +
                   " ESCAPE '!'";
        // Two quotes in a row stand for one quote inside the literal and do not end it, so the
        // first "?" is still text.
        QTest::newRow("doubled quote inside a literal")
            << "SELECT 'it''s ?' WHERE a = ?" << QVariantList{QString("x")}
            << "SELECT 'it''s ?' WHERE a = " + wide;
        // 4001 characters need 8002 bytes, one character more than the sized cast can hold, so
        // both casts switch to MAX.
        QTest::newRow("longer than 4000 characters")
            << "INSERT INTO t (a) VALUES (?)" << QVariantList{QString(4001, QChar(0x0645))}
            << "INSERT INTO t (a) VALUES (CAST(CAST(? AS VARBINARY(MAX)) AS NVARCHAR(MAX)))";
        // A null text keeps its plain placeholder and stays a null QString variant in the bound
        // list.
        QTest::newRow("null text") << "UPDATE t SET a = ?"
                                   << QVariantList{QVariant(QMetaType::fromType<QString>())}
                                   << "UPDATE t SET a = ?";
    }
    void serverText_travelsAsUtf16CastToNvarchar()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(QString, sent);
        // wideTextSql rewrites the list it is given, so it works on a copy and the original values
        // remain for comparison.
        QVariantList bound = params;
        QCOMPARE(SqlServerDialect::wideTextSql(sql, bound), sent);
        QCOMPARE(bound.size(), params.size());
        for (qsizetype i = 0; i < params.size(); ++i) {
            const QVariant &given = params.at(i);
            // Numbers, null texts and empty texts must pass through unchanged, since toString() of
            // a null text is empty too.
            if (given.typeId() != QMetaType::QString || given.toString().isEmpty()) {
                QCOMPARE(bound.at(i), given);
                continue;
            }
            // The bytes the server reads as UTF-16 (little-endian) give the text back whole.
            QCOMPARE(bound.at(i).typeId(), int(QMetaType::QByteArray));
            const QByteArray bytes = bound.at(i).toByteArray();
            // Each QChar is one UTF-16 unit of two bytes, so a byte order mark or a terminating
            // zero would make the size wrong.
            QCOMPARE(bytes.size(), given.toString().size() * 2);
            QString back;
            // The low byte comes first: "Ş" is U+015E, arrives as 5E 01 and is rebuilt as 0x5E |
            // (0x01 << 8). The quint8 casts keep bytes above 0x7F from being sign-extended, which
            // would spoil the other half.
            for (qsizetype b = 0; b + 1 < bytes.size(); b += 2)
                back += QChar(char16_t(quint8(bytes[b]) | (quint8(bytes[b + 1]) << 8)));
            QCOMPARE(back, given.toString());
        }
    }
};

TOVRELT_TEST_MAIN_CORE(TestSchema)
#include "test_schema.moc"

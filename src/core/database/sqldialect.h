#pragma once

#include "schema.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

// Holds everything that is written differently for SQLite and for Microsoft SQL Server:
// table creation, identifier quoting, date literals, "first N rows", the current date and time.
// Every value still travels as a bound parameter; the dialect only shapes statement text.
class SqlDialect
{
public:
    virtual ~SqlDialect() = default;

    static std::unique_ptr<SqlDialect> create(DatabaseKind kind);

    virtual DatabaseKind kind() const = 0;
    // The Qt Sql driver that reaches this kind of database.
    virtual QString driverName() const = 0;

    // True for a name that may be used as a table or column name (letters, digits, '_').
    static bool isValidIdentifier(const QString &name);
    // The quoted name; an invalid name gives an empty text, which no statement accepts.
    virtual QString quoteIdentifier(const QString &name) const = 0;

    // The command text that creates `table` when it is missing (SQLite), or creates it
    // together with its time defaults (server: one batch).
    virtual QString createTableSql(const TableDef &table) const = 0;
    // One bound parameter, the table name; gives a row when the table exists.
    virtual QString tableExistsSql() const = 0;

    virtual QString currentDateExpression() const = 0;
    virtual QString currentTimeExpression() const = 0;
    virtual QString currentDateTimeExpression() const = 0;
    // A date written into statement text (only for fixed dates, never for user input).
    virtual QString dateLiteral(const QDate &date) const = 0;
    // "SELECT <first n rows of> <rest>", e.g. selectTop("Id FROM CIndexData ORDER BY Id DESC", 1).
    virtual QString selectTop(const QString &columnsAndRest, int n) const = 0;
    // Appended to an ordered SELECT: one page of its rows. Two bound parameters follow, the rows
    // to skip and then the rows to give.
    virtual QString pageClause() const;
    // `text` written so that "LIKE ? ESCAPE '!'" matches it literally: '!', '%' and '_' (and on
    // the server '[', which opens a character class there) each get the escape mark.
    QString likeLiteral(const QString &text) const;

    // INSERT INTO table (columns) VALUES (?, ...)
    QString insertSql(const QString &table, const QStringList &columns) const;
    // UPDATE table SET a = ?, b = ? WHERE <where>  (the where text brings its own placeholders)
    QString updateSql(const QString &table, const QStringList &columns, const QString &where) const;
    // SELECT 1 FROM table WHERE the `keyColumns` equal the bound values. On the server the read
    // holds the key until the transaction ends, so two stations never both insert it.
    QString keyHeldSql(const QString &table, const QStringList &keyColumns) const;
    // The table hint that holds the rows (and the gap) a check read until the transaction ends.
    virtual QString holdKeyHint() const { return {}; }
    // The table hint of a read that waits for rows another session is still committing instead of
    // reading their last committed version (the server's databases read row versions).
    virtual QString lockingReadHint() const { return {}; }
    // A LIKE pattern that finds `text` anywhere in a value: every character the database reads as a
    // wildcard is escaped with `escape` (give the same character in the statement's ESCAPE).
    QString likeContaining(const QString &text, QChar escape) const;
    // `text` with every wildcard (and `escape` itself) preceded by `escape`.
    QString likeEscaped(const QString &text, QChar escape) const;
    // The characters LIKE reads as wildcards.
    virtual QString likeWildcards() const { return QStringLiteral("%_"); }

    // "Contains" of the filter row, with one "?" for containsPattern(): letter case is folded as a
    // Turkish reader expects (Ç/ç, Ğ/ğ, Ö/ö, Ş/ş, Ü/ü, ASCII), and the four letters İ, I, i, ı are
    // one, so "çimsa" finds "ÇİMSA" and "kim" still finds "KIM".
    virtual QString foldedContains(const QString &expression) const = 0;
    virtual QString containsPattern(const QString &text) const = 0;
    // The letter `c` stands for in a folded comparison (see foldedContains).
    static char32_t foldedLetter(char32_t c);
    static QString folded(const QString &text);

protected:
    QString defaultExpression(ColumnDefault def) const;
};

class SqliteDialect final : public SqlDialect
{
public:
    DatabaseKind kind() const override { return DatabaseKind::Sqlite; }
    QString driverName() const override { return QStringLiteral("QSQLITE"); }
    QString quoteIdentifier(const QString &name) const override;
    QString createTableSql(const TableDef &table) const override;
    QString tableExistsSql() const override;
    QString currentDateExpression() const override;
    QString currentTimeExpression() const override;
    QString currentDateTimeExpression() const override;
    QString dateLiteral(const QDate &date) const override;
    QString selectTop(const QString &columnsAndRest, int n) const override;
    // The folding is the function FoldedTextFunction, which Database registers on its connections.
    QString foldedContains(const QString &expression) const override;
    QString containsPattern(const QString &text) const override;
    static constexpr const char *FoldedTextFunction = "tovrelt_fold";
};

class SqlServerDialect final : public SqlDialect
{
public:
    DatabaseKind kind() const override { return DatabaseKind::SqlServer; }
    QString driverName() const override { return QStringLiteral("QODBC"); }
    QString quoteIdentifier(const QString &name) const override;
    QString createTableSql(const TableDef &table) const override;
    QString tableExistsSql() const override;
    QString currentDateExpression() const override;
    QString currentTimeExpression() const override;
    QString currentDateTimeExpression() const override;
    QString dateLiteral(const QDate &date) const override;
    QString selectTop(const QString &columnsAndRest, int n) const override;
    QString pageClause() const override;
    QString holdKeyHint() const override;
    QString lockingReadHint() const override { return QStringLiteral(" WITH (READCOMMITTEDLOCK)"); }
    QString likeWildcards() const override;
    // The Turkish collation folds the Turkish pairs; the pattern's [iİıI] makes the four one.
    QString foldedContains(const QString &expression) const override;
    QString containsPattern(const QString &text) const override;

    // `sql` with the placeholder of every text value in `params` cast to nvarchar, and that value
    // turned into its UTF-16 bytes. The ODBC driver sends text as varchar in the database's code
    // page when it runs on FreeTDS, which refuses or loses every letter the code page lacks; bytes
    // reach the server as they are, and the cast reads them as UTF-16 whatever the collation.
    static QString wideTextSql(const QString &sql, QVariantList &params);

    // Statements of the server maintenance commands.
    QString databaseExistsSql() const; // one bound parameter: the database name
    // The database name in brackets as the server allows it ("Kantar-1", "Şube 2"); empty for a
    // name it does not take.
    static QString quoteDatabaseName(const QString &name);
    QString createDatabaseSql(const QString &name) const;
    // Run after creating the database: simple recovery (the program takes no log backups) and
    // row versioning for reads, so that reports do not wait behind saves.
    QString newDatabaseOptionsSql(const QString &name) const;
    // Shrinks the log file of the current database; the recovery model stays as it is.
    QString shrinkLogSql(bool toMinimum) const;
    // One row: the size of the current database's log in MB.
    QString logSizeSql() const;
    QString logFreeSpaceSql() const;
    // The statement that changes a `real` column to `float` when the table still has it so.
    QString widenRealColumnSql(const QString &table, const QString &column) const;
};

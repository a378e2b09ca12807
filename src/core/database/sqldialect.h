#pragma once

#include "schema.h"

#include <QDate>
#include <QString>
#include <QStringList>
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

    // Statements of the server maintenance commands.
    QString databaseExistsSql() const; // one bound parameter: the database name
    QString createDatabaseSql(const QString &name) const;
    QString shrinkLogSql(const QString &database, bool toMinimum) const;
    QString logFreeSpaceSql() const;
};

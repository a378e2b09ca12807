#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

enum class DatabaseKind
{
    Sqlite,
    SqlServer,
};

enum class ColumnType
{
    Same, // only for ColumnDef::serverType: the server uses `type` too
    Key,
    Text,
    Real,
    Double, // 8 bytes on both: SQLite REAL, server float
    Integer,
    Bool,
    Date,
    Time,
    DateTime,
};

enum class ColumnDefault
{
    None,
    Today,   // the date of the moment of writing
    TimeNow, // the time of day as "hh:mm:ss"
    Zero,
    Dash, // '-'
};

enum class Nullability
{
    Unspecified,
    Null,
    NotNull,
};

// One column of a program table, with the few places where the two database kinds differ.
struct ColumnDef
{
    QString name;
    ColumnType type = ColumnType::Text;
    int width = 0; // characters of a Text column
    ColumnDefault sqliteDefault = ColumnDefault::None;
    ColumnDefault serverDefault = ColumnDefault::None;
    ColumnType serverType = ColumnType::Same;
    int serverWidth = 0; // characters of a server time text column (nvarchar(9) when 0)
    Nullability serverNull = Nullability::Unspecified;
    bool inSqlite = true;
    bool inServer = true;
    QString sqliteName; // when the SQLite column is spelt differently

    QString nameIn(DatabaseKind kind) const;
    ColumnType typeIn(DatabaseKind kind) const;
    // Longest text the column holds in that kind of database; 0 when it is not a text column.
    int maxLength(DatabaseKind kind) const;
};

// One program table: its columns in the order of creation.
struct TableDef
{
    QString name;
    QList<ColumnDef> columns;
    bool sqliteUniqueKey = false; // an extra UNIQUE(key) constraint in the SQLite file
    bool serverOnPrimary = false; // created ON [PRIMARY] on the server

    QList<ColumnDef> columnsIn(DatabaseKind kind) const;
    std::optional<ColumnDef> column(const QString &name, DatabaseKind kind) const;
};

// An index the program's reads rely on, created where it is missing.
struct IndexDef
{
    QString name;
    QString table;
    QStringList columns;
    // Unique when the rows already stored allow it (a plain index otherwise).
    bool unique = false;
    // Only in a server database (the SQLite file keeps its bulk imports as fast as they were).
    bool serverOnly = false;

    // The statement that creates it (unique or plain) only when it is missing, in that kind of
    // database; on the server a second station creating it at the same moment is no failure.
    QString createSql(DatabaseKind kind, bool asUnique = false) const;
    // A read that gives a row when two rows share the indexed values (none for a plain index).
    QString duplicatesSql(DatabaseKind kind) const;
    // A read that gives a row when the index exists (no parameters).
    QString existsSql(DatabaseKind kind) const;
};

// The tables of the program's database: the ten of every station and the MySQL copies' outbox.
class Schema
{
public:
    // Every table, in the order the SQLite file creates them.
    static const QList<TableDef> &tables();
    // Table names in the order the server check walks them.
    static QStringList serverOrder();
    static std::optional<TableDef> table(const QString &name);
    // The indexes, created after the tables.
    static const QList<IndexDef> &indexes();
    // Columns whose server type was widened after databases were made: (table, column) pairs that
    // an existing server database is brought up to.
    static QList<std::pair<QString, QString>> widenedServerColumns();
};

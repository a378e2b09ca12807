/*
 * Builds SQL text for both databases: the base class assembles the statements that share one shape
 * from pieces the two subclasses supply, such as quoted names, clock expressions, lock hints and
 * wildcard sets. Nothing here runs a statement, and the dialect objects hold no data. What callers
 * must keep together is text and values: placeholders follow the order of the columns given,
 * foldedContains() needs a value made by containsPattern() of the same dialect, and wideTextSql()
 * changes a statement and its parameters as a pair. A name that cannot be quoted yields empty
 * text, not an error.
 */
#include "sqldialect.h"

#include <QRegularExpression>
#include <QSysInfo>
#include <utility>

// Every kind other than SqlServer gets the SQLite dialect, so a new DatabaseKind needs its own
// branch here.
std::unique_ptr<SqlDialect> SqlDialect::create(DatabaseKind kind)
{
    if (kind == DatabaseKind::SqlServer)
        return std::make_unique<SqlServerDialect>();
    return std::make_unique<SqliteDialect>();
}

bool SqlDialect::isValidIdentifier(const QString &name)
{
    // The first character may not be a digit, and only ASCII letters count: "_a1" passes, "1a" and
    // "Şube" do not. Quotes and brackets never match, which is why quoteIdentifier() can wrap a
    // name without doubling anything in it. The pattern is static, so it is compiled once.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    return pattern.match(name).hasMatch();
}

QString SqlDialect::insertSql(const QString &table, const QStringList &columns) const
{
    // One mark is added per column, so the values must be bound in the order of `columns`. On the
    // server, table T with columns A and B gives "INSERT INTO [T] ([A], [B]) VALUES (?, ?)".
    QStringList quoted;
    QStringList marks;
    for (const QString &c : columns) {
        quoted << quoteIdentifier(c);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quoteIdentifier(table), quoted.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

QString SqlDialect::updateSql(const QString &table, const QStringList &columns, const QString &where) const
{
    // The SET marks stand before those in `where`, so the column values are bound first and the
    // condition's values after them.
    QStringList sets;
    for (const QString &c : columns)
        sets << quoteIdentifier(c) + QStringLiteral(" = ?");
    QString sql =
        QStringLiteral("UPDATE %1 SET %2").arg(quoteIdentifier(table), sets.join(QStringLiteral(", ")));
    // A blank `where` leaves the clause out, and the statement then changes every row of the
    // table.
    if (!where.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return sql;
}

QString SqlDialect::keyHeldSql(const QString &table, const QStringList &keyColumns) const
{
    QStringList conditions;
    for (const QString &k : keyColumns)
        conditions << quoteIdentifier(k) + QStringLiteral(" = ?");
    // The hint follows the table name directly, where T-SQL expects it; in SQLite it is empty.
    // `keyColumns` must name at least one column, or nothing follows WHERE.
    return QStringLiteral("SELECT 1 FROM %1%2 WHERE %3")
        .arg(quoteIdentifier(table), holdKeyHint(), conditions.join(QStringLiteral(" AND ")));
}

QString SqlDialect::likeEscaped(const QString &text, QChar escape) const
{
    const QString wildcards = likeWildcards();
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (const QChar c : text) {
        // The escape character has to be escaped too, or a "!" in the text would swallow the
        // character after it. With '!' as escape, "50%!" becomes "50!%!!".
        if (c == escape || wildcards.contains(c))
            escaped += escape;
        escaped += c;
    }
    return escaped;
}

QString SqlDialect::likeContaining(const QString &text, QChar escape) const
{
    return QLatin1Char('%') + likeEscaped(text, escape) + QLatin1Char('%');
}

// Today and TimeNow come from the dialect, the others are the same in both. None gives empty text,
// which the SQLite createTableSql() takes as "no DEFAULT clause".
QString SqlDialect::defaultExpression(ColumnDefault def) const
{
    switch (def) {
    case ColumnDefault::Today:
        return currentDateExpression();
    case ColumnDefault::TimeNow:
        return currentTimeExpression();
    case ColumnDefault::Zero:
        return QStringLiteral("0");
    case ColumnDefault::Dash:
        return QStringLiteral("'-'");
    case ColumnDefault::None:
        break;
    }
    return {};
}

// ---- SQLite ----

QString SqliteDialect::quoteIdentifier(const QString &name) const
{
    return isValidIdentifier(name) ? QLatin1Char('"') + name + QLatin1Char('"') : QString();
}

QString SqliteDialect::createTableSql(const TableDef &table) const
{
    QStringList parts;
    QString keyName;
    for (const ColumnDef &c : table.columnsIn(DatabaseKind::Sqlite)) {
        QString decl = quoteIdentifier(c.nameIn(DatabaseKind::Sqlite)) + QLatin1Char(' ');
        switch (c.type) {
        case ColumnType::Key:
            // Remembered for the UNIQUE constraint, which has to come after the column list.
            // SQLite accepts AUTOINCREMENT only on a column declared exactly INTEGER PRIMARY KEY.
            keyName = c.nameIn(DatabaseKind::Sqlite);
            decl += QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL");
            break;
        case ColumnType::Text:
            decl += QStringLiteral("NVARCHAR(%1)").arg(c.width);
            break;
        case ColumnType::Real:
        case ColumnType::Double:
            decl += QStringLiteral("REAL");
            break;
        case ColumnType::Integer:
            decl += QStringLiteral("INTEGER");
            break;
        case ColumnType::Bool:
            decl += QStringLiteral("BOOL");
            break;
        case ColumnType::Date:
            decl += QStringLiteral("DATE");
            break;
        case ColumnType::Time:
            decl += QStringLiteral("TIME");
            break;
        case ColumnType::DateTime:
        case ColumnType::Same:
            decl += QStringLiteral("DATETIME");
            break;
        }
        const QString def = defaultExpression(c.sqliteDefault);
        if (!def.isEmpty()) {
            // SQLite takes a function call as default only in parentheses.
            const bool call =
                c.sqliteDefault == ColumnDefault::Today || c.sqliteDefault == ColumnDefault::TimeNow;
            decl += QStringLiteral(" DEFAULT ") + (call ? QLatin1Char('(') + def + QLatin1Char(')') : def);
        }
        parts << decl;
    }
    // Without a Key column keyName is empty and the constraint is dropped even if the table asks
    // for it.
    if (table.sqliteUniqueKey && !keyName.isEmpty())
        parts << QStringLiteral("UNIQUE(%1)").arg(quoteIdentifier(keyName));
    return QStringLiteral("CREATE TABLE if not exists %1 (%2)")
        .arg(quoteIdentifier(table.name), parts.join(QStringLiteral(", ")));
}

QString SqliteDialect::tableExistsSql() const
{
    // SQLite treats table names without regard to ASCII case, so the lookup does the same.
    return QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
}

QString SqliteDialect::currentDateExpression() const
{
    // SQLite's 'NOW' is UTC; 'localtime' shifts it to the station's clock, without which the date
    // would be wrong around midnight.
    return QStringLiteral("STRFTIME('%Y-%m-%d','NOW','localtime')");
}

QString SqliteDialect::currentTimeExpression() const
{
    return QStringLiteral("STRFTIME('%H:%M:%S','NOW','localtime')");
}

QString SqliteDialect::currentDateTimeExpression() const
{
    return QStringLiteral("STRFTIME('%Y-%m-%d %H:%M:%S','NOW','localtime')");
}

QString SqliteDialect::dateLiteral(const QDate &date) const
{
    // The same year-month-day form as currentDateExpression(), so that comparing the texts also
    // compares the dates.
    return QLatin1Char('\'') + date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
}

QString SqliteDialect::selectTop(const QString &columnsAndRest, int n) const
{
    // SQLite reads a negative LIMIT as "no limit", so n is raised to at least 0: -1 gives no rows
    // instead of all of them.
    return QStringLiteral("SELECT %1 LIMIT %2").arg(columnsAndRest, QString::number(qMax(0, n)));
}

// ---- Microsoft SQL Server ----

QString SqlServerDialect::quoteIdentifier(const QString &name) const
{
    return isValidIdentifier(name) ? QLatin1Char('[') + name + QLatin1Char(']') : QString();
}

// Collects the column lines and the later ALTER statements separately, then wraps both in one
// guarded transaction. The result is a whole batch, not a single CREATE TABLE.
QString SqlServerDialect::createTableSql(const TableDef &table) const
{
    const QString tableName = QStringLiteral("[dbo].") + quoteIdentifier(table.name);
    QStringList parts;
    QStringList alters;
    for (const ColumnDef &c : table.columnsIn(DatabaseKind::SqlServer)) {
        QString decl = quoteIdentifier(c.name) + QLatin1Char(' ');
        switch (c.typeIn(DatabaseKind::SqlServer)) {
        case ColumnType::Key:
            decl += QStringLiteral("int IDENTITY(1,1) NOT NULL");
            break;
        case ColumnType::Text:
            decl += QStringLiteral("nvarchar(%1)").arg(c.width);
            break;
        case ColumnType::Real:
            decl += QStringLiteral("real");
            break;
        case ColumnType::Double:
            decl += QStringLiteral("float");
            break;
        case ColumnType::Integer:
            decl += QStringLiteral("int");
            break;
        case ColumnType::Bool:
            decl += QStringLiteral("bit");
            break;
        case ColumnType::Date:
            decl += QStringLiteral("date");
            break;
        case ColumnType::Time:
            // Times are kept as text on the server, which fits currentTimeExpression(), whose
            // result is text as well.
            decl += QStringLiteral("nvarchar(%1)").arg(c.maxLength(DatabaseKind::SqlServer));
            break;
        case ColumnType::DateTime:
        case ColumnType::Same:
            decl += QStringLiteral("datetime");
            break;
        }
        // When serverNull is neither value, nothing is written and the server's own rule for the
        // column applies.
        if (c.serverNull == Nullability::Null)
            decl += QStringLiteral(" NULL");
        else if (c.serverNull == Nullability::NotNull)
            decl += QStringLiteral(" NOT NULL");
        if (c.serverDefault == ColumnDefault::TimeNow) {
            // The time default is added after the table, in the same batch.
            alters << QStringLiteral("ALTER TABLE %1 ADD DEFAULT (%2) FOR %3")
                          .arg(tableName, currentTimeExpression(), quoteIdentifier(c.name));
        } else if (c.serverDefault != ColumnDefault::None) {
            decl += QStringLiteral(" DEFAULT (") + defaultExpression(c.serverDefault) + QLatin1Char(')');
        }
        parts << QStringLiteral("    ") + decl;
    }
    QString create =
        QStringLiteral("CREATE TABLE %1 (\n%2\n)").arg(tableName, parts.join(QStringLiteral(",\n")));
    if (table.serverOnPrimary)
        create += QStringLiteral(" ON [PRIMARY]");
    // The table must come first, since each ALTER refers to it.
    QStringList steps{create};
    steps += alters;
    // Only when missing; the table and its defaults appear together or not at all, and a second
    // station that creates it at the same moment (error 2714) leaves it to the first.
    QString sql = QStringLiteral("IF OBJECT_ID(N'dbo.%1', N'U') IS NULL\n"
                                 "BEGIN\n"
                                 "BEGIN TRY\n"
                                 "BEGIN TRANSACTION;\n")
                      .arg(table.name);
    for (const QString &step : std::as_const(steps))
        sql += step + QStringLiteral(";\n");
    // The rollback comes before THROW, because THROW ends the batch and would leave the
    // transaction open on the connection.
    sql += QStringLiteral("COMMIT TRANSACTION;\n"
                          "END TRY\n"
                          "BEGIN CATCH\n"
                          "    IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;\n"
                          "    IF ERROR_NUMBER() <> 2714 THROW;\n"
                          "END CATCH\n"
                          "END");
    return sql;
}

QString SqlServerDialect::tableExistsSql() const
{
    // INFORMATION_SCHEMA.TABLES lists views too; the type test keeps a view of the same name from
    // counting as the table.
    return QStringLiteral(
        "SELECT 1 FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_TYPE = 'BASE TABLE' AND TABLE_NAME = ?");
}

QString SqlServerDialect::currentDateExpression() const
{
    // This carries the time of day as well; a column of type date drops it when the value is
    // stored.
    return QStringLiteral("getdate()");
}

QString SqlServerDialect::currentTimeExpression() const
{
    // Style 108 is hh:mm:ss, for example "14:05:09": eight characters, within the nine allowed.
    return QStringLiteral("CONVERT(nvarchar(9),getdate(),(108))");
}

QString SqlServerDialect::currentDateTimeExpression() const
{
    return QStringLiteral("getdate()");
}

QString SqlServerDialect::dateLiteral(const QDate &date) const
{
    // yyyymmdd is read the same way whatever the server's language and date format.
    return QLatin1Char('\'') + date.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('\'');
}

QString SqlServerDialect::selectTop(const QString &columnsAndRest, int n) const
{
    // TOP does not accept a negative number, so n is raised to at least 0.
    return QStringLiteral("SELECT TOP %1 %2").arg(QString::number(qMax(0, n)), columnsAndRest);
}

QString SqlServerDialect::holdKeyHint() const
{
    // UPDLOCK makes a second session with the same check wait instead of reading alongside;
    // HOLDLOCK also covers the range where a missing key would go. Both last until the transaction
    // ends, so the check and the insert must share one.
    return QStringLiteral(" WITH (UPDLOCK, HOLDLOCK)");
}

QString SqlServerDialect::likeWildcards() const
{
    // T-SQL also reads "[" as the start of a character class.
    return QStringLiteral("%_[");
}

// Copies `sql` from left to right, passing over quoted parts and comments whole, and replaces each
// live "?" whose value is non-empty text. `params` must be in the order of the marks and is
// changed in place, so the returned text has to be run with it. A second pass changes nothing, as
// the values are byte arrays by then.
QString SqlServerDialect::wideTextSql(const QString &sql, QVariantList &params)
{
    QString result;
    result.reserve(sql.size() + 48 * params.size());
    qsizetype next = 0;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        // Literals, quoted names and comments hold no placeholders.
        QString close;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            close = c;
        else if (c == QLatin1Char('['))
            close = QStringLiteral("]");
        else if (c == QLatin1Char('-') && sql.mid(i, 2) == QLatin1String("--"))
            close = QStringLiteral("\n");
        else if (c == QLatin1Char('/') && sql.mid(i, 2) == QLatin1String("/*"))
            close = QStringLiteral("*/");
        if (!close.isEmpty()) {
            const qsizetype end = sql.indexOf(close, i + 1 + (close == QLatin1String("*/") ? 1 : 0));
            // An unclosed literal or comment runs to the end of the statement and is copied as it
            // stands.
            const qsizetype stop = end < 0 ? n : end + close.size();
            result += sql.mid(i, stop - i);
            i = stop - 1; // a doubled quote simply opens the next literal at once
            continue;
        }
        if (c != QLatin1Char('?')) {
            result += c;
            continue;
        }
        // Counted for every live mark, text or not, to stay in step with `params`. In "a = ? AND b
        // = '?' AND c = ?" the last mark has index 1, because the quoted one is skipped.
        const qsizetype index = next++;
        // Numbers, dates, nulls and empty texts keep their plain mark, as does a mark for which
        // `params` has no entry.
        if (index < params.size() && params.at(index).typeId() == QMetaType::QString &&
            !params.at(index).toString().isEmpty()) {
            const QString text = params.at(index).toString();
            // The constructor copies the bytes, so they outlive `text`. Each UTF-16 unit takes two
            // bytes: "kim" gives 6.
            QByteArray utf16(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
            // SQL Server stores nvarchar low byte first, so on a big-endian machine the two bytes
            // of each unit are swapped.
            if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian) {
                for (qsizetype b = 0; b + 1 < utf16.size(); b += 2)
                    std::swap(utf16[b], utf16[b + 1]);
            }
            params[index] = utf16;
            // A text of up to 4000 characters stays a plain nvarchar, so that it is compared with
            // a column's index as the column's own type is.
            result += text.size() <= 4000
                          ? QStringLiteral("CAST(CAST(? AS VARBINARY(8000)) AS NVARCHAR(4000))")
                          : QStringLiteral("CAST(CAST(? AS VARBINARY(MAX)) AS NVARCHAR(MAX))");
        } else {
            result += c;
        }
    }
    return result;
}

QString SqlServerDialect::databaseExistsSql() const
{
    return QStringLiteral("SELECT 1 FROM sys.databases WHERE name = ?");
}

// Looser than isValidIdentifier(), since database names may hold blanks, hyphens and letters such
// as "Ş". A name with a blank at either end is refused, not trimmed.
QString SqlServerDialect::quoteDatabaseName(const QString &name)
{
    // What the server takes in brackets: up to 128 characters, none a control character, a
    // closing bracket written twice.
    if (name.isEmpty() || name.size() > 128 || name.trimmed() != name)
        return {};
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || c.isNull())
            return {};
    }
    QString quoted = name;
    // Only the closing bracket could end the name early: "a]b" becomes "[a]]b]". The length was
    // checked before this, on the name itself.
    quoted.replace(QLatin1Char(']'), QStringLiteral("]]"));
    return QLatin1Char('[') + quoted + QLatin1Char(']');
}

QString SqlServerDialect::createDatabaseSql(const QString &name) const
{
    const QString quoted = quoteDatabaseName(name);
    // The empty text is passed on instead of a statement without a name; CreateDatabaseIfMissing
    // tests for it.
    return quoted.isEmpty() ? QString() : QStringLiteral("CREATE DATABASE ") + quoted;
}

// Switching on READ_COMMITTED_SNAPSHOT needs the database free of other sessions, and ROLLBACK
// IMMEDIATE ends theirs at once instead of waiting. That suits a database just created; on one in
// use it would cut off running work.
QString SqlServerDialect::newDatabaseOptionsSql(const QString &name) const
{
    const QString db = quoteDatabaseName(name);
    if (db.isEmpty())
        return {};
    return QStringLiteral("ALTER DATABASE %1 SET RECOVERY SIMPLE;\n"
                          "ALTER DATABASE %1 SET READ_COMMITTED_SNAPSHOT ON WITH ROLLBACK IMMEDIATE;")
        .arg(db);
}

QString SqlServerDialect::shrinkLogSql(bool toMinimum) const
{
    // The log file of the current database, whatever its logical name. The recovery model is not
    // touched, so a chain of log backups stays whole: under the full model only the part of the
    // log that was backed up already can be given back.
    const QString target = toMinimum ? QStringLiteral("1") : QStringLiteral("0, TRUNCATEONLY");
    // The file is addressed by its id, and the lowest is taken when there are several log files. A
    // target of 1 asks for 1 MB; TRUNCATEONLY gives back only free space at the file's end and
    // moves nothing.
    return QStringLiteral(
               "DECLARE @log int = (SELECT TOP 1 file_id FROM sys.database_files WHERE type_desc = "
               "N'LOG' ORDER BY file_id);\n"
               "DBCC SHRINKFILE (@log, %1) WITH NO_INFOMSGS;")
        .arg(target);
}

QString SqlServerDialect::logSizeSql() const
{
    // Sizes are counted in pages of 8 KB, so 128 pages make 1 MB: 1024 pages give 8. Dividing by
    // 128.0 instead of 128 keeps the fraction.
    return QStringLiteral(
        "SELECT CAST(SUM(size) / 128.0 AS float) AS Mb FROM sys.database_files WHERE type_desc "
        "= N'LOG'");
}

// The type test at the top makes a repeated run do nothing. The default's constraint name and
// definition are known only at run time, so dropping and restoring it goes through EXEC.
// XACT_ABORT makes a run-time error roll back the whole change, so the column cannot be left
// without its default.
QString SqlServerDialect::widenRealColumnSql(const QString &table, const QString &column) const
{
    const QString t = quoteIdentifier(table);
    const QString c = quoteIdentifier(column);
    // Both names also go unbracketed into N'...' literals, so they must pass the identifier check,
    // which lets no quote through.
    if (t.isEmpty() || c.isEmpty())
        return {};
    // A column with a default cannot change its type: the default goes and comes back around it,
    // all in one transaction.
    return QStringLiteral(
               "IF EXISTS (SELECT 1 FROM sys.columns WHERE object_id = OBJECT_ID(N'dbo.%1') AND name = N'%2' "
               "AND system_type_id = TYPE_ID(N'real'))\n"
               "BEGIN\n"
               "SET XACT_ABORT ON;\n"
               "BEGIN TRANSACTION;\n"
               "DECLARE @default nvarchar(max) = (SELECT definition FROM sys.default_constraints WHERE "
               "parent_object_id = OBJECT_ID(N'dbo.%1') AND parent_column_id = "
               "COLUMNPROPERTY(OBJECT_ID(N'dbo.%1'), "
               "N'%2', 'ColumnId'));\n"
               "DECLARE @name sysname = (SELECT name FROM sys.default_constraints WHERE parent_object_id = "
               "OBJECT_ID(N'dbo.%1') AND parent_column_id = COLUMNPROPERTY(OBJECT_ID(N'dbo.%1'), N'%2', "
               "'ColumnId'));\n"
               "DECLARE @drop nvarchar(max) = N'ALTER TABLE [dbo].%3 DROP CONSTRAINT ' + QUOTENAME(@name);\n"
               "IF @name IS NOT NULL EXEC (@drop);\n"
               "ALTER TABLE [dbo].%3 ALTER COLUMN %4 float;\n"
               "IF @default IS NOT NULL EXEC (N'ALTER TABLE [dbo].%3 ADD DEFAULT ' + @default + N' FOR "
               "%4');\n"
               "COMMIT TRANSACTION;\n"
               "SET XACT_ABORT OFF;\n"
               "END")
        .arg(table, column, t, c);
}

QString SqlServerDialect::logFreeSpaceSql() const
{
    // Size minus used space, both in pages: 1024 pages with 256 used give 8 - 2 = 6 MB. Only the
    // first log file is read, the same one that shrinkLogSql() picks.
    return QStringLiteral(
        "SELECT TOP 1 size / 128.0 - CAST(FILEPROPERTY(name, 'SpaceUsed') AS int) / 128.0 AS Nekader "
        "FROM sys.database_files WHERE type_desc = N'LOG' ORDER BY file_id");
}

QString SqlDialect::pageClause() const
{
    // "LIMIT skip, count": the form SQLite and MySQL share.
    return QStringLiteral(" LIMIT ?, ?");
}

QString SqlDialect::likeLiteral(const QString &text) const
{
    // The mark must stay the one written in the ESCAPE clause of both foldedContains() methods.
    return likeEscaped(text, QLatin1Char('!'));
}

char32_t SqlDialect::foldedLetter(char32_t c)
{
    // These need their own cases because plain lowercasing keeps the dotless ı apart from i. Here
    // "KIM", "kım" and "kim" all fold to "kim".
    switch (c) {
    case U'I':
    case U'\u0130': // İ
    case U'\u0131': // ı
        return U'i';
    default:
        break;
    }
    // ASCII is handled by arithmetic: 'A' to 'Z' move up to 'a' to 'z', and digits and signs stay
    // as they are.
    if (c < 0x80)
        return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
    return QChar::toLower(c);
}

QString SqlDialect::folded(const QString &text)
{
    QString result;
    result.reserve(text.size());
    // Works on whole code points, so a character outside the 16-bit range is folded as one and
    // split into its surrogate pair again afterwards.
    for (const char32_t c : text.toUcs4()) {
        const char32_t f = foldedLetter(c);
        if (QChar::requiresSurrogates(f)) {
            result += QChar(QChar::highSurrogate(f));
            result += QChar(QChar::lowSurrogate(f));
        } else {
            result += QChar(char16_t(f));
        }
    }
    return result;
}

// Only the column side is folded here; the bound value must already be folded, which
// containsPattern() does.
QString SqliteDialect::foldedContains(const QString &expression) const
{
    return QLatin1String(FoldedTextFunction) + QLatin1Char('(') + expression +
           QStringLiteral(") LIKE ? ESCAPE '!'");
}

QString SqliteDialect::containsPattern(const QString &text) const
{
    // The outer "%" signs are added after escaping, so they stay wildcards: "50%" gives "%50!%%".
    return QLatin1Char('%') + likeLiteral(folded(text)) + QLatin1Char('%');
}

QString SqlServerDialect::foldedContains(const QString &expression) const
{
    // The cast gives the collation a text to work on whatever the column's type; characters beyond
    // the 4000th are not searched.
    return QStringLiteral("CAST(") + expression +
           QStringLiteral(" AS nvarchar(4000)) COLLATE Turkish_CI_AS LIKE ? ESCAPE '!'");
}

QString SqlServerDialect::containsPattern(const QString &text) const
{
    // Letters are never escaped, so each i stands alone in the escaped text.
    QString pattern;
    // The class is inserted after escaping; done earlier, likeLiteral() would escape its "[" and
    // it would match literally. "KIM" gives "%k[iİıI]m%", while a typed "[" stays "![".
    for (const QChar c : likeLiteral(folded(text))) {
        if (c == u'i')
            pattern += QStringLiteral("[iİıI]");
        else
            pattern += c;
    }
    return QLatin1Char('%') + pattern + QLatin1Char('%');
}

QString SqlServerDialect::pageClause() const
{
    // T-SQL accepts OFFSET only after an ORDER BY. The rows to skip come first, as in the LIMIT
    // form, so callers bind the same two values in the same order for both databases.
    return QStringLiteral(" OFFSET ? ROWS FETCH NEXT ? ROWS ONLY");
}

/*
 * Turns a grid definition into SQL and serves the result to Qt views page by page. A change of
 * filter or find text goes through refresh, which counts and totals the matching rows and empties
 * the loaded ones; views then pull rows through canFetchMore and fetchMore. Totals, pages and the
 * full walk share whereClause and whereValues, which must produce placeholders and values in the
 * same order. Loaded rows hold the stored values with the key as an extra last element, and text
 * is formatted only when asked for.
 */
#include "sqlgridmodel.h"

#include "database.h"
#include "errorlog.h"
#include "gridfilters.h"
#include "languagetable.h"
#include "sqldialect.h"
#include "texthelpers.h"
#include "textisolation.h"

#include <QDate>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <memory>
#include <sqlite3.h>

namespace {

QString captionOf(const GridColumn &column, const LanguageTable *table)
{
    if (table != nullptr && !column.captionSlots.isEmpty()) {
        QStringList parts;
        for (int slot : column.captionSlots)
            parts << table->at(slot);
        // Empty slots still leave the joining spaces, so the text is trimmed before deciding to
        // fall back. The suffix belongs to the slots' caption only; the design caption is returned
        // without it.
        const QString text = parts.join(u' ');
        if (!text.trimmed().isEmpty())
            return text + column.captionSuffix;
    }
    return column.caption;
}

} // namespace

SqlGridModel::SqlGridModel(Database &db, GridQuery query, const LanguageTable *captions, QObject *parent)
    : QAbstractTableModel(parent), m_db(db), m_query(std::move(query)), m_captions(captions)
{}

SqlGridModel::~SqlGridModel() = default;

void SqlGridModel::setRightToLeft(bool rightToLeft)
{
    if (m_rightToLeft == rightToLeft)
        return;
    m_rightToLeft = rightToLeft;
    // The stored values stay the same and only their display text changes, so no query is run.
    // With no rows loaded there is no valid index range to announce.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, columnCount() - 1), {Qt::DisplayRole});
}

void SqlGridModel::setFooterText(int column, const QString &text, const QList<int> &slotNumbers)
{
    m_footerTexts.insert(column, {text, slotNumbers});
    emit totalsChanged();
}

void SqlGridModel::setFilter(const GridFilter &filter, ColumnFilters columnFilters)
{
    m_filter = filter;
    // Column filters are dropped before the refresh, so the database is asked once with both
    // changes in place. The signal follows the refresh, when listeners already find the new
    // totals.
    const bool cleared = columnFilters == ColumnFilters::Clear && !m_columnFilters.isEmpty();
    if (cleared)
        m_columnFilters.clear();
    refresh();
    if (cleared)
        emit columnFiltersChanged();
}

void SqlGridModel::setColumnFilter(int column, const GridColumnFilter &filter)
{
    if (column < 0 || column >= columnCount())
        return;
    // A refused filter is not empty: it is stored and lets no row through. Removing a filter that
    // was never set returns without a query, which keeps the loaded rows and the scroll position.
    if (filter.isEmpty()) {
        if (m_columnFilters.remove(column) == 0)
            return;
    } else {
        m_columnFilters.insert(column, filter);
    }
    refresh();
    emit columnFiltersChanged();
}

void SqlGridModel::clearColumnFilters()
{
    if (m_columnFilters.isEmpty())
        return;
    m_columnFilters.clear();
    refresh();
    emit columnFiltersChanged();
}

GridFilter SqlGridModel::columnFiltersSql() const
{
    GridFilter all;
    QStringList parts;
    QList<int> columns = m_columnFilters.keys();
    // whereClause and whereValues each call this separately, so the columns are put in a fixed
    // order that keeps every "?" beside its own value.
    std::sort(columns.begin(), columns.end());
    for (int c : std::as_const(columns)) {
        const GridFilter one = ColumnFilterSql(m_query.columns[c], m_columnFilters.value(c), m_db.dialect());
        if (one.where.isEmpty())
            continue;
        // The parentheses keep an OR inside one column's condition from mixing with the AND that
        // joins the columns.
        parts << QLatin1Char('(') + one.where + QLatin1Char(')');
        all.values += one.values;
    }
    all.where = parts.join(QStringLiteral(" AND "));
    return all;
}

void SqlGridModel::setFindText(const QString &text)
{
    m_findText = text.trimmed();
    refresh();
}

// Joins the caller's filter, the column filters and the find text with AND, in that order.
// whereValues has to list its values in the same order; a new condition must be added to both.
QString SqlGridModel::whereClause() const
{
    QStringList parts;
    if (!m_filter.where.trimmed().isEmpty())
        parts << QLatin1Char('(') + m_filter.where + QLatin1Char(')');
    if (const QString columns = columnFiltersSql().where; !columns.isEmpty())
        parts << columns;
    if (!m_findText.isEmpty() && !m_query.columns.isEmpty()) {
        // '!' escapes the wildcards: it means the same in every database, unlike a backslash.
        QStringList any;
        for (const GridColumn &c : std::as_const(m_query.columns))
            any << c.expression + QStringLiteral(" LIKE ? ESCAPE '!'");
        // The find text may match in any one column, hence OR, and the parentheses hold those
        // alternatives together against the other conditions.
        parts << QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

QVariantList SqlGridModel::whereValues() const
{
    QVariantList values = m_filter.values;
    values += columnFiltersSql().values;
    if (!m_findText.isEmpty()) {
        const QString pattern = m_db.dialect().likeContaining(m_findText, QLatin1Char('!'));
        // One pattern for each column, as whereClause writes one "?" for each: a grid of three
        // columns needs the same pattern three times.
        for (qsizetype i = 0; i < m_query.columns.size(); ++i)
            values << pattern;
    }
    return values;
}

// Without a sorted column the rows follow the key in the query's own order, such as "ORDER BY Id
// DESC". With one, the key takes the same direction as the column: "ORDER BY x ASC, Id ASC".
QString SqlGridModel::orderClause() const
{
    const auto dir = [](Qt::SortOrder o) {
        return o == Qt::AscendingOrder ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    };
    QString order = QStringLiteral(" ORDER BY ");
    if (m_sortColumn >= 0 && m_sortColumn < m_query.columns.size())
        order += m_query.columns[m_sortColumn].expression + dir(m_sortOrder) + QStringLiteral(", ");
    // The key last: rows with equal sort values keep one order from page to page.
    return order + m_query.key + dir(m_sortColumn >= 0 ? m_sortOrder : m_query.keyOrder);
}

// Gets the row count and all sums in one SELECT over the same FROM and WHERE as the rows, so the
// footer covers every matching row and not just the loaded pages.
bool SqlGridModel::loadTotals()
{
    QStringList aggregates{QStringLiteral("COUNT(*)")};
    for (const GridColumn &c : std::as_const(m_query.columns)) {
        if (c.total == GridTotal::Sum)
            aggregates << QStringLiteral("SUM(") + c.expression + QLatin1Char(')');
    }
    const QString sql = QStringLiteral("SELECT ") + aggregates.join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM ") + m_query.from + whereClause();
    QSqlQuery q = m_db.query();
    q.setForwardOnly(true);
    const DbResult r = m_db.select(q, sql, whereValues());
    if (!r || !q.next()) {
        // The select itself may succeed and still give no row; the message then comes from the
        // query instead of the result.
        m_lastError = r ? q.lastError().text() : r.message;
        if (const ErrorLog *log = m_db.errorLog())
            log->WriteErrorLog(
                Database::queryFailureText(m_db.kind(), QString(), m_lastError, m_query.from, sql));
        m_matchingRows = 0;
        // One null per column keeps the list as long as the columns. A null total formats to empty
        // text, so the footer shows no number after a failure.
        m_totals = QVariantList(m_query.columns.size());
        return false;
    }
    m_matchingRows = q.value(0).toLongLong();
    m_totals = QVariantList(m_query.columns.size());
    // Result column 0 is COUNT(*), and the sums follow in column order. For columns with totals
    // None, Sum, Count, Sum the first sum is read at 1 and the second at 2; the Count column takes
    // the row count and does not advance the position.
    int next = 1;
    for (int i = 0; i < m_query.columns.size(); ++i) {
        switch (m_query.columns[i].total) {
        case GridTotal::Sum:
            // SUM over no rows is NULL: the footer shows 0 then.
            m_totals[i] = q.value(next).isNull() ? QVariant(0) : q.value(next);
            ++next;
            break;
        case GridTotal::Count:
            m_totals[i] = m_matchingRows;
            break;
        case GridTotal::None:
            break;
        }
    }
    return true;
}

// Reads the totals but no rows: those come when a view calls fetchMore. The last error is cleared
// before loadTotals, which may set a new one.
bool SqlGridModel::refresh()
{
    beginResetModel();
    m_rows.clear();
    m_lastError.clear();
    const bool ok = loadTotals();
    m_totalsLoaded = ok;
    // After a failure or with nothing matching, the model counts as fully read, so views do not
    // send a page query.
    m_atEnd = !ok || m_matchingRows == 0;
    endResetModel();
    emit totalsChanged();
    return ok;
}

int SqlGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SqlGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_query.columns.size());
}

// Views ask this before fetchMore; it stays true after a refresh that found rows, until a short
// page or a failed query sets m_atEnd.
bool SqlGridModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_atEnd;
}

// Builds the row query without a page limit; fetchMore adds one, the full walk does not. Columns
// left out by `only` are selected as NULL so the others keep their positions: {0, 2} of three
// columns gives "SELECT a, NULL, c, key". An empty `only` means all columns.
QString SqlGridModel::selectSql(const QList<int> &only) const
{
    QStringList expressions;
    for (qsizetype i = 0; i < m_query.columns.size(); ++i)
        expressions << (only.isEmpty() || only.contains(int(i)) ? m_query.columns[i].expression
                                                                : QStringLiteral("NULL"));
    // The key last, after the shown values: rows keep it for KeyRole.
    expressions << m_query.key;
    return QStringLiteral("SELECT ") + expressions.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
           m_query.from + whereClause() + orderClause();
}

namespace {

// SQLite's own handle behind a Qt connection, when the connection is one.
sqlite3 *nativeSqlite(Database &db)
{
    if (db.kind() != DatabaseKind::Sqlite)
        return nullptr;
    const QVariant handle = db.connection().driver()->handle();
    // The driver hands its handle over inside a QVariant, and the type name is checked before the
    // cast. constData points at the stored pointer, hence the extra dereference.
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// Binds a value as the Qt driver would: whole numbers, reals, nulls, and everything else as text.
int bindValue(sqlite3_stmt *st, int at, const QVariant &value)
{
    if (value.isNull())
        return sqlite3_bind_null(st, at);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(st, at, value.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(st, at, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // The bytes are a local copy that is gone on return, so SQLITE_TRANSIENT makes SQLite take
        // its own copy; the text below needs the same.
        return sqlite3_bind_blob(st, at, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text(st, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

} // namespace

// Runs the query over all matching rows in grid order, whatever pages are loaded, and passes each
// row to `visit` without the key. It returns false when `visit` stops the walk as well as when the
// query fails; only the failure is logged. The row list is reused, so a visitor that needs a row
// later must copy it.
bool SqlGridModel::forEachMatchingRow(const std::function<bool(const QVariantList &row)> &visit,
                                      const QList<int> &only) const
{
    const QString sql = selectSql(only);
    const auto logFailure = [&](const QString &message) {
        if (const ErrorLog *log = m_db.errorLog())
            log->WriteErrorLog(
                Database::queryFailureText(m_db.kind(), QString(), message, m_query.from, sql));
        return false;
    };
    const int columns = columnCount();
    QVariantList row(columns);
    // A long walk over a SQLite file reads its cells straight from SQLite, without the driver's
    // conversions of every cell: the same values, in a third of the time.
    if (sqlite3 *native = nativeSqlite(m_db)) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(native, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            return logFailure(QString::fromUtf8(sqlite3_errmsg(native)));
        // Finalizes the statement on every way out, including when the visitor stops early. A
        // failed prepare leaves no statement to release.
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> statement(st, sqlite3_finalize);
        const QVariantList values = whereValues();
        for (int i = 0; i < values.size(); ++i) {
            // SQLite numbers its placeholders from 1, the value list from 0.
            if (bindValue(st, i + 1, values[i]) != SQLITE_OK)
                return logFailure(QString::fromUtf8(sqlite3_errmsg(native)));
        }
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER:
                    row[c] = qint64(sqlite3_column_int64(st, c));
                    break;
                case SQLITE_FLOAT:
                    row[c] = sqlite3_column_double(st, c);
                    break;
                case SQLITE_NULL:
                    // A typed null rather than an empty string: isNull stays true for the visitor,
                    // and formatValue gives empty text.
                    row[c] = QVariant(QMetaType::fromType<QString>());
                    break;
                default:
                    row[c] = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                                               sqlite3_column_bytes(st, c));
                    break;
                }
            }
            if (!visit(row))
                return false;
        }
        // The loop also ends on an error in the middle of the walk; only SQLITE_DONE means that
        // every row was seen.
        return rc == SQLITE_DONE || logFailure(QString::fromUtf8(sqlite3_errmsg(native)));
    }
    QSqlQuery q = m_db.query();
    q.setForwardOnly(true);
    const DbResult r = m_db.select(q, sql, whereValues());
    if (!r)
        return logFailure(r.message);
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            row[c] = q.value(c);
        if (!visit(row))
            return false;
    }
    return true;
}

// Appends the next page to the loaded rows. The number of rows already held serves as the offset,
// so it relies on orderClause giving the same order for every page.
void SqlGridModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || m_atEnd)
        return;
    const QString sql = selectSql() + m_db.dialect().pageClause();
    QVariantList params = whereValues();
    // The page clause comes last in the SQL, so its two values come last as well: first the rows
    // to skip, then the page size. With 200 rows loaded the next page starts after the 200th.
    params << qint64(m_rows.size()) << m_pageSize;

    QSqlQuery q = m_db.query();
    q.setForwardOnly(true);
    const DbResult r = m_db.select(q, sql, params);
    if (!r) {
        m_lastError = r.message;
        if (const ErrorLog *log = m_db.errorLog())
            log->WriteErrorLog(
                Database::queryFailureText(m_db.kind(), QString(), r.message, m_query.from, sql));
        // Rows loaded earlier stay in place, but paging stops; otherwise a view would repeat the
        // failing query whenever it asked for more.
        m_atEnd = true;
        return;
    }
    QVector<QVariantList> page;
    const int columns = columnCount() + 1; // the key after the shown values
    while (q.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << q.value(c);
        page << row;
    }
    // A short page is the last one, also when rows were added since the count.
    m_atEnd = page.size() < m_pageSize;
    // Happens when the row count is an exact multiple of the page size: the last full page does
    // not reveal the end. An empty range must not be passed to beginInsertRows.
    if (page.isEmpty())
        return;
    const int first = int(m_rows.size());
    beginInsertRows({}, first, first + int(page.size()) - 1);
    m_rows += page;
    endInsertRows();
}

void SqlGridModel::sort(int column, Qt::SortOrder order)
{
    // A column outside the grid, such as -1, removes the sorting and brings back the query's own
    // key order.
    m_sortColumn = (column >= 0 && column < columnCount()) ? column : -1;
    m_sortOrder = order;
    // The order changes neither which rows match nor their totals: only the rows are read again.
    if (!m_totalsLoaded) {
        // The last totals query failed, so there is no usable row count; sorting then tries the
        // whole refresh again.
        refresh();
        return;
    }
    beginResetModel();
    m_rows.clear();
    m_atEnd = m_matchingRows == 0;
    endResetModel();
}

// Gives the shown text of a stored value. A value that does not fit its format falls through to
// its plain text, so unexpected data stays visible; null gives empty text.
QString SqlGridModel::formatValue(const QVariant &stored, GridFormat format)
{
    if (stored.isNull())
        return QString();
    // A server's date and datetime columns arrive as dates, not as the texts SQLite keeps: they are
    // shown as those texts ("yyyy-MM-dd", with " HH:mm:ss" when the time is not midnight).
    QVariant value = stored;
    if (stored.typeId() == QMetaType::QDateTime) {
        const QDateTime stamp = stored.toDateTime();
        // A timestamp of 5 March 2024 at midnight becomes "2024-03-05", which the Date format
        // below then shows as "05.03.2024".
        value = stamp.time() == QTime(0, 0) ? stamp.date().toString(Qt::ISODate)
                                            : stamp.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    } else if (stored.typeId() == QMetaType::QDate) {
        value = stored.toDate().toString(Qt::ISODate);
    }
    switch (format) {
    case GridFormat::Text:
        break;
    case GridFormat::GroupedNumber: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        // Text that is no number, infinities and magnitudes from 1e12 up are left as stored.
        if (ok && std::isfinite(number) && std::fabs(number) < 1e12)
            return FormatWeight(number);
        break;
    }
    case GridFormat::Time8:
        return value.toString().left(8);
    case GridFormat::Tonnes: {
        // Formatted here rather than by the database, so both database kinds show the same text.
        bool ok = false;
        const double kg = value.toDouble(&ok);
        if (ok && std::isfinite(kg))
            return QString::number(kg / 1000.0, 'f', 3);
        break;
    }
    case GridFormat::Date: {
        // "yyyy-MM-dd" turned round by its characters: a long export formats every row's dates.
        const QString text = value.toString();
        // Reads a run of digits as a number, or gives -1 at the first other character, which the
        // date check below then rejects.
        const auto digits = [&](qsizetype from, qsizetype count) {
            int n = 0;
            for (qsizetype i = from; i < from + count; ++i) {
                const char16_t ch = text[i].unicode();
                if (ch < u'0' || ch > u'9')
                    return -1;
                n = n * 10 + (ch - u'0');
            }
            return n;
        };
        // Longer texts pass too, and their time part is dropped: "2024-03-05 10:15:00" shows as
        // "05.03.2024". An impossible date such as "2024-02-30" is shown as stored.
        if (text.size() >= 10 && text[4] == u'-' && text[7] == u'-') {
            const int year = digits(0, 4);
            const int month = digits(5, 2);
            const int day = digits(8, 2);
            if (year > 0 && QDate::isValid(year, month, day)) {
                // dd.MM.yyyy from yyyy-MM-dd: where each shown character comes from.
                static constexpr int From[10] = {8, 9, -1, 5, 6, -1, 0, 1, 2, 3};
                QString shown(10, u'.');
                // Positions marked -1 keep the dot the string was filled with. For "2024-03-05"
                // characters 8 and 9 give "05", 5 and 6 give "03", and 0 to 3 give "2024".
                for (int i = 0; i < 10; ++i) {
                    if (From[i] >= 0)
                        shown[i] = text[From[i]];
                }
                return shown;
            }
        }
        break;
    }
    }
    return value.toString();
}

QVariant SqlGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= columnCount())
        return {};
    const GridColumn &column = m_query.columns[index.column()];
    const QVariant &value = m_rows[index.row()][index.column()];
    switch (role) {
    case Qt::DisplayRole: {
        const QString text = formatValue(value, column.format);
        return m_rightToLeft ? IsolateByFirstLetter(text) : text;
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column.alignment);
    case Qt::BackgroundRole:
        // The callback gets the whole stored row, so the key follows the column values as its last
        // element.
        return m_rowBackground ? m_rowBackground(m_rows[index.row()]) : QVariant();
    case ValueRole:
    case Qt::EditRole:
        // The stored value without formatting, for callers that compute or compare; the display
        // text may have lost precision or its time part.
        return value;
    case KeyRole:
        // The key sits just after the last shown column, where selectSql placed it.
        return m_rows[index.row()].value(columnCount());
    default:
        return {};
    }
}

QVariant SqlGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn &column = m_query.columns[section];
    if (role == Qt::DisplayRole)
        return captionOf(column, m_captions);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(column.alignment);
    return {};
}

QVariant SqlGridModel::total(int column) const
{
    return column >= 0 && column < m_totals.size() ? m_totals[column] : QVariant();
}

// For a sum or count the fixed text is added behind the number, as a unit would be. A column
// without a total shows its language slots, or the fixed text when there are no captions or the
// slots are blank.
QString SqlGridModel::footerText(int column) const
{
    if (column < 0 || column >= columnCount())
        return QString();
    const GridColumn &c = m_query.columns[column];
    const QPair<QString, QList<int>> fixed = m_footerTexts.value(column);
    switch (c.total) {
    case GridTotal::Sum:
        // A weight shown in tonnes is totalled in the kilograms it is stored in.
        return formatValue(total(column),
                           c.format == GridFormat::Tonnes ? GridFormat::GroupedNumber : c.format) +
               fixed.first;
    case GridTotal::Count:
        return formatValue(total(column), GridFormat::GroupedNumber) + fixed.first;
    case GridTotal::None:
        break;
    }
    if (m_captions != nullptr && !fixed.second.isEmpty()) {
        QStringList parts;
        for (int slot : fixed.second)
            parts << m_captions->at(slot);
        const QString text = parts.join(u' ');
        if (!text.trimmed().isEmpty())
            return text;
    }
    return fixed.first;
}

// Captions are looked up in the language table on each request, so announcing the header is enough
// to make views show new texts.
void SqlGridModel::captionsChanged()
{
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

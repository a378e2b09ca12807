/*
 * Turns what is typed into a grid's column filter into an SQL condition, in two steps. Parsing
 * reads the text as a number, a date or plain text, as the column asks, and gives no filter at all
 * when a number or date cannot be read in one clear way. The second step writes the condition with
 * question marks for the values and returns the values beside it in the same order. Typed text is
 * thus kept out of the condition itself, while the column's expression is put in as it stands.
 */
#include "gridfilters.h"

#include "sqldialect.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>

namespace {

// Reads a number whose marks may be points or commas and refuses one with two possible readings
// instead of guessing.
std::optional<double> numberOf(const QString &typed, bool decimalOnly, bool grouped)
{
    QString t = typed.trimmed();
    t.remove(u' ');
    // Allows digits, marks and one leading minus, with at least one digit, so "1e5" and "," are
    // refused before any mark is changed.
    static const QRegularExpression shape(QStringLiteral("^-?[0-9.,]*[0-9][0-9.,]*$"));
    if (!shape.match(t).hasMatch())
        return std::nullopt;
    // As the grid shows its grouped numbers ("15.940", "1.234.567,5"): "." groups, "," is the
    // decimal mark, so the one reading the operator sees is the one taken.
    static const QRegularExpression shown(QStringLiteral("^-?[0-9]{1,3}(\\.[0-9]{3})+(,[0-9]+)?$"));
    // With grouping, "15.940" is 15940. A number not written in this form, such as "15940", goes
    // on to the general rules.
    if (grouped && shown.match(t).hasMatch()) {
        t.remove(u'.');
        t.replace(u',', u'.');
        bool ok = false;
        const double value = t.toDouble(&ok);
        return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    }
    const qsizetype dot = t.lastIndexOf(u'.');
    const qsizetype comma = t.lastIndexOf(u',');
    if (decimalOnly) {
        // Tonnes are shown with a decimal point and no grouping.
        if (t.count(u'.') + t.count(u',') > 1)
            return std::nullopt;
        t.replace(u',', u'.');
    } else if (dot >= 0 && comma >= 0) {
        // Both marks: the last one is the decimal mark.
        const QChar group = dot > comma ? u',' : u'.';
        // "1.234,5" loses the point and becomes 1234.5; "1,234.5" gives the same. A decimal mark
        // that repeats, as in "1.2,3,4", is refused.
        const QChar decimal = dot > comma ? u'.' : u',';
        if (t.count(decimal) > 1)
            return std::nullopt;
        t.remove(group);
        t.replace(decimal, u'.');
    } else if (dot >= 0 || comma >= 0) {
        const QChar mark = dot >= 0 ? u'.' : u',';
        if (t.count(mark) > 1) {
            t.remove(mark); // only grouping repeats
        } else {
            const qsizetype at = t.indexOf(mark);
            if (t.size() - at - 1 == 3)
                return std::nullopt; // "1.250": a thousand or a decimal
            t.replace(mark, u'.');
        }
    }
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The formats are tried in order and the first valid date wins. The day comes before the month
// except after a leading year, so "3/4/2024" is 3 April; an impossible day such as "31.2.2024" is
// refused.
std::optional<QDate> dateOf(const QString &typed)
{
    const QString t = typed.trimmed();
    for (const QString &format : {QStringLiteral("d.M.yyyy"), QStringLiteral("yyyy-M-d"),
                                  QStringLiteral("d/M/yyyy"), QStringLiteral("d-M-yyyy")}) {
        const QDate d = QDate::fromString(t, format);
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

// The typed text as the column's stored value; null for empty text, nothing for a wrong one.
std::optional<QVariant> valueOf(const GridColumn &column, const QString &typed)
{
    if (typed.trimmed().isEmpty())
        return QVariant();
    switch (column.valueKind()) {
    case GridValueKind::Number: {
        const bool tonnes = column.format == GridFormat::Tonnes;
        const std::optional<double> n = numberOf(typed, tonnes, column.format == GridFormat::GroupedNumber);
        if (!n)
            return std::nullopt;
        // Kilograms to the gram, so that "12.340" t is exactly 12340 kg.
        return QVariant(tonnes ? std::round(*n * 1e6) / 1e3 : *n);
    }
    case GridValueKind::Date: {
        const std::optional<QDate> d = dateOf(typed);
        if (!d)
            return std::nullopt;
        return QVariant(*d);
    }
    case GridValueKind::Text:
    case GridValueKind::FromFormat:
        break;
    }
    return QVariant(typed);
}

QString dayText(const QDate &day)
{
    // Year, month and day in fixed width, as in "2024-03-05", so that comparing the texts gives
    // the order of the days.
    return day.toString(Qt::ISODate);
}

} // namespace

std::optional<GridColumnFilter> ParseColumnFilter(const GridColumn &column, GridFilterOperator op,
                                                  const QString &text, const QString &upTo)
{
    GridColumnFilter filter;
    // A text column ignores the chosen operator. Its text is not trimmed, so a single blank is
    // already a search.
    if (column.valueKind() == GridValueKind::Text) {
        filter.op = GridFilterOperator::Contains;
        if (!text.isEmpty())
            filter.value = text;
        return filter;
    }
    // Numbers and dates have no "contains"; it is read as "equal".
    filter.op = op == GridFilterOperator::Contains ? GridFilterOperator::Equal : op;
    const std::optional<QVariant> value = valueOf(column, text);
    if (!value)
        return std::nullopt;
    if (filter.op == GridFilterOperator::Between) {
        const std::optional<QVariant> last = valueOf(column, upTo);
        if (!last)
            return std::nullopt;
        // One bound typed: the other side stays open.
        if (value->isNull() && last->isNull())
            return filter;
        // With only "20" typed as the upper bound, the filter becomes <= 20.
        if (value->isNull()) {
            filter.op = GridFilterOperator::LessEqual;
            filter.value = *last;
            return filter;
        }
        if (last->isNull()) {
            filter.op = GridFilterOperator::GreaterEqual;
            filter.value = *value;
            return filter;
        }
        filter.upTo = *last;
    }
    filter.value = *value;
    return filter;
}

GridFilter ColumnFilterSql(const GridColumn &column, const GridColumnFilter &filter,
                           const SqlDialect &dialect)
{
    if (filter.isEmpty())
        return {};
    const QString &e = column.expression;
    // A condition that is never true, so a refused entry shows no rows instead of all of them.
    if (filter.refused)
        return {QStringLiteral("1 = 0"), {}};
    if (filter.op == GridFilterOperator::Contains)
        return {dialect.foldedContains(e), {dialect.containsPattern(filter.value.toString())}};
    if (column.valueKind() == GridValueKind::Date) {
        // A day is [day, next day): the same for a date, a date with a time and a date text.
        const QDate first = filter.value.toDate();
        const QDate last = filter.op == GridFilterOperator::Between ? filter.upTo.toDate() : first;
        const QString from = dayText(first);
        // The day after the last one is the open end: 1 to 3 March 2024 becomes >= "2024-03-01"
        // and < "2024-03-04", which keeps 3 March 15:30.
        const QString after = dayText(last.addDays(1));
        switch (filter.op) {
        case GridFilterOperator::Equal:
        case GridFilterOperator::Between:
            return {e + QStringLiteral(" >= ? AND ") + e + QStringLiteral(" < ?"), {from, after}};
        case GridFilterOperator::Less:
            return {e + QStringLiteral(" < ?"), {from}};
        case GridFilterOperator::LessEqual:
            return {e + QStringLiteral(" < ?"), {after}};
        case GridFilterOperator::Greater:
            // Later than a day means from the next day on; > "2024-03-01" would let in later hours
            // of the same day.
            return {e + QStringLiteral(" >= ?"), {after}};
        case GridFilterOperator::GreaterEqual:
            return {e + QStringLiteral(" >= ?"), {from}};
        case GridFilterOperator::Contains:
            break;
        }
        return {};
    }
    switch (filter.op) {
    case GridFilterOperator::Equal:
        return {e + QStringLiteral(" = ?"), {filter.value}};
    case GridFilterOperator::Less:
        return {e + QStringLiteral(" < ?"), {filter.value}};
    case GridFilterOperator::LessEqual:
        return {e + QStringLiteral(" <= ?"), {filter.value}};
    case GridFilterOperator::Greater:
        return {e + QStringLiteral(" > ?"), {filter.value}};
    case GridFilterOperator::GreaterEqual:
        return {e + QStringLiteral(" >= ?"), {filter.value}};
    case GridFilterOperator::Between:
        // BETWEEN includes both bounds, as the day range above does.
        return {e + QStringLiteral(" BETWEEN ? AND ?"), {filter.value, filter.upTo}};
    case GridFilterOperator::Contains:
        break;
    }
    return {};
}

#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <Qt>

// How a grid cell's value becomes its text.
enum class GridFormat
{
    Text,          // as stored
    GroupedNumber, // a number as weights show: grouped, with its decimals ("12.340", "11.029,25")
    Time8,         // the first 8 characters ("hh:mm:ss" of a longer time text)
    Tonnes,        // kilograms shown as tonnes with three decimals (12340 -> "12.340")
    Date,          // a stored "yyyy-MM-dd" date shown as "dd.MM.yyyy"; other values as stored
};

// What the footer under a column shows, computed by the database over every matching row.
enum class GridTotal
{
    None,
    Sum,   // the column's sum, in the column's format
    Count, // the number of matching rows
};

// What a column's values are, for the filter row: text is searched for ("contains"), numbers and
// dates are compared. `FromFormat` takes it from the column's format (weights are numbers, dates
// dates, everything else text).
enum class GridValueKind
{
    FromFormat,
    Text,
    Number,
    Date,
};

// One column of a grid: its place in the window's column enum, the SQL expression it reads, its
// caption (language slots, or the design caption when those are empty), alignment, format and
// footer total.
struct GridColumn
{
    int id = 0;
    QString expression;
    QList<int> captionSlots;
    QString caption;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    GridFormat format = GridFormat::Text;
    GridTotal total = GridTotal::None;
    QString captionSuffix = {}; // added to the slots' caption ("Giriş" + " KG")
    GridValueKind kind = GridValueKind::FromFormat;

    GridValueKind valueKind() const
    {
        if (kind != GridValueKind::FromFormat)
            return kind;
        switch (format) {
        case GridFormat::GroupedNumber:
        case GridFormat::Tonnes:
            return GridValueKind::Number;
        case GridFormat::Date:
            return GridValueKind::Date;
        case GridFormat::Text:
        case GridFormat::Time8:
            break;
        }
        return GridValueKind::Text;
    }
};

// The comparisons of the filter row: text columns contain, number and date columns compare.
enum class GridFilterOperator
{
    Contains,
    Equal,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    Between,
};

// One column's condition from the filter row, with the value in the column's stored unit
// (kilograms, "yyyy-MM-dd" dates). A null value is no condition.
struct GridColumnFilter
{
    GridFilterOperator op = GridFilterOperator::Contains;
    QVariant value;
    QVariant upTo;        // the upper bound of Between, inclusive
    bool refused = false; // a box the program could not read: no row matches, rather than every row

    bool isEmpty() const { return value.isNull() && !refused; }
    bool operator==(const GridColumnFilter &) const = default;
};

// A condition written by a data-access class with "?" placeholders, and the values they take.
struct GridFilter
{
    QString where; // empty: every row
    QVariantList values;
};

// The rows a grid shows, as a data-access class defines them. Every SQL piece here is program
// text, never operator input; the operator's choices reach the database only as filter values.
struct GridQuery
{
    QString from;                                 // table or joined tables
    QString key;                                  // unique expression that keeps paging stable ("Id")
    Qt::SortOrder keyOrder = Qt::DescendingOrder; // order of the rows before the operator sorts
    QList<GridColumn> columns;                    // in the order of the column enum

    int indexOf(int columnId) const
    {
        for (int i = 0; i < columns.size(); ++i) {
            if (columns[i].id == columnId)
                return i;
        }
        return -1;
    }
};

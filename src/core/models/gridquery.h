#pragma once

#include <QList>
#include <QString>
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

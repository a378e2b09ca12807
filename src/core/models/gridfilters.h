#pragma once

#include "gridquery.h"

#include <optional>

class SqlDialect;

// The condition typed into a column's filter box, in the column's stored unit: a text column
// contains the text literally; a number (a weight shown in tonnes is typed in tonnes) or a date
// ("dd.MM.yyyy" as shown, or "yyyy-MM-dd") is compared with the operator. Empty text is no
// condition; nothing when the text is no number or date of the column. A grouped weight column
// reads a number as it shows one ("15.940" is 15940, "12,5" twelve and a half); elsewhere a number
// whose only separator is followed by exactly three digits ("1.250") could be either, and is refused.
std::optional<GridColumnFilter> ParseColumnFilter(const GridColumn &column, GridFilterOperator op,
                                                  const QString &text, const QString &upTo = {});

// The SQL condition of a column's filter, with "?" placeholders and their values; an empty
// filter gives an empty condition, a refused one a condition no row meets. Text is contained with
// the dialect's folding of letter case (SqlDialect::foldedContains); a date matches its whole
// day, also in a column that holds a time.
GridFilter ColumnFilterSql(const GridColumn &column, const GridColumnFilter &filter,
                           const SqlDialect &dialect);

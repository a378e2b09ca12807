/*
 * Measures column contents and item texts and sets widget widths from them; a null widget is
 * accepted throughout.
 */
#include "sizinghelpers.h"

#include "layoutrules.h"
#include "talignmenthelper.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

void FitColumnsToWidth(QTableView *grid, int margin)
{
    if (grid == nullptr || grid->model() == nullptr)
        return;
    grid->resizeColumnsToContents();
    QHeaderView *header = grid->horizontalHeader();
    // The widths are read in full before any is changed, because FitColumnWidths works on all
    // columns together.
    QList<int> widths;
    for (int i = 0; i < header->count(); ++i)
        widths << header->sectionSize(i);
    const QList<int> fitted = FitColumnWidths(widths, grid->viewport()->width(), margin);
    // Columns that already fit are not resized again.
    for (int i = 0; i < fitted.size(); ++i)
        if (fitted.at(i) != widths.at(i))
            header->resizeSection(i, fitted.at(i));
}

int GetComboMaxItemWidth(const QComboBox *combo)
{
    constexpr int Padding = 8;
    if (combo == nullptr)
        return Padding;
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i)
        widest = std::max(widest, MeasureTextWidth(combo->itemText(i), combo->font()));
    // Items 40 and 63 pixels wide give 63 + 8 = 71.
    return widest + Padding;
}

void FitComboDropDownWidth(QComboBox *combo)
{
    if (combo == nullptr)
        return;
    // The list is never narrower than the combo itself: a minimum width only widens it.
    combo->view()->setMinimumWidth(GetComboMaxItemWidth(combo));
}

void SetEditCentered(QLineEdit *edit)
{
    // Sets both directions, since setAlignment replaces the former flags as a whole.
    if (edit != nullptr)
        edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

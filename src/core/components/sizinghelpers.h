#pragma once

class QComboBox;
class QLineEdit;
class QTableView;

// Widths of grid columns and combo-box lists, and centred edits, shared by the windows.

// Lets every column take the width of its content, then spreads the columns over the grid's
// visible width, each less `margin` pixels (callers pass 3). A grid without columns stays as it is.
void FitColumnsToWidth(QTableView *grid, int margin);
// The widest item text of the combo in its font, plus 8 pixels (8 without items).
int GetComboMaxItemWidth(const QComboBox *combo);
// The combo's drop-down list becomes at least as wide as its widest item; the combo keeps its width.
void FitComboDropDownWidth(QComboBox *combo);
// The edit shows its text centred.
void SetEditCentered(QLineEdit *edit);

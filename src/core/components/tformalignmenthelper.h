#pragma once

class QWidget;

// Aligns the text controls of a window with the window's layout direction, so that in Arabic and
// Persian labels, edits and choice boxes read from the right.
class TFormAlignmentHelper
{
public:
    // Walks every child widget at any depth: labels and edits are right-aligned in a right-to-left
    // window and left-aligned otherwise (centred ones stay centred); labels, group boxes, radio
    // buttons and check boxes take the window's direction as their own. Grids, combo boxes and
    // buttons are left as they are.
    static void AlignAll(QWidget *form);
};

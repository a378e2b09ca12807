#pragma once

#include "platesyntax.h"

#include <string>
#include <vector>

// Where a read character lies along the row, in any unit (its left and right edge).
struct MarkSpan
{
    int left = 0;
    int right = 0;
};

// Whether the row's spacing shows the reading's groups: a plate leaves a blank between its
// province, its letters and its digits, so both breaks are clearly wider than any space inside a
// group and, where the characters inside the groups touch, still a blank of their own. A telephone
// number or a name read as a plate has its blanks elsewhere (or none), and a reading of a plate
// that puts a letter in a digit's place breaks the groups at narrow spaces. `marks` holds one span
// per character of `text` (a plate reading without blanks); false when it does not.
bool SpacedAsPlate(const std::vector<MarkSpan> &marks, const std::string &text);
// Leaves out the readings whose characters (`marks`, one span each) are not spaced as a plate's
// (SpacedAsPlate); the others keep their order.
void KeepSpacedAsPlate(std::vector<PlateReading> &readings, const std::vector<MarkSpan> &marks);

// The readings of one field made surer by its looks' agreement: `looks` holds each look's surest
// reading (the field straightened, sharpened, deblurred). Where no look reads the field surely,
// a plate that enough looks read alike gains on the surest of them for each look past the first,
// never so far that agreement alone makes it sure; `readings` keeps its order otherwise.
void AddLooksAgreement(std::vector<PlateReading> &readings, const std::vector<PlateReading> &looks);

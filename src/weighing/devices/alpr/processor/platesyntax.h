#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

// One character as the reader saw it: its best guess, the reader's confidence in it (0-100) and
// the other characters it considered, most likely first.
struct ReadSymbol
{
    char best = 0;
    float confidence = 0;
    std::vector<char> alternatives;
};

// A reading that fits the Turkish plate: a province 01-81, then one letter and four or five
// digits, two letters and three or four digits, or three letters and two or three digits.
struct PlateReading
{
    std::string text; // without blanks: "34ABC123"
    double confidence = 0;
};

// The letters a Turkish plate may carry.
inline constexpr const char *PlateLetters = "ABCDEFGHIJKLMNOPRSTUVYZ";
inline constexpr const char *PlateDigits = "0123456789";

// Texts with their confidences as readings, most confident first, at most `limit` (all when
// negative).
std::vector<PlateReading> Ranked(const std::map<std::string, double> &readings, int limit);
// True when a letter group of `letters` goes with a digit group of `digits` on an issued plate.
bool IssuedLayout(int letters, int digits);
// True when the text (no blanks) is a Turkish plate.
bool IsTurkishPlate(const std::string &text);
// The readings of the symbols that fit the plate syntax, most confident first, at most `limit`.
// Each character that had to be taken from an alternative or swapped for its look-alike (O/0,
// I/1, B/8, S/5, Z/2, G/6) costs confidence; a reading that fits only through many swaps is
// left out.
std::vector<PlateReading> PlateReadings(const std::vector<ReadSymbol> &symbols, int limit);

// The reading of a field read in several looks (each look's readings most confident first): the
// surest look's `best`, unless another look read the same plate with one character more at its end,
// other than a 1 (the rim's side), and is nearly as sure. A look that lost the last character (cleared away
// with the rim at the field's end, or run into the rim) reads a shorter plate, often as surely as the whole
// one; a plate never loses its first character into another plate.
std::vector<PlateReading> WholeReading(std::vector<PlateReading> best,
                                       const std::vector<std::vector<PlateReading>> &looks);

// One mark's probabilities of being each plate character: the ten digits, then PlateLetters in
// their order.
using CharProbabilities = std::array<double, 33>;

// The readings of a row of marks (left to right) by position: the plate's layout (province, letter
// group, digit group) decides for each mark whether it is read as a digit or a letter, so a mark
// between O and 0 (I and 1, B and 8) takes the one its place allows. `gaps` holds the space after
// each mark but the last, in any unit: a layout whose group breaks fall on the widest spaces is
// preferred. Most confident first, at most `limit`.
std::vector<PlateReading> PlateReadingsByPosition(const std::vector<CharProbabilities> &marks,
                                                  const std::vector<double> &gaps, int limit);

// A stretch of the character row, [left, right) in columns, that may hold one character, and what
// the classifier makes of it: `p` over the plate's characters, the rest being no character.
struct CharWindow
{
    int left = 0;
    int right = 0;
    CharProbabilities p{};
};

// Reads a row that does not cut into marks (characters blurred into each other): chooses the run
// of windows, left to right, that reads best as a plate of each issued layout, where windows
// barely overlap, the spaces inside a group stay narrow and the breaks between the groups are
// wider, and the dark columns of the row (`columnInk`, the share of dark per column) are covered.
// `rowHeight` is the characters' height in columns. A reading whose group breaks are not the
// run's widest spaces is left out. Most confident first, at most `limit`.
std::vector<PlateReading> PlateReadingsByWindows(const std::vector<CharWindow> &windows,
                                                 const std::vector<double> &columnInk, double rowHeight,
                                                 int limit);

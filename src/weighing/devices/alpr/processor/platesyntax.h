#pragma once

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

// A reading that fits the Turkish plate: a province 01-81, 1-3 letters, 2-4 digits.
struct PlateReading
{
    std::string text; // without blanks: "34ABC123"
    double confidence = 0;
};

// The letters a Turkish plate may carry.
inline constexpr const char *PlateLetters = "ABCDEFGHIJKLMNOPRSTUVYZ";
inline constexpr const char *PlateDigits = "0123456789";

// True when the text (no blanks) is a Turkish plate.
bool IsTurkishPlate(const std::string &text);
// The readings of the symbols that fit the plate syntax, most confident first, at most `limit`.
// Each character that had to be taken from an alternative or swapped for its look-alike (O/0,
// I/1, B/8, S/5, Z/2, G/6) costs confidence; a reading that fits only through many swaps is
// left out.
std::vector<PlateReading> PlateReadings(const std::vector<ReadSymbol> &symbols, int limit);

#pragma once

#include <array>
#include <string>
#include <vector>

// One recognised plate as the library reports it: candidate readings (best first) and the four
// corners in picture pixels, top-left, top-right, bottom-right, bottom-left.
struct RecognisedPlate
{
    struct Candidate
    {
        std::string text;
        double confidence = 0; // percent
    };
    struct Corner
    {
        int x = 0;
        int y = 0;
    };
    std::vector<Candidate> candidates;
    std::array<Corner, 4> corners{};
};

// The LicensePlateResult document of the plates, with at most `topn` candidates each; the best
// reading is the first candidate. No plates give an empty text (no declaration, no root).
std::string WriteLicensePlateResult(const std::vector<RecognisedPlate> &plates, int topn);
// Every plate's best reading followed by ";".
std::string WritePlateString(const std::vector<RecognisedPlate> &plates);

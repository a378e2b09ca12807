#pragma once

#include <cstdint>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

struct PlateFace;

// Pictures of single plate characters as the reader cuts them out of a plate: rendered from the
// trained plate faces at many sizes, stretched, slanted, turned, thickened or thinned, blurred,
// noisy and cut a little off their box; some cut out of a row of characters as a window slid along
// it sees them (off-centre, with the edge of a neighbour); marks the reader's own cutting takes out
// of whole plate rows, spoilt as a row (smeared, out of focus, seen small); and marks that are no
// character, windows across the space between two characters among them.
struct GlyphSample
{
    cv::Mat grey; // dark on light, about the mark's own box
    int label;    // index into CharClasses
};

// `perCharacter` samples of every character in every trained face, as many marks that are no
// character as the average character has, and marks cut out of drawn rows (about a third as many
// as all those); the same seed gives the same samples.
std::vector<GlyphSample> RenderGlyphSamples(int perCharacter, std::uint32_t seed);

// A plate's character row drawn in a field of the size the reader straightens a plate to, with
// the box of each character of `text` in it, left to right.
struct DrawnRow
{
    cv::Mat grey;
    std::string text;
    std::vector<cv::Rect> characters;
};

// The row of `text` (digits and plate letters, a blank between groups) in the face, sharp or
// spoilt as a whole (out of focus, smeared level, seen small, stored as a JPEG, noisy, hazy, in
// uneven light); an empty picture when the face cannot be read.
DrawnRow DrawPlateRow(const PlateFace &face, const std::string &text, bool spoilt, std::uint32_t seed);

// The marks the reader cuts out of the row, each labelled with the drawn character it covers, or
// as no character when it lies off every character. A mark over characters run together is split
// as the reader splits it; a part of a character, and a mark over several that does not split
// into one character each, are left out.
std::vector<GlyphSample> LabelRowMarks(const DrawnRow &row);

// The windows the reader slides along the row where its characters do not cut apart, the height
// of the row: one over each character, from about the middle of the space before it to about the
// middle of the space after it, labelled with it, and one across a space, half of each character
// beside it, as no character. The seed picks how far each window is off.
std::vector<GlyphSample> LabelRowWindows(const DrawnRow &row, std::uint32_t seed);

#pragma once

#include <cstdint>
#include <opencv2/core.hpp>
#include <vector>

// Pictures of single plate characters as the reader cuts them out of a plate: rendered from the
// trained plate faces at many sizes, stretched, slanted, turned, thickened or thinned, blurred,
// noisy and cut a little off their box; some cut out of a row of characters as a window slid along
// it sees them (off-centre, with the edge of a neighbour); and marks that are no character, windows
// across the space between two characters among them.
struct GlyphSample
{
    cv::Mat grey; // dark on light, about the mark's own box
    int label;    // index into CharClasses
};

// `perCharacter` samples of every character in every trained face, and as many marks that are no
// character as the average character has; the same seed gives the same samples.
std::vector<GlyphSample> RenderGlyphSamples(int perCharacter, std::uint32_t seed);

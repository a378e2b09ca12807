#pragma once

#include <QPainterPath>
#include <QString>
#include <vector>

// Narrow sans faces from Debian's font packages that plates are drawn in: the character
// classifier is trained on some of them, the plate benchmark draws all of them (so it also
// measures faces the classifier never saw).
//
// Plate makers do not all draw a letter alike: on older plates and other makers' plates the I has
// bars at its top and foot, and the J's tail descends below the other characters' feet. A face
// whose font draws them plainly can be given those shapes.
struct PlateFace
{
    const char *file;    // font file as the Debian package installs it
    bool trained;        // the classifier learns from this face
    double iBars = 0;    // bars at the I's top and foot, reaching this share of its height either side
    double jDescent = 0; // the J's tail lowered by this share of its height
};

const std::vector<PlateFace> &PlateFaces();

// The outline of `text` in the face at `pixelSize`, taken from the font file itself (no font
// matching); empty when the file is missing or cannot be read.
QPainterPath PlateFaceText(const PlateFace &face, const QString &text, double pixelSize);

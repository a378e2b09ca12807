#pragma once

#include <QPainterPath>
#include <QString>
#include <vector>

// Narrow sans faces from Debian's font packages that plates are drawn in: the character
// classifier is trained on some of them, the plate benchmark draws all of them (so it also
// measures a face the classifier never saw).
struct PlateFace
{
    const char *file; // font file as the Debian package installs it
    bool trained;     // the classifier learns from this face
};

const std::vector<PlateFace> &PlateFaces();

// The outline of `text` in the face at `pixelSize`, taken from the font file itself (no font
// matching); empty when the file is missing or cannot be read.
QPainterPath PlateFaceText(const PlateFace &face, const QString &text, double pixelSize);

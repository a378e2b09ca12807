#pragma once

#include "tplate.h"

#include <QByteArray>
#include <QList>
#include <optional>

// Bounds on what a recognition result may hold. The result comes from a library outside the
// program's control, so it is read as untrusted input: what lies beyond a cap is left out.
struct AlprResultLimits
{
    qsizetype maxBytes = 1 << 20;
    int maxPlates = 16;
    int maxCandidates = 16; // per plate
    int maxValueLength = 256;
};

// Reads a LicensePlateResult document into plates. Empty (or blank) text gives no plates; text
// that is not well-formed XML, holds a document type declaration, exceeds maxBytes or carries a
// number that does not read gives nothing (std::nullopt).
//
// The document is read by element name in document order: each PlateObjectCounter starts a plate,
// BestPlateString sets its best reading, every Confidence adds a candidate with the LPString read
// before it, and the x/y pairs give corners A to D in turn.
std::optional<QList<TPlate>> ParseLicensePlateResult(const QByteArray &xml,
                                                     const AlprResultLimits &limits = {});

#pragma once

#include "formatsettings.h"
#include "tplate.h"

#include <QColor>
#include <QImage>
#include <QLine>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

class AlprLibrary;

// A red notification of the plate reading: title, text, duration in tenths of a second and
// whether the title is shown.
struct PlateToast
{
    QString title;
    QString message;
    int tenths = 10;
    bool showTitle = false;

    bool operator==(const PlateToast &) const = default;
};

// No snapshot to read.
PlateToast NoPictureToast();
// The recogniser found no plate (or is not available): the operator types the plate.
PlateToast NoPlateToast();
// A plate was found but none of its readings is good enough.
PlateToast NoReadingToast();

// The lowest confidence a reading is taken with (itself accepted).
inline constexpr double PlateMinConfidence = 40.0;
// How many candidates of a plate are looked at (the recogniser is asked for five).
inline constexpr int PlateReadingSlots = 6;
// The recogniser is asked for this plate style and this many candidates per plate.
inline constexpr const char *PlateStyleCode = "eu";
inline constexpr int PlateCandidateCount = 5;

// The shape of a Turkish plate reading: first, second and last characters are digits, the third
// is not (a reading shorter than three characters has no third character, so "12" fits).
bool HasPlateShape(const QString &text);
// The candidate a plate is read as: the most confident one (the first of equal ones) that has the
// plate shape; one without the shape is set aside and the choice repeats. -1 when the best left
// is below PlateMinConfidence.
int ChoosePlateReading(const TPlate &plate);
// The diagnosis line of a candidate: "<index> ==> <text>     <confidence>".
QString PlateCandidateLine(int index, const TConfidencePlateRec &candidate,
                           const FormatSettings &format = {});

// What one recognition gives the weighing window.
struct PlateReadingOutcome
{
    struct Reading
    {
        int plateIndex = 0;
        int candidateIndex = 0;
        QString plateText; // NormalizePlateText of the chosen reading
        std::optional<TPlatePointsPos> corners;
    };

    // The plates read, in list order; the plate box takes the last one's text.
    QList<Reading> readings;
    // Every candidate of the plates looked at (the exit window's hidden list).
    QStringList candidateLines;
    // Shown when set. With NoReadingToast the readings before the failing plate still count, and
    // the plate cut-out is emptied.
    std::optional<PlateToast> toast;
};

// The readings of the plates in list order; stops at the first plate without a reading.
PlateReadingOutcome ChoosePlateReadings(const QList<TPlate> &plates, const FormatSettings &format = {});
// One whole recognition over the snapshot file, the recogniser built with `configFile` (the
// station's alpr.conf): NoPictureToast when the snapshot does not exist, else the choice over what
// the library found (NoPlateToast when nothing). The caller waits for a snapshot still being
// written before calling.
PlateReadingOutcome RecognizeSnapshotPlates(const QString &snapshotFile, const QString &configFile,
                                            AlprLibrary *library = nullptr,
                                            const FormatSettings &format = {});

// --- The outline on the vehicle picture and the plate cut-out, in picture pixels ---

inline constexpr int PlateOutlineWidth = 4;
inline const QColor PlateOutlineColour = Qt::yellow;

// A to B, B to C, C to D, D to A; nothing unless all four corners are known.
QList<QLine> PlateOutlineLines(const TPlatePointsPos &corners);
// The area the cut-out copies: the box around all four corners, clipped to the picture (corner
// A's x to C's x and B's y to D's y would cut the corners off a tilted plate). Empty when the
// corners are not all known or lie outside the picture.
QRect PlateCropRect(const TPlatePointsPos &corners, const QSize &pictureSize);
// A copy of the picture with the outlines drawn on it.
QImage DrawPlateOutlines(const QImage &picture, const QList<TPlatePointsPos> &plates);
// The crop area stretched over `target`; a null image when there is no area.
QImage PlateCutOut(const QImage &picture, const TPlatePointsPos &corners, const QSize &target);

#pragma once

#include <QByteArray>
#include <QPolygonF>
#include <QString>
#include <cstdint>

// Pictures of Turkish plates in yard scenes (1280 x 720 or 1920 x 1080), drawn from a seed, for
// measuring and testing the plate reader. The same seed always draws the same picture.
//
// The plates are drawn in several narrow faces (some of them never shown to the character
// classifier), and the scenes carry what a yard camera meets: signs with company names and
// telephone numbers, other white rectangles, shadows falling across part of the plate, mud,
// haze and dusk, motion and focus blur.
enum class SceneDifficulty
{
    Clean,    // large, nearly level, sharp, good JPEG
    Moderate, // tilted up to 12 degrees with perspective, blur, dirt, shadows, JPEG 60-90
    Hard,     // two or three of: strong blur, haze or dusk, 110-150 px plates, 15-20 degree tilt
    NoPlate,  // the yard without a plate
};

struct PlateScene
{
    QByteArray jpeg;
    QString plate;     // without blanks ("34ABC123"); empty on a scene without a plate
    QPolygonF corners; // the plate's corners, top-left first, clockwise
    int face = -1;     // index into PlateFaces(); -1 on a scene without a plate
};

// A random plate text with blanks between the groups ("34 ABC 123", "06 B 1234").
QString RandomPlateText(std::uint32_t seed);
// A scene; with a non-empty `plateText` that plate is drawn instead of a random one. `face`
// indexes PlateFaces(); -1 lets the seed choose.
PlateScene DrawPlateScene(SceneDifficulty difficulty, std::uint32_t seed, const QString &plateText = {},
                          int face = -1);

#pragma once

#include <QByteArray>
#include <QPolygonF>
#include <QString>
#include <cstdint>

// Pictures of Turkish plates on cluttered 1280 x 720 scenes, drawn from a seed, for measuring and
// testing the plate reader. The same seed always draws the same picture.
enum class SceneDifficulty
{
    Clean,    // large, nearly level, sharp, good JPEG
    Moderate, // smaller, tilted up to 12 degrees, mild perspective, blur, noise, JPEG 60-90
    Hard,     // small, strong perspective, heavy blur and noise, dim light, JPEG 50-70
    NoPlate,  // clutter only
};

struct PlateScene
{
    QByteArray jpeg;
    QString plate;     // without blanks ("34ABC123"); empty on a scene without a plate
    QPolygonF corners; // the plate's corners, top-left first, clockwise
};

// A random plate text with blanks between the groups ("34 ABC 123", "06 B 1234").
QString RandomPlateText(std::uint32_t seed);
// A scene; with a non-empty `plateText` that plate is drawn instead of a random one.
PlateScene DrawPlateScene(SceneDifficulty difficulty, std::uint32_t seed, const QString &plateText = {});

#pragma once

#include <QByteArray>
#include <QString>

// Fits a camera JPEG into a fixed box for the vehicle photos: the picture keeps its proportions,
// is centred, and the rest of the box is filled with the background colour (0xAARRGGBB).
// A width or height of 0 or less gives the error "Invalid Width" / "Invalid Height".
QByteArray FitJpegData(const QByteArray &jpeg, int width, int height, quint32 background,
                       QString *error = nullptr);
bool FitJpegFile(const QString &source, const QString &target, int width, int height, quint32 background,
                 QString *error = nullptr);

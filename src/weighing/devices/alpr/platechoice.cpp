/*
 * Decides which text each recognised plate is read as, and prepares the picture parts that show
 * it. RecognizeSnapshotPlates runs the recogniser over a file and passes its plates to
 * ChoosePlateReadings, which asks ChoosePlateReading for one candidate per plate and gathers
 * readings, diagnosis lines and a toast on failure. The corners stored with a reading are what the
 * outline and cut-out functions take; these do nothing for a plate with fewer than four known
 * corners.
 */
#include "platechoice.h"
#include "talpr.h"
#include "texthelpers.h"

#include <QFileInfo>
#include <QPainter>

PlateToast NoPictureToast()
{
    return {QString(), QStringLiteral("RESIM BULUNMADI"), 10, false};
}

PlateToast NoPlateToast()
{
    return {QStringLiteral("Plaka Okunamadı"), QStringLiteral("LÜTFEN EL ILE GIRINIZ"), 10, true};
}

PlateToast NoReadingToast()
{
    return {QString(), QStringLiteral("PELAKA BULUNMADI"), 10, false};
}

// "34ABC123" fits: 3, 4 and the final 3 are digits and A is not. "341AB23" fails on its third
// character. mid gives empty text past the end, so short readings need no length check.
bool HasPlateShape(const QString &text)
{
    const auto digitAt = [&text](qsizetype i) { return IsDigitsOnly(text.mid(i, 1)); };
    return digitAt(0) && digitAt(text.size() - 1) && digitAt(1) && !digitAt(2);
}

// With "AB123" at 91 and "34ABC123" at 88, the first round sets 91 aside for its shape and the
// second returns index 1. Had the second candidate 39, the result would be -1.
int ChoosePlateReading(const TPlate &plate)
{
    const int count = std::min(plate.GetConfidencePlateCount(), PlateReadingSlots);
    QList<double> confidences;
    for (int i = 0; i < count; ++i)
        confidences << plate.GetConfidencePlate(i).Confidence;
    // Each round zeroes one candidate, so the loop ends.
    for (;;) {
        const double best = MaxOfReals(confidences);
        if (best < PlateMinConfidence)
            return -1;
        // indexOf compares exactly, so this relies on MaxOfReals returning an element unchanged;
        // of equal ones it finds the first.
        const int p = int(confidences.indexOf(best));
        if (HasPlateShape(plate.GetConfidencePlate(p).PlateString))
            return p;
        // Zeroed rather than removed, so that positions here keep matching the plate's candidate
        // indexes.
        confidences[p] = 0;
    }
}

QString PlateCandidateLine(int index, const TConfidencePlateRec &candidate, const FormatSettings &format)
{
    // QString::number always writes a point, which is then exchanged: candidate 0 at 87.5 with a
    // comma format gives "0 ==> 34ABC123     87,5".
    QString confidence = QString::number(candidate.Confidence, 'g', 15);
    confidence.replace(u'.', format.decimalSeparator);
    return QString::number(index) + QStringLiteral(" ==> ") + candidate.PlateString +
           QStringLiteral("     ") + confidence;
}

PlateReadingOutcome ChoosePlateReadings(const QList<TPlate> &plates, const FormatSettings &format)
{
    PlateReadingOutcome outcome;
    if (plates.isEmpty()) {
        outcome.toast = NoPlateToast();
        return outcome;
    }
    for (int i = 0; i < plates.size(); ++i) {
        const TPlate &plate = plates.at(i);
        // The lines are added before the choice, so a plate that fails still shows its candidates.
        for (int j = 0; j < std::min(plate.GetConfidencePlateCount(), PlateReadingSlots); ++j)
            outcome.candidateLines << PlateCandidateLine(j, plate.GetConfidencePlate(j), format);
        const int chosen = ChoosePlateReading(plate);
        if (chosen < 0) {
            outcome.toast = NoReadingToast();
            return outcome;
        }
        outcome.readings.append({i, chosen, NormalizePlateText(plate.GetConfidencePlate(chosen).PlateString),
                                 plate.PlatePointsPos});
    }
    return outcome;
}

PlateReadingOutcome RecognizeSnapshotPlates(const QString &snapshotFile, const QString &configFile,
                                            AlprLibrary *library, const FormatSettings &format)
{
    if (!QFileInfo(snapshotFile).isFile()) {
        PlateReadingOutcome outcome;
        outcome.toast = NoPictureToast();
        return outcome;
    }
    TAlpr alpr(library);
    // The library takes the candidate count and the configuration file at InitializeALPR, so the
    // settings come before that call.
    alpr.PlateStyle = QLatin1String(PlateStyleCode);
    alpr.TopPlateNumbers = PlateCandidateCount;
    alpr.ConfigFile = configFile;
    alpr.InitializeALPR();
    alpr.AlprRecognition(snapshotFile);
    return ChoosePlateReadings(alpr.plates(), format);
}

QList<QLine> PlateOutlineLines(const TPlatePointsPos &corners)
{
    if (corners.pointCount() < 4)
        return {};
    const QPoint a = corners.PlatePointA();
    const QPoint b = corners.PlatePointB();
    const QPoint c = corners.PlatePointC();
    const QPoint d = corners.PlatePointD();
    return {QLine(a, b), QLine(b, c), QLine(c, d), QLine(d, a)};
}

// Corners (100,50), (300,60), (298,110) and (98,100) give a box from (98,50), 203 wide and 61
// high. In a picture 250 wide it is clipped to 152.
QRect PlateCropRect(const TPlatePointsPos &corners, const QSize &pictureSize)
{
    if (corners.pointCount() < 4)
        return {};
    const QPolygon polygon = corners.corners();
    // QPolygon::boundingRect() includes the right and bottom pixels: the corners are on the plate.
    return polygon.boundingRect().intersected(QRect(QPoint(0, 0), pictureSize));
}

QImage DrawPlateOutlines(const QImage &picture, const QList<TPlatePointsPos> &plates)
{
    // QPainter cannot draw on indexed images, hence the conversion; the caller's picture stays
    // unchanged.
    QImage outlined = picture.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&outlined);
    painter.setPen(QPen(PlateOutlineColour, PlateOutlineWidth));
    for (const TPlatePointsPos &corners : plates)
        painter.drawLines(PlateOutlineLines(corners));
    return outlined;
}

QImage PlateCutOut(const QImage &picture, const TPlatePointsPos &corners, const QSize &target)
{
    const QRect area = PlateCropRect(corners, picture.size());
    // This check must stay before copy: QImage::copy takes a null rectangle as the whole picture.
    if (area.isEmpty() || target.isEmpty())
        return {};
    return picture.copy(area).scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

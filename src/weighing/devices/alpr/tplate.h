#pragma once

#include <QList>
#include <QPoint>
#include <QPolygon>
#include <QString>
#include <optional>

// One candidate reading of a plate with its confidence in percent.
struct TConfidencePlateRec
{
    double Confidence = 0;
    QString PlateString;
};

// The rectangle the corner setters fill: X1 from A, Y1 from B, X2 from C, Y2 from D.
struct TPlateRectanglePos
{
    qint32 X1 = 0;
    qint32 Y1 = 0;
    qint32 X2 = 0;
    qint32 Y2 = 0;
};

// A plate's four corners in picture pixels (top-left A, top-right B, bottom-right C,
// bottom-left D) and the rectangle they set.
class TPlatePointsPos
{
public:
    QPoint PlatePointA() const { return m_points[0]; }
    QPoint PlatePointB() const { return m_points[1]; }
    QPoint PlatePointC() const { return m_points[2]; }
    QPoint PlatePointD() const { return m_points[3]; }
    void setPlatePointA(QPoint point);
    void setPlatePointB(QPoint point);
    void setPlatePointC(QPoint point);
    void setPlatePointD(QPoint point);
    TPlateRectanglePos PlateRectanglePos() const { return m_rectangle; }
    // How many corners were set, in order A to D.
    int pointCount() const { return m_count; }
    // The corners set so far, A first.
    QPolygon corners() const;

private:
    QPoint m_points[4];
    int m_count = 0;
    TPlateRectanglePos m_rectangle;
};

// One recognised plate: its best reading, its candidates in the order read, its corners.
class TPlate
{
public:
    void AddConfidencePlateLits(double confidence, const QString &plateString);
    const TConfidencePlateRec &GetConfidencePlate(int index) const { return m_candidates.at(index); }
    int GetConfidencePlateCount() const { return int(m_candidates.size()); }

    QString BestPlate;
    // Empty until the first corner was read.
    std::optional<TPlatePointsPos> PlatePointsPos;

private:
    QList<TConfidencePlateRec> m_candidates;
};

/*
 * Fills a plate's corners and candidate list; each corner setter also copies one coordinate into
 * the rectangle.
 */
#include "tplate.h"

void TPlatePointsPos::setPlatePointA(QPoint point)
{
    m_points[0] = point;
    m_rectangle.X1 = point.x();
    // max() keeps the count when a corner is set again: after A, B and C, a new A leaves it at 3
    // and corners() still returns three points.
    m_count = std::max(m_count, 1);
}

void TPlatePointsPos::setPlatePointB(QPoint point)
{
    m_points[1] = point;
    m_rectangle.Y1 = point.y();
    m_count = std::max(m_count, 2);
}

void TPlatePointsPos::setPlatePointC(QPoint point)
{
    m_points[2] = point;
    m_rectangle.X2 = point.x();
    m_count = std::max(m_count, 3);
}

void TPlatePointsPos::setPlatePointD(QPoint point)
{
    m_points[3] = point;
    m_rectangle.Y2 = point.y();
    m_count = 4;
}

QPolygon TPlatePointsPos::corners() const
{
    QPolygon polygon;
    for (int i = 0; i < m_count; ++i)
        polygon << m_points[i];
    return polygon;
}

void TPlate::AddConfidencePlateLits(double confidence, const QString &plateString)
{
    m_candidates.append({confidence, plateString});
}

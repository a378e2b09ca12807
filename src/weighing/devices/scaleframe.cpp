#include "scaleframe.h"

#include <algorithm>

QByteArray ScaleFrame::marker(const QString &text)
{
    return text.left(MaxMarkerLength).toLatin1();
}

int ScaleFrame::clampLength(int length)
{
    return std::clamp(length, 0, 255);
}

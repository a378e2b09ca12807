/*
 * Brings the settings' marker texts and packet length into the form and limits that ScaleFrame
 * works with.
 */
#include "scaleframe.h"

#include "controlcharnames.h"

#include <algorithm>

QByteArray ScaleFrame::marker(const QString &text)
{
    if (const std::optional<int> code = ControlCharNames::codeOf(text))
        return QByteArray(1, static_cast<char>(*code));
    return text.left(MaxMarkerLength).toLatin1();
}

int ScaleFrame::clampLength(int length)
{
    return std::clamp(length, 0, 255);
}

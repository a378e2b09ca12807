#pragma once

#include <QString>

class QWidget;

// Which windows align their text controls: most always do; a few only in a right-to-left language.
enum class DirectionAlign
{
    Always,
    RightToLeftOnly,
};

// Lays a window out in the direction of the interface language (`DilName`): right to left for
// Arabic and Persian, where Qt mirrors the layouts, left to right otherwise (date and time boxes
// read left to right in every language); then aligns its text controls
// (TFormAlignmentHelper::AlignAll) and repaints it. Windows call it once when created.
void ApplyLanguageDirection(QWidget *window, const QString &dilName,
                            DirectionAlign align = DirectionAlign::Always);

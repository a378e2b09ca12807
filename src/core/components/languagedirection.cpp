#include "languagedirection.h"

#include "languagecodes.h"
#include "tformalignmenthelper.h"

#include <QWidget>

void ApplyLanguageDirection(QWidget *window, const QString &dilName, DirectionAlign align)
{
    if (window == nullptr)
        return;
    const bool rightToLeft = IsRightToLeftLanguage(dilName);
    window->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    if (align == DirectionAlign::Always || rightToLeft)
        TFormAlignmentHelper::AlignAll(window);
    window->update();
}

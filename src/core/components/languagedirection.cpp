#include "languagedirection.h"

#include "languagecodes.h"
#include "tformalignmenthelper.h"

#include <QDateTimeEdit>
#include <QWidget>

void ApplyLanguageDirection(QWidget *window, const QString &dilName, DirectionAlign align)
{
    if (window == nullptr)
        return;
    const bool rightToLeft = IsRightToLeftLanguage(dilName);
    window->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // A date is a number: mirrored, "17.12.2026" would read "2026.12.17". A box made right to left
    // has turned its format round; it takes the format again once it reads left to right.
    for (QDateTimeEdit *date : window->findChildren<QDateTimeEdit *>()) {
        const QString format = date->displayFormat();
        date->setLayoutDirection(Qt::LeftToRight);
        date->setDisplayFormat(format);
    }
    if (align == DirectionAlign::Always || rightToLeft)
        TFormAlignmentHelper::AlignAll(window);
    window->update();
}

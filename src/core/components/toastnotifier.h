#pragma once

#include "notifier.h"

#include <QColor>

// Shows notices as the sliding notification (ShowToast) in the colour of their kind.
class ToastNotifier final : public Notifier
{
public:
    void notify(const Notice &notice) override;

    static QColor colourOf(NoticeKind kind);
};

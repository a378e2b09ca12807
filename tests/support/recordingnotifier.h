#pragma once

#include "notifier.h"

#include <QList>

// The test stand-in for the program's notifications: keeps every notice instead of showing it,
// and also hands it on to `shows` when that is set (the program's own notifications, to test
// what a window does while one is on screen).
class RecordingNotifier final : public Notifier
{
public:
    void notify(const Notice &notice) override
    {
        notices.append(notice);
        if (shows)
            shows->notify(notice);
    }

    QList<Notice> notices;
    Notifier *shows = nullptr;
};

#pragma once

#include "notifier.h"

#include <QList>

// The test stand-in for the program's notifications: keeps every notice instead of showing it.
class RecordingNotifier final : public Notifier
{
public:
    void notify(const Notice &notice) override { notices.append(notice); }

    QList<Notice> notices;
};

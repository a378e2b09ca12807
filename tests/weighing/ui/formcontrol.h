#pragma once

#include "accelerators.h"

#include <QObject>
#include <QPushButton>
#include <QSet>
#include <QtGlobal>

// A control of a window's form, found by its object name; a missing one ends the test run with
// its name.
template <class T> T *control(const QObject *window, const char *name)
{
    T *found = window->findChild<T *>(QLatin1String(name));
    if (found == nullptr)
        qFatal("no control %s", name);
    return found;
}

// The first button of a window whose Alt letter an earlier button has already ("name caption");
// empty when no two commands share one.
inline QString sharedAccelerator(const QObject *window)
{
    QSet<QChar> letters;
    for (const QPushButton *b : window->findChildren<QPushButton *>()) {
        const QChar a = acceleratorOf(b->text());
        if (!a.isNull() && letters.contains(a))
            return b->objectName() + QLatin1Char(' ') + b->text();
        letters.insert(a);
    }
    return {};
}

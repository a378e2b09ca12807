#pragma once

#include <QObject>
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

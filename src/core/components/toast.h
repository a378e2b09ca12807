#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QWidget;

// Geometry of a notification's slide: where it starts, where it stops and where it leaves.
struct ToastPath
{
    QRect start;  // just above the bottom of the screen
    int stopTop;  // first top at or above the task bar's top less the height
    int leaveTop; // top at which it has slid away again
};

// Computes the slide for a screen and the top edge of its task bar (the screen's bottom when
// the desktop has no panel there). The window moves in steps of 4 pixels, so it may overshoot.
ToastPath toastPathFor(const QRect &screen, int taskBarTop);

// A small coloured notification that slides up above the task bar, holds `tenths` tenths of a
// second and slides away again. Returns when it is gone; never takes the keyboard focus.
// Red reports errors, yellow refusals and notices, green success.
void ShowToast(const QString &title, const QString &message, const QColor &colour, int tenths,
               bool showTitle);

// The notification window itself, for tests and for callers that place it themselves.
QWidget *createToastWindow(const QString &title, const QString &message, const QColor &colour,
                           bool showTitle);

#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QWidget;

// Geometry of a notification's slide: where it starts, where it stops and where it leaves.
struct ToastPath
{
    QRect start;  // just above the bottom of the area
    int stopTop;  // first top at or above the bottom edge less the height
    int leaveTop; // top at which it has slid away again
};

// Computes the slide within `area` up to `bottomTop` (the top of a task bar, or the area's bottom
// when there is none). The window moves in steps of 4 pixels, so it may overshoot.
ToastPath toastPathFor(const QRect &area, int bottomTop, int height = 120);

// Where a notification shows: over the program's window (the part of it that is on its screen),
// so that it is seen where the operator looks; without a window, the screen's free area.
QRect toastAreaFor(const QRect &windowFrame, const QRect &screenAvailable);

// How long a notification holds still: what the caller asked for, but never less than the time it
// takes to read its texts (a second and a half, plus 60 ms per character, at most 8 s).
int toastHoldMs(int tenths, const QString &title, const QString &message);

// A small coloured notification that slides up at the bottom right of the program's window,
// holds at least `tenths` tenths of a second and slides away again, on its own timers: returns at
// once, so the caller goes on while it shows. One that comes while another is on screen shows
// after it. Never takes the keyboard focus. Red reports errors, yellow refusals and notices,
// green success.
void ShowToast(const QString &title, const QString &message, const QColor &colour, int tenths,
               bool showTitle);

// The notification window itself, for tests and for callers that place it themselves. It is
// 245 pixels wide and at least 120 high: taller when its text needs it.
QWidget *createToastWindow(const QString &title, const QString &message, const QColor &colour,
                           bool showTitle);

#include "linuxkeyboardcontrol.h"

#include <QGuiApplication>

// Last: the X11 headers define macros (None, Bool, Status) that clash with Qt's names.
#include <X11/XKBlib.h>
#include <X11/keysym.h>

void LinuxKeyboardControl::setLockKeyState(int key, bool on)
{
    // Only the desktop's own X11 session: the offscreen platform answers to the X11 interface too
    // (for its GL), and a test run must never change the lock keys of the desktop it runs on.
    if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display *display = x11 ? x11->display() : nullptr;
    if (display == nullptr)
        return;
    unsigned int mask = 0;
    switch (key) {
    case CapsLock:
        mask = LockMask;
        break;
    case NumLock:
        mask = XkbKeysymToModifiers(display, XK_Num_Lock);
        break;
    case ScrollLock:
        // Scroll Lock is a modifier only where the keyboard map makes it one.
        mask = XkbKeysymToModifiers(display, XK_Scroll_Lock);
        break;
    default:
        break;
    }
    if (mask == 0)
        return;
    XkbStateRec state{};
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success)
        return;
    if (((state.locked_mods & mask) != 0) == on)
        return;
    if (XkbLockModifiers(display, XkbUseCoreKbd, mask, on ? mask : 0))
        XFlush(display);
}

#pragma once

#include <QString>

// Keyboard layout per interface language and the lock keys.
class KeyboardControl
{
public:
    enum LockKey
    {
        CapsLock = 0,
        NumLock = 1,
        ScrollLock = 2,
    };

    virtual ~KeyboardControl() = default;
    virtual void setKeyboardLayoutForLanguage(const QString &code) = 0;
    // Locks `key` on or off; nothing when it already is so.
    virtual void setLockKeyState(int key, bool on) = 0;
};

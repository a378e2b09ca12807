#pragma once

#include <QString>

// Keyboard layout per interface language and the lock keys. The desktop session owns both on
// this platform, so the Linux implementation leaves them as they are.
class KeyboardControl
{
public:
    virtual ~KeyboardControl() = default;
    virtual void setKeyboardLayoutForLanguage(const QString &code) = 0;
    // key: 0 Caps Lock, 1 Num Lock, 2 Scroll Lock
    virtual void setLockKeyState(int key, bool on) = 0;
};

class LinuxKeyboardControl final : public KeyboardControl
{
public:
    void setKeyboardLayoutForLanguage(const QString &) override {}
    void setLockKeyState(int, bool) override {}
};

#pragma once

#include "keyboardcontrol.h"

// The desktop session owns the keyboard layout on this platform, so a language switch leaves it as
// it is. The lock keys are switched through the X server's keyboard extension while the program
// runs on X11; other display servers (Wayland, offscreen) let no program change them, and there
// they stay as they are.
class LinuxKeyboardControl final : public KeyboardControl
{
public:
    void setKeyboardLayoutForLanguage(const QString &) override {}
    void setLockKeyState(int key, bool on) override;
};

#pragma once

#include <QKeyCombination>
#include <xcb/xcb.h>

#include <cstdint>

namespace orvella::x11 {

// The key code and modifier mask that stand for a combination on this server's keyboard.
struct KeyGrab {
    xcb_keycode_t keycode = 0;
    uint16_t modifiers = 0;
};

// The combination on the server's present keyboard map; false when its key has no name in the
// shortcut text or is on no key of the keyboard.
bool keyGrabFor(xcb_connection_t* connection, QKeyCombination combination, KeyGrab& grab);

// The modifier bit that NumLock sets, Mod2 when the server's modifier map does not say.
uint16_t numLockMask(xcb_connection_t* connection);

} // namespace orvella::x11

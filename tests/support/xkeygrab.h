#pragma once

// Key grabs seen from another X client, as a second program on the desktop sees them.

#include <X11/keysym.h>
#include <array>
#include <cstdlib>
#include <xcb/xcb.h>

namespace orvella::test {

// The key code that carries the symbol on its first level on the server's keyboard.
inline xcb_keycode_t keycodeOf(xcb_connection_t* c, xcb_keysym_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<uint8_t>(count)), nullptr);
    xcb_keycode_t found = 0;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply);
    for (int i = 0; i < count && !found; ++i) {
        if (symbols[i * reply->keysyms_per_keycode] == keysym)
            found = static_cast<xcb_keycode_t>(setup->min_keycode + i);
    }
    std::free(reply);
    return found;
}

// The key code of F11 on the server's keyboard.
inline xcb_keycode_t f11Keycode(xcb_connection_t* c) {
    return keycodeOf(c, XK_F11);
}

// Another X client of its own, as a second program on the desktop would be.
class OtherClient {
public:
    OtherClient() : m_c(xcb_connect(nullptr, nullptr)) {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        m_f11 = f11Keycode(m_c);
    }
    ~OtherClient() { xcb_disconnect(m_c); }
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;

    // Grabs Ctrl+F11 under the given lock state; false when someone else holds it.
    bool grabCtrlF11(uint16_t locks) { return grab(m_f11, XCB_MOD_MASK_CONTROL | locks); }

    // Grabs the key with the symbol under the modifiers; false when someone else holds it.
    bool grabKey(xcb_keysym_t keysym, uint16_t modifiers) {
        return grab(keycodeOf(m_c, keysym), modifiers);
    }

private:
    bool grab(xcb_keycode_t key, uint16_t modifiers) {
        const auto cookie = xcb_grab_key_checked(m_c, 0, m_root, modifiers, key,
                                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        xcb_generic_error_t* error = xcb_request_check(m_c, cookie);
        std::free(error);
        return error == nullptr;
    }

    xcb_connection_t* m_c;
    xcb_window_t m_root = 0;
    xcb_keycode_t m_f11 = 0;
};

inline constexpr std::array<uint16_t, 4> lockStates = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                                       XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

// Whether another client can take the key with the modifiers under every lock state, that is
// no grab is left.
inline bool keyIsFree(xcb_keysym_t keysym, uint16_t modifiers) {
    OtherClient other;
    bool available = true;
    for (const uint16_t locks : lockStates)
        available = other.grabKey(keysym, modifiers | locks) && available;
    return available;
}

// Whether another client can take Ctrl+F11 under every lock state.
inline bool combinationIsFree() {
    return keyIsFree(XK_F11, XCB_MOD_MASK_CONTROL);
}

} // namespace orvella::test

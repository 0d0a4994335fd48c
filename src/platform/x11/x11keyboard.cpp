/*
 * Turns a Qt key combination into the X key code and core modifier mask that a key grab needs, and
 * finds which modifier bit NumLock sets. keyGrabFor maps the Qt key to a key symbol through
 * consecutive ranges and two lookup tables, then searches the server's keyboard mapping for a key
 * carrying that symbol. numLockMask uses the same search for the NumLock key and then looks that
 * key up in the modifier map. Nothing is cached: each call asks the server again.
 */
#include "platform/x11/x11keyboard.h"

#include "platform/x11/xcbatoms.h"

#include <X11/keysym.h>

#include <array>

namespace orvella::x11 {

namespace {

// Pairs a Qt key with the X key symbol it is grabbed by.
struct KeySymbol {
    Qt::Key key;
    xcb_keysym_t keysym;
};

constexpr auto namedKeys = std::to_array<KeySymbol>({
    {Qt::Key_Backspace, XK_BackSpace},
    {Qt::Key_Tab, XK_Tab},
    {Qt::Key_Return, XK_Return},
    {Qt::Key_Escape, XK_Escape},
    {Qt::Key_Space, XK_space},
    {Qt::Key_PageUp, XK_Prior},
    {Qt::Key_PageDown, XK_Next},
    {Qt::Key_End, XK_End},
    {Qt::Key_Home, XK_Home},
    {Qt::Key_Left, XK_Left},
    {Qt::Key_Up, XK_Up},
    {Qt::Key_Right, XK_Right},
    {Qt::Key_Down, XK_Down},
    {Qt::Key_Insert, XK_Insert},
    {Qt::Key_Delete, XK_Delete},
    {Qt::Key_Pause, XK_Pause},
    {Qt::Key_Print, XK_Print},
});

// Consulted only with the keypad modifier; without it, keys such as Plus or Asterisk find no
// symbol at all and the combination is refused.
constexpr auto keypadKeys = std::to_array<KeySymbol>({
    {Qt::Key_Asterisk, XK_KP_Multiply},
    {Qt::Key_Plus, XK_KP_Add},
    {Qt::Key_Minus, XK_KP_Subtract},
    {Qt::Key_Slash, XK_KP_Divide},
    {Qt::Key_Period, XK_KP_Decimal},
    {Qt::Key_Enter, XK_KP_Enter},
});

// F1 through F24 are consecutive in both Qt and X, so F5 becomes XK_F1 + 4.
constexpr int highestFunctionKey = 24;

// The key symbol of a key that the shortcut text can name; 0 for any other.
xcb_keysym_t keysymFor(Qt::Key key, bool keypad) {
    if (keypad) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return XK_KP_0 + (key - Qt::Key_0);
        for (const KeySymbol& k : keypadKeys) {
            if (k.key == key)
                return k.keysym;
        }
        return 0;
    }
    // Letters are found under their lower-case symbol, the one on the key's first level.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return XK_a + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return XK_0 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key < Qt::Key_F1 + highestFunctionKey)
        return XK_F1 + (key - Qt::Key_F1);
    for (const KeySymbol& k : namedKeys) {
        if (k.key == key)
            return k.keysym;
    }
    return 0;
}

// The key that carries the symbol, preferring one where it needs no shift level.
xcb_keycode_t keycodeFor(xcb_connection_t* c, xcb_keysym_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    // Covers every key code the server reports, e.g. 8..255 gives 248, so the whole mapping comes
    // back in one request.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const auto reply = takeReply(xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<uint8_t>(count)), nullptr));
    if (!reply)
        return 0;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply.get());
    const int perKey = reply->keysyms_per_keycode;
    const int length = xcb_get_keyboard_mapping_keysyms_length(reply.get());
    // Levels form the outer loop, so a key with the symbol on its first level wins over one that
    // has it only on a shifted level, whatever their key codes.
    for (int level = 0; level < perKey; ++level) {
        // The mapping is laid out key by key, perKey symbols each; the length check stops at the
        // end of what the reply holds.
        for (int index = 0; index < count && index * perKey + level < length; ++index) {
            if (symbols[index * perKey + level] == keysym)
                return static_cast<xcb_keycode_t>(setup->min_keycode + index);
        }
    }
    // Key codes start at the server's minimum, which is above 0, so 0 means not found.
    return 0;
}

} // namespace

bool keyGrabFor(xcb_connection_t* connection, QKeyCombination combination, KeyGrab& grab) {
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    const Qt::KeyboardModifiers known =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier;
    // Meta or any other modifier has no mask here, so such a combination is refused rather than
    // grabbed without it.
    if (modifiers & ~known)
        return false;
    const xcb_keysym_t keysym =
        keysymFor(combination.key(), modifiers.testFlag(Qt::KeypadModifier));
    if (keysym == 0)
        return false;
    // Shift never changes the symbol looked up, so Shift+A grabs the key of lower-case a with the
    // shift bit set.
    grab.keycode = keycodeFor(connection, keysym);
    grab.modifiers = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        grab.modifiers |= XCB_MOD_MASK_SHIFT;
    if (modifiers.testFlag(Qt::ControlModifier))
        grab.modifiers |= XCB_MOD_MASK_CONTROL;
    // Alt is always taken as Mod1 without consulting the modifier map; the keypad modifier only
    // chose the symbol and adds no bit.
    if (modifiers.testFlag(Qt::AltModifier))
        grab.modifiers |= XCB_MOD_MASK_1;
    return grab.keycode != 0;
}

uint16_t numLockMask(xcb_connection_t* connection) {
    const xcb_keycode_t numLock = keycodeFor(connection, XK_Num_Lock);
    const auto reply = takeReply(
        xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr));
    // Mod2 is the fallback when the map can't be read or no key carries the NumLock symbol.
    if (!reply || numLock == 0)
        return XCB_MOD_MASK_2;
    const xcb_keycode_t* keycodes = xcb_get_modifier_mapping_keycodes(reply.get());
    const int perModifier = reply->keycodes_per_modifier;
    // The map lists keycodes_per_modifier key codes for each of the eight modifiers in the order
    // Shift, Lock, Control, Mod1 to Mod5, so NumLock found in row 4 gives 1 << 4, the Mod2 bit.
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int i = 0; i < perModifier; ++i) {
            if (keycodes[modifier * perModifier + i] == numLock)
                return static_cast<uint16_t>(1u << modifier);
        }
    }
    return XCB_MOD_MASK_2;
}

} // namespace orvella::x11

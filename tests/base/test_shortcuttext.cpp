/*
 * Tests the pair parseShortcutText, which turns text into an optional QKeyCombination, and
 * shortcutText, which turns one back into text. The tables show what the parser accepts: modifiers
 * in any order and case, spaces around the whole text, and other spellings of a key name, which
 * are written back under one spelling. Unknown text gives no key. Writing gives an empty string
 * for anything the text cannot express. A final sweep over key codes and modifier sets checks that
 * every text written parses back to the same combination.
 */
#include "base/shortcuttext.h"

#include <gtest/gtest.h>
#include <vector>

using namespace orvella;

namespace {

// Compares combinations through their combined integer, so a mismatch prints two numbers, or "no
// key" for an empty optional, instead of opaque objects.
std::string describe(const std::optional<QKeyCombination>& combination) {
    if (!combination)
        return "no key";
    return std::to_string(combination->toCombined());
}

} // namespace

TEST(ShortcutText, ParsesAndWritesThePlatformsText) {
    struct Case {
        QString text;
        std::optional<QKeyCombination> combination;
        QString written; // the text written back for the combination
    };
    const auto ctrl = Qt::ControlModifier;
    const auto keypad = Qt::KeypadModifier;
    // Modifiers are always written Shift, Ctrl, Alt, whatever order they were read in. Return,
    // BkSp, PgDn and Delete are written as Enter, Backspace, PgDown and Del. Spaces inside the
    // text ("Ctrl + F11") are refused. Keypad keys take the "Num " prefix and the keypad flag.
    const Case cases[] = {
        {"Ctrl+F11", ctrl | Qt::Key_F11, "Ctrl+F11"},
        {"Shift+Ctrl+Alt+A", Qt::ShiftModifier | ctrl | Qt::AltModifier | Qt::Key_A,
         "Shift+Ctrl+Alt+A"},
        {"alt+CTRL+shift+a", Qt::ShiftModifier | ctrl | Qt::AltModifier | Qt::Key_A,
         "Shift+Ctrl+Alt+A"},
        {" Ctrl+F11 ", ctrl | Qt::Key_F11, "Ctrl+F11"},
        {"F1", QKeyCombination(Qt::Key_F1), "F1"},
        {"F24", QKeyCombination(Qt::Key_F24), "F24"},
        {"7", QKeyCombination(Qt::Key_7), "7"},
        {"Alt+Space", Qt::AltModifier | Qt::Key_Space, "Alt+Space"},
        {"Ctrl+Enter", ctrl | Qt::Key_Return, "Ctrl+Enter"},
        {"Ctrl+Return", ctrl | Qt::Key_Return, "Ctrl+Enter"},
        {"Esc", QKeyCombination(Qt::Key_Escape), "Esc"},
        {"Shift+Tab", Qt::ShiftModifier | Qt::Key_Tab, "Shift+Tab"},
        {"Backspace", QKeyCombination(Qt::Key_Backspace), "Backspace"},
        {"BkSp", QKeyCombination(Qt::Key_Backspace), "Backspace"},
        {"PgDn", QKeyCombination(Qt::Key_PageDown), "PgDown"},
        {"Ctrl+PgUp", ctrl | Qt::Key_PageUp, "Ctrl+PgUp"},
        {"Ins", QKeyCombination(Qt::Key_Insert), "Ins"},
        {"Delete", QKeyCombination(Qt::Key_Delete), "Del"},
        {"Pause", QKeyCombination(Qt::Key_Pause), "Pause"},
        {"Ctrl+Num 5", ctrl | keypad | Qt::Key_5, "Ctrl+Num 5"},
        {"Num +", keypad | Qt::Key_Plus, "Num +"},
        {"Num Enter", keypad | Qt::Key_Enter, "Num Enter"},
        {"None", std::nullopt, ""},
        {"", std::nullopt, ""},
        {"Ctrl+", std::nullopt, ""},
        {"Ctrl", std::nullopt, ""},
        {"Ctrl+Ctrl", std::nullopt, ""},
        {"Ctrl+F11x", std::nullopt, ""},
        {"Ctrl + F11", std::nullopt, ""},
        {"F25", std::nullopt, ""},
        {"F0", std::nullopt, ""},
        {"F01", std::nullopt, ""},
        {"Meta+F1", std::nullopt, ""},
        {"Num 10", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const std::optional<QKeyCombination> parsed = parseShortcutText(c.text);
        EXPECT_EQ(describe(parsed), describe(c.combination));
        // Writes the expected combination, not the parsed one, so the rows with no key also check
        // that writing an empty optional gives an empty string.
        EXPECT_EQ(shortcutText(c.combination), c.written);
    }
}

TEST(ShortcutText, WritesNothingForWhatTheTextCannotExpress) {
    // Meta, GroupSwitch, F25 and Menu have no text. The keypad flag is written only on keys the
    // keypad has, so it is refused on A and is required on Enter.
    const std::optional<QKeyCombination> cases[] = {
        std::nullopt,
        QKeyCombination(Qt::Key_F25),
        QKeyCombination(Qt::Key_Menu),
        Qt::MetaModifier | Qt::Key_F1,
        Qt::ControlModifier | Qt::GroupSwitchModifier | Qt::Key_A,
        Qt::KeypadModifier | Qt::Key_A,
        QKeyCombination(Qt::Key_Enter), // the keypad's Enter without its keypad flag
    };
    for (const auto& combination : cases) {
        SCOPED_TRACE(describe(combination));
        EXPECT_EQ(shortcutText(combination), "");
    }
}

// Every key with a name, under every set of modifiers, reads back as written.
TEST(ShortcutText, EveryWrittenTextReadsBack) {
    const Qt::KeyboardModifiers modifierSets[] = {
        Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier,
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier};
    std::vector<int> keys;
    // The range covers codes 0 to 255 and the 256 codes from Key_Escape, where Qt numbers its
    // named keys.
    for (int key = 0; key < 0x100; ++key) // the keys with a Latin-1 code
        keys.push_back(key);
    for (int key = Qt::Key_Escape; key < Qt::Key_Escape + 0x100; ++key) // function keys
        keys.push_back(key);
    // At the end this must be 93 × 5 = 465 combinations: 93 named keys, each under all 5 modifier
    // sets.
    int named = 0;
    for (const int key : keys) {
        for (const bool keypad : {false, true}) {
            for (Qt::KeyboardModifiers modifiers : modifierSets) {
                if (keypad)
                    modifiers |= Qt::KeypadModifier;
                const QKeyCombination combination(modifiers, Qt::Key(key));
                const QString text = shortcutText(combination);
                if (text.isEmpty())
                    continue;
                ++named;
                // ASSERT stops at the first text that fails to read back, printing that text.
                ASSERT_EQ(describe(parseShortcutText(text)), describe(combination))
                    << text.toStdString();
            }
        }
    }
    // Letters, digits, F1 to F24, 17 named keys, 16 keypad keys, each under 5 modifier sets.
    EXPECT_EQ(named, (26 + 10 + 24 + 17 + 16) * 5);
}

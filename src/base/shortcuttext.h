#pragma once

#include <QKeyCombination>
#include <QString>
#include <optional>

namespace orvella {

// Shortcut text as the hot-key settings store it: the modifier words "Shift+", "Ctrl+" and "Alt+"
// in this order, then the key's name, as in "Ctrl+F11". Keys of the numeric keypad carry
// Qt::KeypadModifier and are named "Num 0".."Num 9", "Num *", "Num +", "Num -", "Num /",
// "Num .", "Num Enter".

// The combination the text names, or nothing for an empty text, "None" or a text that names no
// key. Modifier words are taken in any order and case, and a few common spellings of the key
// names are accepted besides the ones written ("BkSp", "PgDn", "Escape", "Return", ...).
std::optional<QKeyCombination> parseShortcutText(const QString& text);

// The text for a combination; empty for no combination, for a key without a name here and for
// modifiers other than Shift, Ctrl and Alt, none of which a shortcut text can express.
QString shortcutText(const std::optional<QKeyCombination>& shortcut);

} // namespace orvella

/*
 * Converts between shortcut text such as "Ctrl+F11" and QKeyCombination. Parsing strips modifier
 * words from the front until none is left, then resolves the rest as a letter or digit, a function
 * key, or a name from namedKeys, in that order. Writing runs the other way: keyName gives the
 * first table name for a key, and the modifier words go in front in modifierWords order. The
 * keypad flag of a key is what becomes Qt::KeypadModifier, so "Num 5" and "5" are different
 * combinations.
 */
#include "base/shortcuttext.h"

#include <QStringView>
#include <array>

namespace orvella {

namespace {

struct ModifierWord {
    Qt::KeyboardModifier modifier;
    QStringView word;
};

// In the order in which they are written.
constexpr std::array<ModifierWord, 3> modifierWords = {{
    {Qt::ShiftModifier, u"Shift+"},
    {Qt::ControlModifier, u"Ctrl+"},
    {Qt::AltModifier, u"Alt+"},
}};

struct NamedKey {
    Qt::Key key;
    bool keypad;
    QStringView name;
};

// The first name of a key is the one written; later ones are only read.
constexpr auto namedKeys = std::to_array<NamedKey>({
    {Qt::Key_Backspace, false, u"Backspace"},
    {Qt::Key_Backspace, false, u"BkSp"},
    {Qt::Key_Tab, false, u"Tab"},
    {Qt::Key_Return, false, u"Enter"},
    {Qt::Key_Return, false, u"Return"},
    {Qt::Key_Escape, false, u"Esc"},
    {Qt::Key_Escape, false, u"Escape"},
    {Qt::Key_Space, false, u"Space"},
    {Qt::Key_PageUp, false, u"PgUp"},
    {Qt::Key_PageUp, false, u"PageUp"},
    {Qt::Key_PageDown, false, u"PgDown"},
    {Qt::Key_PageDown, false, u"PgDn"},
    {Qt::Key_PageDown, false, u"PageDown"},
    {Qt::Key_End, false, u"End"},
    {Qt::Key_Home, false, u"Home"},
    {Qt::Key_Left, false, u"Left"},
    {Qt::Key_Up, false, u"Up"},
    {Qt::Key_Right, false, u"Right"},
    {Qt::Key_Down, false, u"Down"},
    {Qt::Key_Insert, false, u"Ins"},
    {Qt::Key_Insert, false, u"Insert"},
    {Qt::Key_Delete, false, u"Del"},
    {Qt::Key_Delete, false, u"Delete"},
    {Qt::Key_Pause, false, u"Pause"},
    {Qt::Key_Print, false, u"Print"},
    {Qt::Key_0, true, u"Num 0"},
    {Qt::Key_1, true, u"Num 1"},
    {Qt::Key_2, true, u"Num 2"},
    {Qt::Key_3, true, u"Num 3"},
    {Qt::Key_4, true, u"Num 4"},
    {Qt::Key_5, true, u"Num 5"},
    {Qt::Key_6, true, u"Num 6"},
    {Qt::Key_7, true, u"Num 7"},
    {Qt::Key_8, true, u"Num 8"},
    {Qt::Key_9, true, u"Num 9"},
    {Qt::Key_Asterisk, true, u"Num *"},
    {Qt::Key_Plus, true, u"Num +"},
    {Qt::Key_Minus, true, u"Num -"},
    {Qt::Key_Slash, true, u"Num /"},
    {Qt::Key_Period, true, u"Num ."},
    {Qt::Key_Enter, true, u"Num Enter"},
});

// Bounds both parsing and naming, so F1 to F24 round-trip and "F25" names no key.
constexpr int highestFunctionKey = 24;

struct Key {
    Qt::Key key;
    bool keypad;
};

// "F1" to "F24", digits as written, without leading zeros or signs.
std::optional<int> functionKeyNumber(QStringView name) {
    // The length check limits the text to one or two digits after F, and a leading '0' rejects
    // "F0" and "F05"; for example "f12" passes and gives 12.
    if (name.size() < 2 || name.size() > 3 || (name[0] != u'F' && name[0] != u'f') ||
        name[1] == u'0')
        return std::nullopt;
    int number = 0;
    for (const QChar c : name.sliced(1)) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        number = number * 10 + (c.unicode() - u'0');
    }
    // Two digits can reach 99, so "F25" through "F99" are refused here.
    if (number > highestFunctionKey)
        return std::nullopt;
    return number;
}

std::optional<Key> keyNamed(QStringView name) {
    if (name.size() == 1) {
        // Qt's key codes for A to Z and 0 to 9 equal the uppercase character codes, so "a" and "A"
        // both give Qt::Key_A without any table lookup.
        const char16_t c = QChar::toUpper(name[0].unicode());
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            return Key{Qt::Key(c), false};
    }
    // Example: "F3" gives Qt::Key_F1 + 2, which is Qt::Key_F3.
    if (const std::optional<int> number = functionKeyNumber(name))
        return Key{Qt::Key(Qt::Key_F1 + *number - 1), false};
    // A linear, case-insensitive scan in which the first match wins. An empty text or "None"
    // matches nothing, so it yields nullopt.
    for (const NamedKey& named : namedKeys) {
        if (name.compare(named.name, Qt::CaseInsensitive) == 0)
            return Key{named.key, named.keypad};
    }
    return std::nullopt;
}

QString keyName(Qt::Key key, bool keypad) {
    // Keypad digits skip this branch and are named from the table, for example "Num 5".
    if (!keypad &&
        ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)))
        return QString(QChar(key));
    if (!keypad && key >= Qt::Key_F1 && key < Qt::Key_F1 + highestFunctionKey)
        return u'F' + QString::number(key - Qt::Key_F1 + 1);
    for (const NamedKey& named : namedKeys) {
        if (named.key == key && named.keypad == keypad)
            return named.name.toString();
    }
    // An empty name tells shortcutText that the key cannot be written.
    return {};
}

} // namespace

std::optional<QKeyCombination> parseShortcutText(const QString& text) {
    QStringView rest = QStringView(text).trimmed();
    Qt::KeyboardModifiers modifiers;
    // Each pass tries every word, and passes repeat until one strips nothing, so any order works.
    // For "Alt+Ctrl+X", the first pass strips Alt, the second strips Ctrl, and the third leaves
    // "X". A repeated word is simply OR-ed in again.
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (const ModifierWord& word : modifierWords) {
            // The strict size check always leaves at least one character for the key, so a bare
            // "Ctrl+" stays whole and then fails as a key name.
            if (rest.size() > word.word.size() && rest.startsWith(word.word, Qt::CaseInsensitive)) {
                modifiers |= word.modifier;
                rest = rest.sliced(word.word.size());
                stripped = true;
            }
        }
    }
    const std::optional<Key> key = keyNamed(rest);
    if (!key)
        return std::nullopt;
    // Only the key's table entry decides the keypad state, since no modifier word sets it.
    if (key->keypad)
        modifiers |= Qt::KeypadModifier;
    return QKeyCombination(modifiers, key->key);
}

QString shortcutText(const std::optional<QKeyCombination>& shortcut) {
    if (!shortcut)
        return {};
    const Qt::KeyboardModifiers modifiers = shortcut->keyboardModifiers();
    // Any other modifier, such as Meta, has no word, so such a combination yields empty text
    // rather than dropping the modifier.
    const Qt::KeyboardModifiers expressible =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier;
    if (modifiers & ~expressible)
        return {};
    // The keypad flag picks the "Num" entries, for example Ctrl|Keypad with Key_5 gives "Ctrl+Num
    // 5".
    const QString name = keyName(shortcut->key(), modifiers.testFlag(Qt::KeypadModifier));
    if (name.isEmpty())
        return {};
    QString text;
    // KeypadModifier has no entry here, so it shows only through the key's "Num" name.
    for (const ModifierWord& word : modifierWords) {
        if (modifiers.testFlag(word.modifier))
            text += word.word;
    }
    return text + name;
}

} // namespace orvella

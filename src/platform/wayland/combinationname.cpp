/*
 * Spells a key combination as its modifier names followed by the key's name, all joined by '+'.
 */
#include "platform/wayland/combinationname.h"

#include <QKeySequence>
#include <QStringList>

namespace orvella::wayland {

QString combinationName(QKeyCombination combination,
                        const std::array<const char*, 4>& modifierNames) {
    // A combination whose key Qt cannot name yields no text, and then no name at all.
    QString key = QKeySequence(combination.key()).toString(QKeySequence::PortableText);
    if (key.isEmpty() || combination.key() == Qt::Key_unknown)
        return {};
    // Letters are keysyms in lower case; the other keys keep Qt's names, which are X's.
    if (key.size() == 1)
        key = key.toLower();
    QStringList parts;
    const Qt::KeyboardModifiers mods = combination.keyboardModifiers();
    // The i-th entry of modifierNames names order[i], so the output always follows this fixed
    // order: Ctrl+Shift+A with the portal's names gives "CTRL+SHIFT+a".
    const Qt::KeyboardModifier order[] = {Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier,
                                          Qt::MetaModifier};
    for (size_t i = 0; i < modifierNames.size(); ++i)
        if (mods & order[i])
            parts << QLatin1String(modifierNames[i]);
    parts << key;
    return parts.join(QLatin1Char('+'));
}

} // namespace orvella::wayland

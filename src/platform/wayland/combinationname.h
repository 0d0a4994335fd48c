#pragma once

#include <QKeyCombination>
#include <QString>
#include <array>

namespace orvella::wayland {

// The combination as a desktop's shortcut settings write it: the modifiers held, named by
// `modifierNames` (for Ctrl, Shift, Alt and Meta, in this order), then the key's keysym name,
// joined by '+'. Empty when the combination has no key.
QString combinationName(QKeyCombination combination,
                        const std::array<const char*, 4>& modifierNames);

} // namespace orvella::wayland

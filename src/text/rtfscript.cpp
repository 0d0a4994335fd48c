/*
 * Sorts UTF-16 code units into complex-script, Asian, Latin or neutral classes by fixed code
 * ranges, with letters outside those ranges counted as Latin. Neutral characters such as spaces
 * and digits take the class of the letter before them, carried across calls in a variable the
 * caller owns.
 */
#include "text/rtfscript.h"

#include <QChar>

namespace orvella {

RtfCharacterClass rtfCharacterClass(char16_t c) {
    if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0x0900 && c <= 0x0DFF) ||
        (c >= 0x0E00 && c <= 0x0EFF) || (c >= 0xFB1D && c <= 0xFDFF) ||
        (c >= 0xFE70 && c <= 0xFEFE))
        return RtfCharacterClass::Complex;
    if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) ||
        (c >= 0xA000 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7AF) ||
        (c >= 0xD840 && c <= 0xD8BF) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF))
        return RtfCharacterClass::Asian;
    return QChar::isLetter(c) ? RtfCharacterClass::Latin : RtfCharacterClass::Neutral;
}

RtfCharacterClass resolvedClass(char16_t c, RtfCharacterClass& last) {
    const RtfCharacterClass own = rtfCharacterClass(c);
    // With no letter seen yet, a neutral counts as Latin, but last stays neutral so the next
    // letter still sets it.
    if (own == RtfCharacterClass::Neutral)
        return last == RtfCharacterClass::Neutral ? RtfCharacterClass::Latin : last;
    last = own;
    return own;
}

bool containsScript(QStringView text, RtfScript script, RtfCharacterClass& last) {
    const RtfCharacterClass wanted = script == RtfScript::Asian     ? RtfCharacterClass::Asian
                                     : script == RtfScript::Complex ? RtfCharacterClass::Complex
                                                                    : RtfCharacterClass::Latin;
    bool found = false;
    // No early exit: the loop keeps updating last to the text's final letter for the next call.
    for (QChar c : text)
        found = resolvedClass(c.unicode(), last) == wanted || found;
    return found;
}

} // namespace orvella

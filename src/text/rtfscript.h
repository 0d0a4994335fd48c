#pragma once

#include <QStringView>

namespace orvella {

// Word processors give Chinese, Japanese and Korean text ("Asian") and right-to-left and other
// complex scripts ("complex") fonts and styles of their own, next to those of Latin text.
enum class RtfScript { Latin, Asian, Complex };

// The script of one UTF-16 unit: Neutral for spaces, digits, punctuation and symbols (emoji
// among them), which take the script of the text before them. Of the characters beyond the basic
// plane the ideographs are Asian, by their high surrogate; a low surrogate is Neutral and so
// goes with its high one.
enum class RtfCharacterClass { Neutral, Latin, Asian, Complex };
RtfCharacterClass rtfCharacterClass(char16_t c);

// The class of a character in running text: a neutral one takes the class of the last letter
// before it (Latin at the start), which last keeps.
RtfCharacterClass resolvedClass(char16_t c, RtfCharacterClass& last);

// Whether any character of the text, after the last letter before it, is of the script.
bool containsScript(QStringView text, RtfScript script, RtfCharacterClass& last);

} // namespace orvella

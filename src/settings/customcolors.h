#pragma once

#include "base/result.h"

#include <QString>
#include <array>
#include <optional>

class QSettings;

namespace orvella {

// The 16 custom colours of the shared colour dialog as colour numbers 0x00BBGGRR; -1 marks an
// unset slot.
using CustomColorList = std::array<qint32, 16>;

// "ColorA=..." to "ColorP=...", one line each ended by CR LF, the value in at least six upper-case
// hexadecimal digits (-1 as FFFFFFFF).
QString formatCustomColors(const CustomColorList& colors);

// The reverse. Names match in any case; a slot whose line is missing or whose value is not
// hexadecimal is unset, so any text gives a full list.
CustomColorList parseCustomColors(const QString& text);

// The per-user value "CustomColors" of QSettings("Pelmora", "Orvella"); nothing when it has never
// been written. A list with every slot unset, as a dialog has before it ever held a custom colour,
// is stored as an empty text.
std::optional<CustomColorList> readCustomColors(QSettings& settings);
Result<void> writeCustomColors(QSettings& settings, const CustomColorList& colors);

} // namespace orvella

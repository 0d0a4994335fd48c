#pragma once

#include <QSize>

namespace orvella {

// The display window's size presets: 0 = 100 %, 1 = 75 %, 2 = 50 %, 3 = 25 %.
enum class SizePreset { Full = 0, ThreeQuarters = 1, Half = 2, Quarter = 3 };

// The window size of a sizable preset for a primary display of the given size (the division
// comes before the multiplication). Not meaningful for Full, which fills its display.
QSize presetSize(SizePreset preset, QSize primary);

} // namespace orvella

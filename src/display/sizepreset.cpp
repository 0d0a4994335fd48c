/*
 * Scales the primary display's size for a window preset, dividing by four before multiplying: 1366
 * wide at 75 % gives 1366/4 = 341, then 1023.
 */
#include "display/sizepreset.h"

namespace orvella {

QSize presetSize(SizePreset preset, QSize primary) {
    const int w = primary.width();
    const int h = primary.height();
    switch (preset) {
    case SizePreset::Full:
        return primary;
    case SizePreset::ThreeQuarters:
        return {w / 4 * 3, h / 4 * 3};
    case SizePreset::Half:
        return {w / 2, h / 2};
    case SizePreset::Quarter:
        return {w / 4, h / 4};
    }
    return primary;
}

} // namespace orvella

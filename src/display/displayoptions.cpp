/*
 * Maps a "Scale Mode" item index to the image view's scale mode; every index other than 0 to 3,
 * such as -1, gives none.
 */
#include "display/displayoptions.h"

namespace orvella {

std::optional<ScaleMode> scaleModeForIndex(int scaleIndex) {
    switch (scaleIndex) {
    case 0:
        return ScaleMode::Normal;
    case 1:
        return ScaleMode::Optimal;
    case 2:
        return ScaleMode::Scale;
    case 3:
        return ScaleMode::Stretch;
    default:
        return std::nullopt;
    }
}

} // namespace orvella

#pragma once

#include "imaging/scalegeometry.h"

#include <QString>
#include <optional>

namespace orvella {

// The display options that the options window sets and the display window applies.
struct DisplayOptions {
    int scaleIndex = 1; // "Scale Mode": 0 Normal, 1 Optimal, 2 Scale, 3 Stretch, -1 none
    double zoomFactor = 1.0;
    bool centred = true;
    bool showCursor = false;
    bool showRedPoint = false;
    QString audienceScreen; // the chosen audience display's identity; empty for automatic

    bool operator==(const DisplayOptions&) const = default;
};

// The image view's scale mode for a "Scale Mode" item; none for no selected item.
std::optional<ScaleMode> scaleModeForIndex(int scaleIndex);

} // namespace orvella

#pragma once

#include <QPoint>

namespace orvella {

// The pointer's position as Qt gives it, mapped to device pixels: as precise as the window
// system's logical pixels. For back ends that cannot ask the window system itself.
QPoint logicalPointerInDevicePixels();

} // namespace orvella

#pragma once

namespace orvella {

// Whether a window may place itself on the desktop. On Wayland the compositor alone places
// windows: a window can only ask to fill a chosen screen, and cannot stay on top.
bool windowsPlaceThemselves();

} // namespace orvella

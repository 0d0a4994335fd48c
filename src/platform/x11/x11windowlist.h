#pragma once

#include "platform/windowcapture.h"

#include <xcb/xcb.h>

#include <vector>

namespace orvella::x11 {

// The shown top-level client windows, front to back. With an EWMH window manager its stacking
// list; without one the root's shown children. A window that vanishes while it is read keeps
// empty names.
std::vector<TopLevelWindow> listTopLevelWindows(xcb_connection_t* c, xcb_window_t root);

} // namespace orvella::x11

#pragma once

#include <xcb/xcb.h>

#include <memory>

namespace orvella::x11 {

// A connection of our own to the X server named by DISPLAY. Errors on it stay ours: a request
// about a window that vanished fails quietly instead of reaching Qt's connection. What the
// server keeps for a connection (redirections, windows, pixmaps) ends when it closes.
class XConnection final {
public:
    XConnection();

    // Null when the server could not be reached.
    xcb_connection_t* get() const { return m_connection.get(); }
    xcb_window_t root() const { return m_root; }

private:
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> m_connection;
    xcb_window_t m_root = XCB_WINDOW_NONE;
};

} // namespace orvella::x11

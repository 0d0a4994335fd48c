#include "platform/x11/xconnection.h"

namespace orvella::x11 {

XConnection::XConnection() : m_connection(nullptr, &xcb_disconnect) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    // xcb_connect always returns an object, an unusable one on failure, which must still be
    // disconnected.
    m_connection.reset(c);
    if (xcb_connection_has_error(c)) {
        m_connection.reset();
        return;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    m_root = screen->root;
}

} // namespace orvella::x11

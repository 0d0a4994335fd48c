#include "platform/x11/xconnection.h"

#include <cstdlib>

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
    m_rootWidth = screen->width_in_pixels;
    m_rootHeight = screen->height_in_pixels;
}

QSize XConnection::rootSize() const {
    return QSize(m_rootWidth, m_rootHeight);
}

void XConnection::discardEvents() {
    if (!get())
        return;
    while (xcb_generic_event_t* event = xcb_poll_for_event(get()))
        std::free(event);
}

} // namespace orvella::x11

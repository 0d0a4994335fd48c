/*
 * Small helpers for xcb: intern one atom and wait for its reply, find the connection Qt itself
 * uses, and give a connection's root window.
 */
#include "platform/x11/xcbatoms.h"

#include <QGuiApplication>
#include <cstring>

namespace orvella::x11 {

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    const auto cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    const auto reply = takeReply(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_connection_t* qtConnection() {
    // Null also before a QGuiApplication exists.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t* connection) {
    // The root of the first screen in the connection setup.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

} // namespace orvella::x11

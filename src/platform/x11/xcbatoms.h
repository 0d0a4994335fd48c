#pragma once

#include <xcb/xcb.h>

#include <memory>

namespace orvella::x11 {

// Owns one xcb reply; xcb replies are malloc'd and freed with free().
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> Reply<T> takeReply(T* reply) {
    return Reply<T>(reply, &std::free);
}

// The atom of that name, or XCB_ATOM_NONE when the server cannot give one.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name);

// Qt's own connection to the X server, or null when Qt does not run on xcb.
xcb_connection_t* qtConnection();
xcb_window_t rootWindow(xcb_connection_t* connection);

} // namespace orvella::x11

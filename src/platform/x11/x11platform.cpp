/*
 * Implements the X11 platform's operations. Taskbar visibility and pointer position use Qt's own
 * connection, while listing windows and probing the clipboard open a separate one. Window capture,
 * screen grabbing and the hot key are handed to their own classes. Hiding from the taskbar edits
 * the _NET_WM_STATE property and, for a visible window, also asks the window manager.
 */
#include "platform/x11/x11platform.h"

#include "platform/logicalpointer.h"

#include "platform/x11/x11clipboardprobe.h"
#include "platform/x11/x11hotkey.h"
#include "platform/x11/x11screengrabber.h"
#include "platform/x11/x11windowcapture.h"
#include "platform/x11/x11windowlist.h"
#include "platform/x11/xcbatoms.h"
#include "platform/x11/xconnection.h"

#include <QWindow>
#include <algorithm>
#include <vector>

namespace orvella {

using namespace x11;

void X11Platform::setTaskbarButtonShown(QWindow& window, bool shown) {
    xcb_connection_t* c = qtConnection();
    // Without Qt's X connection nothing is changed.
    if (!c)
        return;
    const auto wid = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t state = internAtom(c, "_NET_WM_STATE");
    const xcb_atom_t flags[] = {internAtom(c, "_NET_WM_STATE_SKIP_TASKBAR"),
                                internAtom(c, "_NET_WM_STATE_SKIP_PAGER")};

    // An unmapped window carries the state as a property that the window manager reads when
    // the window is mapped; keep the other states Qt or the manager put there.
    const auto cookie = xcb_get_property(c, 0, wid, state, XCB_ATOM_ATOM, 0, 64);
    const auto reply = takeReply(xcb_get_property_reply(c, cookie, nullptr));
    std::vector<xcb_atom_t> atoms;
    // A missing property, or one in another format, leaves the list empty, so only the skip flags
    // are written.
    if (reply && reply->format == 32) {
        const auto* begin = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        // The value length counts bytes, so dividing by 4 gives the number of atoms.
        atoms.assign(begin, begin + xcb_get_property_value_length(reply.get()) / 4);
    }
    for (xcb_atom_t flag : flags) {
        // Each flag is erased first, so hiding twice does not duplicate it and showing removes
        // every copy.
        std::erase(atoms, flag);
        if (!shown)
            atoms.push_back(flag);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, wid, state, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.data());

    // A mapped window is changed through the window manager.
    if (window.isVisible()) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = wid;
        event.type = state;
        event.data.data32[0] = shown ? 0 : 1; // remove : add
        event.data.data32[1] = flags[0];
        event.data.data32[2] = flags[1];
        event.data.data32[3] = 1; // from a normal application
        // The request goes to the root with the substructure masks so that the window manager,
        // which listens there, receives it.
        xcb_send_event(c, 0, rootWindow(c),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
    }
    xcb_flush(c);
}

std::vector<TopLevelWindow> X11Platform::topLevelWindows() {
    XConnection x;
    // Gives an empty list when a separate connection cannot be opened.
    if (!x.get())
        return {};
    return listTopLevelWindows(x.get(), x.root());
}

std::unique_ptr<WindowCapture> X11Platform::captureWindow(WindowHandle window,
                                                          WindowCaptureMode mode) {
    // The handle is taken to be an X window id.
    return std::make_unique<X11WindowCapture>(static_cast<xcb_window_t>(window), mode);
}

bool X11Platform::clipboardAnswers(int timeoutMs) {
    return clipboardOwnerAnswers(timeoutMs);
}

QPoint X11Platform::pointerPosition() {
    // The server keeps the pointer in device pixels; Qt's position is rounded to its logical ones.
    xcb_connection_t* c = qtConnection();
    // With no connection, or below when the query fails, Qt's logical position converted to device
    // pixels is used instead.
    if (!c)
        return logicalPointerInDevicePixels();
    const auto reply =
        takeReply(xcb_query_pointer_reply(c, xcb_query_pointer(c, rootWindow(c)), nullptr));
    if (!reply)
        return logicalPointerInDevicePixels();
    // Coordinates are relative to the root, which spans every monitor.
    return QPoint(reply->root_x, reply->root_y);
}

std::unique_ptr<ScreenGrabber> X11Platform::createScreenGrabber() {
    return std::make_unique<X11ScreenGrabber>();
}

std::unique_ptr<GlobalHotKey> X11Platform::createGlobalHotKey() {
    return std::make_unique<X11HotKey>();
}

} // namespace orvella

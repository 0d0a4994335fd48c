/*
 * Checks whether the program owning the CLIPBOARD selection responds: it asks for the owner's
 * TARGETS into a property on a hidden input-only window on a separate connection, then waits on
 * that connection's socket until the matching SelectionNotify arrives or the deadline passes.
 */
#include "platform/x11/x11clipboardprobe.h"

#include "platform/x11/xcbatoms.h"
#include "platform/x11/xconnection.h"

#include <chrono>
#include <poll.h>

namespace orvella::x11 {

bool clipboardOwnerAnswers(int timeoutMs) {
    XConnection x;
    xcb_connection_t* c = x.get();
    // Without a connection nothing can be probed, so the owner counts as answering.
    if (!c)
        return true;
    const xcb_atom_t clipboard = internAtom(c, "CLIPBOARD");
    const xcb_atom_t targets = internAtom(c, "TARGETS");
    const xcb_atom_t property = internAtom(c, "ORVELLA_PROBE");
    const auto owner =
        takeReply(xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr));
    // A failed query or no owner also counts as an answer, since there is nothing to wait for.
    if (!owner || owner->owner == XCB_WINDOW_NONE)
        return true;

    // The answer comes as a SelectionNotify to a window of ours; the window goes with the
    // connection.
    const xcb_window_t requestor = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, requestor, x.root(), 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_convert_selection(c, requestor, clipboard, targets, property, XCB_CURRENT_TIME);
    xcb_flush(c);

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            // The top bit of response_type marks events sent by another client, which is how an
            // owner answers, so it is masked off; notifies for other windows are dropped.
            const bool answer =
                (event->response_type & ~0x80) == XCB_SELECTION_NOTIFY &&
                reinterpret_cast<xcb_selection_notify_event_t*>(event)->requestor == requestor;
            std::free(event);
            if (answer)
                return true;
        }
        // A broken connection can deliver no further event, so the wait ends as if answered.
        if (xcb_connection_has_error(c))
            return true;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // The cast truncates, so less than one whole millisecond left already counts as timed out.
        if (left.count() <= 0)
            return false;
        // Sleeps until the socket is readable or the remaining time runs out, e.g. 30 ms left
        // gives a 30 ms poll; the loop then drains events and checks the deadline again.
        poll(&fd, 1, static_cast<int>(left.count()));
    }
}

} // namespace orvella::x11

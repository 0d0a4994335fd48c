/*
 * Builds the list of shown top-level client windows, front to back. It first checks whether a live
 * EWMH window manager runs: the root's _NET_SUPPORTING_WM_CHECK must name a window that names
 * itself. If so, the root's _NET_CLIENT_LIST_STACKING is the list; otherwise the viewable,
 * ordinary children of the root are taken, each frame replaced by the WM_STATE client below it.
 * Both orders are bottom to top and are reversed. All property requests for all windows are sent
 * before any reply is read, and failed or absent properties read as empty.
 */
#include "platform/x11/x11windowlist.h"

#include "platform/x11/xcbatoms.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>

namespace orvella::x11 {

namespace {

// Longest property read, in 32-bit units; titles and lists are far shorter.
constexpr uint32_t kMaxPropertyLongs = 1u << 16;

// Interned once per listing; a name the server cannot intern stays XCB_ATOM_NONE, which then
// matches no property.
struct Atoms {
    xcb_atom_t supportingWmCheck, clientListStacking, wmState, netWmName, utf8String, netWmPid,
        windowType, typeDesktop, typeDock;
};

Atoms internAtoms(xcb_connection_t* c) {
    const char* names[] = {"_NET_SUPPORTING_WM_CHECK",
                           "_NET_CLIENT_LIST_STACKING",
                           "WM_STATE",
                           "_NET_WM_NAME",
                           "UTF8_STRING",
                           "_NET_WM_PID",
                           "_NET_WM_WINDOW_TYPE",
                           "_NET_WM_WINDOW_TYPE_DESKTOP",
                           "_NET_WM_WINDOW_TYPE_DOCK"};
    // The order of names must match the order of the Atoms fields, since the result is built by
    // position from atoms[0] to atoms[8].
    constexpr size_t count = sizeof(names) / sizeof(names[0]);
    xcb_intern_atom_cookie_t cookies[count];
    // Every intern request is sent before any reply is awaited, so the nine atoms cost one round
    // trip.
    for (size_t i = 0; i < count; ++i)
        cookies[i] = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(names[i])), names[i]);
    xcb_atom_t atoms[count];
    for (size_t i = 0; i < count; ++i) {
        const auto reply = takeReply(xcb_intern_atom_reply(c, cookies[i], nullptr));
        atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    return {atoms[0], atoms[1], atoms[2], atoms[3], atoms[4],
            atoms[5], atoms[6], atoms[7], atoms[8]};
}

// Reads from offset 0 without deleting the property; a value longer than kMaxPropertyLongs units
// comes back cut short.
xcb_get_property_cookie_t askProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property) {
    return xcb_get_property(c, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, kMaxPropertyLongs);
}

Reply<xcb_get_property_reply_t> takeProperty(xcb_connection_t* c,
                                             xcb_get_property_cookie_t cookie) {
    // The error is freed and not reported: a window that vanished simply gives a null reply.
    xcb_generic_error_t* error = nullptr;
    auto reply = takeReply(xcb_get_property_reply(c, cookie, &error));
    std::free(error);
    // A reply of type NONE means the property is absent; turning it into null lets callers test
    // only for null.
    if (reply && reply->type == XCB_ATOM_NONE)
        reply.reset();
    return reply;
}

QByteArray bytes(const xcb_get_property_reply_t* reply) {
    if (!reply)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                      xcb_get_property_value_length(reply));
}

// The value length is in bytes, so /4 gives the count: a list of 3 windows is 12 bytes and 3
// entries. Any format other than 32 gives an empty list.
std::vector<uint32_t> longs(const xcb_get_property_reply_t* reply) {
    if (!reply || reply->format != 32)
        return {};
    const auto* begin = static_cast<const uint32_t*>(xcb_get_property_value(reply));
    return std::vector<uint32_t>(begin, begin + xcb_get_property_value_length(reply) / 4);
}

// The window that an EWMH window manager names as its own, or none.
xcb_window_t ewmhManagerWindow(xcb_connection_t* c, xcb_window_t root, const Atoms& atoms) {
    // Only the first entry of the root's property is used.
    const auto onRoot = longs(takeProperty(c, askProperty(c, root, atoms.supportingWmCheck)).get());
    if (onRoot.empty())
        return XCB_WINDOW_NONE;
    // A manager that ended may leave the property behind; its window then no longer names
    // itself.
    const auto onCheck =
        longs(takeProperty(c, askProperty(c, onRoot[0], atoms.supportingWmCheck)).get());
    return !onCheck.empty() && onCheck[0] == onRoot[0] ? onRoot[0] : xcb_window_t(XCB_WINDOW_NONE);
}

// The children come in stacking order, bottom first; a failed query, such as for a vanished
// window, gives none.
std::vector<xcb_window_t> children(xcb_connection_t* c, xcb_window_t w) {
    const auto tree = takeReply(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
    if (!tree)
        return {};
    const xcb_window_t* begin = xcb_query_tree_children(tree.get());
    return std::vector<xcb_window_t>(begin, begin + xcb_query_tree_children_length(tree.get()));
}

bool hasProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property) {
    // A length of 0 asks for no value bytes; the reply's type alone shows whether the property
    // exists.
    const auto cookie = xcb_get_property(c, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0);
    return takeProperty(c, cookie) != nullptr;
}

// Below a window manager's frame, the client window is the one that carries WM_STATE.
xcb_window_t clientBelow(xcb_connection_t* c, xcb_window_t frame, xcb_atom_t wmState, int depth) {
    // The frame itself is tested before the depth check, so depth 0 still finds a client that is
    // the frame.
    if (hasProperty(c, frame, wmState))
        return frame;
    if (depth == 0)
        return XCB_WINDOW_NONE;
    // Depth first, bottom child first; the first WM_STATE window found wins.
    for (xcb_window_t child : children(c, frame))
        if (const xcb_window_t client = clientBelow(c, child, wmState, depth - 1))
            return client;
    return XCB_WINDOW_NONE;
}

// Without an EWMH manager: the root's shown, ordinary children, bottom to top.
std::vector<xcb_window_t> shownRootChildren(xcb_connection_t* c, xcb_window_t root,
                                            xcb_atom_t wmState) {
    const std::vector<xcb_window_t> all = children(c, root);
    std::vector<xcb_get_window_attributes_cookie_t> cookies;
    cookies.reserve(all.size());
    // Every attribute request is sent before any reply is read.
    for (xcb_window_t w : all)
        cookies.push_back(xcb_get_window_attributes(c, w));
    std::vector<xcb_window_t> shown;
    for (size_t i = 0; i < all.size(); ++i) {
        xcb_generic_error_t* error = nullptr;
        const auto attributes = takeReply(xcb_get_window_attributes_reply(c, cookies[i], &error));
        std::free(error);
        // Only viewable InputOutput windows that are not override-redirect are kept.
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
            attributes->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT || attributes->override_redirect)
            continue;
        // A frame of a reparenting manager stands for the client inside it.
        const xcb_window_t client = clientBelow(c, all[i], wmState, 3);
        // When nothing below carries WM_STATE within three levels, the root child itself is
        // listed.
        shown.push_back(client ? client : all[i]);
    }
    return shown;
}

// "inst\0cls\0" splits into "inst", "cls" and an empty last part, giving "cls"; with fewer than
// two parts the class is empty.
QString className(const QByteArray& wmClass) {
    // Instance and class, each ended by a NUL.
    const QList<QByteArray> parts = wmClass.split('\0');
    return parts.size() >= 2 ? QString::fromLatin1(parts[1]) : QString();
}

// A non-empty _NET_WM_NAME wins and is read as UTF-8; otherwise WM_NAME is read as UTF-8 only when
// its type is UTF8_STRING, else as Latin-1.
QString title(const xcb_get_property_reply_t* netName, const xcb_get_property_reply_t* name,
              xcb_atom_t utf8String) {
    if (netName && netName->value_len > 0)
        return QString::fromUtf8(bytes(netName));
    if (!name)
        return {};
    if (name->type == utf8String)
        return QString::fromUtf8(bytes(name));
    return QString::fromLatin1(bytes(name));
}

} // namespace

std::vector<TopLevelWindow> listTopLevelWindows(xcb_connection_t* c, xcb_window_t root) {
    const Atoms atoms = internAtoms(c);
    std::vector<xcb_window_t> stack; // bottom to top
    // With a manager but no stacking property, the list is empty; the root's children are not used
    // then.
    if (ewmhManagerWindow(c, root, atoms) != XCB_WINDOW_NONE) {
        const auto list =
            longs(takeProperty(c, askProperty(c, root, atoms.clientListStacking)).get());
        stack.assign(list.begin(), list.end());
    } else {
        stack = shownRootChildren(c, root, atoms.wmState);
    }
    // Both sources run bottom to top; reversing gives front to back.
    std::reverse(stack.begin(), stack.end());

    // Ask for every property of every window first, then read the answers: one round trip.
    struct Pending {
        xcb_get_property_cookie_t wmClass, netName, name, pid, type;
    };
    std::vector<Pending> pending;
    pending.reserve(stack.size());
    // Five requests per window are queued here; xcb pairs each reply with its cookie, so the loop
    // below can read them in order.
    for (xcb_window_t w : stack)
        pending.push_back({askProperty(c, w, XCB_ATOM_WM_CLASS), askProperty(c, w, atoms.netWmName),
                           askProperty(c, w, XCB_ATOM_WM_NAME), askProperty(c, w, atoms.netWmPid),
                           askProperty(c, w, atoms.windowType)});

    std::vector<TopLevelWindow> windows;
    windows.reserve(stack.size());
    for (size_t i = 0; i < stack.size(); ++i) {
        TopLevelWindow window;
        window.handle = stack[i];
        window.className = className(bytes(takeProperty(c, pending[i].wmClass).get()));
        const auto netName = takeProperty(c, pending[i].netName);
        const auto name = takeProperty(c, pending[i].name);
        window.title = title(netName.get(), name.get(), atoms.utf8String);
        const auto pid = longs(takeProperty(c, pending[i].pid).get());
        // 0 when the window has no _NET_WM_PID.
        window.pid = pid.empty() ? 0 : pid[0];
        // Any one of the window's types being desktop or dock sets the flag.
        for (uint32_t type : longs(takeProperty(c, pending[i].type).get()))
            window.desktopOrPanel |= type == atoms.typeDesktop || type == atoms.typeDock;
        windows.push_back(window);
    }
    return windows;
}

} // namespace orvella::x11
